#pragma once
// Multiple-channel code 1: each channel as a raw record of its first
// differences (sample 0 as it is, then x[k] - x[k-1]).

#include "Diagnostic/Common/Model/MultipleChannelRawWaveformStorageStrategy.h"

class FirstDifferencesMultipleChannelRawWaveformStorageStrategy : public MultipleChannelRawWaveformStorageStrategy {
public:
    explicit FirstDifferencesMultipleChannelRawWaveformStorageStrategy(MultipleChannelRawWaveform& pWave)
        : MultipleChannelRawWaveformStorageStrategy(pWave) {}

    void write(Sink& pSink) override;
    // Sums the differences back modulo 2^16: the raw records keep 16 bits, so
    // a difference that left them still restores the written sample.
    void read(Source& pSource) override;
    std::unique_ptr<MultipleChannelRawWaveformStorageStrategy> clone() const override;
};
