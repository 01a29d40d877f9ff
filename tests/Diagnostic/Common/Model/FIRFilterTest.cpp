/*
 * Unit tests for FIRFilter. They cover its output rule: the window sum with the newest sample on
 * the last coefficient, and nothing until the window is full. They also check the Sample and
 * RawSample apply forms, clear versus reset, delay and lead-in, continuing across successive
 * waveforms, copying, assignment and cloning, and the padded raw-section run with its cut rules.
 * Helpers from FilterTestSupport build coefficient vectors, waveforms and padded raw sections, and
 * collect outputs with the input index each arrived on.
 */
#include "Diagnostic/Common/Model/FIRFilter.h"

#include "FilterTestSupport.h"
#include "Support/AssertionCapture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

using namespace quarn::filtertest;
using quarn::AssertionCapture;
using quarn::isAssertion;

namespace {

// One table row: coefficients, inputs, and the expected outputs paired with the input indexes they
// arrive on.
struct FeedCase {
    const char* name;
    std::vector<double> coefficients;
    std::vector<double> inputs;
    // Outputs in order, and the inputs (from 0) they came with.
    std::vector<double> outputs;
    std::vector<int> issuedWith;
};

} // namespace

TEST(FIRFilter, FeedsAsTheWindowSumInTimeOrder)
{
    // The newest input meets the last coefficient: with {1, 2, 3} and an impulse at input 2, input
    // 2 gives 3, input 3 gives 2 and input 4 gives 1. Four taps over three inputs never fill the
    // window.
    const FeedCase lCases[] = {
        {"step into 1 2 3", {1, 2, 3}, {1, 0, 0, 0}, {1, 0}, {2, 3}},
        {"impulse gives the coefficients reversed", {1, 2, 3}, {0, 0, 1, 0, 0}, {3, 2, 1}, {2, 3, 4}},
        {"one coefficient scales from the first input", {2.0}, {1.5, -4, 0.25}, {3, -8, 0.5}, {0, 1, 2}},
        {"shorter run than the filter gives nothing", {1, 1, 1, 1}, {5, 6, 7}, {}, {}},
    };
    for (const FeedCase& c : lCases) {
        SCOPED_TRACE(c.name);
        FIRFilter lFilter(vectorOf(c.coefficients), 0);
        const Fed lFed = feedAll(lFilter, c.inputs);
        EXPECT_EQ(lFed.outputs, c.outputs);
        EXPECT_EQ(lFed.issuedWith, c.issuedWith);
    }
}

TEST(FIRFilter, SampleApplyReturnsTheLastOutputAndClearStartsAgain)
{
    FIRFilter lFilter(vectorOf({1, 2, 3}), 1);
    // Before the window first fills, apply returns FLT_MAX as a marker.
    EXPECT_EQ(lFilter.apply(Sample(1.0)).value(), FLT_MAX);
    EXPECT_EQ(lFilter.apply(RawSample(2)).value(), FLT_MAX);
    EXPECT_FALSE(lFilter.hasValue());
    // Window 1, 2, 3 with taps 1, 2, 3: 1 + 4 + 9 = 14.
    EXPECT_EQ(lFilter.apply(Sample(3.0)).value(), 1 + 4 + 9);
    // Window 2, 3, -1: 2 + 6 - 3 = 5; a RawSample enters the same window as a Sample.
    EXPECT_EQ(lFilter.apply(RawSample(-1)).value(), 2 + 6 - 3);

    lFilter.clear();
    EXPECT_FALSE(lFilter.hasValue());
    // After clear the output reads 0.0 until the window is full again.
    EXPECT_EQ(lFilter.apply(Sample(1.0)).value(), 0.0);
    EXPECT_EQ(lFilter.apply(Sample(2.0)).value(), 0.0);
    EXPECT_EQ(lFilter.apply(Sample(3.0)).value(), 14.0);

    // reset, unlike clear, leaves value() refusing until the window fills again, as on a new
    // filter.
    lFilter.reset();
    EXPECT_FALSE(lFilter.hasValue());
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lFilter.value(); }), "_samplesReceived >= _length",
                            "FIRFilter"));
}

TEST(FIRFilter, DelayAndLeadInComeFromTheDesignedDelay)
{
    const FIRFilter lIdentity;
    // A default filter is a single tap with no delay.
    EXPECT_EQ(lIdentity.length(), 1);
    EXPECT_EQ(lIdentity.delay(), 0);
    EXPECT_EQ(lIdentity.leadIn(), 0);
    const FIRFilter lFilter(vectorOf({1, 2, 3, 4, 5, 6, 7}), 2);
    EXPECT_EQ(lFilter.delay(), 2);
    // leadIn is length - 1 - delay: 7 - 1 - 2 = 4.
    EXPECT_EQ(lFilter.leadIn(), 4);
    EXPECT_TRUE(lFilter.isRealTime());
    EXPECT_TRUE(lFilter.isStreamable());
}

