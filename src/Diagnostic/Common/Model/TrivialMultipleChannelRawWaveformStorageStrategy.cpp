/*
 * Stores a multiple-channel raw waveform as code 0 followed by its channels. Reading builds every
 * channel first and gives them to the owner only if the source is still valid, so a damaged record
 * leaves the owner's channels as they were.
 */
#include "Diagnostic/Common/Model/TrivialMultipleChannelRawWaveformStorageStrategy.h"

#include "Diagnostic/Common/Model/MultipleChannelRawWaveform.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

void TrivialMultipleChannelRawWaveformStorageStrategy::write(Sink& pSink)
{
    pSink.writeInt(0);
    // The channels themselves: each keeps the strategy it was written with.
    writeChannels(pSink, ownerChannels());
}

void TrivialMultipleChannelRawWaveformStorageStrategy::read(Source& pSource)
{
    std::vector<RawWaveform> lChannels = readChannels(pSource);
    if (pSource.valid())
        giveChannels(std::move(lChannels));
}

std::unique_ptr<MultipleChannelRawWaveformStorageStrategy> TrivialMultipleChannelRawWaveformStorageStrategy::clone() const
{
    return std::make_unique<TrivialMultipleChannelRawWaveformStorageStrategy>(*this);
}
