// Arbitrary bytes as a spirometry test file: the whole record, its calibrated
// trials, its interpretation and statistics table. Nothing may crash, assert
// or allocate without bound; a record that reads must write and read back
// to the same bytes.

#include "FuzzCheck.h"
#include "RecordServices.h"
#include "Diagnostic/Spirometry/Model/DefaultSpiroReferenceModelFactory.h"
#include "Diagnostic/Spirometry/Model/SpiroAirwayObstruction.h"
#include "Diagnostic/Spirometry/Model/SpiroChestRestriction.h"
#include "Diagnostic/Spirometry/Model/SpiroData.h"
#include "Diagnostic/Spirometry/Model/SpiroStatsAssessment.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/QuarnTransformFactory.h"
#include "Support/MemorySource.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using quarn::fuzz::check;

using Services = quarn::fuzz::RecordServices<DefaultSpiroReferenceModelFactory>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    auto lServices = quarn::fuzz::prepareInput<Services>();

    quarn::MemorySource lSource(std::vector<std::uint8_t>(pData, pData + pSize));
    SpiroData lData(lSource);
    if (!lSource.valid())
        return 0;
    check(lData.valid() && lData.isWritable(), "a record that reads is whole");

    // What the views ask of a record.
    lData.interpret();
    const std::unique_ptr<SpiroAirwayObstruction> lObstruction(lData.airwayObstruction());
    lObstruction->comments();
    const std::unique_ptr<SpiroChestRestriction> lRestriction(lData.chestRestriction());
    lRestriction->comments();
    for (bool lAll : {false, true}) {
        const SpiroStatsAssessment lStats(lData, lAll);
        for (int lRow = 1; lRow <= lStats.numRows(); ++lRow)
            lStats.rowInfo(lRow);
    }

    quarn::fuzz::checkWrittenFormHoldsStill<SpiroData>(quarn::writtenBytes(lData));
    return 0;
}
