#include "Diagnostic/Common/Model/Complex.h"
#include "Diagnostic/Common/Model/RealFourierTransform.h"

#include "NumericsGolden.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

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
        std::vector<double> data(n, 0.0);
        std::copy(c.samples.begin(), c.samples.end(), data.begin());
        quarn::realFourierTransform(data.data(), n, 1);

        const double tolerance = 1e-13 * sumAbs(c.samples);
        EXPECT_NEAR(data[0], c.real[0], tolerance);
        EXPECT_NEAR(data[1], c.real[n / 2], tolerance);
        EXPECT_EQ(c.imaginary[0], 0.0);
        for (std::size_t k = 1; k < n / 2; ++k) {
            EXPECT_NEAR(data[2 * k], c.real[k], tolerance) << k;
            EXPECT_NEAR(data[2 * k + 1], c.imaginary[k], tolerance) << k;
        }

        // The inverse gives n/2 times the padded signal.
        quarn::realFourierTransform(data.data(), n, -1);
        for (std::size_t j = 0; j < n; ++j) {
            const double expected = j < c.samples.size() ? c.samples[j] : 0.0;
            EXPECT_NEAR(data[j] * 2.0 / static_cast<double>(n), expected, tolerance) << j;
        }
    }
}

TEST(RealFourierTransformTest, ComplexTransformHasThePositiveExponent)
{
    // One unit at position 1 of four: Z_k = e^{+2 pi i k / 4} = i^k.
    std::vector<double> z = {0, 0, 1, 0, 0, 0, 0, 0};
    quarn::complexFourierTransform(z.data(), 4, 1);
    const double expected[] = {1, 0, 0, 1, -1, 0, 0, -1};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(z[i], expected[i], 1e-15) << i;
}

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

} // namespace
