/*
 * Checks how ECGWaveform derives heart rate. It tests the window and refractory lengths it
 * computes from a sampling rate, then heartRate() on leads built by leadWithPeaks. Each of those
 * leads is flat at 0.0 with 1.0 at the listed sample indices. A rate needs two counted beats;
 * otherwise heartRate() gives -1.0. The fixture keeps CoreFakes alive for each test.
 */
#include "Diagnostic/ECG/Model/ECGWaveform.h"

#include "Support/CoreFakes.h"
#include "Support/Hertz.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

ECGWaveform leadWithPeaks(int pLength, const std::vector<int>& pPeaks, float pRate = 500.0f)
{
    // Every sample starts at 0.0, so only the listed indices can be peaks. An index at or beyond
    // pLength is out of range.
    std::vector<Sample> lSamples(static_cast<std::size_t>(pLength), Sample(0.0));
    for (int lPeak : pPeaks)
        lSamples[static_cast<std::size_t>(lPeak)] = Sample(1.0);
    return ECGWaveform(Waveform(lSamples, quarn::hertz(pRate), WaveformProcessingInfo(), DateTime(2003, 3, 5, 0, 0, 0), 0));
}

class ECGHeartRate : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
};

TEST_F(ECGHeartRate, WindowAndRefractoryLengths)
{
    const struct {
        double rate;
        int window, refractory;
    } kCases[] = {{500, 33, 151}, {1000, 66, 303}, {250, 16, 75}, {15, 1, 4}, {14.9, 0, 4}};
    for (const auto& lCase : kCases) {
        EXPECT_EQ(ECGWaveform::windowLength(lCase.rate), lCase.window) << lCase.rate;
        EXPECT_EQ(ECGWaveform::refractoryLength(lCase.rate), lCase.refractory) << lCase.rate;
    }
}

TEST_F(ECGHeartRate, BeatsOneSecondApartGiveSixty)
{
    // The peaks are 500 samples apart at 500 Hz, which is 1 s, so 60 beats per minute.
    const ECGWaveform lLead = leadWithPeaks(1200, {300, 800});
    EXPECT_DOUBLE_EQ(lLead.heartRate(), 60.0);
    // Three beats at 0.8 s intervals.
    EXPECT_NEAR(leadWithPeaks(2000, {300, 700, 1100}).heartRate(), 75.0, 1e-4);
    // Kept with the lead and its copies.
    const ECGWaveform lCopy(lLead);
    // A copy must report the same rate as the lead it came from.
    EXPECT_DOUBLE_EQ(lCopy.heartRate(), 60.0);
}

TEST_F(ECGHeartRate, NoRateWithoutTwoBeats)
{
    const struct {
        const char* what;
        ECGWaveform lead;
    } kCases[] = {
        {"flat", leadWithPeaks(1200, {})},
        {"one peak", leadWithPeaks(1200, {600})},
        {"peaks within the refractory time count once", leadWithPeaks(1200, {400, 551})},
        {"a peak no later than R + W/2 is never counted", leadWithPeaks(1200, {167, 667})},
        {"shorter than the window", leadWithPeaks(20, {10})},
        {"empty", leadWithPeaks(0, {})},
        {"below 15 Hz", leadWithPeaks(200, {40, 120}, 14.0f)},
    };
    // At 500 Hz, 400 and 551 are 151 apart, which is the refractory length. A 20-sample lead is
    // shorter than the 33-sample window.
    for (const auto& lCase : kCases)
        EXPECT_EQ(lCase.lead.heartRate(), -1.0) << lCase.what;
}

TEST_F(ECGHeartRate, RefractoryBoundaryAndFirstCountableSample)
{
    // 152 samples apart is just outside the refractory length of 151.
    EXPECT_NEAR(leadWithPeaks(1200, {400, 552}).heartRate(), 500.0 * 60.0 / 152.0, 1e-3);
    // Lead sample 168 is D index 152, the first beyond R.
    EXPECT_DOUBLE_EQ(leadWithPeaks(1200, {168, 668}).heartRate(), 60.0);
}

} // namespace
