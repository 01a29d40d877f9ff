/*
 * Implements the raw waveform. Reading takes the record head first, then reads the samples through
 * a strategy method chosen by the unpacking mode. Strategies return their result through
 * giveSamples or givePacked, each of which sets one of fSamples and fPacked and clears the other.
 * Writable indexing copies a shared sample vector before writing. write() unpacks first, then
 * keeps the strategy it used and that strategy's compression ratio.
 */
#include "Diagnostic/Common/Model/RawWaveform.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/PackedRawSamples.h"
#include "Diagnostic/Common/Model/WaveformEnum.h"
#include "Diagnostic/Common/Model/WaveformStorageStrategyFactory.h"

#include <cmath>
#include <utility>

// The head fields, plus fSound, which tells whether samples may be read after this head.
struct RawWaveform::RecordHead {
    bool fSound;
    char fWaveType;
    Frequency fRate;
    DateTime fStartTime;
};

RawWaveform::RawWaveform() = default;

RawWaveform::RawWaveform(const std::vector<RawSample>& pSamples, const Frequency& pSamplingRate, char pWaveType,
                         const DateTime& pStartTime)
    : fSamples(std::make_shared<std::vector<RawSample>>(pSamples)),
      fSamplingRate(pSamplingRate),
      fWaveType(pWaveType),
      fStartTime(pStartTime)
{
}

RawWaveform::RawWaveform(std::vector<RawSample>&& pSamples, const Frequency& pSamplingRate, char pWaveType,
                         const DateTime& pStartTime)
    : fSamples(std::make_shared<std::vector<RawSample>>(std::move(pSamples))),
      fSamplingRate(pSamplingRate),
      fWaveType(pWaveType),
      fStartTime(pStartTime)
{
}

RawWaveform::RawWaveform(Source& pSource) : RawWaveform(pSource, Unpacking::AtOnce) {}

RawWaveform::RawWaveform(Source& pSource, Unpacking pUnpacking) : RawWaveform(readHead(pSource), pSource, pUnpacking)
{
}

// A rejected head invalidates the source; the waveform keeps its rate, type and start time but has
// no samples, so it is not valid.
RawWaveform::RawWaveform(const RecordHead& pHead, Source& pSource, Unpacking pUnpacking)
    : fSamplingRate(pHead.fRate), fWaveType(pHead.fWaveType), fStartTime(pHead.fStartTime)
{
    if (!pHead.fSound || !pSource.valid()) {
        pSource.invalidate();
        return;
    }
    // AtOnce calls the strategy's read; WhenNeeded calls readPacked, which may leave an unopened
    // packed block for unpack().
    readSamples(pSource, WaveformStorageStrategyFactory::createExplicitStrategy,
                pUnpacking == Unpacking::AtOnce ? &RawWaveformStorageStrategy::read
                                                : &RawWaveformStorageStrategy::readPacked);
    // A strategy that found the block damaged has invalidated the source; any samples it gave are
    // dropped so the waveform is not valid.
    if (!pSource.valid())
        dropSamples();
}

RawWaveform::RawWaveform(const RawWaveform&) = default;
RawWaveform::RawWaveform(RawWaveform&&) noexcept = default;
RawWaveform& RawWaveform::operator=(const RawWaveform&) = default;
RawWaveform& RawWaveform::operator=(RawWaveform&&) noexcept = default;
RawWaveform::~RawWaveform() = default;

RawWaveform RawWaveform::deepCopy() const
{
    RawWaveform lCopy(*this);
    // The copied strategy would still be bound to this waveform, so the copy starts without one
    // and gets no ratio.
    lCopy.fStrategy.reset();
    lCopy.fCompressionRatio = 0.0f;
    // The packed block is const and stays shared; only a sample vector is duplicated.
    if (fSamples)
        lCopy.fSamples = std::make_shared<std::vector<RawSample>>(*fSamples);
    return lCopy;
}

const RawSample& RawWaveform::operator[](int pIndex) const
{
    QUARN_ASSERT(fSamples && pIndex >= 0 && pIndex < static_cast<int>(fSamples->size()),
                 "RawWaveform::operator []: bad index encountered", "RawWaveform");
    return (*fSamples)[static_cast<std::size_t>(pIndex)];
}

