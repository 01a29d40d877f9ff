/*
 * Stores raw samples as code 0, a count and that many 16-bit values. Reading checks the count
 * against quarn::maxWaveformSamples before reading any values, and gives the samples to the owner
 * only when every read succeeded, so a failure leaves the owner's samples untouched.
 */
#include "Diagnostic/Common/Model/TrivialRawWaveformStorageStrategy.h"

#include "Diagnostic/Common/Model/RawWaveform.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/WaveformLimits.h"

void TrivialRawWaveformStorageStrategy::write(Sink& pSink)
{
    const RawWaveform& lWave = owner();
    const int lCount = lWave.size();
    std::vector<std::int16_t> lValues(static_cast<std::size_t>(lCount));
    for (int i = 0; i < lCount; ++i)
        lValues[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(lWave[i].value() & 0xFFFF);
    pSink.writeInt(0);
    pSink.writeInt(lCount);
    // An empty waveform writes just the code and a zero count.
    if (lCount > 0)
        pSink.writeShorts(lValues.data(), lCount);
}

void TrivialRawWaveformStorageStrategy::read(Source& pSource)
{
    if (!pSource.valid())
        return;
    const std::int32_t lCount = pSource.readInt();
    // A negative count is refused here, before it can reach any size computation.
    if (!pSource.valid() || lCount < 0 || lCount > quarn::maxWaveformSamples) {
        pSource.invalidate();
        return;
    }
    // readShorts weighs the count against what the source holds.
    const std::vector<std::int16_t> lValues = pSource.readShorts(lCount);
    if (!pSource.valid())
        return;
    giveSamples(std::vector<RawSample>(lValues.begin(), lValues.end()));
}

std::unique_ptr<RawWaveformStorageStrategy> TrivialRawWaveformStorageStrategy::clone() const
{
    return std::make_unique<TrivialRawWaveformStorageStrategy>(*this);
}
