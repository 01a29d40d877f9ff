/*
 * Maps one-byte storage codes to storage strategy objects for raw single-channel, processed and
 * multiple-channel waveforms, each built on the waveform passed in. The three default methods pass
 * their stored code to the matching explicit method. A default code is therefore checked against
 * the same table as a code read from a file, and any code not in a table yields null.
 */
#include "External/DefaultWaveformStorageStrategyFactory.h"

#include "Diagnostic/Common/Model/ASCIIRawWaveformStorageStrategy.h"
#include "Diagnostic/Common/Model/FirstDifferencesMultipleChannelRawWaveformStorageStrategy.h"
#include "Diagnostic/Common/Model/TrivialMultipleChannelRawWaveformStorageStrategy.h"
#include "Diagnostic/Common/Model/TrivialRawWaveformStorageStrategy.h"
#include "External/ZlibRawWaveformStorageStrategy.h"
#include "External/ZlibWaveformStorageStrategy.h"

// The codes are only stored here. An unsupported default is not rejected now, but it makes every
// later default request return null.
DefaultWaveformStorageStrategyFactory::DefaultWaveformStorageStrategyFactory(unsigned char pRawDefaultCode,
                                                                             unsigned char pWaveDefaultCode,
                                                                             unsigned char pMultipleDefaultCode)
    : fRawDefaultCode(pRawDefaultCode), fWaveDefaultCode(pWaveDefaultCode), fMultipleDefaultCode(pMultipleDefaultCode)
{
}

std::unique_ptr<RawWaveformStorageStrategy>
DefaultWaveformStorageStrategyFactory::internalCreateDefaultStrategy(RawWaveform& pWave)
{
    return internalCreateExplicitStrategy(fRawDefaultCode, pWave);
}

std::unique_ptr<RawWaveformStorageStrategy>
DefaultWaveformStorageStrategyFactory::internalCreateExplicitStrategy(unsigned char pCode, RawWaveform& pWave)
{
    // Code 2 has no raw strategy here, so it falls to the default branch like any other unlisted
    // value.
    switch (pCode) {
    case 0:
        return std::make_unique<TrivialRawWaveformStorageStrategy>(pWave);
    case 1:
        return std::make_unique<ASCIIRawWaveformStorageStrategy>(pWave);
    case 3:
        return std::make_unique<ZlibRawWaveformStorageStrategy>(pWave);
    default:
        return nullptr;
    }
}

std::unique_ptr<WaveformStorageStrategy>
DefaultWaveformStorageStrategyFactory::internalCreateDefaultWaveStrategy(Waveform& pWave)
{
    return internalCreateExplicitWaveStrategy(fWaveDefaultCode, pWave);
}

std::unique_ptr<WaveformStorageStrategy>
DefaultWaveformStorageStrategyFactory::internalCreateExplicitWaveStrategy(unsigned char pCode, Waveform& pWave)
{
    // Processed waveforms have a single supported code; 0 and 1, which raw channels accept, give
    // null here.
    if (pCode == 3)
        return std::make_unique<ZlibWaveformStorageStrategy>(pWave);
    return nullptr;
}

std::unique_ptr<MultipleChannelRawWaveformStorageStrategy>
DefaultWaveformStorageStrategyFactory::internalCreateDefaultMultipleStrategy(MultipleChannelRawWaveform& pWave)
{
    return internalCreateExplicitMultipleStrategy(fMultipleDefaultCode, pWave);
}

std::unique_ptr<MultipleChannelRawWaveformStorageStrategy>
DefaultWaveformStorageStrategyFactory::internalCreateExplicitMultipleStrategy(unsigned char pCode,
                                                                             MultipleChannelRawWaveform& pWave)
{
    // Multiple-channel codes stop at 1; code 3, which the raw table accepts, gives null here.
    switch (pCode) {
    case 0:
        return std::make_unique<TrivialMultipleChannelRawWaveformStorageStrategy>(pWave);
    case 1:
        return std::make_unique<FirstDifferencesMultipleChannelRawWaveformStorageStrategy>(pWave);
    default:
        return nullptr;
    }
}
