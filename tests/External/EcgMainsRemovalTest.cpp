// Mains interference injected into a synthetic ECG of the sample writer,
// removed by the FFT restitution (code 20).

#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/ECG/Model/ECGFFTRestitutionTransform.h"
#include "Support/CoreFakes.h"

#include "../tools/writer/EcgSynthesis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
// Samples per second; 250 samples is half a second.
constexpr double kRate = 500.0;

// The amplitude of the pHertz component, by projection on a sine and cosine.
double amplitudeAt(const std::vector<double>& pValues, double pHertz)
{
    // For a sinusoid of amplitude A over whole periods, the projection has length A times N/2.
    // Here 5000 samples hold 500 whole periods of 50 Hz, so scaling by 2/N gives back A.
    double s = 0, c = 0;
    for (std::size_t i = 0; i < pValues.size(); ++i) {
        s += pValues[i] * std::sin(2 * kPi * pHertz * static_cast<double>(i) / kRate);
        c += pValues[i] * std::cos(2 * kPi * pHertz * static_cast<double>(i) / kRate);
    }
    return 2.0 * std::hypot(s, c) / static_cast<double>(pValues.size());
}

PaddedRawWaveform channelOf(const std::vector<double>& pMillivolts)
{
    std::vector<RawSample> lCounts;
    for (double v : pMillivolts)
        lCounts.emplace_back(static_cast<std::int32_t>(std::lround(v * 1000.0)));
    return PaddedRawWaveform(RawWaveform(lCounts, Frequency(static_cast<float>(kRate)), 1, DateTime(2004, 6, 7, 8, 9, 10)),
                             0, static_cast<int>(lCounts.size()) - 1, Sample(0.0));
}

std::vector<double> millivoltsOf(const Waveform& pWave)
{
    std::vector<double> lValues;
    for (int i = 0; i < pWave.size(); ++i)
        lValues.push_back(pWave[i].value() / 1000.0);
    return lValues;
}

TEST(EcgMainsRemoval, MainsAndHarmonicsDropByThirtyDecibelsAndTheRWavesKeepTheirHeight)
{
    quarn::CoreFakes lFakes;
    quarn::writer::EcgSynthesisSettings lSettings;
    lSettings.seconds = 10.0;
    // The writer's own mains and baseline wander are zeroed, so the only energy at the harmonics
    // is what is injected below.
    lSettings.mainsMillivolts = lSettings.mainsDifferential = lSettings.wanderMillivolts = 0;
    const quarn::writer::EcgSynthesis lEcg = quarn::writer::synthesiseEcg(lSettings);
    const double kHarmonics[] = {50, 100, 150, 200};
    const double kInjected[] = {0.2, 0.08, 0.05, 0.03}; // millivolts
    for (int lLead : {0, 1, 6, 9}) { // I, II, V1, V4
        SCOPED_TRACE(lLead);
        const std::vector<double>& lClean = lEcg.leads[static_cast<std::size_t>(lLead)];
        std::vector<double> lNoisy(lClean);
        for (std::size_t i = 0; i < lNoisy.size(); ++i)
            for (int h = 0; h < 4; ++h)
                lNoisy[i] += kInjected[h] * std::sin(2 * kPi * kHarmonics[h] * static_cast<double>(i) / kRate + 0.7 * h);

        ECGFFTRestitutionTransform lTransform(UpsamplingFilter(), Frequency(50.0f), Frequency(static_cast<float>(kRate)));
        // Only the power-noise filtering is switched on, so nothing but the mains removal shapes
        // the output.
        lTransform.setFilterPowerNoise(true);
        lTransform.setOversample(false);
        lTransform.setDetrend(false);
        lTransform.setSmooth(false);
        const std::vector<double> lOut = millivoltsOf(lTransform.applyRawPadded(channelOf(lNoisy)));
        // The clean lead goes through the same rounding to counts, so rounding is not counted as
        // distortion of the R waves.
        const std::vector<double> lReference = millivoltsOf(Waveform(channelOf(lClean)));
        ASSERT_EQ(lOut.size(), lNoisy.size());
        for (int h = 0; h < 4; ++h) {
            const double lBefore = amplitudeAt(lNoisy, kHarmonics[h]);
            const double lAfter = amplitudeAt(lOut, kHarmonics[h]);
            // -30 dB is an amplitude ratio below about 1/31.6: the injected 0.2 mV at 50 Hz must
            // fall under about 0.0063 mV.
            EXPECT_LT(20.0 * std::log10(lAfter / lBefore), -30.0) << kHarmonics[h] << " Hz";
        }
        // The height of every R wave of the section, which the writer puts
        // half a second in from either end of the channel.
        ASSERT_GT(lEcg.rPeaks.size(), 8u);
        for (int lPeak : lEcg.rPeaks) {
            // Skips peaks within 250 samples (half a second) of either end.
            if (lPeak < 250 || lPeak + 250 >= static_cast<int>(lOut.size()))
                continue;
            const auto at = static_cast<std::size_t>(lPeak);
            // The baseline is taken 60 samples, 120 ms, before the peak.
            const double lBaseline = lReference[at - 60];
            const double lWant = lReference[at] - lBaseline;
            if (std::fabs(lWant) < 0.2)
                continue; // no R wave in this lead to speak of
            // The filtered height, measured across the same 60 samples, must be within 2 %: a 1.0
            // mV R wave must come out between 0.98 and 1.02 mV.
            EXPECT_NEAR(lOut[at] - lOut[at - 60], lWant, 0.02 * std::fabs(lWant)) << lPeak;
        }
    }
}

} // namespace
