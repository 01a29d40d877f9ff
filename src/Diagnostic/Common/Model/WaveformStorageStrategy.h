#pragma once
// Writes and reads the samples of a processed waveform in the format of one
// storage code. The strategy serves a waveform it does not own.

#include "Diagnostic/Common/Model/Sample.h"

#include <memory>
#include <vector>

class Sink;
class Source;
class Waveform;

class WaveformStorageStrategy {
public:
    virtual ~WaveformStorageStrategy() = default;

    // Writes the storage code, then the owner's samples.
    virtual void write(Sink& pSink) = 0;
    // Reads what follows the storage code into the owner. A block that does
    // not hold what it announces makes the source invalid and leaves the
    // owner without samples.
    virtual void read(Source& pSource) = 0;
    // The ratio of the last write.
    virtual float compressionRatio() const { return fCompressionRatio; }
    // Same class, owner and ratio.
    virtual std::unique_ptr<WaveformStorageStrategy> clone() const = 0;

    // A clone made for a copy of the waveform serves that copy from then on.
    void rebind(Waveform& pWave) { fWave = &pWave; }
    const Waveform& owner() const { return *fWave; }

protected:
    WaveformStorageStrategy(Waveform& pWave, float pRatio) : fWave(&pWave), fCompressionRatio(pRatio) {}
    WaveformStorageStrategy(const WaveformStorageStrategy&) = default;
    WaveformStorageStrategy& operator=(const WaveformStorageStrategy&) = delete;

    // Hands a freshly read sample vector to the owner.
    void giveSamples(std::vector<Sample>&& pSamples);

    Waveform* fWave;
    float fCompressionRatio;
};
