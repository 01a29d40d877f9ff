#pragma once
// Processed code 3: the samples as float64, deflated.

#include "Diagnostic/Common/Model/WaveformStorageStrategy.h"

class ZlibWaveformStorageStrategy : public WaveformStorageStrategy {
public:
    // Ratio -1 until the first write.
    explicit ZlibWaveformStorageStrategy(Waveform& pWave) : WaveformStorageStrategy(pWave, -1.0f) {}

    void write(Sink& pSink) override;
    void read(Source& pSource) override;
    std::unique_ptr<WaveformStorageStrategy> clone() const override;
};
