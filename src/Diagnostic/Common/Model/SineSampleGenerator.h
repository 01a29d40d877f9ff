#pragma once
// Values of a sine of a given frequency and phase, sampled at a given rate.

#include "Common/Model/Frequency.h"

class SineSampleGenerator {
public:
    // Signal frequency, phase in radians, sampling rate.
    SineSampleGenerator(const Frequency& pFrequency, double pPhase, const Frequency& pSamplingRate);

    // sin(f (i / r) 2 pi + phase + pExtraPhase).
    double sample(int pSampleNumber, double pExtraPhase) const;

private:
    Frequency fFrequency;
    Frequency fSamplingRate;
    double fPhase;
};
