/*
 * Storage strategy tied to the multiple-channel waveform passed at construction; it overrides
 * writing, reading and cloning, and clone is a plain copy.
 */
#pragma once
// Multiple-channel code 0: the channels as raw records.

#include "Diagnostic/Common/Model/MultipleChannelRawWaveformStorageStrategy.h"

class TrivialMultipleChannelRawWaveformStorageStrategy : public MultipleChannelRawWaveformStorageStrategy {
public:
    explicit TrivialMultipleChannelRawWaveformStorageStrategy(MultipleChannelRawWaveform& pWave)
        : MultipleChannelRawWaveformStorageStrategy(pWave) {}

    void write(Sink& pSink) override;
    void read(Source& pSource) override;
    std::unique_ptr<MultipleChannelRawWaveformStorageStrategy> clone() const override;
};
