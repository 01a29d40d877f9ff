/*
 * Checks the polyphase upsampler. Its coefficients are split across one FIR branch per output
 * phase. Each input yields one group of `factor` outputs once the longest branch has enough
 * history. Whole waveforms or padded raw runs become the concatenated groups at `factor` times the
 * rate. The tests also pin down the default pass-through filter, `reset` versus `restart`, and the
 * byte record the filter reads and writes. A final test checks the sine generator's sampling
 * formula.
 */
#include "Diagnostic/Common/Model/SineSampleGenerator.h"
#include "Diagnostic/Common/Model/UpsamplingFilter.h"

#include "FilterTestSupport.h"
#include "Support/Bytes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quarn::filtertest;

namespace {

// Gives a branch's taps as a vector, so whole branches can be compared with EXPECT_EQ.
std::vector<double> tapsOf(const FIRFilter& pBranch) { return pBranch.coefficients(); }

// Strips each sample down to its value, so a group can be compared with plain doubles.
std::vector<double> valuesOf(const std::vector<Sample>& pSamples)
{
    std::vector<double> lValues;
    for (const Sample& lSample : pSamples)
        lValues.push_back(lSample.value());
    return lValues;
}

} // namespace

// With factor 2 the branches take the even and the odd indices. With six taps and factor 4, the
// expectations show branch k holding the indices equal to (1 − k) mod 4; for example, branch 2
// holds only index 3 (13).
TEST(UpsamplingFilter, BranchesTakeEveryLthCoefficient)
{
    const std::vector<double> c = {10, 11, 12, 13, 14, 15};
    const UpsamplingFilter lTwo = upsamplerOf({10, 11, 12, 13, 14}, 2);
    ASSERT_EQ(lTwo.subfilters().size(), 2u);
    EXPECT_EQ(tapsOf(lTwo.subfilters()[0]), (std::vector<double>{10, 12, 14}));
    EXPECT_EQ(tapsOf(lTwo.subfilters()[1]), (std::vector<double>{11, 13}));

    const UpsamplingFilter lFour = upsamplerOf(c, 4);
    ASSERT_EQ(lFour.subfilters().size(), 4u);
    EXPECT_EQ(tapsOf(lFour.subfilters()[0]), (std::vector<double>{11, 15}));
    EXPECT_EQ(tapsOf(lFour.subfilters()[1]), (std::vector<double>{10, 14}));
    EXPECT_EQ(tapsOf(lFour.subfilters()[2]), (std::vector<double>{13}));
    EXPECT_EQ(tapsOf(lFour.subfilters()[3]), (std::vector<double>{12}));
}

TEST(UpsamplingFilter, EachInputGivesAGroupOnceTheLongestBranchIsFull)
{
    const std::vector<double> c = {1, 2, 4, 8, 16};
    // Branch 0 has taps 1, 4, 16 and branch 1 has 2, 8, so three inputs are needed. At n = 2 the
    // group is 1·3 + 4·(−1) + 16·5 = 79 and 2·(−1) + 8·5 = 38.
    UpsamplingFilter lFilter = upsamplerOf(c, 2);
    const std::vector<double> x = {3, -1, 5, 7, -2};
    // The first two inputs only fill history: `apply` returns an empty group and `applied` returns
    // false.
    EXPECT_TRUE(lFilter.apply(Sample(x[0])).empty());
    EXPECT_FALSE(lFilter.applied(RawSample(-1)));
    EXPECT_FALSE(lFilter.hasValue());
    for (std::size_t n = 2; n < x.size(); ++n) {
        const std::vector<Sample> lGroup = lFilter.apply(Sample(x[n]));
        ASSERT_EQ(lGroup.size(), 2u);
        EXPECT_EQ(lGroup[0].value(), c[0] * x[n - 2] + c[2] * x[n - 1] + c[4] * x[n]);
        EXPECT_EQ(lGroup[1].value(), c[1] * x[n - 1] + c[3] * x[n]);
        EXPECT_TRUE(lFilter.hasValue());
    }

    // One-tap branches scale the input by their coefficient.
    UpsamplingFilter lFour = upsamplerOf({10, 11, 12, 13, 14, 15}, 4);
    // The longest branch has two taps, so the second input gives the first group: 67, 62, 39, 36.
    lFour.applied(Sample(2.0));
    EXPECT_EQ(valuesOf(lFour.apply(Sample(3.0))), (std::vector<double>{11 * 2 + 15 * 3, 10 * 2 + 14 * 3, 13 * 3,
                                                                       12 * 3}));
}

