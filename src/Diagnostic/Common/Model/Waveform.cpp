/*
 * Holds one processed channel's samples behind a shared pointer and reads or writes its record.
 * Reading goes through readHead, which parses and checks kind, wave type, rate, processing steps
 * and start time into a RecordHead. The private constructor then reads the samples through a
 * storage strategy and rejects non-finite values. Copies share the sample vector; operator[],
 * writableData and takeSamples detach or move it, and the rvalue subWaveform cuts a sole-owned
 * vector in place. write emits the head fields in readHead's order and hands the samples to a kept
 * storage strategy, which installs decoded samples through giveSamples.
 */
#include "Diagnostic/Common/Model/Waveform.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Period.h"
#include "Diagnostic/Common/Model/RawWaveform.h"
#include "Diagnostic/Common/Model/SampleIterator.h"
#include "Diagnostic/Common/Model/Transform.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Common/Model/Time.h"
#include "Diagnostic/Common/Model/WaveformEnum.h"
#include "Diagnostic/Common/Model/WaveformLimits.h"
#include "Diagnostic/Common/Model/WaveformStorageStrategyFactory.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>

// The head fields of a processed record, carried from readHead into the private constructor.
// fSound is true only when every field read was usable.
struct Waveform::RecordHead {
    bool fSound;
    signed char fWaveType;
    Frequency fRate;
    WaveformProcessingInfo fProcessingInfo;
    DateTime fStartTime;
};

Waveform::Waveform() = default;

Waveform::Waveform(const std::vector<Sample>& pSamples, const Frequency& pSamplingRate,
                   const WaveformProcessingInfo& pProcessingInfo, const DateTime& pStartTime, signed char pWaveType)
    : fSamples(std::make_shared<std::vector<Sample>>(pSamples)),
      fSamplingRate(pSamplingRate),
      fProcessingInfo(pProcessingInfo),
      fStartTime(pStartTime),
      fWaveType(pWaveType)
{
}

Waveform::Waveform(std::vector<Sample>&& pSamples, const Frequency& pSamplingRate,
                   const WaveformProcessingInfo& pProcessingInfo, const DateTime& pStartTime, signed char pWaveType)
    : fSamples(std::make_shared<std::vector<Sample>>(std::move(pSamples))),
      fSamplingRate(pSamplingRate),
      fProcessingInfo(pProcessingInfo),
      fStartTime(pStartTime),
      fWaveType(pWaveType)
{
}

// A raw waveform brings no processing history, so fProcessingInfo stays empty.
Waveform::Waveform(const RawWaveform& pRaw)
    : fSamplingRate(pRaw.samplingRate()), fStartTime(pRaw.startTime()), fWaveType(static_cast<signed char>(pRaw.waveType()))
{
    const int lCount = pRaw.size();
    auto lSamples = std::make_shared<std::vector<Sample>>();
    lSamples->reserve(static_cast<std::size_t>(lCount));
    // Packed samples are not there to read.
    const RawSample* lRaw = pRaw.data();
    QUARN_ASSERT(lCount == 0 || lRaw, "RawWaveform::operator []: bad index encountered", "RawWaveform");
    for (int i = 0; i < lCount; ++i)
        lSamples->emplace_back(static_cast<double>(lRaw[i].value()));
    fSamples = std::move(lSamples);
}

// The head must be parsed before the member initialisers run, which is why a static function reads
// it and passes it on.
Waveform::Waveform(Source& pSource) : Waveform(readHead(pSource), pSource) {}

Waveform::Waveform(RecordHead&& pHead, Source& pSource)
    : fSamplingRate(pHead.fRate),
      fProcessingInfo(std::move(pHead.fProcessingInfo)),
      fStartTime(pHead.fStartTime),
      fWaveType(pHead.fWaveType)
{
    // A refused head is turned into an invalid source here, so the caller sees the failure even
    // when readHead stopped early with the source still valid.
    if (!pHead.fSound || !pSource.valid()) {
        pSource.invalidate();
        return;
    }
    readSamples(pSource, WaveformStorageStrategyFactory::createExplicitWaveStrategy);
    // The acquisition stores finite values only (a sample without a value is
    // FLT_MAX): anything else is damage, not a signal to compute with.
    if (pSource.valid() && fSamples) {
        for (const Sample& lSample : *fSamples)
            if (!std::isfinite(lSample.value())) {
                pSource.invalidate();
                break;
            }
    }
    // Without samples valid() is false, so a damaged record never yields a usable waveform.
    if (!pSource.valid())
        fSamples.reset();
}

