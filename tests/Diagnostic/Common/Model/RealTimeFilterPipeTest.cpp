/*
 * Checks RealTimeFilterPipe, which chains real-time filters so that each one is fed the outputs of
 * the one before. The tests cover an empty pipe passing inputs through, delay and lead-in summed
 * over the members, outputs matched against a chain of the same filters driven by hand, a
 * resampler inside the chain, copies and assignment cloning every member, and how many samples a
 * padded raw run yields.
 */
#include "Diagnostic/Common/Model/RealTimeFilterPipe.h"

#include "FilterTestSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/FakeTransformFactory.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quarn::filtertest;
using quarn::AssertionCapture;
using quarn::isAssertion;

namespace {

// The pipe is handed heap-allocated filters and the test keeps no pointer to them. The FIR of
// length 3 has delay 1, and the FIR of length 4 has delay 3.
RealTimeFilterPipe twoFirPipe()
{
    return RealTimeFilterPipe({new FIRFilter(vectorOf({1, 2, 3}), 1), new FIRFilter(vectorOf({1, -1, 0.5, 2}), 3)});
}

} // namespace

TEST(RealTimeFilterPipe, EmptyPipePassesEveryInput)
{
    RealTimeFilterPipe lPipe(std::deque<RealTimeFilter*>{});
    EXPECT_TRUE(lPipe.applied(Sample(2.5)));
    EXPECT_EQ(lPipe.value().value(), 2.5);
    EXPECT_EQ(lPipe.apply(RawSample(-7)).value(), -7.0);
    EXPECT_EQ(lPipe.delay(), 0);
    EXPECT_EQ(lPipe.leadIn(), 0);
}

TEST(RealTimeFilterPipe, ChainFeedsEachFilterTheOutputsOfTheOneBefore)
{
    RealTimeFilterPipe lPipe = twoFirPipe();
    // Delay and lead-in add up over the members: the delays are 1 and 3, and the lead-ins are 1
    // and 0.
    EXPECT_EQ(lPipe.delay(), 1 + 3);
    EXPECT_EQ(lPipe.leadIn(), 1 + 0);
    EXPECT_FALSE(lPipe.hasValue());

    const std::vector<double> lInputs = {3, -1, 4, 1, -5, 9, 2, -6, 5, 3};
    const Fed lFed = feedAll(lPipe, lInputs);
    ASSERT_FALSE(lFed.issuedWith.empty());
    // The first FIR issues from input index 2 onward. The second FIR needs four of those outputs,
    // from inputs 2 to 5, so the pipe first issues at index 5.
    EXPECT_EQ(lFed.issuedWith.front(), 5); // the sixth input

    FIRFilter lFirst(vectorOf({1, 2, 3}), 1);
    FIRFilter lSecond(vectorOf({1, -1, 0.5, 2}), 3);
    std::vector<double> lExpected;
    // The short-circuit && feeds the second filter only when the first one has issued, which is
    // the chaining the pipe must reproduce.
    for (double lInput : lInputs) {
        if (lFirst.applied(Sample(lInput)) && lSecond.applied(lFirst.value()))
            lExpected.push_back(lSecond.value().value());
    }
    EXPECT_EQ(lFed.outputs, lExpected);

    // clear reaches every member.
    lPipe.clear();
    // After clear, a second run must match a fresh pipe, which holds only if every member's state
    // was emptied.
    EXPECT_EQ(feedAll(lPipe, lInputs).outputs, lExpected);
}

TEST(RealTimeFilterPipe, ResamplerInTheChainLowersTheRateOfWhatFollows)
{
    quarn::CoreFakes lFakes;
    RealTimeFilterPipe lPipe({new ResamplingFilter(resamplerOf(1, 2, {1.0})), new FIRFilter(vectorOf({1, 1}), 0)});
    Waveform lWave = waveformOf({1, 2, 3, 4, 5, 6, 7, 8});
    lPipe.apply(lWave);
    // The resampler keeps inputs 1, 3, 5, 7; the FIR adds neighbours of those.
    EXPECT_EQ(valuesOf(lWave), (std::vector<double>{4, 8, 12}));
    EXPECT_EQ(lWave.samplingRate().value(), 500.0f);
}

