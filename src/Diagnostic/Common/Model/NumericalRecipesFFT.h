#pragma once
// Radix-2 FFT of real samples, zero-padded to a power of two, holding the
// spectrum packed in place: data[0] = F_0, data[1] = F_{N/2}, and
// data[2k], data[2k+1] = F_k for 0 < k < N/2. The exponent is positive:
// F_k = sum_j x_j e^{+2 pi i jk / N}.

#include "Diagnostic/Common/Model/FFT.h"

#include <cstdint>
#include <vector>

class NumericalRecipesFFT : public FFT {
public:
    NumericalRecipesFFT() = default;

protected:
    // False for fewer than 2 samples: a single point has no real transform here.
    bool doForward(const Waveform& waveform) override;
    // The first n values times 2 / N, wave type 16; the spectrum is gone.
    Waveform doInverse() override;
    void doInverse(std::vector<Sample>& pSamples) override;
    // Keeps the buffer, so the next transform of a like length touches no new memory.
    void doClear() override;
    void doSetCoefficient(std::uint32_t bin, const Complex& value) override;
    Complex doCoefficient(std::uint32_t bin) const override;

private:
    std::uint32_t fPaddedSize = 0;
    std::vector<double> fData;
    std::uint32_t fSampleCount = 0;
};
