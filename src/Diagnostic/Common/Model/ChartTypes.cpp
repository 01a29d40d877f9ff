/*
 * Maps minor grid types to their translated display names.
 */
#include "Diagnostic/Common/Model/ChartTypes.h"

#include "Common/Model/LocalizationBridge.h"

#include <map>

const std::string& minorGridTypeName(MinorGridTypeEnum type)
{
    static std::map<MinorGridTypeEnum, std::string> names;
    // The names are translated once, on the first call. References stay valid because std::map
    // nodes never move.
    if (names.empty()) {
        names[mgtNone] = LocalizationBridge::translate("None");
        names[mgtIntersections] = LocalizationBridge::translate("Intersections");
        names[mgtOnAxes] = LocalizationBridge::translate("On Axes");
        names[mgtLines] = LocalizationBridge::translate("Lines");
    }
    // An unknown type gets (and keeps) an empty name.
    return names[type];
}
