/*
 * Stores each channel of the owning waveform as first differences under code 1 and restores them
 * on reading. write builds differenced copies and passes them to writeChannels. read takes
 * channels from readChannels, sums them back in place, then hands them to the owner through
 * giveChannels.
 */
#include "Diagnostic/Common/Model/FirstDifferencesMultipleChannelRawWaveformStorageStrategy.h"

#include "Diagnostic/Common/Model/MultipleChannelRawWaveform.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <cstdint>

void FirstDifferencesMultipleChannelRawWaveformStorageStrategy::write(Sink& pSink)
{
    pSink.writeInt(1);
    const std::vector<RawWaveform>& lChannels = ownerChannels();
    std::vector<RawWaveform> lDifferences;
    lDifferences.reserve(lChannels.size());
    for (const RawWaveform& lChannel : lChannels) {
        RawWaveform lCopy = lChannel.deepCopy();
        // Subtracts the original previous sample, not the already differenced one in lCopy, so
        // each entry is x[k] - x[k-1].
        for (int k = 1; k < lChannel.size(); ++k)
            lCopy[k] -= lChannel[k - 1];
        lDifferences.push_back(std::move(lCopy));
    }
    writeChannels(pSink, lDifferences);
}

void FirstDifferencesMultipleChannelRawWaveformStorageStrategy::read(Source& pSource)
{
    std::vector<RawWaveform> lChannels = readChannels(pSource);
    // On a damaged record no channels are handed to the owner.
    if (!pSource.valid())
        return;
    for (RawWaveform& lChannel : lChannels) {
        const int lSize = lChannel.size();
        if (lSize < 2)
            continue;
        // Restored in place, in one pass over the channel's own samples (the
        // first writable access gives the channel a vector of its own).
        RawSample* const lSamples = &lChannel[0];
        // A running sum, since lSamples[k - 1] is already restored: differences 100, 30, -40 give
        // 100, 130, 90. 32767 followed by 1 sums to 0x8000, which becomes -32768.
        for (int k = 1; k < lSize; ++k) {
            const auto lSum = static_cast<std::uint32_t>(lSamples[k].value()) +
                              static_cast<std::uint32_t>(lSamples[k - 1].value());
            lSamples[k] = RawSample(static_cast<std::int16_t>(lSum & 0xFFFF));
        }
    }
    giveChannels(std::move(lChannels));
}

std::unique_ptr<MultipleChannelRawWaveformStorageStrategy>
FirstDifferencesMultipleChannelRawWaveformStorageStrategy::clone() const
{
    return std::make_unique<FirstDifferencesMultipleChannelRawWaveformStorageStrategy>(*this);
}
