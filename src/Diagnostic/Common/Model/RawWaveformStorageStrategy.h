#pragma once
// Writes and reads the samples of a raw single-channel waveform in the format
// of one storage code. The strategy serves a waveform it does not own.

#include "Diagnostic/Common/Model/RawSample.h"

#include <memory>
#include <vector>

class PackedRawSamples;
class Sink;
class Source;
class RawWaveform;

class RawWaveformStorageStrategy {
public:
    virtual ~RawWaveformStorageStrategy() = default;

    // Writes the storage code (where the format has one), then the samples.
    virtual void write(Sink& pSink) = 0;
    // Reads what follows the storage code into the owner. A block that does
    // not hold what it announces makes the source invalid and leaves the
    // owner without samples.
    virtual void read(Source& pSource) = 0;
    // Reads as read() does, checking the block as far as it can without
    // unpacking it, but may leave the samples packed for the owner's
    // unpack(). By default the samples are read at once.
    virtual void readPacked(Source& pSource) { read(pSource); }
    virtual float compressionRatio() const { return fCompressionRatio; }
    virtual std::unique_ptr<RawWaveformStorageStrategy> clone() const = 0;

    // A clone made for a copy of the waveform serves that copy from then on.
    void rebind(RawWaveform& pWave) { fWave = &pWave; }
    const RawWaveform& owner() const { return *fWave; }

protected:
    RawWaveformStorageStrategy(RawWaveform& pWave, float pRatio) : fWave(&pWave), fCompressionRatio(pRatio) {}
    RawWaveformStorageStrategy(const RawWaveformStorageStrategy&) = default;
    RawWaveformStorageStrategy& operator=(const RawWaveformStorageStrategy&) = delete;

    void giveSamples(std::vector<RawSample>&& pSamples);
    void givePacked(std::shared_ptr<const PackedRawSamples> pPacked);

    RawWaveform* fWave;
    float fCompressionRatio;
};
