/*
 * Shared steps of the multiple-channel storage strategies: reading a channel count and raw records
 * with their checks, writing channels and averaging their ratios, and reaching the owner's
 * channels. readChannels returns the channels rather than storing them, and giveChannels moves
 * them into the owner in one step.
 */
#include "Diagnostic/Common/Model/MultipleChannelRawWaveformStorageStrategy.h"

#include "Common/Model/Assertion.h"
#include "Diagnostic/Common/Model/MultipleChannelRawWaveform.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/WaveformLimits.h"

std::vector<RawWaveform> MultipleChannelRawWaveformStorageStrategy::readChannels(Source& pSource)
{
    QUARN_ASSERT(fWave->fWaves == nullptr, "fWave.fWaves==0", "MultipleChannelRawWaveformStorageStrategy");
    std::vector<RawWaveform> lChannels;
    if (!pSource.valid())
        return lChannels;
    const std::int32_t lCount = pSource.readInt();
    // Every channel record takes at least 32 bytes, so the count can also be
    // weighed against what the source still holds.
    const std::uint64_t lHeld = pSource.remaining();
    if (!pSource.valid() || lCount < 0 || lCount > quarn::maxChannels ||
        (lHeld != Source::unknownRemaining && static_cast<std::uint64_t>(lCount) > lHeld / 32)) {
        pSource.invalidate();
        return lChannels;
    }
    lChannels.reserve(static_cast<std::size_t>(lCount));
    bool lSound = true;
    // The loop stops at the first channel that fails to read or disagrees with the one before it.
    for (std::int32_t i = 0; i < lCount && lSound; ++i) {
        lChannels.emplace_back(pSource);
        const RawWaveform& lChannel = lChannels.back();
        lSound = pSource.valid() && lChannel.valid();
        // Filters walk all channels in step, so they must agree.
        if (lSound && i > 0)
            lSound = lChannel.size() == lChannels[i - 1].size() &&
                     lChannel.samplingRate() == lChannels[i - 1].samplingRate();
    }
    if (!lSound) {
        pSource.invalidate();
        lChannels.clear();
    }
    return lChannels;
}

void MultipleChannelRawWaveformStorageStrategy::giveChannels(std::vector<RawWaveform>&& pChannels)
{
    fWave->fWaves = std::make_unique<std::vector<RawWaveform>>(std::move(pChannels));
}

void MultipleChannelRawWaveformStorageStrategy::writeChannels(Sink& pSink, std::vector<RawWaveform>& pChannels)
{
    const auto lCount = static_cast<std::int32_t>(pChannels.size());
    pSink.writeInt(lCount);
    fCompressionRatio = 0.0f;
    for (RawWaveform& lChannel : pChannels) {
        lChannel.write(pSink);
        // Each channel adds its share of the mean: ratios 0.5 and 0.3 give 0.25 + 0.15 = 0.4. With
        // no channels the loop never runs and the ratio stays 0.
        fCompressionRatio += lChannel.fCompressionRatio / static_cast<float>(lCount);
    }
}

std::vector<RawWaveform>& MultipleChannelRawWaveformStorageStrategy::ownerChannels()
{
    QUARN_ASSERT(fWave->valid(), "valid()", "MultipleChannelRawWaveformStorageStrategy");
    return *fWave->fWaves;
}
