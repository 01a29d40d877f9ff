/*
 * Storage strategy factory for tests that need only raw trials. The default raw strategy and code
 * 0 both give the trivial strategy; any other code gives null, and so does every request for a
 * processed-waveform or multi-channel strategy.
 */
#pragma once
// Raw trials stored with code 0 (16-bit samples as they are), read and
// written; no processed waveform strategy.

#include "Diagnostic/Common/Model/TrivialRawWaveformStorageStrategy.h"
#include "Diagnostic/Common/Model/WaveformStorageStrategyFactory.h"

namespace quarn::spiro {

class TrivialStorageFactory : public WaveformStorageStrategyFactory {
public:
    std::unique_ptr<RawWaveformStorageStrategy> internalCreateDefaultStrategy(RawWaveform& pWave) override
    {
        return std::make_unique<TrivialRawWaveformStorageStrategy>(pWave);
    }
    std::unique_ptr<RawWaveformStorageStrategy> internalCreateExplicitStrategy(unsigned char pCode,
                                                                               RawWaveform& pWave) override
    {
        // Any code other than 0 yields null, so a trial stored under another code has no strategy
        // from this factory.
        return pCode == 0 ? std::make_unique<TrivialRawWaveformStorageStrategy>(pWave) : nullptr;
    }
    // Processed waveforms get no storage strategy, whether the request is default or explicit.
    std::unique_ptr<WaveformStorageStrategy> internalCreateDefaultWaveStrategy(Waveform&) override { return nullptr; }
    std::unique_ptr<WaveformStorageStrategy> internalCreateExplicitWaveStrategy(unsigned char, Waveform&) override
    {
        return nullptr;
    }
    std::unique_ptr<MultipleChannelRawWaveformStorageStrategy>
    internalCreateDefaultMultipleStrategy(MultipleChannelRawWaveform&) override
    {
        // Multi-channel raw waveforms are not supported either.
        return nullptr;
    }
    std::unique_ptr<MultipleChannelRawWaveformStorageStrategy>
    internalCreateExplicitMultipleStrategy(unsigned char, MultipleChannelRawWaveform&) override
    {
        return nullptr;
    }
};

} // namespace quarn::spiro
