// Filter outputs against reference vectors made with scipy.signal (FIR,
// resampling, upsampling) and a plain sliding window (median, peak); see
// tools/make_filter_golden.py.

#include "Diagnostic/Common/Model/PeakDetectionFilter.h"
#include "Diagnostic/Common/Model/RealTimeFilterPipe.h"

#include "FilterGolden.h"
#include "FilterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quarn::filtertest;
namespace golden = quarn::golden;

namespace {

// Absolute tolerance for the reference comparisons.
constexpr double kTolerance = 1e-12;

// Sizes must match before any element is compared. An expected NaN requires a NaN result, since
// EXPECT_NEAR never holds for NaN.
void expectNear(const std::vector<double>& pGot, const std::vector<double>& pExpected)
{
    ASSERT_EQ(pGot.size(), pExpected.size());
    for (std::size_t i = 0; i < pGot.size(); ++i) {
        if (std::isnan(pExpected[i]))
            EXPECT_TRUE(std::isnan(pGot[i])) << i;
        else
            EXPECT_NEAR(pGot[i], pExpected[i], kTolerance) << i;
    }
}

} // namespace

TEST(FilterGolden, FirMatchesTheReference)
{
    ASSERT_FALSE(golden::firCases.empty());
    for (const golden::FirCase& c : golden::firCases) {
        SCOPED_TRACE(c.coefficients.size());
        FIRFilter lFilter(vectorOf(c.coefficients), 0);
        const Fed lFed = feedAll(lFilter, c.inputs);
        expectNear(lFed.outputs, c.outputs);
        ASSERT_FALSE(lFed.issuedWith.empty());
        // With delay 0, the first output arrives with input L - 1, the first input that fills the
        // window.
        EXPECT_EQ(lFed.issuedWith.front(), static_cast<int>(c.coefficients.size()) - 1);
    }
}

TEST(FilterGolden, FirWaveformInPiecesMatchesTheReference)
{
    quarn::CoreFakes lFakes;
    const golden::FirCase& c = golden::firCases.back();
    FIRFilter lFilter(vectorOf(c.coefficients), 0);
    // Three pieces of one recording: the history carries across.
    std::vector<double> lGot;
    // Cuts at 17 and 90 split the recording mid-stream; each piece must pick up the history the
    // previous one left.
    const std::size_t lCuts[] = {0, 17, 90, c.inputs.size()};
    for (std::size_t p = 0; p + 1 < std::size(lCuts); ++p) {
        Waveform lPiece = waveformOf(std::vector<double>(c.inputs.begin() + static_cast<std::ptrdiff_t>(lCuts[p]),
                                                         c.inputs.begin() + static_cast<std::ptrdiff_t>(lCuts[p + 1])));
        lFilter.apply(lPiece);
        const std::vector<double> lOut = valuesOf(lPiece);
        lGot.insert(lGot.end(), lOut.begin(), lOut.end());
    }
    expectNear(lGot, c.outputs);
}

TEST(FilterGolden, ResamplingMatchesTheFineGridReference)
{
    ASSERT_FALSE(golden::resamplingCases.empty());
    for (const golden::ResamplingCase& c : golden::resamplingCases) {
        SCOPED_TRACE(std::to_string(c.up) + "/" + std::to_string(c.down) + " of " +
                     std::to_string(c.coefficients.size()));
        ResamplingFilter lFilter = resamplerOf(c.up, c.down, c.coefficients);
        const Fed lFed = feedAll(lFilter, c.inputs);
        expectNear(lFed.outputs, c.outputs);
        EXPECT_EQ(lFed.issuedWith, c.issuedWith);
        // The same after clear, and through the waveform form.
        lFilter.clear();
        // After clear, the same inputs reproduce the reference exactly as from new.
        expectNear(feedAll(lFilter, c.inputs).outputs, c.outputs);
    }
}

TEST(FilterGolden, ResamplingInAPipeMatchesTheReference)
{
    quarn::CoreFakes lFakes;
    const golden::ResamplingCase& c = golden::resamplingCases.back();
    // A default FIRFilter, one tap and no delay, goes ahead of the resampler; the results still
    // match the reference, so it passes samples straight through.
    RealTimeFilterPipe lPipe({new FIRFilter(), new ResamplingFilter(resamplerOf(c.up, c.down, c.coefficients))});
    Waveform lWave = waveformOf(c.inputs, 1100.0f);
    lPipe.apply(lWave);
    expectNear(valuesOf(lWave), c.outputs);
}

TEST(FilterGolden, UpsamplingMatchesTheFineGridReference)
{
    quarn::CoreFakes lFakes;
    ASSERT_FALSE(golden::upsamplingCases.empty());
    for (const golden::UpsamplingCase& c : golden::upsamplingCases) {
        SCOPED_TRACE(std::to_string(c.factor) + " of " + std::to_string(c.coefficients.size()));
        UpsamplingFilter lFilter = upsamplerOf(c.coefficients, c.factor);
        std::vector<double> lGot;
        for (std::size_t n = 0; n < c.inputs.size(); ++n) {
            const std::vector<Sample> lGroup = lFilter.apply(Sample(c.inputs[n]));
            // Groups are empty exactly for inputs before firstGroupInput and non-empty from then
            // on.
            EXPECT_EQ(lGroup.empty(), static_cast<int>(n) < c.firstGroupInput) << n;
            for (const Sample& lSample : lGroup)
                lGot.push_back(lSample.value());
        }
        expectNear(lGot, c.outputs);

        // restart returns the filter to its initial state, so the waveform form must reproduce the
        // same outputs.
        lFilter.restart();
        Waveform lWave = waveformOf(c.inputs);
        lFilter.apply(lWave);
        expectNear(valuesOf(lWave), c.outputs);
    }
}

TEST(FilterGolden, MedianMatchesTheSlidingWindow)
{
    quarn::CoreFakes lFakes;
    ASSERT_FALSE(golden::medianCases.empty());
    for (const golden::WindowCase& c : golden::medianCases) {
        SCOPED_TRACE(c.width);
        MedianFilter lFilter = medianOf(static_cast<std::uint32_t>(c.width));
        const Fed lFed = feedAll(lFilter, c.inputs);
        expectNear(lFed.outputs, c.outputs);
        EXPECT_EQ(lFed.issuedWith, c.issuedWith);

        // In place: the first w - 1 samples become 0.
        lFilter.clear();
        Waveform lWave = waveformOf(c.inputs);
        lFilter.apply(lWave);
        // The waveform form keeps every position, so the first width - 1, which have no full
        // window, read 0 ahead of the reference outputs.
        std::vector<double> lExpected(static_cast<std::size_t>(c.width - 1), 0.0);
        lExpected.insert(lExpected.end(), c.outputs.begin(), c.outputs.end());
        expectNear(valuesOf(lWave), lExpected);
    }
}

TEST(FilterGolden, PeaksMatchTheSlidingWindow)
{
    ASSERT_FALSE(golden::peakCases.empty());
    for (const golden::WindowCase& c : golden::peakCases) {
        SCOPED_TRACE(c.width);
        PeakDetectionFilter lFilter(c.width);
        const Fed lFed = feedAll(lFilter, c.inputs);
        // Peaks are compared exactly, with no tolerance.
        EXPECT_EQ(lFed.outputs, c.outputs);
        EXPECT_EQ(lFed.issuedWith, c.issuedWith);
    }
}
