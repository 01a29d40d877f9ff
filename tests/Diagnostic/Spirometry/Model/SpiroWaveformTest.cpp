#include "Diagnostic/Spirometry/Model/SpiroWaveform.h"

#include "Diagnostic/Common/Model/FIRFilter.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Spirometry/Model/SpiroCalibration.h"
#include "SpiroTestSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/CoreFakes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using quarn::spiro::waveformOf;

TEST(SpiroWaveformTest, TheFiveSampleTrial)
{
    quarn::CoreFakes lFakes;
    const SpiroExpWaveform lTrial(waveformOf({0, 1, 2, 1, 0}, 10.0f));
    EXPECT_NEAR(lTrial.FVC().litres(), 0.4, 1e-12);
    EXPECT_EQ(lTrial.PEF().litresPerSecond(), 2.0);
    EXPECT_EQ(lTrial.peakIndex(), 2);
    EXPECT_NEAR(lTrial.volumeAt(2).litres(), 0.2, 1e-12);
    EXPECT_NEAR(lTrial.backExtrapolatedStartTime().seconds(), 0.1, 1e-6);

    struct Case {
        float seconds;
        double litres;
    };
    // 0.2 s: 0.15 l up to sample 2 and 0.15 l to sample 3. 0.1 s ends on
    // the start's next sample. Beyond the trial the last period never counts.
    for (const Case c : {Case{0.2f, 0.3}, Case{0.1f, 0.0}, Case{1.0f, 0.3}, Case{3.0f, 0.3}})
        EXPECT_NEAR(lTrial.FEV(Time(c.seconds, 1)).litres(), c.litres, 1e-6) << c.seconds;
    EXPECT_NEAR(lTrial.FEV1().litres(), 0.3, 1e-6);
    EXPECT_NEAR(lTrial.FEV1Percent().value(), 75.0, 1e-3);
    EXPECT_EQ(lTrial.FEF25().litresPerSecond(), 2.0);
    EXPECT_EQ(lTrial.FEF50().litresPerSecond(), 2.0);
    EXPECT_EQ(lTrial.FEF75().litresPerSecond(), 1.0);
    EXPECT_EQ(lTrial.FEF25_75().litresPerSecond(), 2.0);

    const double lRunning[] = {0.0, 0.05, 0.2, 0.35, 0.4};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(lTrial.runningVolume(i).litres(), lRunning[i], 1e-12) << i;

    const SpiroInspWaveform lInspiration(waveformOf({0, -1, -2, -1, 0}, 10.0f));
    EXPECT_NEAR(lInspiration.FIVC().litres(), -0.4, 1e-12);
    EXPECT_EQ(lInspiration.PIF().litresPerSecond(), -2.0);
    EXPECT_EQ(lInspiration.FIF50().litresPerSecond(), -2.0);
}

TEST(SpiroWaveformTest, IndicesOfAnExponentialTrialMatchTheClosedForm)
{
    quarn::CoreFakes lFakes;
    // Flow A e^(-t/tau) from the first sample: the start is at 0 and the
    // volume after t is A tau (1 - e^(-t/tau)).
    const double lA = 8.0;
    const double lTau = 0.6;
    const float lRate = 1000.0f;
    std::vector<double> lValues;
    for (int i = 0; i <= 6000; ++i)
        lValues.push_back(lA * std::exp(-i / (lRate * lTau)));
    const SpiroExpWaveform lTrial(waveformOf(lValues, lRate));
    const auto lVolume = [&](double t) { return lA * lTau * (1.0 - std::exp(-t / lTau)); };
    const double lFVC = lVolume(6.0);

    EXPECT_EQ(lTrial.backExtrapolatedStartTime().seconds(), 0.0f);
    EXPECT_NEAR(lTrial.FVC().litres(), lFVC, 1e-5);
    EXPECT_EQ(lTrial.PEF().litresPerSecond(), lA);
    for (float t : {0.5f, 1.0f, 3.0f})
        EXPECT_NEAR(lTrial.FEV(Time(t, 1)).litres(), lVolume(t), 1e-5) << t;
    EXPECT_NEAR(lTrial.FEV1Percent().value(), 100.0 * lVolume(1.0) / lFVC, 1e-3);
    // The first sample at or past a fraction lies within one sample of the
    // closed-form crossing, where the flow is A - fraction x FVC / tau.
    const double lOneSample = lA / (lRate * lTau);
    const Flow lFEF[] = {lTrial.FEF25(), lTrial.FEF50(), lTrial.FEF75()};
    const double lFraction[] = {0.25, 0.5, 0.75};
    for (int k = 0; k < 3; ++k) {
        const double lExpected = lA - lFraction[k] * lFVC / lTau;
        EXPECT_LE(lFEF[k].litresPerSecond(), lExpected + 1e-9) << k;
        EXPECT_GE(lFEF[k].litresPerSecond(), lExpected - lOneSample) << k;
    }
    // The mean flow between 25 % and 75 %: the volume between over the time between.
    const double lT25 = -lTau * std::log(1.0 - 0.25 * lFVC / (lA * lTau));
    const double lT75 = -lTau * std::log(1.0 - 0.75 * lFVC / (lA * lTau));
    EXPECT_NEAR(lTrial.FEF25_75().litresPerSecond(), 0.5 * lFVC / (lT75 - lT25), 2e-3);
}

