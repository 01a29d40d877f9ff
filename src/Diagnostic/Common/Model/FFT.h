#pragma once
// A discrete Fourier transform of a waveform, keeping the waveform's rate,
// start time and processing info so that the inverse gives a like waveform.

#include "Common/Model/DateTime.h"
#include "Common/Model/Frequency.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "Diagnostic/Common/Model/WaveformProcessingInfo.h"
#include "Diagnostic/Common/Model/Complex.h"

#include <cstdint>
#include <vector>

class FFT {
public:
    enum Domain : std::int32_t { FrequencyDomain = 0, TimeDomain = 1, NoDomain = 2 };

    FFT();
    virtual ~FFT() = default;
    FFT(const FFT&) = delete;
    FFT& operator=(const FFT&) = delete;

    // False when the implementation cannot transform it; the transform is
    // then empty (no domain, size 0), whatever it held before.
    bool forward(const Waveform& waveform);
    // The time signal of the spectrum; needs a spectrum.
    Waveform inverse();
    // Its samples alone, into pSamples (what it held is gone): one buffer
    // serves transform after transform.
    void inverse(std::vector<Sample>& pSamples);

    std::uint32_t size() const { return _size; }
    // The bin spacing: sampling rate / size.
    Frequency frequencyStep() const;
    Frequency samplingRate() const;
    DateTime startTime() const;
    WaveformProcessingInfo processingInfo() const;

    void setCoefficient(std::uint32_t bin, const Complex& value);
    Complex coefficient(std::uint32_t bin) const;

protected:
    void setSize(std::uint32_t size) { _size = size; }

    virtual bool doForward(const Waveform& waveform) = 0;
    virtual Waveform doInverse() = 0;
    virtual void doInverse(std::vector<Sample>& pSamples) = 0;
    virtual void doClear() = 0;
    virtual void doSetCoefficient(std::uint32_t bin, const Complex& value) = 0;
    virtual Complex doCoefficient(std::uint32_t bin) const = 0;

private:
    std::int32_t _domain = NoDomain;
    Frequency fSamplingRate;
    DateTime fStartTime;
    WaveformProcessingInfo fProcessingInfo;
    std::uint32_t _size = 0;
};
