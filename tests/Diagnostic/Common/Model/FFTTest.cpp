/*
 * Checks the real and complex Fourier transform routines and the NumericalRecipesFFT wrapper
 * against golden spectra and small worked cases. The realFourierTransform test reads its packed
 * output: bin 0 and bin n/2 in the first two slots, then real and imaginary pairs. It then runs
 * the inverse and rescales it by 2/n. The NumericalRecipesFFT tests drive forward on a Waveform,
 * then coefficient, setCoefficient and inverse. They check that fewer than two samples are
 * refused, that a spent or missing spectrum raises an assertion read back through
 * AssertionCapture, and that a refusal leaves the object reusable.
 */
#include "Diagnostic/Common/Model/Complex.h"
#include "Diagnostic/Common/Model/NumericalRecipesFFT.h"
#include "Diagnostic/Common/Model/RealFourierTransform.h"

#include "Diagnostic/Common/Model/Waveform.h"
#include "NumericsGolden.h"
#include "Support/AssertionCapture.h"
#include "Support/CoreFakes.h"
#include "Support/Hertz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Sum of absolute sample values, used to scale tolerances so larger signals allow proportionally
// more rounding; for {1, -2} it gives 3, so a tolerance of 3e-13.
double sumAbs(const std::vector<double>& values)
{
    double sum = 0.0;
    for (double v : values)
        sum += std::fabs(v);
    return sum;
}

TEST(RealFourierTransformTest, PackedSpectrumIsTheConjugateOfTheUsualRealTransform)
{
    for (const golden::FftCase& c : golden::fftCases()) {
        SCOPED_TRACE(c.samples.size());
        const std::size_t n = c.paddedSize;
        // Zero-filled to the padded size so positions past the input stay 0, matching the padding
        // the golden spectrum assumes.
        std::vector<double> data(n, 0.0);
        std::copy(c.samples.begin(), c.samples.end(), data.begin());
        quarn::realFourierTransform(data.data(), n, 1);

        const double tolerance = 1e-13 * sumAbs(c.samples);
        // For real input, bins 0 and n/2 are purely real, so the packed form keeps bin 0 in
        // data[0] and bin n/2 in data[1], and n doubles hold the whole half spectrum.
        EXPECT_NEAR(data[0], c.real[0], tolerance);
        EXPECT_NEAR(data[1], c.real[n / 2], tolerance);
        // The golden bin 0 has an exactly zero imaginary part, so storing only its real part loses
        // nothing.
        EXPECT_EQ(c.imaginary[0], 0.0);
        // Bins 1 to n/2 - 1 sit as interleaved pairs: real part at 2k, imaginary part at 2k + 1.
        for (std::size_t k = 1; k < n / 2; ++k) {
            EXPECT_NEAR(data[2 * k], c.real[k], tolerance) << k;
            EXPECT_NEAR(data[2 * k + 1], c.imaginary[k], tolerance) << k;
        }

        // The inverse gives n/2 times the padded signal.
        quarn::realFourierTransform(data.data(), n, -1);
        for (std::size_t j = 0; j < n; ++j) {
            const double expected = j < c.samples.size() ? c.samples[j] : 0.0;
            // Scaling by 2/n undoes the n/2 gain; for n = 8 each value is divided by 4. Positions
            // past the original samples must come back as 0.
            EXPECT_NEAR(data[j] * 2.0 / static_cast<double>(n), expected, tolerance) << j;
        }
    }
}

TEST(RealFourierTransformTest, ComplexTransformHasThePositiveExponent)
{
    // One unit at position 1 of four: Z_k = e^{+2 pi i k / 4} = i^k.
    std::vector<double> z = {0, 0, 1, 0, 0, 0, 0, 0};
    // Four complex points are stored interleaved as eight doubles, so the count passed is 4, not
    // 8.
    quarn::complexFourierTransform(z.data(), 4, 1);
    // i^k for k = 0..3 written as pairs: 1, i, -1, -i.
    const double expected[] = {1, 0, 0, 1, -1, 0, 0, -1};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(z[i], expected[i], 1e-15) << i;
}

// 3 + 4i gives exact results in double: norm is the squared magnitude 25, magnitude is 5.
TEST(ComplexTest, PartsNormAndMagnitude)
{
    const Complex c(3.0, 4.0);
    EXPECT_EQ(c.real(), 3.0);
    EXPECT_EQ(c.imaginary(), 4.0);
    EXPECT_EQ(c.norm(), 25.0);
    EXPECT_EQ(c.magnitude(), 5.0);
    const Complex copy(c);
    EXPECT_EQ(copy, c);
}

