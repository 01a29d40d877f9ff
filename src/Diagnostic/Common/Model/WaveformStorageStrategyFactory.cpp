/*
 * Keeps one registered factory behind the static creators. A concrete factory's constructor
 * asserts that none is registered yet and then registers itself. Each static create call asserts
 * that a factory exists and forwards to the matching virtual internal method. A concrete factory
 * must therefore be built before the first waveform asks for a storage strategy, and only one may
 * live at a time.
 */
#include "Diagnostic/Common/Model/WaveformStorageStrategyFactory.h"

#include "Common/Model/Assertion.h"

// Null until a concrete factory's constructor runs.
WaveformStorageStrategyFactory* WaveformStorageStrategyFactory::fInstance = nullptr;

WaveformStorageStrategyFactory::WaveformStorageStrategyFactory()
{
    QUARN_ASSERT(!fInstance, "!fInstance", "WaveformStorageStrategyFactory");
    fInstance = this;
}

WaveformStorageStrategyFactory::~WaveformStorageStrategyFactory()
{
    // Only the registered factory clears the slot, so destroying any other instance leaves it set.
    if (fInstance == this)
        fInstance = nullptr;
}

std::unique_ptr<RawWaveformStorageStrategy> WaveformStorageStrategyFactory::createDefaultStrategy(RawWaveform& pWave)
{
    // Called with no registered factory, it asserts before dereferencing the slot.
    QUARN_ASSERT(fInstance, "fInstance", "WaveformStorageStrategyFactory");
    return fInstance->internalCreateDefaultStrategy(pWave);
}

std::unique_ptr<RawWaveformStorageStrategy> WaveformStorageStrategyFactory::createExplicitStrategy(unsigned char pCode,
                                                                                                  RawWaveform& pWave)
{
    QUARN_ASSERT(fInstance, "fInstance", "WaveformStorageStrategyFactory");
    return fInstance->internalCreateExplicitStrategy(pCode, pWave);
}

std::unique_ptr<WaveformStorageStrategy> WaveformStorageStrategyFactory::createDefaultWaveStrategy(Waveform& pWave)
{
    QUARN_ASSERT(fInstance, "fInstance", "WaveformStorageStrategyFactory");
    return fInstance->internalCreateDefaultWaveStrategy(pWave);
}

std::unique_ptr<WaveformStorageStrategy> WaveformStorageStrategyFactory::createExplicitWaveStrategy(unsigned char pCode,
                                                                                                   Waveform& pWave)
{
    QUARN_ASSERT(fInstance, "fInstance", "WaveformStorageStrategyFactory");
    return fInstance->internalCreateExplicitWaveStrategy(pCode, pWave);
}
