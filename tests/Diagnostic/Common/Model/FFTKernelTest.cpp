// The transform kernel against the one it replaced, kept here as the
// reference: the same packed spectrum and scaling, within 1e-12 of the
// spectrum's largest magnitude.

#include "Diagnostic/Common/Model/RealFourierTransform.h"

#include "Common/Model/Assertion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace reference {


namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// Advances the twiddle factor w by the step angle: w := w + w (wpr + i wpi),
// with wpr = -2 sin^2(theta/2) and wpi = sin(theta), which loses less than
// multiplying by (cos theta, sin theta) would.
inline void rotate(double& wr, double& wi, double wpr, double wpi)
{
    const double oldWr = wr;
    wr = oldWr * wpr - wi * wpi + oldWr;
    wi = wi * wpr + oldWr * wpi + wi;
}

} // namespace

void complexFourierTransform(double* data, std::size_t pairs, int sign)
{
    QUARN_ASSERT(pairs > 0 && (pairs & (pairs - 1)) == 0, "power of two", "FFT");
    // Bit-reversed order, one swap per pair of exchanged positions.
    std::size_t reversed = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        if (reversed > i) {
            std::swap(data[2 * reversed], data[2 * i]);
            std::swap(data[2 * reversed + 1], data[2 * i + 1]);
        }
        std::size_t bit = pairs >> 1;
        while (bit != 0 && (reversed & bit) != 0) {
            reversed ^= bit;
            bit >>= 1;
        }
        reversed |= bit;
    }
    // Danielson-Lanczos: merge transforms of length `half` into ones of twice it.
    for (std::size_t half = 1; half < pairs; half *= 2) {
        const double theta = sign * (kTwoPi / static_cast<double>(2 * half));
        const double sinHalf = std::sin(0.5 * theta);
        const double wpr = -2.0 * sinHalf * sinHalf;
        const double wpi = std::sin(theta);
        double wr = 1.0;
        double wi = 0.0;
        for (std::size_t offset = 0; offset < half; ++offset) {
            for (std::size_t top = offset; top < pairs; top += 2 * half) {
                double* a = data + 2 * top;
                double* b = data + 2 * (top + half);
                const double tr = wr * b[0] - wi * b[1];
                const double ti = wr * b[1] + wi * b[0];
                b[0] = a[0] - tr;
                b[1] = a[1] - ti;
                a[0] += tr;
                a[1] += ti;
            }
            rotate(wr, wi, wpr, wpi);
        }
    }
}

void realFourierTransform(double* data, std::size_t n, int sign)
{
    QUARN_ASSERT(n >= 2 && (n & (n - 1)) == 0, "power of two", "FFT");
    // The n reals are n/2 complex values z_m = x_{2m} + i x_{2m+1}. Their
    // transform Z splits into the even and odd halves of the real one:
    // F_k = E_k + w^k O_k and F_{n/2-k} = conj(E_k - w^k O_k), with
    // E_k = (Z_k + conj Z_{n/2-k}) / 2 and O_k = (Z_k - conj Z_{n/2-k}) / 2i.
    // The inverse runs the same recombination with the conjugate twiddle.
    const double c1 = 0.5;
    double c2;
    double theta = kPi / static_cast<double>(n >> 1);
    if (sign == 1) {
        c2 = -0.5;
        complexFourierTransform(data, n >> 1, 1);
    } else {
        c2 = 0.5;
        theta = -theta;
    }
    const double sinHalf = std::sin(0.5 * theta);
    const double wpr = -2.0 * sinHalf * sinHalf;
    const double wpi = std::sin(theta);
    double wr = 1.0 + wpr;
    double wi = wpi;
    for (std::size_t k = 1; k < (n >> 2); ++k) {
        double* lo = data + 2 * k;       // bin k
        double* hi = data + (n - 2 * k); // bin n/2 - k
        const double er = c1 * (lo[0] + hi[0]);
        const double ei = c1 * (lo[1] - hi[1]);
        const double orr = -c2 * (lo[1] + hi[1]);
        const double oi = c2 * (lo[0] - hi[0]);
        const double tr = wr * orr - wi * oi;
        const double ti = wr * oi + wi * orr;
        lo[0] = er + tr;
        lo[1] = ei + ti;
        hi[0] = er - tr;
        hi[1] = -ei + ti;
        rotate(wr, wi, wpr, wpi);
    }
    const double first = data[0];
    if (sign == 1) {
        data[0] = first + data[1];
        data[1] = first - data[1];
    } else {
        data[0] = c1 * (first + data[1]);
        data[1] = c1 * (first - data[1]);
        complexFourierTransform(data, n >> 1, -1);
    }
}

} // namespace reference

