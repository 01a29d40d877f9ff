/*
 * Holds a flow rate as a Measurement with a two-entry unit table: litres/second is unit 0 and
 * millilitres/second is unit 1. Only the parameterless constructor makes an invalid flow, and
 * write and litresPerSecond assert validity.
 */
#include "Common/Model/Flow.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Common/Model/UnitTable.h"

const MeasurementUnitList& Flow::MeasurementUnits() const
{
    static const MeasurementUnitList lList = quarn::unitList({
        {"litres/second", 1, 99999, 99, 2},
        {"millilitres/second", 0.001, 99999, 99, 2},
    });
    return lList;
}

Flow::Flow(const double& pValue, int pUnit) : Measurement(pValue, pUnit) {}

Flow::Flow(Source& pSource) : Measurement(pSource) {}

Flow::Flow() : Measurement(-1.0, 0), fValid(false) {}

void Flow::write(Sink& pSink) const
{
    QUARN_ASSERT(valid(), "valid()", "Flow");
    writeRecord(pSink, fValue, fUnit);
}

double Flow::litresPerSecond() const
{
    QUARN_ASSERT(valid(), "valid()", "Flow");
    // Example: 250 in unit 1 gives 0.25 litres/second.
    return fUnit == 0 ? fValue : fValue * 0.001;
}
