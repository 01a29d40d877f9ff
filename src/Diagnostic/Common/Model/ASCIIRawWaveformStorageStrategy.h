#pragma once
// Raw code 1: one length-prefixed text (count, rate, then the samples, one a
// line) and no storage code. Nothing written this way can be read back, so a
// file that carries the code is damaged.

#include "Diagnostic/Common/Model/RawWaveformStorageStrategy.h"

class ASCIIRawWaveformStorageStrategy : public RawWaveformStorageStrategy {
public:
    explicit ASCIIRawWaveformStorageStrategy(RawWaveform& pWave) : RawWaveformStorageStrategy(pWave, 1.0f) {}

    void write(Sink& pSink) override;
    // Makes the source invalid.
    void read(Source& pSource) override;
    std::unique_ptr<RawWaveformStorageStrategy> clone() const override;

    // The text write stores, in the C locale.
    static std::string text(const RawWaveform& pWave);
};