// Builds a Waveform from plain values at the given rate, with one processing-info entry, a fixed
// start time and wave type 3. The inverse test checks which of these fields come back out.
Waveform waveformOf(const std::vector<double>& values, float rate = 500.0f)
{
    std::vector<Sample> samples(values.begin(), values.end());
    WaveformProcessingInfo info;
    info.append(2);
    return Waveform(samples, quarn::hertz(rate), info, DateTime(2003, 3, 5, 14, 30, 15), 3);
}

// Both fakes live for each test; AssertionCapture::messageOf lets a failed assertion inside the
// FFT be read back as a message and matched with isAssertion.
class NumericalRecipesFFTTest : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
    quarn::AssertionCapture fCapture;
};

TEST_F(NumericalRecipesFFTTest, CoefficientsMatchTheGoldenSpectrumOverAllBins)
{
    for (const golden::FftCase& c : golden::fftCases()) {
        SCOPED_TRACE(c.samples.size());
        NumericalRecipesFFT fft;
        ASSERT_TRUE(fft.forward(waveformOf(c.samples)));
        // size() reports the padded length the golden case was computed at, not the raw sample
        // count.
        ASSERT_EQ(fft.size(), c.paddedSize);
        const double tolerance = 1e-13 * sumAbs(c.samples);
        const std::uint32_t n = c.paddedSize;
        for (std::uint32_t k = 0; k < n; ++k) {
            // The upper half mirrors the lower as conjugates.
            const std::uint32_t folded = k <= n / 2 ? k : n - k;
            // For n = 8, k = 6 folds to bin 2 with the imaginary sign flipped; k = 4 (n/2) is its
            // own mirror and keeps the sign.
            const double sign = k <= n / 2 ? 1.0 : -1.0;
            const Complex bin = fft.coefficient(k);
            EXPECT_NEAR(bin.real(), c.real[folded], tolerance) << k;
            EXPECT_NEAR(bin.imaginary(), sign * c.imaginary[folded], tolerance) << k;
        }
    }
}

TEST_F(NumericalRecipesFFTTest, SmallSpectraShowThePositiveExponent)
{
    // An impulse at 0 gives a flat spectrum. An impulse at 1 gives 1, i, -1, -i, which needs the
    // positive exponent. {2, -1} gives the sum 1 and the difference 3. Two samples need no
    // padding.
    const struct {
        std::vector<double> samples;
        std::vector<Complex> bins;
    } cases[] = {
        {{1, 0, 0, 0}, {{1, 0}, {1, 0}, {1, 0}, {1, 0}}},
        {{0, 1, 0, 0}, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}},
        {{2, -1}, {{1, 0}, {3, 0}}},
    };
    for (const auto& c : cases) {
        NumericalRecipesFFT fft;
        ASSERT_TRUE(fft.forward(waveformOf(c.samples)));
        ASSERT_EQ(fft.size(), c.bins.size());
        for (std::uint32_t k = 0; k < c.bins.size(); ++k) {
            EXPECT_NEAR(fft.coefficient(k).real(), c.bins[k].real(), 1e-15) << k;
            EXPECT_NEAR(fft.coefficient(k).imaginary(), c.bins[k].imaginary(), 1e-15) << k;
        }
    }
}

TEST_F(NumericalRecipesFFTTest, InverseRestoresTheSamplesAndTheWaveformsDescription)
{
    const std::vector<double> samples = {0.5, -1.25, 3.0, 2.0, -0.75};
    const Waveform input = waveformOf(samples, 250.0f);
    NumericalRecipesFFT fft;
    ASSERT_TRUE(fft.forward(input));
    // Five samples are zero-padded to 8.
    EXPECT_EQ(fft.size(), 8u);
    EXPECT_EQ(fft.samplingRate(), input.samplingRate());
    const Waveform output = fft.inverse();
    // Only the original five samples come back; the padding is dropped.
    ASSERT_EQ(output.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(output[i].value(), samples[i], 1e-14) << i;
    EXPECT_EQ(output.samplingRate(), input.samplingRate());
    // The start time is compared by date and by seconds.
    EXPECT_TRUE(output.startTime().sameDate(input.startTime()));
    EXPECT_EQ(output.startTime().second(), input.startTime().second());
    EXPECT_EQ(output.processingInfo(), input.processingInfo());
    // The output carries wave type 16, not the input's 3.
    EXPECT_EQ(output.waveType(), 16);

    // The spectrum is spent: a second inverse is a broken rule.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)fft.inverse(); }),
                                   "_domain==FrequencyDomain", "FFT"));
    // coefficient is refused too, with the same domain assertion as inverse.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)fft.coefficient(0); }),
                                   "_domain==FrequencyDomain", "FFT"));
}