TEST(UpsamplingFilter, DefaultPassesEveryInputAsAGroupOfOne)
{
    // A default filter has factor 1 and no delay, so each input comes straight back, whether it is
    // given as a `Sample` or a `RawSample`.
    UpsamplingFilter lFilter;
    EXPECT_EQ(lFilter.factor(), 1u);
    EXPECT_EQ(lFilter.delay(), 0u);
    EXPECT_EQ(lFilter.leadIn(), 0);
    EXPECT_EQ(valuesOf(lFilter.apply(Sample(4.5))), (std::vector<double>{4.5}));
    EXPECT_EQ(valuesOf(lFilter.apply(RawSample(-3))), (std::vector<double>{-3}));
    EXPECT_EQ(lFilter.type(), 0);
    EXPECT_FALSE(lFilter.isStreamable());
    EXPECT_TRUE(lFilter.isRealTime());
}

TEST(UpsamplingFilter, OnlyRestartForgetsTheSignal)
{
    UpsamplingFilter lFilter = upsamplerOf({1, 2, 3, 4, 5, 6, 7}, 3); // longest branch: 3 taps
    // Seven taps over three branches give 3, 2 and 2 taps, so the third input yields the first
    // group.
    for (double lInput : {1.0, 2.0, 3.0})
        lFilter.applied(Sample(lInput));
    const std::vector<double> lGroup = valuesOf(lFilter.outputs());
    ASSERT_EQ(lGroup.size(), 3u);

    // `reset` keeps both the history and the last group. The filter still has a value, and a copy
    // then continues exactly as the original does.
    lFilter.reset();
    EXPECT_TRUE(lFilter.hasValue());
    EXPECT_EQ(valuesOf(lFilter.outputs()), lGroup);
    UpsamplingFilter lCopy(lFilter);
    EXPECT_EQ(valuesOf(lCopy.apply(Sample(9.0))), valuesOf(lFilter.apply(Sample(9.0))));

    // `restart` drops the history, so the same three inputs must be fed again before the same
    // group comes back.
    lFilter.restart();
    EXPECT_FALSE(lFilter.hasValue());
    EXPECT_FALSE(lFilter.applied(Sample(1.0)));
    EXPECT_FALSE(lFilter.applied(Sample(2.0)));
    EXPECT_TRUE(lFilter.applied(Sample(3.0)));
    EXPECT_EQ(valuesOf(lFilter.outputs()), lGroup);
}

TEST(UpsamplingFilter, WaveformFormAppendsTheGroupsAtTheHigherRate)
{
    quarn::CoreFakes lFakes;
    UpsamplingFilter lFilter = upsamplerOf({0.5, 1, 0.5}, 2, 1); // linear interpolation
    Waveform lWave = waveformOf({2, 4, 8, 6}, 250.0f);
    // The branches are {0.5, 0.5} and {1}. The first input gives nothing; then each input n gives
    // (x[n−1] + x[n]) / 2 and x[n]. So four inputs give six samples: 3, 4, 6, 8, 7, 6.
    lFilter.apply(lWave);
    EXPECT_EQ(valuesOf(lWave), (std::vector<double>{3, 4, 6, 8, 7, 6}));
    EXPECT_EQ(lWave.samplingRate().value(), 500.0f);
    EXPECT_TRUE(startsAtKStart(lWave));
    // The rate doubles and the start time stays. The processing info equals that of a fresh
    // `waveformOf`, so applying the upsampler adds no step.
    EXPECT_EQ(lWave.processingInfo(), waveformOf({}).processingInfo());
}

