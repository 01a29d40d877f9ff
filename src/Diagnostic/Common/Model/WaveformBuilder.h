#pragma once
// Collects a filter's output samples and makes a waveform of them.

#include "Common/Model/DateTime.h"
#include "Common/Model/Frequency.h"
#include "Diagnostic/Common/Model/Sample.h"
#include "Diagnostic/Common/Model/WaveformProcessingInfo.h"

#include <cstdint>
#include <vector>

class Waveform;

class WaveformBuilder {
public:
    // The producing filter's type code becomes the only processing step.
    WaveformBuilder(const Frequency& pSamplingRate, std::int32_t pTransformType, char pWaveType);

    void clear();
    // The first sample after construction or clearing stamps the start time.
    void add(const Sample& pSample);
    Waveform build() const;
    // A waveform of these samples, as if they had been added instead.
    Waveform build(std::vector<Sample>&& pSamples) const;

private:
    std::vector<Sample> fSamples;
    Frequency fSamplingRate;
    WaveformProcessingInfo fProcessingInfo;
    DateTime fStartTime;
    char fWaveType;
};