Waveform::RecordHead Waveform::readHead(Source& pSource)
{
    // The head starts out refused, so any early return keeps fSound false.
    RecordHead lHead{false, -1, Frequency(), {}, DateTime(0, 0, 0, 0, 0, 0)};
    const std::int32_t lKind = pSource.readInt();
    // Only the low byte carries the type. Example: 0x102 reads as 2.
    lHead.fWaveType = static_cast<signed char>(pSource.readInt() & 0xFF);
    lHead.fRate = Frequency(pSource);
    const std::int32_t lSteps = pSource.readInt();
    const std::uint64_t lHeld = pSource.remaining();
    // Each step is one int32 of four bytes, so a step count above a quarter of the bytes left
    // cannot be real and is refused before anything is appended. Only the low byte of the kind is
    // compared, so 0x302 passes as a processed record.
    if (!pSource.valid() || (lKind & 0xFF) != PROCESSED_SINGLE_CHANNEL || lSteps < 0 ||
        lSteps > quarn::maxProcessingSteps ||
        (lHeld != Source::unknownRemaining && static_cast<std::uint64_t>(lSteps) > lHeld / 4))
        return lHead;
    for (std::int32_t i = 0; i < lSteps; ++i)
        lHead.fProcessingInfo.append(pSource.readInt());
    lHead.fStartTime = DateTime(pSource);
    // A waveform the rest of the program could not use is a damaged record.
    lHead.fSound = pSource.valid() && std::isfinite(lHead.fRate.value()) && lHead.fRate.value() > 0.0f && lHead.fWaveType >= 0;
    return lHead;
}

// Written out for the iterator count: it belongs to this very object, so a
// copy starts without one and an assignment keeps its own.
Waveform::Waveform(const Waveform& pOther)
    : StorageStrategyHolder(pOther),
      fSamples(pOther.fSamples),
      fSamplingRate(pOther.fSamplingRate),
      fProcessingInfo(pOther.fProcessingInfo),
      fStartTime(pOther.fStartTime),
      fWaveType(pOther.fWaveType)
{
}

Waveform::Waveform(Waveform&& pOther) noexcept
    : StorageStrategyHolder(std::move(pOther)),
      fSamples(std::move(pOther.fSamples)),
      fSamplingRate(pOther.fSamplingRate),
      fProcessingInfo(std::move(pOther.fProcessingInfo)),
      fStartTime(pOther.fStartTime),
      fWaveType(pOther.fWaveType)
{
}

Waveform& Waveform::operator=(const Waveform& pOther)
{
    // Self-assignment returns early, so the holder's assignment never runs against itself.
    if (this == &pOther)
        return *this;
    StorageStrategyHolder::operator=(pOther);
    fSamples = pOther.fSamples;
    fSamplingRate = pOther.fSamplingRate;
    fProcessingInfo = pOther.fProcessingInfo;
    fStartTime = pOther.fStartTime;
    fWaveType = pOther.fWaveType;
    return *this;
}

Waveform& Waveform::operator=(Waveform&& pOther) noexcept
{
    if (this == &pOther)
        return *this;
    StorageStrategyHolder::operator=(std::move(pOther));
    fSamples = std::move(pOther.fSamples);
    fSamplingRate = pOther.fSamplingRate;
    fProcessingInfo = std::move(pOther.fProcessingInfo);
    fStartTime = pOther.fStartTime;
    fWaveType = pOther.fWaveType;
    return *this;
}