namespace {

std::vector<double> signalOf(std::size_t n, std::uint32_t pSeed)
{
    std::vector<double> lValues(n);
    for (std::size_t i = 0; i < n; ++i) {
        pSeed = pSeed * 1664525u + 1013904223u;
        // A tone, a slope and noise, as a capture has them.
        lValues[i] = std::sin(0.013 * static_cast<double>(i)) + 1e-3 * static_cast<double>(i % 977) +
                     static_cast<double>(pSeed >> 8) / static_cast<double>(1u << 24) - 0.5;
    }
    return lValues;
}

// The largest |x| of a packed spectrum: bins 0 and n/2 are real, the rest pairs.
double largestMagnitude(const std::vector<double>& pSpectrum)
{
    double lLargest = std::max(std::fabs(pSpectrum[0]), std::fabs(pSpectrum[1]));
    for (std::size_t k = 2; k + 1 < pSpectrum.size(); k += 2)
        lLargest = std::max(lLargest, std::hypot(pSpectrum[k], pSpectrum[k + 1]));
    return lLargest;
}

double largestDifference(const std::vector<double>& a, const std::vector<double>& b)
{
    double lLargest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        lLargest = std::max(lLargest, std::fabs(a[i] - b[i]));
    return lLargest;
}

TEST(FFTKernel, RealTransformsMatchTheFormerKernelAtEveryLength)
{
    for (std::size_t lLog = 1; lLog <= 20; ++lLog) {
        const std::size_t n = std::size_t{1} << lLog;
        SCOPED_TRACE(n);
        const std::vector<double> lSignal = signalOf(n, static_cast<std::uint32_t>(lLog));
        std::vector<double> lOurs(lSignal), lTheirs(lSignal);
        quarn::realFourierTransform(lOurs.data(), n, 1);
        reference::realFourierTransform(lTheirs.data(), n, 1);
        const double lScale = largestMagnitude(lTheirs);
        EXPECT_LE(largestDifference(lOurs, lTheirs), 1e-12 * lScale);

        // The inverse of the same packed spectrum: n/2 times the signal.
        reference::realFourierTransform(lOurs.data(), n, -1);
        quarn::realFourierTransform(lTheirs.data(), n, -1);
        const double lSignalScale = largestMagnitude(lOurs);
        std::vector<double> lBack(lTheirs);
        EXPECT_LE(largestDifference(lBack, lOurs), 1e-12 * lSignalScale);
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_NEAR(lTheirs[i] * 2.0 / static_cast<double>(n), lSignal[i], 1e-9) << i;
    }
}

TEST(FFTKernel, ComplexTransformsMatchTheFormerKernelInBothDirections)
{
    for (std::size_t lLog = 0; lLog <= 14; ++lLog) {
        const std::size_t lPairs = std::size_t{1} << lLog;
        const std::vector<double> lSignal = signalOf(2 * lPairs, 7u + static_cast<std::uint32_t>(lLog));
        for (int lSign : {1, -1}) {
            SCOPED_TRACE(testing::Message() << lPairs << " " << lSign);
            std::vector<double> lOurs(lSignal), lTheirs(lSignal);
            quarn::complexFourierTransform(lOurs.data(), lPairs, lSign);
            reference::complexFourierTransform(lTheirs.data(), lPairs, lSign);
            double lScale = 0;
            for (std::size_t k = 0; k < lPairs; ++k)
                lScale = std::max(lScale, std::hypot(lTheirs[2 * k], lTheirs[2 * k + 1]));
            EXPECT_LE(largestDifference(lOurs, lTheirs), 1e-12 * lScale);
        }
    }
}

TEST(FFTKernel, TransformsOfOtherLengthsInBetweenDoNotDisturbEachOther)
{
    // The kernel keeps what it made for the last length: alternating lengths
    // must give the same spectra as one length alone.
    const std::vector<double> lLong = signalOf(4096, 1u), lShort = signalOf(64, 2u);
    std::vector<double> lFirst(lLong);
    quarn::realFourierTransform(lFirst.data(), 4096, 1);
    std::vector<double> lBetween(lShort);
    quarn::realFourierTransform(lBetween.data(), 64, 1);
    std::vector<double> lAgain(lLong);
    quarn::realFourierTransform(lAgain.data(), 4096, 1);
    EXPECT_EQ(lAgain, lFirst);
    std::vector<double> lShortAgain(lShort);
    quarn::realFourierTransform(lShortAgain.data(), 64, 1);
    EXPECT_EQ(lShortAgain, lBetween);
}

} // namespace
