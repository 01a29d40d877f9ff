#include "External/ZlibWaveformStorageStrategy.h"

#include "Common/Model/Sink.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "External/ZlibBlock.h"

#include <cstring>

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
    std::vector<unsigned char> lBytes;
    std::int32_t lCount = 0;
    if (!quarn::ZlibBlock::read(pSource, sizeof(double), lBytes, lCount))
        return;
    std::vector<Sample> lSamples(static_cast<std::size_t>(lCount));
    for (std::size_t i = 0; i < lSamples.size(); ++i) {
        double lValue;
        std::memcpy(&lValue, lBytes.data() + 8 * i, sizeof lValue);
        lSamples[i] = Sample(lValue);
    }
    giveSamples(std::move(lSamples));
}

std::unique_ptr<WaveformStorageStrategy> ZlibWaveformStorageStrategy::clone() const
{
    return std::make_unique<ZlibWaveformStorageStrategy>(*this);
}
