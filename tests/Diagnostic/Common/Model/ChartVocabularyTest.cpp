#include "Diagnostic/Common/Model/ChartTypes.h"
#include "Diagnostic/Common/Model/PixelContext.h"

#include "Support/FakeLocalizationBridge.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The name tables fill once per run, translated with the localization in
// force at their first use: these tests are their first users in this program.

TEST(PenColorNamesTest, SeventeenRowsTranslatedOnceAndSearchedInOrder)
{
    quarn::FakeLocalizationBridge localization;
    localization.addTranslation("Gray", "Grau");
    const auto& names = penColorNames();
    ASSERT_EQ(names.size(), 17u);
    EXPECT_EQ(localization.asked().size(), 17u);
    EXPECT_EQ(names[0], std::make_pair(clBlack, std::string("Black")));
    EXPECT_EQ(names[7], std::make_pair(clGray, std::string("Grau")));
    EXPECT_EQ(names[14], std::make_pair(clLightGray, std::string("Light gray")));
    EXPECT_EQ(names[15], std::make_pair(clDarkGray, std::string("Dark gray")));
    EXPECT_EQ(names[16], std::make_pair(clWhite, std::string("White")));

    // A second reading is the same table, not translated again.
    localization.addTranslation("Black", "Schwarz");
    const auto& again = penColorNames();
    EXPECT_EQ(&again, &names);
    EXPECT_EQ(again[0].second, "Black");
    EXPECT_EQ(localization.asked().size(), 17u);

    const auto byValue = [&](std::uint32_t value) {
        return std::find_if(names.begin(), names.end(),
                            [&](const auto& row) { return static_cast<std::uint32_t>(row.first) == value; });
    };
    // The stored 0x808080 always finds the first of its two names.
    EXPECT_EQ(byValue(0x808080) - names.begin(), 7);
    EXPECT_EQ(byValue(0x123456), names.end());

    EXPECT_EQ(penStyleNames().size(), 7u);
    EXPECT_EQ(penStyleNames()[psDashDotDot], "DashDotDot");
}

TEST(MinorGridTypeNameTest, NamesTheFourTypesAndNothingElse)
{
    quarn::FakeLocalizationBridge localization;
    localization.addTranslation("On Axes", "Auf Achsen");
    EXPECT_EQ(minorGridTypeName(mgtNone), "None");
    EXPECT_EQ(minorGridTypeName(mgtIntersections), "Intersections");
    EXPECT_EQ(minorGridTypeName(mgtOnAxes), "Auf Achsen");
    EXPECT_EQ(minorGridTypeName(mgtLines), "Lines");
    EXPECT_EQ(minorGridTypeName(static_cast<MinorGridTypeEnum>(7)), "");
    EXPECT_EQ(localization.asked().size(), 4u);
}

} // namespace
