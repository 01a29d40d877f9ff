// Arbitrary bytes as a whole body composition test file, read the way the
// form factory loads one: the version check, then the record. Nothing may
// crash, assert or allocate without bound; a record that reads soundly must
// write back a form that holds still, copy, and recompute to finite results
// that read back again.

#include "FuzzCheck.h"
#include "Common/Model/SystemMessages.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"
#include "Support/CoreFakes.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/FakeSystemServicesBridge.h"
#include "Support/MemorySource.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

using quarn::fuzz::check;
using quarn::fuzz::checkWrittenFormHoldsStill;
using quarn::writtenBytes;

struct Services {
    quarn::CoreFakes fakes;
    SystemMessages table;
    quarn::FakeSystemServicesBridge services;
    Default_BodyCompReferenceModelFactory models;
};

bool finiteMass(const Mass& pMass) { return std::isfinite(pMass.value()) && pMass.hasKnownUnit(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    auto lServices = quarn::fuzz::prepareInput<Services>();
    quarn::FakeMessageTextBridge lMessages;

    const Bytes lInput(pData, pData + pSize);
    quarn::MemorySource lSource(lInput);
    if (DiagnosticTestData::isUnsupportedVersion(lSource))
        return 0;
    check(lSource.position() == 0, "version check did not rewind");
    const BodyCompositionData lRecord(lSource);
    if (!lSource.valid())
        return 0;

    // Written back, a record takes its one canonical form: a height in feet
    // and inches goes out in millimetres, a text ends at its first NUL. That
    // form must then hold still; the writer's own files keep their bytes
    // exactly (tested on every sample file).
    const Bytes lRead = writtenBytes(lRecord);
    checkWrittenFormHoldsStill<BodyCompositionData>(lRead);
    check(writtenBytes(lRecord) == lRead, "record written back differs from the bytes read");
    BodyCompositionData lCopy(lRecord);
    check(writtenBytes(lCopy) == lRead, "copy written differs");

    for (double lValue : {lRecord.leanToFatRatio(), lRecord.waterPercentage(), lRecord.boneAndMusclePercentage()})
        check(std::isfinite(lValue), "ratio of stored masses not finite");

    if (!lCopy.recalculate()) {
        check(writtenBytes(lCopy) == lRead, "refused computation changed the record");
        return 0;
    }
    for (const Mass* lMass : {&lCopy.weight(), &lCopy.leanBodyMass(), &lCopy.fatMass(), &lCopy.idealWeightLow(),
                              &lCopy.idealWeightHigh(), &lCopy.idealLeanMassLow(), &lCopy.idealLeanMassHigh(),
                              &lCopy.idealFatMassLow(), &lCopy.idealFatMassHigh(), &lCopy.totalBodyWater()})
        check(finiteMass(*lMass), "computed mass not finite");
    check(std::isfinite(lCopy.bodyMassIndex()) && std::isfinite(lCopy.basalMetabolicRate()), "BMI or BMR not finite");
    checkWrittenFormHoldsStill<BodyCompositionData>(writtenBytes(lCopy));
    return 0;
}
