// Arbitrary bytes as an ECG test file: the version check, then the whole
// ECG record. Nothing may crash, assert or allocate without bound; a record
// that reads soundly must write, read back and write the same bytes, and
// its leads and heart rates must derive.

#include "FuzzCheck.h"
#include "Common/Model/SystemMessages.h"
#include "Diagnostic/ECG/Model/ECGData.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/QuarnTransformFactory.h"
#include "Support/CoreFakes.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/FakeSystemServicesBridge.h"
#include "Support/MemorySource.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

using quarn::fuzz::check;

struct Services {
    quarn::CoreFakes fakes;
    SystemMessages table;
    quarn::FakeSystemServicesBridge services;
    DefaultWaveformStorageStrategyFactory storage{3, 3, 1};
    QuarnTransformFactory transforms;
};

// Deriving costs samples times filter taps; a few seconds of every channel
// exercise it, longer captures (a small compressed input may hold many
// samples) would only make the fuzzer slow.
constexpr long long mostSamplesDerived = 200000;

long long samplesOf(const ECGCapturedWaveforms& pCapture)
{
    long long lSamples = 0;
    for (const auto& [lChannel, lWave] : pCapture.channels())
        lSamples += lWave.size();
    return lSamples;
}

void deriveAll(const ECGData& pData)
{
    long long lSamples = pData.hasCapturedWaveforms() ? samplesOf(pData.capturedWaveforms()) : 0;
    if (pData.hasStressWaveforms())
        for (const auto& [lPeriod, lCapture] : pData.stressCapturedWaveforms())
            lSamples += samplesOf(lCapture);
    if (lSamples > mostSamplesDerived)
        return;
    const auto rates = [](const ECGProcessedWaveforms& pLeads) {
        for (const auto& [lLead, lWave] : pLeads.waveforms())
            check(lWave.heartRate() == -1.0 || lWave.heartRate() > 0.0, "heart rate");
    };
    if (pData.hasCapturedWaveforms())
        rates(pData.processedWaveforms());
    if (pData.hasStressWaveforms())
        for (int p = 0; p < 3; ++p)
            rates(pData.processedStressWaveforms(static_cast<ECGStressPeriod>(p)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    auto lServices = quarn::fuzz::prepareInput<Services>();
    quarn::FakeMessageTextBridge lMessages;

    quarn::MemorySource lSource(Bytes(pData, pData + pSize));
    DiagnosticTestData::isUnsupportedVersion(lSource);
    const ECGData lRecord(lSource);
    if (!lSource.valid())
        return 0;

    quarn::fuzz::checkWrittenFormHoldsStill<ECGData>(quarn::writtenBytes(lRecord));

    deriveAll(lRecord);
    return 0;
}