Waveform::~Waveform()
{
    // Iterators keep a count in the waveform they walk. Destroying the waveform while any iterator
    // is alive is reported as an assertion failure.
    if (fIterators != 0) {
        const std::string lText = "Waveform::~Waveform()" + std::to_string(fIterators) + " iterators still active";
        quarn::assertionFailed(lText.c_str(), "Waveform", __LINE__);
    }
}

const std::vector<Sample>& Waveform::samples() const
{
    QUARN_ASSERT(fSamples, "fSamples", "Waveform");
    return *fSamples;
}

const Sample& Waveform::operator[](int pSampleNumber) const
{
    QUARN_ASSERT(fSamples && (pSampleNumber >= 0) && (pSampleNumber < static_cast<int>(fSamples->size())),
                 "(sampleNumber>=0)&&(sampleNumber<size())", "Waveform");
    return (*fSamples)[static_cast<std::size_t>(pSampleNumber)];
}

Sample& Waveform::operator[](int pSampleNumber)
{
    QUARN_ASSERT(fSamples && (pSampleNumber >= 0) && (pSampleNumber < static_cast<int>(fSamples->size())),
                 "(sampleNumber>=0)&&(sampleNumber<size())", "Waveform");
    // A shared vector is copied before the reference is handed out, so writing through it never
    // changes another waveform.
    if (fSamples.use_count() > 1)
        fSamples = std::make_shared<std::vector<Sample>>(*fSamples);
    return (*fSamples)[static_cast<std::size_t>(pSampleNumber)];
}

Sample* Waveform::writableData()
{
    QUARN_ASSERT(fSamples, "fSamples", "Waveform");
    if (fSamples.use_count() > 1)
        fSamples = std::make_shared<std::vector<Sample>>(*fSamples);
    return fSamples->data();
}

int Waveform::size() const
{
    // This asserts full validity, not only that samples exist, so an unset rate or a negative wave
    // type also trips it.
    QUARN_ASSERT(valid(), "valid()", "Waveform");
    return static_cast<int>(fSamples->size());
}

bool Waveform::valid() const { return fSamples && fSamplingRate.value() > 0.0f && fWaveType >= 0; }

SampleIterator Waveform::begin() const
{
    QUARN_ASSERT(valid(), "valid()", "Waveform");
    return SampleIterator(*this, 0);
}

SampleIterator Waveform::end() const
{
    QUARN_ASSERT(valid(), "valid()", "Waveform");
    return SampleIterator(*this, size());
}

void Waveform::apply(Transform& pTransform)
{
    pTransform.apply(*this);
    // The type is appended after the transform ran. So a transform that replaces the waveform, as
    // UpsamplingFilter does with a copy of the old history, still gets its own step added on top.
    fProcessingInfo.append(pTransform.type());
}

double Waveform::meanValue() const
{
    const std::vector<Sample>& lSamples = samples();
    QUARN_ASSERT(!lSamples.empty(), "Waveform::meanValue() degenerate waveform encountered", "Waveform");
    const double lCount = static_cast<double>(lSamples.size());
    double lSum = 0.0;
    // Each sample is divided by the count before it is added, so large samples do not overflow the
    // sum. Two samples of 1e308 give 1e308 rather than infinity.
    for (const Sample& lSample : lSamples)
        lSum += lSample.value() / lCount;
    return lSum;
}

double Waveform::standardDeviation() const
{
    const std::vector<Sample>& lSamples = samples();
    const std::size_t lCount = lSamples.size();
    // Fewer than two samples give 0 rather than a division by zero.
    if (lCount < 2)
        return 0.0;
    const double lMean = meanValue();
    // The n - 1 divisor gives the sample deviation. Example: samples 1 and 3 have mean 2 and sum
    // 2, giving about 1.414.
    const double lDivisor = static_cast<double>(lCount - 1);
    // The running sum is kept in single precision, as the stored results were made.
    float lSum = 0.0f;
    for (const Sample& lSample : lSamples) {
        const double lDeviation = lMean - lSample.value();
        lSum = static_cast<float>(lSum + lDeviation * lDeviation / lDivisor);
    }
    return std::sqrt(static_cast<double>(lSum));
}