TEST(SpiroWaveformTest, BackExtrapolationOfASlowStart)
{
    quarn::CoreFakes lFakes;
    // A ramp to the peak: volume at the peak 0.2 l, peak 4 l/s at 0.1 s.
    const SpiroExpWaveform lTrial(waveformOf({0, 1, 2, 3, 4, 4, 0}, 10.0f));
    const double lVolumeAtPeak = (1 + 3 + 5 + 7) / 20.0;
    EXPECT_NEAR(lTrial.backExtrapolatedStartTime().seconds(), 0.4 - lVolumeAtPeak / 4.0, 1e-6);
    // FEV never exceeds FVC.
    for (float t = 0.05f; t < 1.0f; t += 0.05f)
        EXPECT_LE(lTrial.FEV(Time(t, 1)).litres(), lTrial.FVC().litres() + 1e-12) << t;
}

TEST(SpiroWaveformTest, TrialsWithoutFlowHaveNoFractionsAndNoStart)
{
    quarn::CoreFakes lFakes;
    const SpiroExpWaveform lEmpty(waveformOf({0, 0}, 100.0f));
    EXPECT_EQ(lEmpty.peakIndex(), -1);
    EXPECT_EQ(lEmpty.PEF().litresPerSecond(), 0.0);
    EXPECT_EQ(lEmpty.backExtrapolatedStartTime().seconds(), 0.0f);
    EXPECT_EQ(lEmpty.FEV1().litres(), 0.0);
    EXPECT_FALSE(lEmpty.FEF25().valid());
    EXPECT_FALSE(lEmpty.FEF25_75().valid());
    EXPECT_FALSE(std::isfinite(lEmpty.FEV1Percent().value()));
    EXPECT_FALSE(SpiroInspWaveform(waveformOf({0, 0}, 100.0f)).FIF50().valid());
    // Processed trials of one sample or none are measured without reaching outside.
    EXPECT_EQ(SpiroExpWaveform(waveformOf({3}, 100.0f)).FEV1().litres(), 0.0);
    EXPECT_EQ(SpiroExpWaveform(waveformOf({}, 100.0f)).FVC().litres(), 0.0);
    // A trial whose volume passes 25 % and 75 % between two samples has nothing between.
    const SpiroExpWaveform lJump(waveformOf({10, 10}, 10.0f));
    EXPECT_FALSE(lJump.FEF25_75().valid());
}

TEST(SpiroWaveformTest, BestTrialRulesDiffer)
{
    quarn::CoreFakes lFakes;
    quarn::AssertionCapture lCapture;
    // Equal |FVC| + |FEV1|: the earlier one.
    std::deque<SpiroExpWaveform> lExp{SpiroExpWaveform(waveformOf({0, 2, 1, 0}, 10.0f)),
                                      SpiroExpWaveform(waveformOf({0, 2, 1, 0}, 10.0f)),
                                      SpiroExpWaveform(waveformOf({0, 1, 0}, 10.0f))};
    EXPECT_EQ(SpiroExpWaveform::bestWave(lExp), 0);
    lExp.push_back(SpiroExpWaveform(waveformOf({0, 3, 1, 0}, 10.0f)));
    EXPECT_EQ(SpiroExpWaveform::bestWave(lExp), 3);
    // Inspiration by |FIVC| + |PIF|: the long gentle trial beats the short peak.
    const std::deque<SpiroInspWaveform> lInsp{SpiroInspWaveform(waveformOf({0, -5, 0}, 10.0f)),
                                              SpiroInspWaveform(waveformOf({0, -4, -4, -4, -4, 0}, 10.0f))};
    EXPECT_EQ(SpiroInspWaveform::bestWave(lInsp), 1);
    EXPECT_NE(quarn::AssertionCapture::messageOf([] { SpiroExpWaveform::bestWave({}); }), "");
}

TEST(SpiroWaveformTest, CalibratedTrialFromARawTrial)
{
    quarn::CoreFakes lFakes;
    quarn::spiro::SvdTransformFactory lFactory;
    // f(x) = 0.01 (x - x0), dry expiration at 37 C (factor 760/713).
    LeastSquaresSpirometryTransform lTransform(Volume(1.0, 0), 1, 0.0);
    lTransform.addRow(MathVector(1, 100.0));
    ASSERT_TRUE(lTransform.compute());
    SpiroCalibration lCalibration(lTransform, lTransform, DateTime(2003, 1, 1, 0, 0, 0),
                                  SpiroBTPSConversion(Temperature(37.0, 0), Temperature(37.0, 0), Pressure(760.0, 0),
                                                      0, 1),
                                  Flow(1.0, 0), Flow(1.0, 0));
    // Padding 1000 on both sides, section 1 to 4, zero offset 1000.
    const RawWaveform lRaw(std::vector<RawSample>{1000, 1100, 1300, 1200, 1000, 1000}, quarn::hertz(50.0f), 0,
                           DateTime(2003, 1, 1, 0, 0, 0));
    const PaddedRawWaveform lPadded(lRaw, 1, 4, Sample(1000.0));
    FIRFilter lIdentity(MathVector(1, 1.0), 0);
    const SpiroExpWaveform lTrial(lPadded, lIdentity, lCalibration);
    ASSERT_EQ(lTrial.size(), 6);
    const double lDry = 760.0 / 713.0;
    const double lExpected[] = {0.0, 1.0 * lDry, 3.0 * lDry, 2.0 * lDry, 0.0, 0.0};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(lTrial[i].value(), lExpected[i], 1e-9) << i;
    EXPECT_EQ(lTrial.samplingRate().value(), 50.0f);
    // Inspiratory trials take the inspiratory factor (type 0 here).
    const SpiroInspWaveform lInspiration(lPadded, lIdentity, lCalibration);
    EXPECT_NEAR(lInspiration[2].value(), 3.0, 1e-9);
}

} // namespace
