#pragma once
// Raw code 3: the samples' low 16 bits as int16, deflated.

#include "Diagnostic/Common/Model/RawWaveformStorageStrategy.h"

class ZlibRawWaveformStorageStrategy : public RawWaveformStorageStrategy {
public:
    // Ratio -1 until the first write.
    explicit ZlibRawWaveformStorageStrategy(RawWaveform& pWave) : RawWaveformStorageStrategy(pWave, -1.0f) {}

    void write(Sink& pSink) override;
    void read(Source& pSource) override;
    // Keeps the stream deflated; a stream found corrupt only when it is
    // inflated leaves the owner without samples then.
    void readPacked(Source& pSource) override;
    std::unique_ptr<RawWaveformStorageStrategy> clone() const override;
};