RawSample& RawWaveform::operator[](int pIndex)
{
    QUARN_ASSERT(fSamples && pIndex >= 0 && pIndex < static_cast<int>(fSamples->size()),
                 "RawWaveform::operator [], bad sample number", "RawWaveform");
    // Another copy still holds the vector, so it is cloned before a writable reference is handed
    // out; writes then stay in this waveform.
    if (fSamples.use_count() > 1)
        fSamples = std::make_shared<std::vector<RawSample>>(*fSamples);
    return (*fSamples)[static_cast<std::size_t>(pIndex)];
}

int RawWaveform::size() const
{
    QUARN_ASSERT(valid(), "valid()", "RawWaveform");
    // A packed waveform reports its count without unpacking.
    return fPacked ? fPacked->count() : static_cast<int>(fSamples->size());
}

bool RawWaveform::valid() const { return (fSamples || fPacked) && fSamplingRate.value() > 0.0f; }

bool RawWaveform::unpack()
{
    if (!fPacked)
        return true;
    std::vector<RawSample> lSamples;
    // On failure the packed block stays and no samples are set.
    if (!fPacked->unpack(lSamples))
        return false;
    fSamples = std::make_shared<std::vector<RawSample>>(std::move(lSamples));
    fPacked.reset();
    return true;
}

float RawWaveform::compressionRatio() const
{
    QUARN_ASSERT(hasCompressionRatio(), "hasCompressionRatio()", "RawWaveform");
    return fCompressionRatio;
}

void RawWaveform::write(Sink& pSink)
{
    QUARN_ASSERT(valid(), "valid()", "RawWaveform");
    // The head is written in the order readHead reads it: kind, wave type widened through signed
    // char, rate, start time.
    pSink.writeInt(RAW_SINGLE_CHANNEL);
    pSink.writeInt(static_cast<signed char>(fWaveType));
    fSamplingRate.write(pSink);
    fStartTime.write(pSink);
    // A damaged packed block is written back as read, and its own ratio is kept.
    if (!unpack()) {
        fPacked->write(pSink);
        fCompressionRatio = fPacked->compressionRatio();
        return;
    }
    // A strategy is created only on the first write and then reused.
    if (!fStrategy)
        fStrategy = WaveformStorageStrategyFactory::createDefaultStrategy(*this);
    QUARN_ASSERT(fStrategy != nullptr, "fStrategy", "RawWaveform");
    fStrategy->write(pSink);
    fCompressionRatio = fStrategy->compressionRatio();
}

void RawWaveformStorageStrategy::giveSamples(std::vector<RawSample>&& pSamples)
{
    fWave->fSamples = std::make_shared<std::vector<RawSample>>(std::move(pSamples));
    fWave->fPacked.reset();
}

void RawWaveformStorageStrategy::givePacked(std::shared_ptr<const PackedRawSamples> pPacked)
{
    fWave->fPacked = std::move(pPacked);
    fWave->fSamples.reset();
}

RawWaveform::RecordHead RawWaveform::readHead(Source& pSource)
{
    // Every head field is read before any check.
    const std::int32_t lKind = pSource.readInt();
    const std::int32_t lWaveType = pSource.readInt();
    const Frequency lRate(pSource);
    DateTime lStart(pSource);
    // A raw record of another kind, or one whose rate makes no waveform, is
    // not something the rest of the file can be read after. Nor is a wave
    // type that would be negative: the processed waveforms and the filters
    // made from this one have no such type.
    const bool lSound = pSource.valid() && (lKind & 0xFF) == RAW_SINGLE_CHANNEL && (lWaveType & 0xFF) < 0x80 &&
                        std::isfinite(lRate.value()) && lRate.value() > 0.0f;
    // Only the low byte of the wave type is kept: 0x141 becomes 0x41. The check above ensures it
    // is below 0x80, so the char is never negative.
    return RecordHead{lSound, static_cast<char>(lWaveType & 0xFF), lRate, lStart};
}
