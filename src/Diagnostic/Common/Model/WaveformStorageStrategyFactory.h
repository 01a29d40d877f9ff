#pragma once
// The one factory of storage strategies: a family's default strategy for
// writing and the strategy of a stored code for reading. An implementation
// answers a code it does not know with null; the record readers then treat
// the file as damaged.

#include "Diagnostic/Common/Model/MultipleChannelRawWaveformStorageStrategy.h"
#include "Diagnostic/Common/Model/RawWaveformStorageStrategy.h"
#include "Diagnostic/Common/Model/WaveformStorageStrategy.h"

#include <memory>

class WaveformStorageStrategyFactory {
public:
    virtual ~WaveformStorageStrategyFactory();

    virtual std::unique_ptr<RawWaveformStorageStrategy> internalCreateDefaultStrategy(RawWaveform& pWave) = 0;
    virtual std::unique_ptr<RawWaveformStorageStrategy> internalCreateExplicitStrategy(unsigned char pCode,
                                                                                       RawWaveform& pWave) = 0;
    virtual std::unique_ptr<WaveformStorageStrategy> internalCreateDefaultWaveStrategy(Waveform& pWave) = 0;
    virtual std::unique_ptr<WaveformStorageStrategy> internalCreateExplicitWaveStrategy(unsigned char pCode,
                                                                                        Waveform& pWave) = 0;
    virtual std::unique_ptr<MultipleChannelRawWaveformStorageStrategy>
    internalCreateDefaultMultipleStrategy(MultipleChannelRawWaveform& pWave) = 0;
    virtual std::unique_ptr<MultipleChannelRawWaveformStorageStrategy>
    internalCreateExplicitMultipleStrategy(unsigned char pCode, MultipleChannelRawWaveform& pWave) = 0;

    static std::unique_ptr<RawWaveformStorageStrategy> createDefaultStrategy(RawWaveform& pWave);
    static std::unique_ptr<RawWaveformStorageStrategy> createExplicitStrategy(unsigned char pCode, RawWaveform& pWave);
    static std::unique_ptr<WaveformStorageStrategy> createDefaultWaveStrategy(Waveform& pWave);
    static std::unique_ptr<WaveformStorageStrategy> createExplicitWaveStrategy(unsigned char pCode, Waveform& pWave);

protected:
    WaveformStorageStrategyFactory();
    WaveformStorageStrategyFactory(const WaveformStorageStrategyFactory&) = delete;
    WaveformStorageStrategyFactory& operator=(const WaveformStorageStrategyFactory&) = delete;

private:
    static WaveformStorageStrategyFactory* fInstance;
};
