#pragma once
// The product's storage strategy factory: codes 0, 1 and 3 for raw channels,
// 3 for processed waveforms, 0 and 1 for multiple channels. A code outside
// these gives null, which the record readers take for a damaged file.

#include "Diagnostic/Common/Model/WaveformStorageStrategyFactory.h"

class DefaultWaveformStorageStrategyFactory : public WaveformStorageStrategyFactory {
public:
    // Registers the factory; the product passes 3, 3 and 1.
    DefaultWaveformStorageStrategyFactory(unsigned char pRawDefaultCode, unsigned char pWaveDefaultCode,
                                          unsigned char pMultipleDefaultCode);

    std::unique_ptr<RawWaveformStorageStrategy> internalCreateDefaultStrategy(RawWaveform& pWave) override;
    std::unique_ptr<RawWaveformStorageStrategy> internalCreateExplicitStrategy(unsigned char pCode,
                                                                               RawWaveform& pWave) override;
    std::unique_ptr<WaveformStorageStrategy> internalCreateDefaultWaveStrategy(Waveform& pWave) override;
    std::unique_ptr<WaveformStorageStrategy> internalCreateExplicitWaveStrategy(unsigned char pCode,
                                                                                Waveform& pWave) override;
    std::unique_ptr<MultipleChannelRawWaveformStorageStrategy>
    internalCreateDefaultMultipleStrategy(MultipleChannelRawWaveform& pWave) override;
    std::unique_ptr<MultipleChannelRawWaveformStorageStrategy>
    internalCreateExplicitMultipleStrategy(unsigned char pCode, MultipleChannelRawWaveform& pWave) override;

private:
    const unsigned char fRawDefaultCode;
    const unsigned char fWaveDefaultCode;
    const unsigned char fMultipleDefaultCode;
};
