/*
 * Checks the rational resampler, which takes up and down factors and a list of coefficients. The
 * tests cover which input issues each output, the output values as coefficient-weighted inputs on
 * the upsampled grid, clear and reset restarting the grid, the delay and lead-in, copies carrying
 * state, and the waveform form changing the sampling rate.
 */
#include "Diagnostic/Common/Model/ResamplingFilter.h"

#include "FilterTestSupport.h"
#include "Support/AssertionCapture.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace quarn::filtertest;
using quarn::AssertionCapture;
using quarn::isAssertion;

namespace {

// The values i*i%7 + 0.25*i are distinct and not monotonic, so a wrongly placed coefficient
// changes the sum. The first three are 1.25, 4.5 and 2.75.
std::vector<double> ramp(int pCount)
{
    std::vector<double> lValues;
    for (int i = 1; i <= pCount; ++i)
        lValues.push_back(i * i % 7 + 0.25 * i);
    return lValues;
}

} // namespace

TEST(ResamplingFilter, IssuesEachOutputWithTheInputThatCoversIt)
{
    struct Case {
        const char* name;
        std::uint32_t up;
        std::uint32_t down;
        std::uint32_t length;
        // Inputs counted from 1.
        std::vector<int> issuedWith;
    };
    // For 2/3 of length 6, input k sits at fine position 2k-2 and outputs fall on 5, 8, 11, 14 and
    // 17. Each output is issued by the input at that position or just before it, which gives
    // inputs 3, 5, 6, 8, 9. For 1/1 the first output needs all four coefficients filled, so it
    // comes at input 4.
    const Case lCases[] = {
        {"1/1 is a FIR filter", 1, 1, 4, {4, 5, 6, 7, 8, 9, 10}},
        {"1/3 of length 4", 1, 3, 4, {4, 7, 10}},
        {"2/3 of length 6", 2, 3, 6, {3, 5, 6, 8, 9}},
        // Positions 4, 7, 10, 13, 16, 19: each in the input that covers it.
        {"2/3 of length 5", 2, 3, 5, {3, 4, 6, 7, 9, 10}},
        {"3/4 of length 2", 3, 4, 2, {1, 2, 4, 5, 6, 8, 9, 10}},
        {"1/2 of length 1", 1, 2, 1, {1, 3, 5, 7, 9}},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.name);
        ResamplingFilter lFilter = resamplerOf(c.up, c.down, std::vector<double>(c.length, 1.0));
        std::vector<int> lIssued;
        for (int i = 1; i <= 10; ++i) {
            if (lFilter.applied(Sample(i)))
                lIssued.push_back(i);
            // hasValue is true only right after an input that issued an output.
            EXPECT_EQ(lFilter.hasValue(), !lIssued.empty() && lIssued.back() == i);
        }
        EXPECT_EQ(lIssued, c.issuedWith);
    }
}

TEST(ResamplingFilter, OutputsAreTheFineGridValuesTheyStandFor)
{
    const std::vector<double> c = {1, 10, 100, 1000, 10000, 100000};
    const std::vector<double> x = ramp(9);
    ResamplingFilter lFilter = resamplerOf(2, 3, c);
    const Fed lFed = feedAll(lFilter, x);
    ASSERT_EQ(lFed.outputs.size(), 5u);
    // Position 5: c0 x1 + c2 x2 + c4 x3 (inputs counted from 1).
    EXPECT_EQ(lFed.outputs[0], c[0] * x[0] + c[2] * x[1] + c[4] * x[2]);
    // Position 8: inputs 3, 4, 5 sit at 4, 6, 8.
    EXPECT_EQ(lFed.outputs[1], c[1] * x[2] + c[3] * x[3] + c[5] * x[4]);
    // Position 11: inputs 4, 5, 6 sit at 6, 8, 10.
    EXPECT_EQ(lFed.outputs[2], c[0] * x[3] + c[2] * x[4] + c[4] * x[5]);

    // 1/3 of length 4: the last four inputs in time order.
    ResamplingFilter lThird = resamplerOf(1, 3, {1, 2, 3, 4});
    const Fed lThirds = feedAll(lThird, x);
    ASSERT_EQ(lThirds.outputs.size(), 2u);
    // The second output is issued with input 7 and weights inputs 4 to 7, with c0=1 on the oldest.
    EXPECT_EQ(lThirds.outputs[1], 1 * x[3] + 2 * x[4] + 3 * x[5] + 4 * x[6]);

    // 1/1 gives exactly what the FIR filter of the same coefficients gives.
    ResamplingFilter lSame = resamplerOf(1, 1, {0.5, -2, 3});
    FIRFilter lFir(vectorOf({0.5, -2, 3}), 0);
    EXPECT_EQ(feedAll(lSame, x).outputs, feedAll(lFir, x).outputs);
}

