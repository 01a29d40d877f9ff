/*
 * Pressure has one unit, mm/Hg. The constructors hand the value and unit to Measurement, and write
 * stores them as one record.
 */
#include "Common/Model/Pressure.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Common/Model/UnitTable.h"

const MeasurementUnitList& Pressure::MeasurementUnits() const
{
    // The only entry, unit 0, with factor 1.
    static const MeasurementUnitList lList = quarn::unitList({
        {"mm/Hg", 1, 999, 9, 1},
    });
    return lList;
}

void Pressure::write(Sink& pSink) const { writeRecord(pSink, fValue, fUnit); }

Pressure::Pressure(const double& pValue, int pUnit) : Measurement(pValue, pUnit) {}

Pressure::Pressure(Source& pSource) : Measurement(pSource) {}

// Zero in unit 0, the only unit.
Pressure::Pressure() : Measurement(0.0, 0) {}
