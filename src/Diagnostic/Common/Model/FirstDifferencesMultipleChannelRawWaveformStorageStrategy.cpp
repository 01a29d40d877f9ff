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
        for (int k = 1; k < lChannel.size(); ++k)
            lCopy[k] -= lChannel[k - 1];
        lDifferences.push_back(std::move(lCopy));
    }
    writeChannels(pSink, lDifferences);
}

void FirstDifferencesMultipleChannelRawWaveformStorageStrategy::read(Source& pSource)
{
    std::vector<RawWaveform> lChannels = readChannels(pSource);
    if (!pSource.valid())
        return;
    for (RawWaveform& lChannel : lChannels) {
        const int lSize = lChannel.size();
        for (int k = 1; k < lSize; ++k) {
            RawSample& lSample = lChannel[k];
            lSample += lChannel[k - 1];
            lSample = RawSample(static_cast<std::int16_t>(lSample.value() & 0xFFFF));
        }
    }
    giveChannels(std::move(lChannels));
}

std::unique_ptr<MultipleChannelRawWaveformStorageStrategy>
FirstDifferencesMultipleChannelRawWaveformStorageStrategy::clone() const
{
    return std::make_unique<FirstDifferencesMultipleChannelRawWaveformStorageStrategy>(*this);
}
