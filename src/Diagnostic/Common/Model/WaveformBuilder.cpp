/*
 * Gathers samples into a vector and makes a Waveform from them, with a fixed rate, wave type and a
 * one-step processing history. The start time is taken when the first sample is added, so clear
 * must come before reuse for a new run to get its own start time.
 */
#include "Diagnostic/Common/Model/WaveformBuilder.h"

#include "Common/Model/Assertion.h"
#include "Diagnostic/Common/Model/Waveform.h"

WaveformBuilder::WaveformBuilder(const Frequency& pSamplingRate, std::int32_t pTransformType, char pWaveType)
    : fSamplingRate(pSamplingRate), fWaveType(pWaveType)
{
    fProcessingInfo.append(pTransformType);
}

void WaveformBuilder::clear() { fSamples.clear(); }

void WaveformBuilder::add(const Sample& pSample)
{
    if (fSamples.empty())
        fStartTime = DateTime();
    fSamples.push_back(pSample);
}

Waveform WaveformBuilder::build() const
{
    // The wave type is checked after conversion to signed char, the form in which Waveform::valid
    // tests it.
    QUARN_ASSERT(static_cast<signed char>(fWaveType) >= 0, "fWaveType>=0", "WaveformBuilder");
    return Waveform(fSamples, fSamplingRate, fProcessingInfo, fStartTime, static_cast<signed char>(fWaveType));
}

Waveform WaveformBuilder::build(std::vector<Sample>&& pSamples) const
{
    QUARN_ASSERT(static_cast<signed char>(fWaveType) >= 0, "fWaveType>=0", "WaveformBuilder");
    // A non-empty vector counts as added at this moment and gets a new DateTime, as add would
    // stamp it. An empty one keeps the builder's stamp.
    const DateTime lStart = pSamples.empty() ? fStartTime : DateTime();
    return Waveform(std::move(pSamples), fSamplingRate, fProcessingInfo, lStart, static_cast<signed char>(fWaveType));
}
