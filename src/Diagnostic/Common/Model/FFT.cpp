/*
 * Base of the transform implementations. It tracks which domain the data is in, asserts that
 * domain in each public call, then delegates to the do-methods. forward records the waveform's
 * rate, start time and processing info, clears, then transforms. Each inverse switches to the time
 * domain, so coefficients cannot be read or set again until the next successful forward. Rate,
 * start time and processing info stay readable in either domain.
 */
#include "Diagnostic/Common/Model/FFT.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Period.h"

FFT::FFT() = default;

bool FFT::forward(const Waveform& waveform)
{
    fSamplingRate = waveform.samplingRate();
    fStartTime = waveform.startTime();
    fProcessingInfo = waveform.processingInfo();
    // The implementation is cleared before it transforms, so a failed forward leaves no
    // coefficients from an earlier waveform.
    doClear();
    if (!doForward(waveform)) {
        // The old spectrum is gone: keeping its domain and size would offer
        // coefficients that are no longer there.
        _domain = NoDomain;
        _size = 0;
        return false;
    }
    _domain = FrequencyDomain;
    return true;
}

Waveform FFT::inverse()
{
    QUARN_ASSERT(_domain == FrequencyDomain, "_domain==FrequencyDomain", "FFT");
    // The domain changes before the inverse runs, so a second inverse without a new forward fails
    // its assertion.
    _domain = TimeDomain;
    return doInverse();
}

void FFT::inverse(std::vector<Sample>& pSamples)
{
    QUARN_ASSERT(_domain == FrequencyDomain, "_domain==FrequencyDomain", "FFT");
    _domain = TimeDomain;
    doInverse(pSamples);
}

Frequency FFT::frequencyStep() const
{
    // With a 1000 Hz rate and 512 bins the step is 1000 / 512, about 1.95 Hz.
    QUARN_ASSERT(_domain == FrequencyDomain, "_domain==FrequencyDomain", "FFT");
    QUARN_ASSERT(_size, "_size", "FFT");
    // One event per _size periods of the sampling rate.
    return Frequency(1, Period(fSamplingRate, static_cast<int>(_size)));
}

Frequency FFT::samplingRate() const
{
    // Any domain but NoDomain means a forward succeeded, so the stored rate belongs to the current
    // data.
    QUARN_ASSERT(_domain != NoDomain, "_domain != NoDomain", "FFT");
    return fSamplingRate;
}

DateTime FFT::startTime() const
{
    QUARN_ASSERT(_domain != NoDomain, "_domain != NoDomain", "FFT");
    return fStartTime;
}

WaveformProcessingInfo FFT::processingInfo() const
{
    QUARN_ASSERT(_domain != NoDomain, "_domain != NoDomain", "FFT");
    return fProcessingInfo;
}

void FFT::setCoefficient(std::uint32_t bin, const Complex& value)
{
    QUARN_ASSERT(_domain == FrequencyDomain, "_domain==FrequencyDomain", "FFT");
    doSetCoefficient(bin, value);
}

Complex FFT::coefficient(std::uint32_t bin) const
{
    QUARN_ASSERT(_domain == FrequencyDomain, "_domain==FrequencyDomain", "FFT");
    return doCoefficient(bin);
}
