#pragma once
// The raw input channels of one capture, keyed by channel, all at one
// sampling rate. Stored as an int32 channel count, then per channel its
// int32 id and padded raw waveform record, written in channel order.

#include "Common/Model/Frequency.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/ECG/Model/ECGChannels.h"

#include <map>

class Sink;
class Source;

class ECGCapturedWaveforms {
public:
    ECGCapturedWaveforms() = default;
    // Entries in any order. A count outside 1 to 11, an id outside 0 to 10,
    // an id given twice, a damaged channel or one at another sampling rate
    // makes the source invalid and leaves the container empty. Read
    // WhenNeeded, the channels may keep their samples packed until unpack().
    explicit ECGCapturedWaveforms(Source& pSource, RawWaveform::Unpacking pUnpacking = RawWaveform::Unpacking::AtOnce);
    ECGCapturedWaveforms(const ECGCapturedWaveforms& pOther) = default;
    ECGCapturedWaveforms& operator=(const ECGCapturedWaveforms& pOther) = default;

    void write(Sink& pSink) const;

    // The first channel sets the rate; later ones must share it and be new.
    void addChannel(ECGInChannelEnum pChannelId, const PaddedRawWaveform& pData);
    bool hasChannel(ECGInChannelEnum pChannelId) const;
    const PaddedRawWaveform& channel(ECGInChannelEnum pChannelId) const;
    bool hasChestChannels() const { return hasChannel(ECG_IN_CHEST_1); }
    bool isEmpty() const { return _channels.empty(); }
    bool isPacked() const;
    // Gives every packed channel its samples; false when one of them is
    // damaged, which then has none.
    bool unpack();
    Frequency samplingRate() const { return _samplingRate; }
    const std::map<ECGInChannelEnum, PaddedRawWaveform>& channels() const { return _channels; }

private:
    std::map<ECGInChannelEnum, PaddedRawWaveform> _channels;
    Frequency _samplingRate;
};

using ECGStressCapturedWaveforms = std::map<ECGStressPeriod, ECGCapturedWaveforms>;
