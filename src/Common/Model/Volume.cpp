/*
 * Gives Volume its unit table, with litres as unit 0 and millilitres as unit 1, and its conversion
 * to litres; storing and writing go through Measurement.
 */
#include "Common/Model/Volume.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Common/Model/UnitTable.h"

const MeasurementUnitList& Volume::MeasurementUnits() const
{
    static const MeasurementUnitList lList = quarn::unitList({
        {"litres", 1, 99999, 99, 2},
        {"millilitres", 0.001, 99999, 99, 2},
    });
    return lList;
}

void Volume::write(Sink& pSink) const { writeRecord(pSink, fValue, fUnit); }

Volume::Volume(const double& pValue, int pUnit) : Measurement(pValue, pUnit) {}

Volume::Volume(Source& pSource) : Measurement(pSource) {}

Volume::Volume() : Measurement(-1.0, 0) {}

double Volume::litres() const
{
    // Any unit other than 0 counts as millilitres: 250 in unit 1 gives 0.25 litres.
    return fUnit == 0 ? fValue : fValue * 0.001;
}
