#pragma once
// Fills a kind's static unit list on first use, with translated names.

#include "Common/Model/LocalizationBridge.h"
#include "Common/Model/MeasurementUnit.h"

#include <initializer_list>

namespace quarn {

struct UnitRow {
    const char* name;
    double factor;
    int maxIntegral;
    int maxFractional;
    short decimals;
};

// A list found empty is filled again.
inline const MeasurementUnitList& unitList(MeasurementUnitList& pList, std::initializer_list<UnitRow> pRows)
{
    if (pList.empty()) {
        for (const UnitRow& lRow : pRows)
            pList.emplace_back(LocalizationBridge::translate(lRow.name), lRow.factor, lRow.maxIntegral,
                               lRow.maxFractional, lRow.decimals);
    }
    return pList;
}

} // namespace quarn
