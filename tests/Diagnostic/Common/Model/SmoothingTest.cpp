/*
 * Checks the Savitzky-Golay FIR designs against golden coefficient tables and against closed-form
 * five-point values, then checks the smoother tested under HodrickPrescottTest. That smoother gets
 * its weights as a waveform and is checked against golden banded solves and against properties
 * that can be derived by hand. The helpers convert between plain vectors and 100 Hz waveforms, and
 * the fixture gives each test its own fakes and assertion capture.
 */
#include "Diagnostic/Common/Model/SavitzkyGolayFactory.h"
#include "Diagnostic/Common/Model/hpSmoothingTransform.h"

#include "Diagnostic/Common/Model/Waveform.h"
#include "NumericsGolden.h"
#include "Support/AssertionCapture.h"
#include "Support/CoreFakes.h"
#include "Support/Hertz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

Waveform waveformOf(const std::vector<double>& values)
{
    return Waveform(std::vector<Sample>(values.begin(), values.end()), quarn::hertz(100.0f), WaveformProcessingInfo(),
                    DateTime(2003, 3, 5, 14, 30, 15), 1);
}

std::vector<double> valuesOf(const Waveform& waveform)
{
    std::vector<double> values;
    for (int i = 0; i < waveform.size(); ++i)
        values.push_back(waveform[i].value());
    return values;
}

// Returns the largest magnitude, or 0 for an empty list. It scales tolerances so that they stay
// relative to the data.
double maxAbs(const std::vector<double>& values)
{
    double worst = 0.0;
    for (double v : values)
        worst = std::max(worst, std::fabs(v));
    return worst;
}

class SmoothingTest : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
    quarn::AssertionCapture fCapture;
};

using SavitzkyGolayTest = SmoothingTest;
using HodrickPrescottTest = SmoothingTest;

TEST_F(SavitzkyGolayTest, CoefficientsMatchTheGoldenDesigns)
{
    for (const golden::SavitzkyGolayCase& c : golden::savitzkyGolayCases()) {
        SCOPED_TRACE(::testing::Message() << "N " << c.points << " nR " << c.right << " m " << c.order << " d "
                                          << c.derivative);
        const SavitzkyGolayFactory factory(c.points, c.right, c.order);
        const FIRFilter filter = factory.createFilter(c.derivative);
        // The factory's second argument, nR, becomes the filter's delay.
        EXPECT_EQ(filter.delay(), c.right);
        ASSERT_EQ(filter.coefficients().size(), c.coefficients.size());
        // The design solves the moment (normal) equations, whose conditioning
        // bounds the accuracy of an asymmetric high-order window.
        const double tolerance = std::max(1e-10, 1e-16 * c.conditionNumber) * maxAbs(c.coefficients);
        for (std::size_t i = 0; i < c.coefficients.size(); ++i)
            EXPECT_NEAR(filter.coefficients()[i], c.coefficients[i], tolerance) << i;
    }
}

TEST_F(SavitzkyGolayTest, FiveOrderTwoSmootherAndSlope)
{
    // Five points with nR 2 give a centred window of order 2.
    const SavitzkyGolayFactory factory(5, 2, 3 - 1);
    const FIRFilter smoother = factory.createFilter(0);
    // These are the least-squares smoothing weights of a quadratic over five points.
    const double smooth[] = {-3.0 / 35, 12.0 / 35, 17.0 / 35, 12.0 / 35, -3.0 / 35};
    EXPECT_EQ(smoother.delay(), 2);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(smoother.coefficients()[i], smooth[i], 1e-14) << i;

    // Five times the per-sample slope, since x = offset / 5.
    const FIRFilter slope = factory.createFilter(1);
    // The least-squares slope over offsets -2 to 2 weights each sample by k/10; five times that
    // gives k/2.
    const double expected[] = {-1.0, -0.5, 0.0, 0.5, 1.0};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(slope.coefficients()[i], expected[i], 1e-14) << i;

    // With order 2 only derivatives 0 and 1 can be designed, so derivative 2 asserts.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)factory.createFilter(2); }),
                                   "derivative < _order", "SavitzkyGolayFactory"));
}

TEST_F(SavitzkyGolayTest, OutputBelongsToTheSampleDelayInputsBack)
{
    // A polynomial of the design's order passes unchanged, nR inputs late.
    const auto signal = [](int t) { return 0.5 + 0.25 * t - 0.03 * t * t; };
    for (int right : {0, 2, 4}) {
        const SavitzkyGolayFactory factory(7, right, 2);
        FIRFilter filter = factory.createFilter(0);
        EXPECT_EQ(filter.delay(), right);
        for (int t = 0; t < 20; ++t) {
            if (filter.applied(Sample(signal(t)))) {
                EXPECT_NEAR(filter.value().value(), signal(t - right), 1e-12) << "nR " << right << " t " << t;
            }
        }
        // After 20 inputs the seven-point window is full, whatever nR is.
        EXPECT_TRUE(filter.hasValue());
    }
}

