/*
 * Pads the samples with zeros to a power of two and transforms that buffer in place. Single
 * coefficients are unpacked from it, and bins above N / 2 come from their conjugate mirror. The
 * inverse runs backwards on the same buffer and keeps the first n values.
 */
#include "Diagnostic/Common/Model/NumericalRecipesFFT.h"

#include "Common/Model/Assertion.h"
#include "Diagnostic/Common/Model/RealFourierTransform.h"

namespace {
constexpr signed char kInverseWaveType = 16;
}

bool NumericalRecipesFFT::doForward(const Waveform& waveform)
{
    if (!waveform.valid() || waveform.size() < 2)
        return false;
    const std::uint32_t n = static_cast<std::uint32_t>(waveform.size());
    // Smallest power of two at least n: n = 5 gives 8, and samples 5 to 7 stay 0.
    std::uint32_t padded = 1;
    while (padded < n)
        padded *= 2;
    setSize(padded);
    fPaddedSize = padded;
    fSampleCount = n;
    fData.assign(padded, 0.0);
    const Sample* lSamples = waveform.data();
    for (std::uint32_t i = 0; i < n; ++i)
        fData[i] = lSamples[i].value();
    quarn::realFourierTransform(fData.data(), fPaddedSize, 1);
    return true;
}

Waveform NumericalRecipesFFT::doInverse()
{
    std::vector<Sample> samples;
    doInverse(samples);
    return Waveform(std::move(samples), samplingRate(), processingInfo(), startTime(), kInverseWaveType);
}

void NumericalRecipesFFT::doInverse(std::vector<Sample>& pSamples)
{
    quarn::realFourierTransform(fData.data(), fPaddedSize, -1);
    // The backward pass leaves the samples N / 2 times too large, so multiplying by 2 / N restores
    // them.
    const double scale = 2.0 / static_cast<double>(fPaddedSize);
    pSamples.clear();
    pSamples.reserve(fSampleCount);
    for (std::uint32_t i = 0; i < fSampleCount; ++i)
        pSamples.emplace_back(fData[i] * scale);
}

void NumericalRecipesFFT::doClear()
{
    fData.clear();
    fPaddedSize = 0;
    fSampleCount = 0;
}

void NumericalRecipesFFT::doSetCoefficient(std::uint32_t bin, const Complex& value)
{
    QUARN_ASSERT(bin < fPaddedSize, "bin < size()", "FFT");
    const std::uint32_t half = fPaddedSize / 2;
    // F_{N/2} is real and packed in data[1], so the imaginary part is dropped.
    if (bin == half) {
        fData[1] = value.real();
        return;
    }
    double imaginary = value.imaginary();
    // Above N / 2 the value is stored as its mirror: with N = 8, bin 6 becomes bin 2 with the
    // imaginary part negated.
    if (bin > half) {
        bin = fPaddedSize - bin;
        imaginary = -imaginary;
    }
    fData[2 * bin] = value.real();
    // Bin 0 has no imaginary slot, since data[1] holds F_{N/2}.
    if (bin != 0)
        fData[2 * bin + 1] = imaginary;
}

Complex NumericalRecipesFFT::doCoefficient(std::uint32_t bin) const
{
    QUARN_ASSERT(bin < fPaddedSize, "bin < size()", "FFT");
    const std::uint32_t half = fPaddedSize / 2;
    if (bin == 0)
        return Complex(fData[0], 0.0);
    if (bin == half)
        return Complex(fData[1], 0.0);
    if (bin < half)
        return Complex(fData[2 * bin], fData[2 * bin + 1]);
    // Reads the mirrored bin and negates its imaginary part: with N = 8, bin 5 comes from data[6]
    // and -data[7].
    const std::uint32_t mirror = fPaddedSize - bin;
    return Complex(fData[2 * mirror], -fData[2 * mirror + 1]);
}
