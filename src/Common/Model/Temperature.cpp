/*
 * Temperature in Celsius (unit 0) or Fahrenheit (unit 1). Both list factors are 0 because
 * convertTo converts by formula instead.
 */
#include "Common/Model/Temperature.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Common/Model/UnitTable.h"

#include <cmath>

const MeasurementUnitList& Temperature::MeasurementUnits() const
{
    static const MeasurementUnitList lList = quarn::unitList({
        {"Celcius", 0, 999, 9, 1},
        {"Fahrenheit", 0, 999, 9, 1},
    });
    return lList;
}

void Temperature::write(Sink& pSink) const { writeRecord(pSink, fValue, fUnit); }

Temperature::Temperature(const double& pValue, int pUnit) : Measurement(pValue, pUnit) {}

Temperature::Temperature(Source& pSource) : Measurement(pSource) {}

double Temperature::convertTo(unsigned pToUnit) const
{
    checkTargetUnit(pToUnit);
    if (!hasKnownUnit())
        return std::nan("");
    if (currentUnit() == MeasurementUnits()[pToUnit])
        return fValue;
    // Example: 37 converted to unit 1 gives 98.6, and 212 converted to unit 0 gives 100; the
    // constant is 5/9.
    return pToUnit == 1 ? fValue * 1.8 + 32.0 : (fValue - 32.0) * 0.5555555555555556;
}
