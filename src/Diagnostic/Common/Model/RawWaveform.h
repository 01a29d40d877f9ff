#pragma once
// One channel of integer samples as the acquisition device delivered them.
// A value class: copies share the sample vector until one of them takes
// writable access.

#include "Common/Model/DateTime.h"
#include "Common/Model/Frequency.h"
#include "Diagnostic/Common/Model/RawSample.h"
#include "Diagnostic/Common/Model/RawWaveformStorageStrategy.h"
#include "Diagnostic/Common/Model/StorageStrategyHolder.h"

#include <memory>
#include <vector>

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
    RawWaveform(const RawWaveform& pOther);
    RawWaveform(RawWaveform&& pOther) noexcept;
    RawWaveform& operator=(const RawWaveform& pOther);
    RawWaveform& operator=(RawWaveform&& pOther) noexcept;
    ~RawWaveform();

    // An independent waveform: own samples, no strategy, no compression ratio.
    RawWaveform deepCopy() const;

    const RawSample& operator[](int pIndex) const;
    // Detaches a shared sample vector first.
    RawSample& operator[](int pIndex);

    int size() const;
    // The samples in place, for loops over a whole valid waveform.
    const RawSample* data() const { return fSamples ? fSamples->data() : nullptr; }
    bool valid() const;
    Frequency samplingRate() const { return fSamplingRate; }
    char waveType() const { return fWaveType; }
    const DateTime& startTime() const { return fStartTime; }
    bool hasCompressionRatio() const { return fCompressionRatio > 0.0f; }
    float compressionRatio() const;

    // Writes the record through the waveform's strategy, the factory's default
    // one when it has none yet, and keeps that strategy and its ratio.
    void write(Sink& pSink);

protected:
    // What a reader does with a record found damaged after its samples.
    void dropSamples() { fSamples.reset(); }

private:
    friend class StorageStrategyHolder<RawWaveform, RawWaveformStorageStrategy>;
    friend class RawWaveformStorageStrategy;
    friend class MultipleChannelRawWaveformStorageStrategy;

    struct RecordHead;
    static RecordHead readHead(Source& pSource);
    RawWaveform(const RecordHead& pHead, Source& pSource);

    std::shared_ptr<std::vector<RawSample>> fSamples;
    Frequency fSamplingRate;
    char fWaveType = 0;
    float fCompressionRatio = 0.0f;
    DateTime fStartTime;
};
