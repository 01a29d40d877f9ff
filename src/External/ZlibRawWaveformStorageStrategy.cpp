/*
 * Stores a raw waveform as storage code 3: write narrows each sample to int16 and deflates the
 * values through ZlibBlock. read inflates at once and gives the samples to the owner. readPacked
 * keeps the checked but still deflated stream in a ZlibPackedRawSamples, which inflates on every
 * unpack and writes itself back unchanged.
 */
#include "External/ZlibRawWaveformStorageStrategy.h"

#include "Diagnostic/Common/Model/PackedRawSamples.h"
#include "Diagnostic/Common/Model/RawWaveform.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "External/ZlibBlock.h"

namespace {

constexpr std::int32_t zlibRawCode = 3;

// Each int16 becomes its sign-extended 32-bit sample as it is inflated.
bool inflateRawSamples(const std::vector<std::uint8_t>& pStream, std::int32_t pCount, std::vector<RawSample>& pSamples)
{
    pSamples.clear();
    // The count was already bounded by readStream, so the reservation is limited.
    pSamples.reserve(static_cast<std::size_t>(pCount));
    return quarn::ZlibBlock::inflateStream<std::int16_t>(pStream, pCount, [&](const std::int16_t* pValues, std::size_t pN) {
        pSamples.insert(pSamples.end(), pValues, pValues + pN);
    });
}

class ZlibPackedRawSamples : public PackedRawSamples {
public:
    ZlibPackedRawSamples(std::int32_t pCount, std::vector<std::uint8_t>&& pStream)
        : fCount(pCount), fStream(std::move(pStream))
    {
    }

    int count() const override { return fCount; }
    bool unpack(std::vector<RawSample>& pSamples) const override { return inflateRawSamples(fStream, fCount, pSamples); }
    void write(Sink& pSink) const override
    {
        // The same code and block that write produces, so a packed waveform is saved without
        // inflating it.
        pSink.writeInt(zlibRawCode);
        quarn::ZlibBlock::writeStream(pSink, fCount, fStream);
    }
    float compressionRatio() const override
    {
        // Stream bytes over the int16 content: 1000 samples in 500 bytes give 0.25.
        return fCount > 0 ? static_cast<float>(static_cast<double>(fStream.size()) /
                                               (static_cast<double>(fCount) * sizeof(std::int16_t)))
                          : -1.0f;
    }

private:
    std::int32_t fCount;
    std::vector<std::uint8_t> fStream;
};

} // namespace

void ZlibRawWaveformStorageStrategy::write(Sink& pSink)
{
    const RawWaveform& lWave = owner();
    const int lCount = lWave.size();
    std::vector<std::int16_t> lValues(static_cast<std::size_t>(lCount));
    for (int i = 0; i < lCount; ++i)
        lValues[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(lWave[i].value() & 0xFFFF);
    pSink.writeInt(zlibRawCode);
    fCompressionRatio = quarn::ZlibBlock::write(pSink, lValues.data(), lCount, sizeof(std::int16_t), fCompressionRatio);
}

void ZlibRawWaveformStorageStrategy::read(Source& pSource)
{
    std::int32_t lCount = 0;
    std::vector<std::uint8_t> lStream;
    // readStream has already invalidated the source on failure, so the owner gets nothing.
    if (!quarn::ZlibBlock::readStream(pSource, sizeof(std::int16_t), lCount, lStream))
        return;
    std::vector<RawSample> lSamples;
    if (!inflateRawSamples(lStream, lCount, lSamples)) {
        // The partially filled lSamples is dropped, and giveSamples is not called.
        pSource.invalidate();
        return;
    }
    giveSamples(std::move(lSamples));
}

void ZlibRawWaveformStorageStrategy::readPacked(Source& pSource)
{
    std::int32_t lCount = 0;
    std::vector<std::uint8_t> lStream;
    if (quarn::ZlibBlock::readStream(pSource, sizeof(std::int16_t), lCount, lStream))
        givePacked(std::make_shared<ZlibPackedRawSamples>(lCount, std::move(lStream)));
}

std::unique_ptr<RawWaveformStorageStrategy> ZlibRawWaveformStorageStrategy::clone() const
{
    return std::make_unique<ZlibRawWaveformStorageStrategy>(*this);
}
