/*
 * Reads and writes the channel record the header describes. The map is built only through
 * addChannel, so the rate and uniqueness rules hold for read channels too. A failed read at any
 * step leaves the container empty. Writing goes through a copy of each channel, and isPacked and
 * unpack walk the channels in map order.
 */
#include "Diagnostic/ECG/Model/ECGCapturedWaveforms.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

ECGCapturedWaveforms::ECGCapturedWaveforms(Source& pSource, RawWaveform::Unpacking pUnpacking)
{
    const std::int32_t lCount = pSource.readInt();
    if (!pSource.valid())
        return;
    // A count of 0 or one above 11 is rejected before any channel is read.
    if (lCount < 1 || lCount > quarn::ecgInChannelCount) {
        pSource.invalidate();
        return;
    }
    for (std::int32_t i = 0; i < lCount; ++i) {
        const std::int32_t lId = pSource.readInt();
        if (!pSource.valid())
            break;
        // hasChannel sees the channels added in earlier turns, so the ids 3, 5, 3 fail on the
        // third.
        if (lId < 0 || lId >= quarn::ecgInChannelCount || hasChannel(static_cast<ECGInChannelEnum>(lId))) {
            pSource.invalidate();
            break;
        }
        PaddedRawWaveform lWave(pSource, pUnpacking);
        if (!pSource.valid())
            break;
        // The first channel finds the container empty and sets the rate in addChannel; from the
        // second channel on, the rates must match.
        if (!lWave.valid() || (!isEmpty() && !(lWave.samplingRate() == _samplingRate))) {
            pSource.invalidate();
            break;
        }
        addChannel(static_cast<ECGInChannelEnum>(lId), lWave);
    }
    // Channels added before the failure are dropped and the rate is reset to its default.
    if (!pSource.valid()) {
        _channels.clear();
        _samplingRate = Frequency();
    }
}

void ECGCapturedWaveforms::write(Sink& pSink) const
{
    const auto lCount = static_cast<std::int32_t>(_channels.size());
    // An empty container has no valid record, since the reader rejects a count of 0.
    QUARN_ASSERT(lCount > 0, "numChannels > 0", "ECGCapturedWaveforms");
    pSink.writeInt(lCount);
    // The map is ordered by channel, so the channels go out 0 to 10.
    for (const auto& [lId, lWave] : _channels) {
        pSink.writeInt(lId);
        // Writing may pick a storage strategy for the waveform; the samples stay.
        PaddedRawWaveform lCopy(lWave);
        lCopy.write(pSink);
    }
}

void ECGCapturedWaveforms::addChannel(ECGInChannelEnum pChannelId, const PaddedRawWaveform& pData)
{
    if (isEmpty())
        _samplingRate = pData.samplingRate();
    QUARN_ASSERT(pData.samplingRate() == _samplingRate, "data.samplingRate() == _samplingRate",
                 "ECGCapturedWaveforms");
    QUARN_ASSERT(!hasChannel(pChannelId), "!hasChannel(channelId)", "ECGCapturedWaveforms");
    _channels.emplace(pChannelId, pData);
}

bool ECGCapturedWaveforms::isPacked() const
{
    for (const auto& [lId, lWave] : _channels)
        if (lWave.isPacked())
            return true;
    return false;
}

bool ECGCapturedWaveforms::unpack()
{
    // Stops at the first damaged channel, so the channels after it in map order stay packed.
    for (auto& [lId, lWave] : _channels)
        if (!lWave.unpack())
            return false;
    return true;
}

bool ECGCapturedWaveforms::hasChannel(ECGInChannelEnum pChannelId) const
{
    return _channels.find(pChannelId) != _channels.end();
}

const PaddedRawWaveform& ECGCapturedWaveforms::channel(ECGInChannelEnum pChannelId) const
{
    const auto lFound = _channels.find(pChannelId);
    QUARN_ASSERT(lFound != _channels.end(), "hasChannel(channelId)", "ECGCapturedWaveforms");
    return lFound->second;
}