Sample Waveform::maximum() const
{
    const std::vector<Sample>& lSamples = samples();
    QUARN_ASSERT(!lSamples.empty(), "!empty()", "Waveform");
    Sample lResult = lSamples.front();
    // The strict comparison keeps the earliest of equal maxima; minimum below does the same for
    // minima.
    for (const Sample& lSample : lSamples)
        if (lSample > lResult)
            lResult = lSample;
    return lResult;
}

Sample Waveform::minimum() const
{
    const std::vector<Sample>& lSamples = samples();
    QUARN_ASSERT(!lSamples.empty(), "!empty()", "Waveform");
    Sample lResult = lSamples.front();
    for (const Sample& lSample : lSamples)
        if (lSample < lResult)
            lResult = lSample;
    return lResult;
}

double Waveform::mode(int pBins) const
{
    QUARN_ASSERT(!samples().empty(), "!empty()", "Waveform");
    return modeOf(samples(), pBins);
}

double Waveform::modeOf(const std::vector<Sample>& pSamples, int pBins)
{
    // Only finite samples fall in a bin; a waveform without one has no mode.
    double lMinimum = std::numeric_limits<double>::infinity();
    double lMaximum = -lMinimum;
    for (const Sample& lSample : pSamples) {
        const double lValue = lSample.value();
        if (!std::isfinite(lValue))
            continue;
        if (lValue < lMinimum)
            lMinimum = lValue;
        if (lValue > lMaximum)
            lMaximum = lValue;
    }
    if (lMinimum > lMaximum)
        return std::numeric_limits<double>::quiet_NaN();
    // One bin covers the whole range, so its centre is the midpoint.
    if (pBins == 1)
        return (lMinimum + lMaximum) * 0.5;
    // A range wider than the largest double is binned at half scale, which
    // gives the same bins and keeps every bin number within the bin count.
    const double lScale = std::isfinite(lMaximum - lMinimum) ? 1.0 : 0.5;
    const double lLow = lMinimum * lScale;
    // pBins - 1 widths span the range, so the maximum falls at the start of bin pBins - 1.
    // Example: range 0 to 2 with 3 bins gives width 1 and bins 0, 1 and 2.
    const double lWidth = (lMaximum * lScale - lLow) / (static_cast<double>(pBins) - 1.0);
    // Reached when all finite samples are equal.
    if (lWidth == 0.0)
        return lMaximum;
    // Bin numbers run from 0 to pBins - 1 for any positive bin count; a
    // table counts them, and anything else (a count of zero or less) a map.
    constexpr int largestTable = 1 << 16;
    std::vector<int> lTable(pBins > 1 && pBins <= largestTable ? static_cast<std::size_t>(pBins) + 1 : 0);
    std::map<long long, int> lOthers;
    int lBest = 0;
    double lResult = lMaximum;
    for (const Sample& lSample : pSamples) {
        const double lValue = lSample.value();
        if (!std::isfinite(lValue))
            continue;
        // Truncation toward zero gives the bin. With a bin count of zero or less the width is
        // negative, so bins come out at or below zero and go to the map.
        const auto lBin = static_cast<long long>((lValue * lScale - lLow) / lWidth);
        const int lCount = lBin >= 0 && static_cast<unsigned long long>(lBin) < lTable.size()
                               ? ++lTable[static_cast<std::size_t>(lBin)]
                               : ++lOthers[lBin];
        // Ties stay with the bin that reached the count first.
        if (lCount > lBest) {
            lBest = lCount;
            // The result is the bin's centre, scaled back. Example: samples 0, 1, 1, 2 with 3 bins
            // count bin 1 twice and return 1.5.
            lResult = (static_cast<double>(lBin) * lWidth + lWidth * 0.5 + lLow) / lScale;
        }
    }
    return lResult;
}

Time Waveform::time(int pSampleNumber) const
{
    QUARN_ASSERT(fSamples && pSampleNumber >= 0 && pSampleNumber < static_cast<int>(fSamples->size()),
                 "Waveform::time(): bad sample number", "Waveform");
    // Example: sample 500 at 1000 Hz gives 0.5.
    return Time(static_cast<float>(pSampleNumber / static_cast<double>(fSamplingRate.value())), 1);
}