TEST(RealTimeFilterPipe, SampleApplyRequiresAnOutput)
{
    RealTimeFilterPipe lPipe = twoFirPipe();
    // Sample apply asserts that the input produced an output. The first input cannot do so,
    // because the pipe needs six inputs before it issues.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lPipe.apply(Sample(1.0)); }), "applied(s)",
                            "RealTimeFilterPipe"));
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lPipe.value(); }), "hasValue()",
                            "RealTimeFilterPipe"));
}

TEST(RealTimeFilterPipe, CopiesCloneEveryFilter)
{
    RealTimeFilterPipe lPipe = twoFirPipe();
    for (double lInput : {1.0, 2.0, 3.0, 4.0, 5.0})
        lPipe.applied(Sample(lInput));
    RealTimeFilterPipe lCopy(lPipe);
    ASSERT_EQ(lCopy.filters().size(), 2u);
    // The copy holds different filter objects, yet it matches the original's output because they
    // share the same history.
    EXPECT_NE(lCopy.filters()[0], lPipe.filters()[0]);
    EXPECT_EQ(lCopy.apply(Sample(6.0)).value(), lPipe.apply(Sample(6.0)).value());
    // Feeding one does not move the other.
    lCopy.applied(Sample(100.0));
    lPipe.applied(Sample(7.0));
    EXPECT_NE(lCopy.value().value(), lPipe.value().value());

    RealTimeFilterPipe lAssigned(std::deque<RealTimeFilter*>{new FIRFilter()});
    // Assignment swaps the single default FIR for clones of lPipe's two filters.
    lAssigned = lPipe;
    // Self-assignment must leave the two filters and their state intact.
    lAssigned = static_cast<const RealTimeFilterPipe&>(lAssigned);
    EXPECT_EQ(lAssigned.filters().size(), 2u);
    EXPECT_EQ(lAssigned.apply(Sample(8.0)).value(), lPipe.apply(Sample(8.0)).value());
}

TEST(RealTimeFilterPipe, PaddedRawRunGainsOneSamplePerMedianFilter)
{
    quarn::CoreFakes lFakes;
    quarn::FakeTransformFactory lFactory;
    std::vector<std::int32_t> lRaw;
    for (int i = 0; i < 60; ++i)
        lRaw.push_back((i * 13) % 17);
    // The raw values are (i*13)%17 for 60 inputs; they are wrapped by paddedOf.
    const PaddedRawWaveform lPadded = paddedOf(lRaw, 20, 39);

    FIRFilter lFir(vectorOf({1, 2, 1}), 1);
    // A lone FIR gives 20 samples, which is the baseline the pipes are measured against.
    EXPECT_EQ(lFir.applyRawPadded(lPadded).size(), 20);

    RealTimeFilterPipe lOneMedian({new FIRFilter(vectorOf({1, 2, 1}), 1), new MedianFilter(medianOf(5))});
    const Waveform lOut = lOneMedian.applyRawPadded(lPadded);
    // Adding one median filter gives one sample more than the FIR alone.
    EXPECT_EQ(lOut.size(), 21);
    ASSERT_EQ(lOut.processingInfo().size(), 1);
    // The pipe records one entry for itself, not one per member.
    EXPECT_EQ(lOut.processingInfo()[0], REAL_TIME_PIPE);

    RealTimeFilterPipe lTwoMedians({new MedianFilter(medianOf(3)), new FIRFilter(vectorOf({1, 2, 1}), 1),
                                    new MedianFilter(medianOf(4))});
    // Two median filters give two extra samples.
    EXPECT_EQ(lTwoMedians.applyRawPadded(lPadded).size(), 22);

    // A lead-in reaching before the first sample gives nothing.
    RealTimeFilterPipe lLong({new MedianFilter(medianOf(21))});
    EXPECT_EQ(lLong.applyRawPadded(lPadded).size(), 0);
}
