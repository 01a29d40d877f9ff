#pragma once
// Raw code 0: int32 count, then each sample's low 16 bits as int16.

#include "Diagnostic/Common/Model/RawWaveformStorageStrategy.h"

class TrivialRawWaveformStorageStrategy : public RawWaveformStorageStrategy {
public:
    explicit TrivialRawWaveformStorageStrategy(RawWaveform& pWave) : RawWaveformStorageStrategy(pWave, 1.0f) {}

    void write(Sink& pSink) override;
    void read(Source& pSource) override;
    std::unique_ptr<RawWaveformStorageStrategy> clone() const override;
};