TEST(UpsamplingFilter, PaddedRawRunUsesLeadInAndDelayOverTheFactor)
{
    quarn::CoreFakes lFakes;
    std::vector<std::int32_t> lRaw;
    for (int i = 0; i < 30; ++i)
        lRaw.push_back(i * i % 23);
    // len 9, L 3, D 4: lead-in 4 fine positions, so one input back and one ahead.
    const std::vector<double> c = {1, -1, 2, -2, 3, -3, 4, -4, 5};
    UpsamplingFilter lFilter = upsamplerOf(c, 3, 4);
    EXPECT_EQ(lFilter.leadIn(), 4);
    const Waveform lOut = lFilter.applyRawPadded(paddedOf(lRaw, 10, 19));
    // Inputs 9 to 20: the first two fill the branches, then ten groups.
    ASSERT_EQ(lOut.size(), 30);
    EXPECT_EQ(lOut.samplingRate().value(), 750.0f);
    ASSERT_EQ(lOut.processingInfo().size(), 1);
    EXPECT_EQ(lOut.processingInfo()[0], 0);

    // The same inputs, fed one at a time to a fresh filter, must give the same thirty values in
    // the same order.
    UpsamplingFilter lFresh = upsamplerOf(c, 3, 4);
    std::vector<double> lExpected;
    for (int i = 9; i <= 20; ++i) {
        if (lFresh.applied(RawSample(lRaw[static_cast<std::size_t>(i)]))) {
            const std::vector<double> lGroup = valuesOf(lFresh.outputs());
            lExpected.insert(lExpected.end(), lGroup.begin(), lGroup.end());
        }
    }
    EXPECT_EQ(valuesOf(lOut), lExpected);

    UpsamplingFilter lEarly = upsamplerOf(c, 3, 4);
    // A run starting at index 0 has no input before it to cover the lead-in, so nothing is output.
    EXPECT_EQ(lEarly.applyRawPadded(paddedOf(lRaw, 0, 19)).size(), 0);
}

TEST(UpsamplingFilter, RecordHasNoTypeCodeAndRoundTripsByteForByte)
{
    const std::vector<std::uint8_t> lFixture = quarn::bytesOf(
        "02 00 00 00  00 00 00 00 00 00 F0 3F  00 00 00 00 00 00 00 40  01 00 00 00  02 00 00 00");
    quarn::MemorySource lSource(lFixture);
    // Reading the fixture consumes every byte, and writing the filter back reproduces them
    // exactly, so no type code is read or written.
    const UpsamplingFilter lFilter(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lSource.remaining(), 0u);
    EXPECT_EQ(lFilter.factor(), 2u);
    EXPECT_EQ(lFilter.delay(), 1u);
    ASSERT_EQ(lFilter.coefficients().size(), 2);
    EXPECT_EQ(lFilter.coefficients()[1], 2.0);
    EXPECT_EQ(recordOf(lFilter), lFixture);
}

TEST(SineSampleGenerator, SamplesASineAtTheRate)
{
    // `sample(i, extra)` is compared with sin(2π·f·i/rate + phase + extra). At 1 Hz sampled at 4
    // Hz the samples step by a quarter turn, giving 0, 1, 0, −1.
    const SineSampleGenerator lQuarter(Frequency(1.0f), 0.0, Frequency(4.0f));
    const double lExpected[] = {0, 1, 0, -1};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(lQuarter.sample(i, 0.0), lExpected[i], 1e-15) << i;
    // Phase and extra phase add.
    const SineSampleGenerator lCosine(Frequency(50.0f), 1.5707963267948966, Frequency(1000.0f));
    // π/2 plus the extra −1.5 leaves 0.0707963267948966 as the combined phase.
    EXPECT_DOUBLE_EQ(lCosine.sample(3, -1.5), std::sin(50.0 * (3 / 1000.0 * 6.283185307179586) + 0.0707963267948966));
}
