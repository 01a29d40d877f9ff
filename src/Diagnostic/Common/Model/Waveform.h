#pragma once
// One processed channel: double samples with their sampling rate, start
// time, wave type and the transforms that produced them. A value class:
// copies share the sample vector until one of them takes writable access;
// read-only access never copies.

#include "Common/Model/DateTime.h"
#include "Common/Model/Frequency.h"
#include "Diagnostic/Common/Model/Sample.h"
#include "Diagnostic/Common/Model/WaveformProcessingInfo.h"
#include "Diagnostic/Common/Model/StorageStrategyHolder.h"
#include "Diagnostic/Common/Model/WaveformStorageStrategy.h"

#include <memory>
#include <vector>

class Period;
class RawWaveform;
class SampleIterator;
class Sink;
class Source;
class Time;
class Transform;

class Waveform : private StorageStrategyHolder<Waveform, WaveformStorageStrategy> {
public:
    // No samples, rate unset, wave type -1, start time now: not valid.
    Waveform();
    Waveform(const std::vector<Sample>& pSamples, const Frequency& pSamplingRate,
             const WaveformProcessingInfo& pProcessingInfo, const DateTime& pStartTime, signed char pWaveType);
    // Takes the vector over without copying it.
    Waveform(std::vector<Sample>&& pSamples, const Frequency& pSamplingRate,
             const WaveformProcessingInfo& pProcessingInfo, const DateTime& pStartTime, signed char pWaveType);
    explicit Waveform(const RawWaveform& pRaw);
    // Reads one processed record. A damaged record makes the source invalid;
    // the waveform then has no samples and is not valid.
    explicit Waveform(Source& pSource);
    Waveform(const Waveform& pOther);
    Waveform(Waveform&& pOther) noexcept;
    Waveform& operator=(const Waveform& pOther);
    Waveform& operator=(Waveform&& pOther) noexcept;
    ~Waveform();

    const Sample& operator[](int pSampleNumber) const;
    // The samples in place, for loops over a whole valid waveform.
    const Sample* data() const { return fSamples ? fSamples->data() : nullptr; }
    // Detaches a shared sample vector first, on every call.
    Sample& operator[](int pSampleNumber);
    // The samples in place for writing, a shared vector detached first.
    Sample* writableData();

    int size() const;
    bool valid() const;
    Frequency samplingRate() const { return fSamplingRate; }
    const DateTime& startTime() const { return fStartTime; }
    WaveformProcessingInfo processingInfo() const { return fProcessingInfo; }
    signed char waveType() const { return fWaveType; }

    SampleIterator begin() const;
    SampleIterator end() const;

    // Runs the transform on this waveform and records its type code.
    void apply(Transform& pTransform);

    double meanValue() const;
    double standardDeviation() const;
    // The centre of the fullest of pBins bins, over the finite samples only;
    // NaN when no sample is finite.
    double mode(int pBins) const;
    // The same over samples not yet in a waveform.
    static double modeOf(const std::vector<Sample>& pSamples, int pBins);
    Sample maximum() const;
    Sample minimum() const;
    Time time(int pSampleNumber) const;
    Period duration() const;
    // Samples pStart to pEnd inclusive, in a vector of their own.
    Waveform subWaveform(int pStart, int pEnd) const&;
    // The same, cut from this waveform's own vector when no other holds it.
    Waveform subWaveform(int pStart, int pEnd) &&;
    // The samples, moved out when no other waveform shares them and copied
    // otherwise; this waveform keeps none.
    std::vector<Sample> takeSamples();
    // New samples for this waveform: rate, start time, type and history stay,
    // a storage strategy goes.
    void replaceSamples(std::vector<Sample>&& pSamples);

    // Writes the processed record through the waveform's strategy, the
    // factory's default one when it has none yet, and keeps that strategy.
    void write(Sink& pSink);

private:
    friend class SampleIterator;
    friend class StorageStrategyHolder<Waveform, WaveformStorageStrategy>;
    friend class WaveformStorageStrategy;

    struct RecordHead;
    static RecordHead readHead(Source& pSource);
    Waveform(RecordHead&& pHead, Source& pSource);

    const std::vector<Sample>& samples() const;

    std::shared_ptr<std::vector<Sample>> fSamples;
    mutable int fIterators = 0;
    Frequency fSamplingRate;
    WaveformProcessingInfo fProcessingInfo;
    DateTime fStartTime;
    signed char fWaveType = -1;
};