Period Waveform::duration() const
{
    if (!fSamples || fSamples->empty())
        return Period(0.0, 1);
    // The duration runs to the last sample's time, not past it: 1000 samples at 1000 Hz give
    // 0.999.
    return Period(time(static_cast<int>(fSamples->size()) - 1));
}

namespace {

void checkSection(const std::shared_ptr<std::vector<Sample>>& pSamples, int pStart, int pEnd)
{
    QUARN_ASSERT(pEnd >= pStart, "end >= start", "Waveform");
    QUARN_ASSERT(pSamples, "fSamples", "Waveform");
    QUARN_ASSERT((pStart >= 0) && (pEnd < static_cast<int>(pSamples->size())), "(start >= 0) && (end < size())",
                 "Waveform");
}

} // namespace

Waveform Waveform::subWaveform(int pStart, int pEnd) const&
{
    checkSection(fSamples, pStart, pEnd);
    std::vector<Sample> lPiece(fSamples->begin() + pStart, fSamples->begin() + pEnd + 1);
    return Waveform(std::move(lPiece), fSamplingRate, fProcessingInfo, fStartTime, fWaveType);
}

Waveform Waveform::subWaveform(int pStart, int pEnd) &&
{
    checkSection(fSamples, pStart, pEnd);
    // Inside this overload *this is an lvalue, so the call goes to the copying overload and leaves
    // the shared vector alone.
    if (fSamples.use_count() > 1)
        return subWaveform(pStart, pEnd);
    // As sole owner, the vector is moved out and trimmed, leaving this waveform without samples.
    // Example: start 2 and end 4 of ten samples: resize to 5, erase 2, three samples left.
    std::vector<Sample> lPiece = takeSamples();
    lPiece.resize(static_cast<std::size_t>(pEnd) + 1);
    lPiece.erase(lPiece.begin(), lPiece.begin() + pStart);
    return Waveform(std::move(lPiece), fSamplingRate, fProcessingInfo, fStartTime, fWaveType);
}

std::vector<Sample> Waveform::takeSamples()
{
    std::vector<Sample> lSamples;
    // A use count of 1 means no other waveform holds the vector, so moving it cannot empty another
    // waveform's samples.
    if (fSamples && fSamples.use_count() == 1)
        lSamples = std::move(*fSamples);
    else if (fSamples)
        lSamples = *fSamples;
    fSamples.reset();
    return lSamples;
}

void Waveform::replaceSamples(std::vector<Sample>&& pSamples)
{
    fSamples = std::make_shared<std::vector<Sample>>(std::move(pSamples));
    // The old strategy belonged to the old samples, so write picks the factory default anew.
    fStrategy.reset();
}

void Waveform::write(Sink& pSink)
{
    QUARN_ASSERT(valid(), "valid()", "Waveform");
    // The head goes out in the order readHead reads it back: kind, type, rate, step count, steps,
    // start time.
    pSink.writeInt(PROCESSED_SINGLE_CHANNEL);
    pSink.writeInt(fWaveType);
    fSamplingRate.write(pSink);
    pSink.writeInt(fProcessingInfo.size());
    for (const std::int32_t lType : fProcessingInfo)
        pSink.writeInt(lType);
    fStartTime.write(pSink);
    // The default strategy is made once and kept, so later writes use the same one until
    // replaceSamples drops it.
    if (!fStrategy)
        fStrategy = WaveformStorageStrategyFactory::createDefaultWaveStrategy(*this);
    QUARN_ASSERT(fStrategy != nullptr, "fStrategy", "Waveform");
    fStrategy->write(pSink);
}

void WaveformStorageStrategy::giveSamples(std::vector<Sample>&& pSamples)
{
    // Decoded samples get a newly allocated vector, not one shared with another waveform.
    fWave->fSamples = std::make_shared<std::vector<Sample>>(std::move(pSamples));
}
