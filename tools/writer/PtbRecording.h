#pragma once
// The 12-lead resting ECG of the shared data folder (16-bit little-endian
// samples, the twelve leads interleaved, 1000 Hz).

#include "Diagnostic/Common/Model/RawWaveform.h"

#include <string>
#include <vector>

namespace quarn::writer {

inline constexpr int ptbLeadCount = 12;
inline constexpr int ptbRate = 1000;

// The leads I, II, III, aVR, aVL, aVF, V1..V6 in that order; empty when the
// file cannot be read or is not a whole number of frames.
std::vector<RawWaveform> readPtbLeads(const std::string& pDataFile);

} // namespace quarn::writer
