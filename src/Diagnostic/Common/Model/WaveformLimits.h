#pragma once
// Bounds for counts and rates read from test files. A file may carry any
// 32-bit value where a count stands; these keep a damaged one from sizing
// anything.

#include "Common/Model/Frequency.h"

#include <cmath>
#include <cstdint>

namespace quarn {

// Samples of one channel: well above a day recorded at 1000 Hz.
inline constexpr std::int64_t maxWaveformSamples = std::int64_t(1) << 27;
// Transform codes in the processing history of one waveform.
inline constexpr std::int64_t maxProcessingSteps = 4096;
// Channels of one multiple-channel block.
inline constexpr std::int64_t maxChannels = 1024;

// Sampling rates a recorded channel or trial may have.
inline bool plausibleSamplingRate(const Frequency& pRate)
{
    return std::isfinite(pRate.value()) && pRate.value() >= 1.0f && pRate.value() <= 100000.0f;
}

} // namespace quarn
