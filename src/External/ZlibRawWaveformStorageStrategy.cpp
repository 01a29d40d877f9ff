#include "External/ZlibRawWaveformStorageStrategy.h"

#include "Diagnostic/Common/Model/RawWaveform.h"
#include "Common/Model/Sink.h"
#include "External/ZlibBlock.h"

void ZlibRawWaveformStorageStrategy::write(Sink& pSink)
{
    const RawWaveform& lWave = owner();
    const int lCount = lWave.size();
    std::vector<std::int16_t> lValues(static_cast<std::size_t>(lCount));
    for (int i = 0; i < lCount; ++i)
        lValues[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(lWave[i].value() & 0xFFFF);
    pSink.writeInt(3);
    fCompressionRatio = quarn::ZlibBlock::write(pSink, lValues.data(), lCount, sizeof(std::int16_t), fCompressionRatio);
}

void ZlibRawWaveformStorageStrategy::read(Source& pSource)
{
    std::vector<RawSample> lSamples;
    // Each int16 becomes its sign-extended 32-bit sample as it is inflated.
    const bool lRead = quarn::ZlibBlock::read<std::int16_t>(
        pSource, [&](std::int32_t pCount) { lSamples.reserve(static_cast<std::size_t>(pCount)); },
        [&](const std::int16_t* pValues, std::size_t pCount) {
            lSamples.insert(lSamples.end(), pValues, pValues + pCount);
        });
    if (lRead)
        giveSamples(std::move(lSamples));
}

std::unique_ptr<RawWaveformStorageStrategy> ZlibRawWaveformStorageStrategy::clone() const
{
    return std::make_unique<ZlibRawWaveformStorageStrategy>(*this);
}
