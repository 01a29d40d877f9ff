#pragma once
// A kind's unit list, with translated names.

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

// Each kind keeps the list in a function-local static, so it is built once
// even when worker threads deriving leads are the first to convert a unit.
inline MeasurementUnitList unitList(std::initializer_list<UnitRow> pRows)
{
    MeasurementUnitList lList;
    lList.reserve(pRows.size());
    for (const UnitRow& lRow : pRows)
        lList.emplace_back(LocalizationBridge::translate(lRow.name), lRow.factor, lRow.maxIntegral, lRow.maxFractional,
                           lRow.decimals);
    return lList;
}

} // namespace quarn
