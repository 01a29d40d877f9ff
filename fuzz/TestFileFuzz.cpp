// Arbitrary bytes as a test file: the version check, the common header, then
// one record of each waveform kind. Nothing may crash, assert or allocate
// without bound, and whatever reads soundly must write and read back the same.
// Every service is set up for one input and gone after it: the fakes journal
// what they are asked, and nothing may grow from one input to the next.

#include "FuzzCheck.h"
#include "Common/Model/Assertion.h"
#include "Common/Model/SystemMessages.h"
#include "Common/Model/MathVector.h"
#include "Diagnostic/Common/Model/DiagnosticTestData.h"
#include "Diagnostic/Common/Model/FIRFilter.h"
#include "Diagnostic/Common/Model/MultipleChannelRawWaveform.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "Support/CoreFakes.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/FakeSystemServicesBridge.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

using quarn::fuzz::check;
using quarn::fuzz::checkWrittenFormHoldsStill;
using quarn::writtenBytes;

MathVector vectorOf(const std::vector<double>& pValues)
{
    MathVector lVector(static_cast<int>(pValues.size()), 0.0);
    for (std::size_t i = 0; i < pValues.size(); ++i)
        lVector[static_cast<int>(i)] = pValues[i];
    return lVector;
}

struct Services {
    quarn::CoreFakes fakes;
    SystemMessages table;
    quarn::FakeSystemServicesBridge services;
    DefaultWaveformStorageStrategyFactory factory{3, 3, 1};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    auto lServices = quarn::fuzz::prepareInput<Services>();
    quarn::FakeMessageTextBridge lMessages;

    quarn::MemorySource lSource(Bytes(pData, pData + pSize));
    DiagnosticTestData::isUnsupportedVersion(lSource);
    check(lSource.position() == 0, "version check did not rewind");

    const DiagnosticTestData lHeader(lSource);
    if (!lSource.valid())
        return 0;
    checkWrittenFormHoldsStill<DiagnosticTestData>(writtenBytes(lHeader), "header");

    // A damaged record keeps nothing half-read; a sound one is fit for the
    // processed waveforms and the filters made from it.
    RawWaveform lRaw(lSource);
    if (!lSource.valid()) {
        check(!lRaw.valid(), "a damaged raw record keeps no samples");
        return 0;
    }
    checkWrittenFormHoldsStill<RawWaveform>(writtenBytes(lRaw), "raw record");
    check(Waveform(lRaw).valid(), "a sound raw record makes a processed waveform");

    PaddedRawWaveform lPadded(lSource);
    if (!lSource.valid()) {
        check(!lPadded.valid(), "a damaged padded record keeps no samples");
        return 0;
    }
    checkWrittenFormHoldsStill<PaddedRawWaveform>(writtenBytes(lPadded), "padded record");
    check(FIRFilter(vectorOf({0.25, 0.5, 0.25}), 1).applyRawPadded(lPadded).valid(), "a sound padded record filters");

    Waveform lProcessed(lSource);
    if (!lSource.valid()) {
        check(!lProcessed.valid(), "a damaged processed record keeps no samples");
        return 0;
    }
    // Any sample the record gave may reach the baseline's mode.
    if (lProcessed.size() > 0)
        (void)lProcessed.mode(50);
    checkWrittenFormHoldsStill<Waveform>(writtenBytes(lProcessed), "processed record");

    MultipleChannelRawWaveform lMultiple;
    const auto lCode = static_cast<unsigned char>(lSource.readInt() & 0xFF);
    auto lStrategy = lServices.factory.internalCreateExplicitMultipleStrategy(lCode, lMultiple);
    if (!lSource.valid() || !lStrategy)
        return 0;
    lStrategy->read(lSource);
    if (!lSource.valid())
        return 0;
    check(lMultiple.valid(), "multiple channels read");
    quarn::MemorySink lFirst;
    lServices.factory.internalCreateDefaultMultipleStrategy(lMultiple)->write(lFirst);
    quarn::MemorySource lAgainSource(lFirst.bytes());
    MultipleChannelRawWaveform lAgain;
    lServices.factory.internalCreateExplicitMultipleStrategy(static_cast<unsigned char>(lAgainSource.readInt()), lAgain)
        ->read(lAgainSource);
    check(lAgainSource.valid() && lAgainSource.remaining() == 0, "multiple channels read back");
    check(lAgain.nChannels() == lMultiple.nChannels(), "multiple channel count");
    for (int i = 0; i < lAgain.nChannels(); ++i)
        for (int k = 0; k < lAgain[i].size(); ++k)
            check(lAgain[i][k].value() == static_cast<std::int16_t>(lMultiple[i][k].value() & 0xFFFF),
                  "multiple channel samples");
    return 0;
}