TEST(FIRFilter, WaveformFormGoesOnFromThePresentState)
{
    quarn::CoreFakes lFakes;
    const std::vector<double> lFirst = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector<double> lSecond = {-1, 0, 2, 0, 5, 5, 1, 0, 3, 9};
    const std::vector<double> lCoefficients = {0.5, -1, 2, 0.25, 3};

    FIRFilter lFilter(vectorOf(lCoefficients), 2);
    Waveform lWave = waveformOf(lFirst);
    lFilter.apply(lWave);
    // Five taps over ten inputs: 10 - 5 + 1 = 6 outputs.
    ASSERT_EQ(lWave.size(), 6);
    EXPECT_EQ(lWave.samplingRate().value(), 500.0f);
    EXPECT_TRUE(startsAtKStart(lWave));
    EXPECT_EQ(lWave.waveType(), 3);
    // Applying the filter leaves the processing info as waveformOf built it.
    EXPECT_EQ(lWave.processingInfo(), waveformOf({}).processingInfo());

    // Without clear the history is already full: every input gives an output.
    Waveform lNext = waveformOf(lSecond);
    lFilter.apply(lNext);
    ASSERT_EQ(lNext.size(), 10);

    // Both runs together are one stream through a fresh filter.
    std::vector<double> lAll = lFirst;
    lAll.insert(lAll.end(), lSecond.begin(), lSecond.end());
    FIRFilter lFresh(vectorOf(lCoefficients), 2);
    const Fed lExpected = feedAll(lFresh, lAll);
    std::vector<double> lGot = valuesOf(lWave);
    const std::vector<double> lGotNext = valuesOf(lNext);
    lGot.insert(lGot.end(), lGotNext.begin(), lGotNext.end());
    // Each waveform continues from the state the last one left, so the pieces equal one stream
    // through a fresh filter.
    EXPECT_EQ(lGot, lExpected.outputs);
}

TEST(FIRFilter, CopiesCarryTheHistoryAndStayIndependent)
{
    FIRFilter lFilter(vectorOf({1, 10, 100}), 0);
    lFilter.applied(Sample(1.0));
    lFilter.applied(Sample(2.0));
    FIRFilter lCopy(lFilter);
    EXPECT_TRUE(lFilter.applied(Sample(3.0)));
    EXPECT_TRUE(lCopy.applied(Sample(3.0)));
    // Taps 1, 10, 100 over 1, 2, 3: 1 + 20 + 300 = 321.
    EXPECT_EQ(lCopy.value().value(), 321.0);
    EXPECT_EQ(lFilter.value().value(), 321.0);
    lCopy.applied(Sample(5.0));
    lFilter.applied(Sample(4.0));
    // The copy took 5 and the original took 4, so they differ only in the newest term, showing no
    // shared history.
    EXPECT_EQ(lCopy.value().value(), 2 + 30 + 500);
    EXPECT_EQ(lFilter.value().value(), 2 + 30 + 400);

    FIRFilter lAssigned;
    lAssigned = lFilter;
    // Self-assignment must keep the window 2, 3, 4 intact.
    lAssigned = static_cast<const FIRFilter&>(lAssigned);
    EXPECT_TRUE(lAssigned.applied(Sample(0.0)));
    // Window 3, 4, 0 gives 3 + 40 + 0 = 43.
    EXPECT_EQ(lAssigned.value().value(), 3 + 40);
    std::unique_ptr<Transform> lClone(lFilter.clone());
    auto& lCloned = dynamic_cast<FIRFilter&>(*lClone);
    EXPECT_TRUE(lCloned.applied(Sample(0.0)));
    EXPECT_EQ(lCloned.value().value(), 3 + 40);
}

TEST(FIRFilter, PaddedRawRunCoversTheSectionExactly)
{
    quarn::CoreFakes lFakes;
    std::vector<std::int32_t> lRaw;
    for (int i = 0; i < 40; ++i)
        lRaw.push_back((i * 7) % 11 - 5);
    const std::vector<double> lCoefficients = {1, -2, 3, 0.5, 4};
    const int lDelay = 1; // leadIn 3
    const int lStart = 10;
    const int lEnd = 29;

    FIRFilter lFilter(vectorOf(lCoefficients), lDelay);
    const Waveform lOut = lFilter.applyRawPadded(paddedOf(lRaw, lStart, lEnd));
    // The section 10..29 gives 20 outputs, one per section sample.
    ASSERT_EQ(lOut.size(), lEnd - lStart + 1);
    EXPECT_EQ(lOut.samplingRate().value(), 250.0f);
    EXPECT_EQ(lOut.waveType(), 4);
    ASSERT_EQ(lOut.processingInfo().size(), 1);
    // The output's processing info holds a single entry, FIR_FILTER.
    EXPECT_EQ(lOut.processingInfo()[0], FIR_FILTER);
    // Output k belongs to section sample s + k: its window ends delay later.
    for (int k = 0; k < lOut.size(); ++k) {
        double lExpected = 0;
        // For k = 0 the newest sample is 11, so the window is raw[7..11].
        const int lNewest = lStart + k + lDelay;
        for (int i = 0; i < 5; ++i)
            lExpected += lCoefficients[static_cast<std::size_t>(i)] * lRaw[static_cast<std::size_t>(lNewest - 4 + i)];
        EXPECT_DOUBLE_EQ(lOut[k].value(), lExpected) << k;
    }
}

TEST(FIRFilter, PaddedRawRunThatWouldLeaveTheSamplesIsCut)
{
    quarn::CoreFakes lFakes;
    const std::vector<std::int32_t> lRaw = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* name;
        int start;
        int end;
        int size;
    };
    // Coefficients of 3 and delay 1: leadIn 1.
    const Case lCases[] = {
        {"start below the lead-in", 0, 5, 0},
        {"start at the lead-in", 1, 5, 5},
        {"end plus delay past the last sample stops there", 2, 7, 5},
        {"end far past the samples (a damaged index)", 2, 1000, 5},
        {"end before start", 5, 2, 0},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.name);
        // Three taps with delay 1 give leadIn 1. A start below it has no full window. An end whose
        // delay runs past index 7 stops at end 6, giving 2..6, five outputs. An end before start
        // gives none.
        FIRFilter lFilter(vectorOf({1, 1, 1}), 1);
        EXPECT_EQ(lFilter.applyRawPadded(paddedOf(lRaw, c.start, c.end)).size(), c.size);
    }
}
