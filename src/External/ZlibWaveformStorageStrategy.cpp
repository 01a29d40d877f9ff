/*
 * Stores a waveform as storage code 3, each sample's value deflated as an 8-byte double through
 * ZlibBlock and read back the same way.
 */
#include "External/ZlibWaveformStorageStrategy.h"

#include "Common/Model/Sink.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "External/ZlibBlock.h"

void ZlibWaveformStorageStrategy::write(Sink& pSink)
{
    const Waveform& lWave = owner();
    const int lCount = lWave.size();
    std::vector<double> lValues(static_cast<std::size_t>(lCount));
    for (int i = 0; i < lCount; ++i)
        lValues[static_cast<std::size_t>(i)] = lWave[i].value();
    pSink.writeInt(3);
    fCompressionRatio = quarn::ZlibBlock::write(pSink, lValues.data(), lCount, sizeof(double), fCompressionRatio);
}

void ZlibWaveformStorageStrategy::read(Source& pSource)
{
    std::vector<Sample> lSamples;
    // The start callback reserves room for the announced count and pieces are appended in order;
    // on false the partial vector is dropped and giveSamples is not called.
    const bool lRead = quarn::ZlibBlock::read<double>(
        pSource, [&](std::int32_t pCount) { lSamples.reserve(static_cast<std::size_t>(pCount)); },
        [&](const double* pValues, std::size_t pCount) { lSamples.insert(lSamples.end(), pValues, pValues + pCount); });
    if (lRead)
        giveSamples(std::move(lSamples));
}

std::unique_ptr<WaveformStorageStrategy> ZlibWaveformStorageStrategy::clone() const
{
    return std::make_unique<ZlibWaveformStorageStrategy>(*this);
}
