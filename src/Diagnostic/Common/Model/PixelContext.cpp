/*
 * Builds the display-name tables for pen colours and line styles, each kept in a function-local
 * static and returned by reference.
 */
#include "Diagnostic/Common/Model/PixelContext.h"

#include "Common/Model/LocalizationBridge.h"

const std::vector<std::pair<PenColorEnum, std::string>>& penColorNames()
{
    static std::vector<std::pair<PenColorEnum, std::string>> names;
    // The table is filled only while it is empty, so translation runs on the first call and later
    // calls return the stored names.
    if (names.empty()) {
        const std::pair<PenColorEnum, const char*> rows[] = {
            {clBlack, "Black"},       {clMaroon, "Maroon"},         {clGreen, "Green"},
            {clOlive, "Olive"},       {clNavy, "Navy"},             {clPurple, "Purple"},
            {clTeal, "Teal"},         {clGray, "Gray"},             {clRed, "Red"},
            {clLime, "Lime"},         {clYellow, "Yellow"},         {clBlue, "Blue"},
            {clFuchsia, "Fuchsia"},   {clAqua, "Aqua"},             {clLightGray, "Light gray"},
            {clDarkGray, "Dark gray"}, {clWhite, "White"},
        };
        for (const auto& row : rows)
            names.emplace_back(row.first, LocalizationBridge::translate(row.second));
    }
    return names;
}

const std::vector<std::string>& penStyleNames()
{
    // The order must follow PenStyleEnum values 0 to 6, because callers index this table by style.
    static const std::vector<std::string> names = {"Solid",      "Dash",  "Dot",        "DashDot",
                                                   "DashDotDot", "Clear", "InsideFrame"};
    return names;
}
