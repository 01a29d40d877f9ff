#pragma once
// One channel of integer samples as the acquisition device delivered them.
// A value class: copies share the sample vector until one of them takes
// writable access.
//
// A record read with Unpacking::WhenNeeded may keep its samples packed (as
// stored) until unpack(): such a waveform knows its size, is valid and
// writes, but has no samples to read yet.

#include "Common/Model/DateTime.h"
#include "Common/Model/Frequency.h"
#include "Diagnostic/Common/Model/RawSample.h"
#include "Diagnostic/Common/Model/RawWaveformStorageStrategy.h"
#include "Diagnostic/Common/Model/StorageStrategyHolder.h"

#include <memory>
#include <vector>

class PackedRawSamples;
class Sink;
class Source;

class RawWaveform : private StorageStrategyHolder<RawWaveform, RawWaveformStorageStrategy> {
public:
    // No samples, rate unset, wave type 0, start time now.
    RawWaveform();
    RawWaveform(const std::vector<RawSample>& pSamples, const Frequency& pSamplingRate, char pWaveType,
                const DateTime& pStartTime);
    RawWaveform(std::vector<RawSample>&& pSamples, const Frequency& pSamplingRate, char pWaveType,
                const DateTime& pStartTime);
    // Reads one raw single-channel record. A damaged record makes the source
    // invalid; the waveform then has no samples and is not valid.
    explicit RawWaveform(Source& pSource);
    enum class Unpacking { AtOnce, WhenNeeded };
    RawWaveform(Source& pSource, Unpacking pUnpacking);
    RawWaveform(const RawWaveform& pOther);
    RawWaveform(RawWaveform&& pOther) noexcept;
    RawWaveform& operator=(const RawWaveform& pOther);
    RawWaveform& operator=(RawWaveform&& pOther) noexcept;
    ~RawWaveform();

    // An independent waveform: own samples (or the same immutable packed
    // block), no strategy, no compression ratio.
    RawWaveform deepCopy() const;

    const RawSample& operator[](int pIndex) const;
    // Detaches a shared sample vector first.
    RawSample& operator[](int pIndex);

    int size() const;
    // The samples in place, for loops over a whole valid waveform.
    const RawSample* data() const { return fSamples ? fSamples->data() : nullptr; }
    bool valid() const;
    bool isPacked() const { return fPacked != nullptr; }
    // Gives a packed waveform its samples. False when the packed block is
    // damaged: the waveform then stays packed, without samples.
    bool unpack();
    Frequency samplingRate() const { return fSamplingRate; }
    char waveType() const { return fWaveType; }
    const DateTime& startTime() const { return fStartTime; }
    bool hasCompressionRatio() const { return fCompressionRatio > 0.0f; }
    float compressionRatio() const;

    // Writes the record through the waveform's strategy, the factory's default
    // one when it has none yet, and keeps that strategy and its ratio. A
    // packed waveform is unpacked first; one whose block is damaged writes
    // the block as it was read.
    void write(Sink& pSink);

protected:
    // What a reader does with a record found damaged after its samples.
    void dropSamples()
    {
        fSamples.reset();
        fPacked.reset();
    }

private:
    friend class StorageStrategyHolder<RawWaveform, RawWaveformStorageStrategy>;
    friend class RawWaveformStorageStrategy;
    friend class MultipleChannelRawWaveformStorageStrategy;

    struct RecordHead;
    static RecordHead readHead(Source& pSource);
    RawWaveform(const RecordHead& pHead, Source& pSource, Unpacking pUnpacking);

    std::shared_ptr<std::vector<RawSample>> fSamples;
    std::shared_ptr<const PackedRawSamples> fPacked;
    Frequency fSamplingRate;
    char fWaveType = 0;
    float fCompressionRatio = 0.0f;
    DateTime fStartTime;
};
