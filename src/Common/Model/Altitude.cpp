/*
 * Holds an altitude's unit table and writes its record; Measurement keeps the value and the unit.
 */
#include "Common/Model/Altitude.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Common/Model/UnitTable.h"

const MeasurementUnitList& Altitude::MeasurementUnits() const
{
    // Built once on the first call and then shared; feet scale by 0.3048 against the metres' 1.
    static const MeasurementUnitList lList = quarn::unitList({
        {"metres", 1, 999999, 0, 0},
        {"feet", 0.3048, 999999, 0, 0},
    });
    return lList;
}

void Altitude::write(Sink& pSink) const { writeRecord(pSink, fValue, fUnit); }

Altitude::Altitude(const double& pValue, int pUnit) : Measurement(pValue, pUnit) {}