TEST(ResamplingFilter, ClearRestartsTheGridAndValueStatesFollowTheIssue)
{
    ResamplingFilter lFilter = resamplerOf(2, 3, {1, 2, 3, 4, 5, 6});
    const std::vector<double> x = ramp(12);
    // A fresh filter returns FLT_MAX from apply before it has issued anything.
    EXPECT_EQ(lFilter.apply(Sample(1.0)).value(), FLT_MAX);
    lFilter.clear();
    const Fed lFirst = feedAll(lFilter, x);
    lFilter.clear();
    // After clear, the value returned before the next issue is 0.0, not FLT_MAX.
    EXPECT_EQ(lFilter.apply(RawSample(1)).value(), 0.0);
    lFilter.reset();
    // After reset the same inputs give the same outputs, so the fine grid restarts at the same
    // phase.
    EXPECT_EQ(feedAll(lFilter, x).outputs, lFirst.outputs);
    EXPECT_EQ(feedAll(lFilter, {}).outputs.size(), 0u);

    // The last output stays readable through apply until the next one.
    lFilter.clear();
    lFilter.apply(Sample(x[0]));
    lFilter.apply(Sample(x[1]));
    const double lIssued = lFilter.apply(Sample(x[2])).value();
    // Input 3 issues an output and input 4 does not, so apply still returns input 3's output,
    // although hasValue is now false and value asserts.
    EXPECT_EQ(lFilter.apply(Sample(x[3])).value(), lIssued);
    EXPECT_FALSE(lFilter.hasValue());
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lFilter.value(); }), "_downSampleIssued",
                            "ResamplingFilter"));
}

TEST(ResamplingFilter, DelayIsOneLessThanStoredAndCopiesCarryTheState)
{
    ResamplingFilter lFilter = resamplerOf(2, 5, {1, 2, 3, 4, 5, 6, 7}, 3);
    // The stored delay of 3 is reported as 2.
    EXPECT_EQ(lFilter.delay(), 2);
    // The lead-in is the coefficient count minus the stored delay minus one, which is 3 here.
    EXPECT_EQ(lFilter.leadIn(), 7 - 3 - 1);
    const std::vector<double> x = ramp(20);
    for (int i = 0; i < 7; ++i)
        lFilter.applied(Sample(x[static_cast<std::size_t>(i)]));
    ResamplingFilter lCopy(lFilter);
    const std::vector<double> lRest(x.begin() + 7, x.end());
    // A copy taken after seven inputs continues with exactly the original's outputs, so the grid
    // phase and the stored inputs are copied.
    EXPECT_EQ(feedAll(lCopy, lRest).outputs, feedAll(lFilter, lRest).outputs);
}

TEST(ResamplingFilter, WaveformFormChangesTheRate)
{
    quarn::CoreFakes lFakes;
    ResamplingFilter lFilter = resamplerOf(2, 3, {1, 1, 1, 1, 1, 1});
    Waveform lWave = waveformOf(ramp(30), 1000.0f);
    lFilter.apply(lWave);
    // The last input, 30, sits at fine position 58 and covers 58 and 59, so positions 5 to 59 in
    // steps of 3 give 19 outputs.
    EXPECT_EQ(lWave.size(), 19); // positions 5, 8, ..., 59
    // The new rate is the old rate times up over down, 1000*2/3.
    EXPECT_EQ(lWave.samplingRate().value(), static_cast<float>(1000.0L * 2 / 3));
    EXPECT_TRUE(startsAtKStart(lWave));
    EXPECT_EQ(lWave.waveType(), 3);
    EXPECT_TRUE(isAssertion(
        AssertionCapture::messageOf([&] { lFilter.applyRawPadded(paddedOf({1, 2, 3}, 0, 2)); }),
        "Transform::applyRawPadded() not re-implemented", "Transform"));
}
