/*
 * Computes every value straight from its sample number, so no phase error builds up and samples
 * can be asked for in any order.
 */
#include "Diagnostic/Common/Model/SineSampleGenerator.h"

#include <cmath>

SineSampleGenerator::SineSampleGenerator(const Frequency& pFrequency, double pPhase, const Frequency& pSamplingRate)
    : fFrequency(pFrequency), fSamplingRate(pSamplingRate), fPhase(pPhase)
{
}

double SineSampleGenerator::sample(int pSampleNumber, double pExtraPhase) const
{
    constexpr double twoPi = 6.283185307179586;
    // Dividing by the rate gives seconds: sample 250 at 500 Hz is 0.5 s.
    const double lSeconds = static_cast<double>(pSampleNumber) / static_cast<double>(fSamplingRate.value());
    return std::sin(static_cast<double>(fFrequency.value()) * (lSeconds * twoPi) + fPhase + pExtraPhase);
}