TEST_F(NumericalRecipesFFTTest, EditedSpectrumFiltersTheSignal)
{
    // A constant plus the Nyquist tone; removing bin N/2 leaves the constant.
    NumericalRecipesFFT fft;
    ASSERT_TRUE(fft.forward(waveformOf({3, 1, 3, 1, 3, 1, 3, 1})));
    // The samples alternate 3, 1, so bin 4 sums 3 - 1 + 3 - 1 ... = 8, and bin 0 sums to 16.
    EXPECT_NEAR(fft.coefficient(4).real(), 8.0, 1e-14);
    fft.setCoefficient(4, Complex(0.0, 5.0)); // the imaginary part of bin N/2 is dropped
    // Bin N/2 keeps only its real part, here 0, so the whole bin reads zero.
    EXPECT_EQ(fft.coefficient(4), Complex(0.0, 0.0));

    // Setting an upper bin sets its mirror as the conjugate.
    fft.setCoefficient(6, Complex(1.0, 2.0));
    // Bin 2 now holds the conjugate of what was set at bin 6.
    EXPECT_EQ(fft.coefficient(2), Complex(1.0, -2.0));
    EXPECT_EQ(fft.coefficient(6), Complex(1.0, 2.0));
    // Clearing bin 2 also clears its mirror at bin 6, leaving only bin 0 nonzero.
    fft.setCoefficient(2, Complex(0.0, 0.0));
    fft.setCoefficient(0, Complex(16.0, 7.0));
    // Bin 0 drops its imaginary part, as bin N/2 did.
    EXPECT_EQ(fft.coefficient(0), Complex(16.0, 0.0));

    // With only bin 0 = 16 left over 8 samples, the inverse gives 16 / 8 = 2 everywhere.
    const Waveform output = fft.inverse();
    for (int i = 0; i < output.size(); ++i)
        EXPECT_NEAR(output[i].value(), 2.0, 1e-14) << i;
}

TEST_F(NumericalRecipesFFTTest, FrequencyStepIsTheRateOverThePaddedSize)
{
    NumericalRecipesFFT fft;
    ASSERT_TRUE(fft.forward(waveformOf(std::vector<double>(1000, 1.0), 500.0f)));
    // 1000 samples pad to the next power of two, 1024.
    EXPECT_EQ(fft.size(), 1024u);
    // The bin spacing is the rate over the padded size: 500 / 1024 ≈ 0.488 Hz, not 500 / 1000.
    EXPECT_FLOAT_EQ(fft.frequencyStep().value(), 500.0f / 1024.0f);
}

TEST_F(NumericalRecipesFFTTest, FewerThanTwoSamplesAreRefused)
{
    NumericalRecipesFFT fft;
    EXPECT_FALSE(fft.forward(waveformOf({4.0})));
    // Size stays 0 after a refusal.
    EXPECT_EQ(fft.size(), 0u);
    // Nothing was transformed: no spectrum, no description.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)fft.coefficient(0); }),
                                   "_domain==FrequencyDomain", "FFT"));
    // samplingRate asserts on a different rule than coefficient: no description exists at all
    // until a forward succeeds.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)fft.samplingRate(); }),
                                   "_domain != NoDomain", "FFT"));
    // An empty sample list and a default Waveform are refused as well.
    EXPECT_FALSE(fft.forward(waveformOf({})));
    EXPECT_FALSE(fft.forward(Waveform()));

    // After a refusal the transform still works.
    EXPECT_TRUE(fft.forward(waveformOf({1.0, 1.0})));
    // Two ones give bin 0 = 1 + 1 = 2.
    EXPECT_EQ(fft.coefficient(0), Complex(2.0, 0.0));
}

TEST_F(NumericalRecipesFFTTest, ARefusalAfterASpectrumLeavesNoHalfOfIt)
{
    NumericalRecipesFFT fft;
    ASSERT_TRUE(fft.forward(waveformOf({1.0, 2.0, 3.0, 4.0, 5.0})));
    ASSERT_EQ(fft.size(), 8u);
    // Both a one-sample waveform and a default Waveform must clear the earlier 8-bin spectrum.
    for (const Waveform& refused : {waveformOf({4.0}), Waveform()}) {
        EXPECT_FALSE(fft.forward(refused));
        // Empty, as if never used: no size, no spectrum, no description.
        EXPECT_EQ(fft.size(), 0u);
        EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)fft.coefficient(0); }),
                                       "_domain==FrequencyDomain", "FFT"));
        EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)fft.inverse(); }),
                                       "_domain==FrequencyDomain", "FFT"));
        EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)fft.samplingRate(); }),
                                       "_domain != NoDomain", "FFT"));
    }
    // And it transforms again.
    ASSERT_TRUE(fft.forward(waveformOf({1.0, 1.0})));
    // Two samples need no padding, so the size is 2.
    EXPECT_EQ(fft.size(), 2u);
    EXPECT_EQ(fft.coefficient(0), Complex(2.0, 0.0));
}

} // namespace
