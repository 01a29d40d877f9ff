/*
 * Speed measurements in three units whose list factors (1, 10, 1000) match the conversion to
 * millimetres/second. Each constructor computes that conversion once and caches it.
 */
#include "Common/Model/Speed.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Common/Model/UnitTable.h"

#include <cmath>

const MeasurementUnitList& Speed::MeasurementUnits() const
{
    static const MeasurementUnitList lList = quarn::unitList({
        {"millimeters/second", 1, 99999, 99, 2},
        {"centimeters/second", 10, 99999, 99, 2},
        {"meters/second", 1000, 99999, 99, 2},
    });
    return lList;
}

void Speed::write(Sink& pSink) const { writeRecord(pSink, fValue, fUnit); }

Speed::Speed(const double& pValue, int pUnit)
    : Measurement(pValue, pUnit), fMillimetersPerSecond(millimetersPerSecondOf(pValue, pUnit, false))
{
}

Speed::Speed(Source& pSource) : Measurement(pSource), fMillimetersPerSecond(millimetersPerSecondOf(fValue, fUnit, true))
{
}

double Speed::millimetersPerSecondOf(double pValue, int pUnit, bool pFromFile)
{
    switch (pUnit) {
    case 0: return pValue;
    case 1: return pValue * 10.0;
    case 2: return pValue * 1000.0;
    // A unit read from a damaged file only yields -1, which valid() reports as false; a unit
    // passed by code asserts first. Example: 2.5 in unit 2 gives 2500.
    default:
        if (!pFromFile)
            QUARN_ASSERT(false, "Unknown unit in Speed::convertToMillimetersPerSecond", "Speed");
        return -1.0;
    }
}
