/*
 * Checks the median and peak-detection filters, both sample by sample and over whole waveforms.
 * The table-driven cases run their inputs through feedAll, which gives every output together with
 * the zero-based index of the input that issued it, and compare both lists. Other tests cover
 * clear and reset, copies and clones keeping separate windows, and the assertions that
 * AssertionCapture records when a precondition fails.
 */
#include "Diagnostic/Common/Model/MedianFilter.h"
#include "Diagnostic/Common/Model/PeakDetectionFilter.h"

#include "FilterTestSupport.h"
#include "Support/AssertionCapture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace quarn::filtertest;
using quarn::AssertionCapture;
using quarn::isAssertion;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// One table row: issuedWith holds the zero-based indices of the inputs for which applied returned
// true, and outputs holds the values read at those points.
struct WindowFeedCase {
    const char* name;
    std::uint32_t width;
    std::vector<double> inputs;
    std::vector<double> outputs;
    std::vector<int> issuedWith;
};

} // namespace

TEST(MedianFilter, GivesTheMiddleOfEachFullWindow)
{
    // Window 3 over 5 1 4 1 5 gives the sorted windows 1 4 5, 1 1 4 and 1 4 5, so the outputs are
    // 4, 1, 4 at inputs 2, 3, 4. In the last row the windows 1 NaN 2, NaN 2 3, 2 3 4 and 3 4 5
    // sort to 1 2 NaN, 2 3 NaN and so on, which gives 2, 3, 3, 4.
    const WindowFeedCase lCases[] = {
        {"window 3", 3, {5, 1, 4, 1, 5}, {4, 1, 4}, {2, 3, 4}},
        {"even window takes the upper middle", 4, {1, 2, 3, 4}, {3}, {3}},
        {"window 1 passes through", 1, {7, -2, 3}, {7, -2, 3}, {0, 1, 2}},
        {"equal values leave with their own copy", 2, {2, 2, 1, 2}, {2, 2, 2}, {1, 2, 3}},
        // A NaN sorts after every number and leaves the window like any sample.
        {"a NaN neither stalls nor stays", 3, {1, kNaN, 2, 3, 4, 5}, {2, 3, 3, 4}, {2, 3, 4, 5}},
    };
    for (const WindowFeedCase& c : lCases) {
        SCOPED_TRACE(c.name);
        MedianFilter lFilter = medianOf(c.width);
        const Fed lFed = feedAll(lFilter, c.inputs);
        EXPECT_EQ(lFed.outputs, c.outputs);
        EXPECT_EQ(lFed.issuedWith, c.issuedWith);
    }
}

TEST(MedianFilter, RunsOfNaNsStillLetTheFilterFillAgain)
{
    MedianFilter lFilter = medianOf(3);
    // applied stays false while the window fills and turns true from the third input on, even when
    // every input is NaN.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lFilter.applied(Sample(kNaN)), i >= 2);
    // A window holding only NaNs has NaN as its median.
    EXPECT_TRUE(std::isnan(lFilter.value().value()));
    EXPECT_TRUE(lFilter.applied(Sample(1.0))); // 1, NaN, NaN
    EXPECT_TRUE(std::isnan(lFilter.value().value()));
    EXPECT_TRUE(lFilter.applied(Sample(2.0))); // 1, 2, NaN
    EXPECT_EQ(lFilter.value().value(), 2.0);
    EXPECT_TRUE(lFilter.applied(Sample(0.5))); // 0.5, 1, 2
    EXPECT_EQ(lFilter.value().value(), 1.0);
}

TEST(MedianFilter, WaveformFormWorksInPlaceWithZerosUntilFull)
{
    quarn::CoreFakes lFakes;
    MedianFilter lFilter = medianOf(3);
    Waveform lWave = waveformOf({5, 1, 4, 1, 5});
    const Waveform lShared = lWave;
    lFilter.apply(lWave);
    // The waveform keeps its length; the width-1 positions before the window first fills are
    // written as 0, and the rest hold the medians 4, 1, 4.
    EXPECT_EQ(valuesOf(lWave), (std::vector<double>{0, 0, 4, 1, 4}));
    EXPECT_EQ(lWave.samplingRate().value(), 500.0f);
    EXPECT_EQ(lWave.waveType(), 3);
    // The copy that shared the samples keeps them.
    EXPECT_EQ(valuesOf(lShared), (std::vector<double>{5, 1, 4, 1, 5}));
}

TEST(MedianFilter, ClearEmptiesTheWindowButKeepsTheLastOutput)
{
    MedianFilter lFilter = medianOf(2);
    // Before the window first fills, apply returns FLT_MAX.
    EXPECT_EQ(lFilter.apply(Sample(1.0)).value(), FLT_MAX);
    // The window 1, 3 has the upper middle 3.
    EXPECT_EQ(lFilter.apply(RawSample(3)).value(), 3.0);
    lFilter.clear();
    EXPECT_FALSE(lFilter.hasValue());
    // After clear the window must refill, and until it does apply keeps returning the last output,
    // 3. The next input completes 10, 20, whose upper middle is 20.
    EXPECT_EQ(lFilter.apply(Sample(10.0)).value(), 3.0);
    EXPECT_EQ(lFilter.apply(Sample(20.0)).value(), 20.0);
    lFilter.reset();
    // After reset the window is empty, so value asserts on the size check instead of returning a
    // stale result.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lFilter.value(); }),
                            "_medianNums.size() == _windowSize", "MedianFilter"));
    EXPECT_EQ(lFilter.delay(), 0);
    // The median reports no delay, and its lead-in here equals the width.
    EXPECT_EQ(lFilter.leadIn(), 2);
}