TEST_F(HodrickPrescottTest, MatchesTheGoldenBandedSolve)
{
    for (const golden::SmootherCase& c : golden::smootherCases()) {
        SCOPED_TRACE(c.weights.size());
        hpSmoothingTransform smoother(waveformOf(c.weights));
        const Waveform input = waveformOf(c.signal);
        // The const overload returns a new waveform instead of writing into input.
        const Waveform output = smoother.apply(input);
        EXPECT_EQ(valuesOf(input), c.signal); // the constant form leaves its argument alone
        const std::vector<double> z = valuesOf(output);
        ASSERT_EQ(z.size(), c.smoothed.size());
        for (std::size_t i = 0; i < z.size(); ++i)
            EXPECT_NEAR(z[i], c.smoothed[i], 1e-10 * maxAbs(c.smoothed)) << i;
    }
}

// The rows are the identity plus D-transpose D, where D takes the second differences (1, -2, 1).
// Applying them to z to build y and checking that the smoother gives z back shows that the
// smoother solves that system.
TEST_F(HodrickPrescottTest, FourPointSystemHasTheWrittenRows)
{
    // With unit weights the rows are (2,-2,1,0), (-2,6,-4,1), (1,-4,6,-2), (0,1,-2,2):
    // smoothing A z gives z back.
    const double rows[4][4] = {{2, -2, 1, 0}, {-2, 6, -4, 1}, {1, -4, 6, -2}, {0, 1, -2, 2}};
    const double z[4] = {1.5, -2.0, 0.25, 4.0};
    std::vector<double> y(4, 0.0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            y[i] += rows[i][j] * z[j];
    hpSmoothingTransform smoother(waveformOf({1, 1, 1, 1}));
    Waveform signal = waveformOf(y);
    smoother.apply(signal);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(signal[i].value(), z[i], 1e-13) << i;
}

TEST_F(HodrickPrescottTest, PropertiesOfTheSmoother)
{
    const std::vector<double> noisy = {0.3, 1.9, 2.2, 3.8, 3.9, 5.7, 6.1, 6.8, 8.4, 8.9};
    const std::vector<double> line = {-1, 0.5, 2, 3.5, 5, 6.5, 8, 9.5, 11, 12.5};
    std::vector<double> weights = {3, 1, 2, 7, 0.5, 4, 9, 1, 2, 6};

    // Zero weights: the identity.
    hpSmoothingTransform identity(waveformOf(std::vector<double>(10, 0.0)));
    EXPECT_EQ(valuesOf(identity.apply(waveformOf(noisy))), noisy);

    // A straight line has no curvature to punish, whatever the weights.
    hpSmoothingTransform weighted(waveformOf(weights));
    const std::vector<double> lineOut = valuesOf(weighted.apply(waveformOf(line)));
    for (std::size_t i = 0; i < line.size(); ++i)
        EXPECT_NEAR(lineOut[i], line[i], 1e-12) << i;

    // The first two weights are never used.
    const std::vector<double> reference = valuesOf(weighted.apply(waveformOf(noisy)));
    weights[0] = 1000.0;
    weights[1] = -3.0;
    hpSmoothingTransform changed(waveformOf(weights));
    EXPECT_EQ(valuesOf(changed.apply(waveformOf(noisy))), reference);

    // Large equal weights bend the signal onto its least-squares line.
    hpSmoothingTransform stiff(waveformOf(std::vector<double>(10, 1e9)));
    const std::vector<double> straightened = valuesOf(stiff.apply(waveformOf(noisy)));
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int i = 0; i < 10; ++i) {
        sx += i;
        sy += noisy[i];
        sxx += i * i;
        sxy += i * noisy[i];
    }
    const double slope = (10 * sxy - sx * sy) / (10 * sxx - sx * sx);
    const double intercept = (sy - slope * sx) / 10;
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(straightened[i], intercept + slope * i, 1e-6) << i;
}

TEST_F(HodrickPrescottTest, LongerSignalsKeepTheirTailAndCopiesSmoothAlike)
{
    // Six weights give a system of six samples.
    hpSmoothingTransform smoother(waveformOf({0, 0, 2, 2, 2, 2}));
    const std::vector<double> signal = {1, 4, 2, 8, 5, 7, 100, -100};
    Waveform waveform = waveformOf(signal);
    const Waveform shared = waveform;
    smoother.apply(waveform);
    // Samples past the weights' length, here 100 and -100, stay untouched.
    EXPECT_EQ(waveform[6].value(), 100.0);
    EXPECT_EQ(waveform[7].value(), -100.0);
    EXPECT_NE(waveform[1].value(), 4.0);
    // The in-place apply must not write through to samples still shared with the copy.
    EXPECT_EQ(valuesOf(shared), signal); // a copy sharing the samples is untouched

    std::unique_ptr<Transform> clone(smoother.clone());
    // The clone reports type 27 and is neither streamable nor real-time.
    EXPECT_EQ(clone->type(), 27);
    EXPECT_FALSE(clone->isStreamable());
    EXPECT_FALSE(clone->isRealTime());
    Waveform again = waveformOf(signal);
    clone->apply(again);
    EXPECT_EQ(valuesOf(again), valuesOf(waveform));

    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] {
                                       Waveform shortSignal = waveformOf({1, 2, 3});
                                       // A signal shorter than the weights asserts.
                                       smoother.apply(shortSignal);
                                   }),
                                   "signal.size() >= n", "hpSmoothingTransform"));
    EXPECT_TRUE(quarn::isAssertion(
        quarn::AssertionCapture::messageOf([&] { hpSmoothingTransform tooFew(waveformOf({1, 2, 3})); }),
        "weights.size() >= 4", "hpSmoothingTransform"));
}

} // namespace
