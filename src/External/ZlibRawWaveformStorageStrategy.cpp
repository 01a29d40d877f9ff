#include "External/ZlibRawWaveformStorageStrategy.h"

#include "Diagnostic/Common/Model/RawWaveform.h"
#include "Common/Model/Sink.h"
#include "External/ZlibBlock.h"

#include <cstring>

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
    std::vector<unsigned char> lBytes;
    std::int32_t lCount = 0;
    if (!quarn::ZlibBlock::read(pSource, sizeof(std::int16_t), lBytes, lCount))
        return;
    std::vector<RawSample> lSamples(static_cast<std::size_t>(lCount));
    for (std::size_t i = 0; i < lSamples.size(); ++i) {
        std::int16_t lValue;
        std::memcpy(&lValue, lBytes.data() + 2 * i, sizeof lValue);
        lSamples[i] = RawSample(lValue);
    }
    giveSamples(std::move(lSamples));
}

std::unique_ptr<RawWaveformStorageStrategy> ZlibRawWaveformStorageStrategy::clone() const
{
    return std::make_unique<ZlibRawWaveformStorageStrategy>(*this);
}