TEST(MedianFilter, CopiesKeepTheirOwnWindow)
{
    MedianFilter lFilter = medianOf(3);
    lFilter.applied(Sample(1.0));
    lFilter.applied(Sample(9.0));
    // The copy and the clone both take the window 1, 9 and then diverge. The original completes 1
    // 9 5 for 5, the copy 1 9 100 for 9, and the clone 1 9 -3 for 1.
    MedianFilter lCopy(lFilter);
    std::unique_ptr<Transform> lClone(lFilter.clone());
    lFilter.applied(Sample(5.0));
    lCopy.applied(Sample(100.0));
    EXPECT_EQ(lFilter.value().value(), 5.0);
    EXPECT_EQ(lCopy.value().value(), 9.0);
    auto& lCloned = dynamic_cast<MedianFilter&>(*lClone);
    lCloned.applied(Sample(-3.0));
    EXPECT_EQ(lCloned.value().value(), 1.0);
}

TEST(PeakDetectionFilter, ReportsACentreThatIsTheWindowsFirstMaximum)
{
    // A window reports only when its centre sample is the first occurrence of the window's
    // maximum. For width 3 that is index 1, so a plateau reports only at its leading edge, and a
    // strictly rising run never reports.
    const WindowFeedCase lCases[] = {
        // Windows 1 3 2 and 2 3 3 report; 3 2 3 and 3 3 1 do not.
        {"width 3", 3, {1, 3, 2, 3, 3, 1}, {3, 3}, {2, 4}},
        {"width 1 reports every input", 1, {4, 4, 1}, {4, 4, 1}, {0, 1, 2}},
        {"plateau reports its first sample", 3, {0, 2, 2, 2, 0}, {2}, {2}},
        {"edge of a rising run is no peak", 5, {1, 2, 3, 4, 5, 6}, {}, {}},
    };
    for (const WindowFeedCase& c : lCases) {
        SCOPED_TRACE(c.name);
        PeakDetectionFilter lFilter(static_cast<int>(c.width));
        const Fed lFed = feedAll(lFilter, c.inputs);
        EXPECT_EQ(lFed.outputs, c.outputs);
        EXPECT_EQ(lFed.issuedWith, c.issuedWith);
        // The delay is half of one less than the width, so 1 for width 3 and 2 for width 5.
        EXPECT_EQ(lFilter.delay(), static_cast<int>(c.width - 1) / 2);
    }
}

TEST(PeakDetectionFilter, SampleApplyPassesTheInputAndWaveformKeepsThePeaks)
{
    quarn::CoreFakes lFakes;
    PeakDetectionFilter lFilter(3);
    // The sample form returns each input unchanged, while value gives the last reported peak. Here
    // that is 7, from the window 1.5, 7, 2.
    EXPECT_EQ(lFilter.apply(Sample(1.5)).value(), 1.5);
    EXPECT_EQ(lFilter.apply(RawSample(7)).value(), 7.0);
    EXPECT_EQ(lFilter.apply(Sample(2.0)).value(), 2.0);
    EXPECT_TRUE(lFilter.hasValue());
    EXPECT_EQ(lFilter.value().value(), 7.0);
    lFilter.clear();
    EXPECT_FALSE(lFilter.hasValue());

    Waveform lWave = waveformOf({0, 5, 1, 0, 0, 8, 2, 9, 9, 1});
    PeakDetectionFilter lWide(3);
    lWide.apply(lWave);
    // The waveform form keeps only the reported peaks. Of 0 5 1 0 0 8 2 9 9 1 these are 5, 8 and
    // the first of the two 9s.
    EXPECT_EQ(valuesOf(lWave), (std::vector<double>{5, 8, 9}));
    EXPECT_EQ(lWave.samplingRate().value(), 500.0f);
}

TEST(PeakDetectionFilter, RefusesWhatItCannotDo)
{
    quarn::CoreFakes lFakes;
    // Width 4 fails the check that width minus one is even, so only odd widths are accepted.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([] { PeakDetectionFilter lFilter(4); }),
                            "fmod(((double)peakSampleWidth-1),2.0)==0.0", "PeakDetectionFilter"));
    PeakDetectionFilter lFilter(3);
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lFilter.value(); }), "hasValue()",
                            "PeakDetectionFilter"));
    quarn::MemorySink lSink;
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lFilter.write(lSink); }), "isStreamable()",
                            "Transform"));
    // The write assertion fires before any byte reaches the sink.
    EXPECT_TRUE(lSink.bytes().empty());
    const PaddedRawWaveform lRaw = paddedOf({1, 2, 3, 4, 5}, 1, 3);
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lFilter.applyRawPadded(lRaw); }),
                            "Transform::applyRawPadded() not re-implemented", "Transform"));
    MedianFilter lMedian = medianOf(3);
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lMedian.applyRawPadded(lRaw); }),
                            "Transform::applyRawPadded() not re-implemented", "Transform"));
}
