#pragma once
// The restitutions that act in the mains band (codes 17 and 20), as the
// acquisition program records them for a capture at the given rate.

#include "Diagnostic/Common/Model/UpsamplingFilter.h"
#include "Diagnostic/ECG/Model/ECGRestitutionTransform.h"

#include <memory>

namespace quarn::writer {

// Code 17: a 45-55 Hz band pass that isolates 50 Hz mains, and the
// upsampler it never runs; code 20: the upsampler. Both with 50 Hz mains.
std::unique_ptr<ECGRestitutionTransform> mainsRestitution(int pCode, double pRate, const UpsamplingFilter& pUpsampler);

} // namespace quarn::writer
