#pragma once
// Channels of equal size and sampling rate, stored together by the
// multiple-channel storage strategies.

#include "Diagnostic/Common/Model/RawWaveform.h"

#include <memory>
#include <vector>

class MultipleChannelRawWaveform {
public:
    // No channels yet (not valid): the multiple-channel strategies read into it.
    MultipleChannelRawWaveform() = default;
    // The channels must agree in size and sampling rate.
    MultipleChannelRawWaveform(const std::vector<RawWaveform>& pChannels, char pWaveType);
    MultipleChannelRawWaveform(const MultipleChannelRawWaveform& pOther);
    MultipleChannelRawWaveform& operator=(const MultipleChannelRawWaveform& pOther);

    int nChannels() const;
    const RawWaveform& operator[](int pIndex) const;
    RawWaveform& operator[](int pIndex);
    bool valid() const { return fWaves != nullptr; }
    char waveType() const { return fWaveType; }

private:
    friend class MultipleChannelRawWaveformStorageStrategy;

    std::unique_ptr<std::vector<RawWaveform>> fWaves;
    char fWaveType = 0;
};
