/*
 * Checks ECGFFTRestitutionTransform one step at a time: cutting padded channels to their section,
 * removing mains noise and its harmonics, removing a baseline, smoothing with curvature weights,
 * and oversampling through an UpsamplingFilter. transformOf gives a transform with every step off,
 * and each test turns on only the step it studies. Outputs are then compared with what the static
 * helpers give for the same input. Channel sets go through applyToChannels and single channels
 * through applyRawPadded. The last test reads the transform's record through TransformFactory and
 * requires it to write back unchanged.
 */
#include "Common/Model/ParallelWork.h"
#include "Diagnostic/Common/Model/TransformFactory.h"
#include "Diagnostic/ECG/Model/ECGFFTRestitutionTransform.h"

#include "Diagnostic/Common/Model/FilterTestSupport.h"
#include "EcgModelSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>

using namespace quarn::ecgtest;
using namespace quarn::filtertest;

namespace {

constexpr double kPi = 3.141592653589793;

ECGFFTRestitutionTransform transformOf(float pMains = 50.0f, float pRate = 500.0f,
                                       const UpsamplingFilter& pUpsampler = UpsamplingFilter())
{
    // The constructor takes the upsampler, mains and rate; all four steps are switched off
    // afterwards, so a test enables only the one it checks.
    ECGFFTRestitutionTransform lTransform(pUpsampler, Frequency(pMains), Frequency(pRate));
    lTransform.setFilterPowerNoise(false);
    lTransform.setOversample(false);
    lTransform.setDetrend(false);
    lTransform.setSmooth(false);
    return lTransform;
}

std::vector<double> sampled(int pCount, const std::function<double(double)>& pAt, double pRate = 500.0)
{
    std::vector<double> lValues(static_cast<std::size_t>(pCount));
    // Sample i is pAt at i / pRate seconds, so 500 samples at the default rate cover one second.
    for (int i = 0; i < pCount; ++i)
        lValues[static_cast<std::size_t>(i)] = pAt(i / pRate);
    return lValues;
}

// The amplitude of the pHertz component, by projection on a sine and cosine.
double amplitudeAt(const std::vector<double>& pValues, double pHertz, double pRate = 500.0)
{
    // Projects onto a sine and a cosine at pHertz. Over a whole number of cycles, a sine of
    // amplitude A gives a hypotenuse of A·N/2, so 2/N times it returns A.
    double s = 0, c = 0;
    for (std::size_t i = 0; i < pValues.size(); ++i) {
        s += pValues[i] * std::sin(2 * kPi * pHertz * static_cast<double>(i) / pRate);
        c += pValues[i] * std::cos(2 * kPi * pHertz * static_cast<double>(i) / pRate);
    }
    return 2.0 * std::hypot(s, c) / static_cast<double>(pValues.size());
}

// The amplitude ratio in decibels; -30 dB means the amplitude fell to about 3% (10^-1.5 ≈ 0.032).
double decibels(double pAfter, double pBefore) { return 20.0 * std::log10(pAfter / pBefore); }

// Deterministic noise in [-1, 1].
std::vector<double> noise(int pCount, std::uint32_t pSeed)
{
    std::vector<double> lValues(static_cast<std::size_t>(pCount));
    for (double& v : lValues) {
        // A 32-bit linear congruential step that wraps modulo 2^32; the same seed always gives the
        // same sequence.
        pSeed = pSeed * 1664525u + 1013904223u;
        // The top 24 bits (0 to 2^24 - 1) over 2^23 give 0 to just under 2, so the value runs from
        // -1 up to just below 1.
        v = static_cast<double>(pSeed >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    return lValues;
}

std::vector<std::int32_t> rounded(const std::vector<double>& pValues)
{
    std::vector<std::int32_t> lValues;
    // Rounds each value to the nearest integer count, halves away from zero, as std::lround does.
    for (double v : pValues)
        lValues.push_back(static_cast<std::int32_t>(std::lround(v)));
    return lValues;
}

class ECGFFTRestitution : public ::testing::Test {
protected:
    EcgWorld fWorld;
};

TEST_F(ECGFFTRestitution, EverySwitchOffCutsTheSectionUnfiltered)
{
    ECGFFTRestitutionTransform lTransform = transformOf();
    // padded(values, rate, start, end) marks an inclusive section: lArm's section 4 to 6 is 41,
    // 51, 61.
    const PaddedRawWaveform lLeg = padded({0, 10, 20, 30, 40, 50, 60, 70}, 500.0f, 2, 5);
    const PaddedRawWaveform lArm = padded({1, 11, 21, 31, 41, 51, 61, 71}, 500.0f, 4, 6);
    // Its own section one channel at a time.
    EXPECT_EQ(valuesOf(lTransform.applyRawPadded(lArm)), (std::vector<double>{41, 51, 61}));
    // Channel 0's section for every channel of a set, the reference pair too.
    const ECGFilteredSet lSet =
        lTransform.applyToChannels({{ECG_IN_LEFT_LEG, lLeg}, {ECG_IN_LEFT_ARM, lArm}, {ECG_IN_REFERENCE_2, lArm}}, false);
    // Channel 0, the left leg, has the section 2 to 5, so every channel of the set is cut to its
    // samples 2 to 5, whatever its own section.
    EXPECT_EQ(valuesOf(lSet.at(ECG_IN_LEFT_LEG)), (std::vector<double>{20, 30, 40, 50}));
    EXPECT_EQ(valuesOf(lSet.at(ECG_IN_LEFT_ARM)), (std::vector<double>{21, 31, 41, 51}));
    EXPECT_EQ(valuesOf(lSet.at(ECG_IN_REFERENCE_2)), (std::vector<double>{21, 31, 41, 51}));
    EXPECT_EQ(lSet.at(ECG_IN_LEFT_ARM).samplingRate().value(), 500.0f);
    // Smoothing is off, so no smoother was built.
    EXPECT_FALSE(lTransform.hasSmoother());
}

TEST_F(ECGFFTRestitution, DetrendingRemovesALinearBaseline)
{
    // A line that starts at 40 and falls 75 per second; 1200 samples span 2.4 s and end near -140.
    const std::vector<double> lLine = sampled(1200, [](double t) { return 40.0 - 75.0 * t; });
    Waveform lWave = waveformOf(lLine);
    // removeBaseline is static and works in place; on a pure line every sample must end near 0.
    ECGFFTRestitutionTransform::removeBaseline(lWave);
    ASSERT_EQ(lWave.size(), 1200);
    for (int i = 0; i < lWave.size(); ++i)
        ASSERT_NEAR(lWave[i].value(), 0.0, 1e-9) << i;
    // The first 125 and last 126 samples are exactly 0.
    for (int i : {0, 124, 1200 - 126, 1199})
        EXPECT_EQ(lWave[i].value(), 0.0) << i;

    // The step is linear: a signal on a sloping baseline comes out as the
    // signal alone does.
    const std::vector<double> lBeats = sampled(1200, [](double t) { return std::exp(-std::pow((std::fmod(t, 0.8) - 0.4) / 0.02, 2)); });
    std::vector<double> lOnSlope(lBeats);
    for (std::size_t i = 0; i < lOnSlope.size(); ++i)
        lOnSlope[i] += lLine[i];
    Waveform lAlone = waveformOf(lBeats);
    Waveform lSloped = waveformOf(lOnSlope);
    ECGFFTRestitutionTransform::removeBaseline(lAlone);
    ECGFFTRestitutionTransform::removeBaseline(lSloped);
    for (int i = 0; i < 1200; ++i)
        ASSERT_NEAR(lSloped[i].value(), lAlone[i].value(), 1e-9) << i;
    // Well inside, the beat stands on a baseline near 0.
    EXPECT_NEAR(lAlone[500].value(), 0.0, 0.1);
    // Beats peak at t = 0.4 s and every 0.8 s after, so sample 600 (1.2 s) is a peak and sample
    // 500 lies between beats.
    EXPECT_GT(lAlone[600].value(), 0.8);

    // Shorter than 251 samples: left as it is.
    for (int lCount : {0, 1, 250}) {
        Waveform lShort = waveformOf(sampled(lCount, [](double t) { return 3 + t; }));
        const std::vector<double> lBefore = valuesOf(lShort);
        ECGFFTRestitutionTransform::removeBaseline(lShort);
        EXPECT_EQ(valuesOf(lShort), lBefore) << lCount;
    }
    Waveform lJustLongEnough = waveformOf(sampled(251, [](double t) { return 3 + t; }));
    ECGFFTRestitutionTransform::removeBaseline(lJustLongEnough);
    // At exactly 251 samples the step runs, and sample 0 becomes exactly 0.
    EXPECT_EQ(lJustLongEnough[0].value(), 0.0);
}

TEST_F(ECGFFTRestitution, MainsAndHarmonicsAreRemovedAndTheMeanStays)
{
    // A 1.3 Hz wave on a 0.5 offset; the noisy copy adds 50 Hz mains and its 150 Hz harmonic.
    const auto lSignal = [](double t) { return 0.5 + std::sin(2 * kPi * 1.3 * t); };
    const std::vector<double> lClean = sampled(4000, lSignal);
    const std::vector<double> lNoisy = sampled(4000, [&](double t) {
        return lSignal(t) + 0.2 * std::sin(2 * kPi * 50.0 * t + 0.3) + 0.1 * std::sin(2 * kPi * 150.0 * t + 1.1);
    });
    Waveform lWave = waveformOf(lNoisy);
    transformOf().removePowerNoise(lWave);
    const std::vector<double> lOut = valuesOf(lWave);
    // The mains and the harmonic must each drop by more than 30 dB, while the 1.3 Hz amplitude
    // stays within 0.01 and the mean within 0.002.
    EXPECT_LT(decibels(amplitudeAt(lOut, 50.0), amplitudeAt(lNoisy, 50.0)), -30.0);
    EXPECT_LT(decibels(amplitudeAt(lOut, 150.0), amplitudeAt(lNoisy, 150.0)), -30.0);
    EXPECT_NEAR(amplitudeAt(lOut, 1.3), amplitudeAt(lClean, 1.3), 0.01);
    double lMean = 0, lCleanMean = 0;
    for (std::size_t i = 0; i < lOut.size(); ++i) {
        lMean += lOut[i] / 4000.0;
        lCleanMean += lClean[i] / 4000.0;
    }
    EXPECT_GT(lCleanMean, 0.5);
    EXPECT_NEAR(lMean, lCleanMean, 0.002);

    // No peak standing out: the channel only loses its mean.
    Waveform lQuiet = waveformOf(lClean);
    const double lQuietMean = lQuiet.meanValue();
    transformOf().removePowerNoise(lQuiet);
    for (int i = 0; i < 4000; ++i)
        ASSERT_EQ(lQuiet[i].value(), lClean[static_cast<std::size_t>(i)] - lQuietMean) << i;
}

TEST_F(ECGFFTRestitution, SearchesPastHalfTheRateReadTheMirroredBins)
{
    // The one harmonic of 300 Hz lies above 250 Hz, the channel's Nyquist
    // frequency: its bins mirror those of 200 Hz, where the tone is.
    const auto lTone = [](double t) { return 0.3 * std::sin(2 * kPi * 200.0 * t); };
    const std::vector<double> lNoisy = sampled(3000, [&](double t) { return std::cos(2 * kPi * 2.0 * t) + lTone(t); });
    Waveform lWave = waveformOf(lNoisy);
    // The transform is told 300 Hz mains at 600 Hz while the samples were made at 500 Hz; the 200
    // Hz tone must still lose more than 30 dB.
    transformOf(300.0f, 600.0f).removePowerNoise(lWave);
    EXPECT_LT(decibels(amplitudeAt(valuesOf(lWave), 200.0), amplitudeAt(lNoisy, 200.0)), -30.0);

    // Harmonics far past the transform (a rate stored a thousand times too
    // high) search only inside it, and leave finite samples.
    for (const auto& [lMains, lRate] : {std::pair{240.0f, 1.0e6f}, std::pair{0.001f, 500.0f}, std::pair{50.0f, 3.0e38f}}) {
        Waveform lFar = waveformOf(lNoisy);
        // Harmonics past the spectrum, a tiny mains frequency or a huge rate: only the length and
        // finite samples are required.
        transformOf(lMains, lRate).removePowerNoise(lFar);
        ASSERT_EQ(lFar.size(), 3000);
        for (int i = 0; i < lFar.size(); ++i)
            ASSERT_TRUE(std::isfinite(lFar[i].value())) << lMains << " " << lRate << " " << i;
    }
}

TEST_F(ECGFFTRestitution, StoredFrequenciesOfZeroOrBelowSkipTheMainsStep)
{
    const std::vector<double> lNoisy = sampled(2000, [](double t) { return 2 + std::sin(2 * kPi * 50.0 * t); });
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInfinity = std::numeric_limits<float>::infinity();
    // Mains or rate at zero, negative, NaN or infinite: the samples must come back unchanged, bit
    // for bit.
    for (const auto& [lMains, lRate] : {std::pair{0.0f, 500.0f}, std::pair{-50.0f, 500.0f}, std::pair{50.0f, 0.0f},
                                        std::pair{50.0f, -500.0f}, std::pair{kNaN, 500.0f}, std::pair{50.0f, kNaN},
                                        std::pair{kInfinity, 500.0f}}) {
        Waveform lWave = waveformOf(lNoisy);
        transformOf(lMains, lRate).removePowerNoise(lWave);
        EXPECT_EQ(valuesOf(lWave), lNoisy) << lMains << " " << lRate;
    }
    // A channel of fewer than two samples has no spectrum.
    for (const std::vector<double>& lTiny : {std::vector<double>{}, std::vector<double>{4.0}}) {
        Waveform lWave = waveformOf(lTiny);
        transformOf().removePowerNoise(lWave);
        EXPECT_EQ(valuesOf(lWave), lTiny);
    }
}

// Beats on flat stretches with a little noise, per channel a different gain.
std::vector<std::int32_t> beatsOf(int pCount, double pGain, std::uint32_t pSeed)
{
    const std::vector<double> lNoise = noise(pCount, pSeed);
    std::vector<double> lValues(static_cast<std::size_t>(pCount));
    for (int i = 0; i < pCount; ++i) {
        // t is in seconds at 500 Hz. The phase is 0 at t = 0.4 s and every 0.8 s after, so the R
        // waves peak at samples 200, 600, 1000 and so on.
        const double t = i / 500.0;
        const double lPhase = std::fmod(t, 0.8) - 0.4;
        // A Gaussian of height 1000 and width 0.012 s plus noise of up to 20, all scaled by the
        // channel's gain.
        lValues[static_cast<std::size_t>(i)] =
            pGain * (1000.0 * std::exp(-lPhase * lPhase / (0.012 * 0.012)) + 20.0 * lNoise[static_cast<std::size_t>(i)]);
    }
    return rounded(lValues);
}

// The mean square of second differences over samples pFrom to pTo: what the
// smoother punishes.
double roughness(const Waveform& pWave, int pFrom, int pTo)
{
    double lSum = 0;
    // Second differences are taken at pFrom + 1 to pTo - 1, so the mean divides by the pTo - pFrom
    // - 1 of them.
    for (int i = pFrom + 1; i < pTo; ++i) {
        const double d = pWave[i - 1].value() - 2 * pWave[i].value() + pWave[i + 1].value();
        lSum += d * d;
    }
    return lSum / (pTo - pFrom - 1);
}

TEST_F(ECGFFTRestitution, OneSetOfWeightsFromLeadsTwoAndThreeAndV2V3SmoothsNineChannels)
{
    const int n = 2000;
    ECGPreprocessedSet lSet;
    // Eleven channels, 0 to 10, each with its own gain and noise seed and a section covering the
    // whole length.
    for (int c = 0; c <= 10; ++c)
        lSet.emplace(static_cast<ECGInChannelEnum>(c), padded(beatsOf(n, 1.0 + 0.1 * c, 100u + c), 500.0f, 0, n - 1));
    ECGFFTRestitutionTransform lTransform = transformOf();
    lTransform.setSmooth(true);
    const ECGFilteredSet lOut = lTransform.applyToChannels(lSet, true);
    // applyToChannels discards its smoother before returning, unlike applyRawPadded.
    EXPECT_FALSE(lTransform.hasSmoother()) << "deleted before returning";
    ASSERT_EQ(lOut.size(), 11u);

    // The weights of channels 0, 2, 4 and 5, and no others.
    ECGFilteredSet lWeighed;
    for (ECGInChannelEnum c : {ECG_IN_LEFT_LEG, ECG_IN_RIGHT_ARM, ECG_IN_CHEST_2, ECG_IN_CHEST_3})
        lWeighed.emplace(c, Waveform(lSet.at(c)));
    const Waveform lWeights = ECGFFTRestitutionTransform::combinedSmoothingWeights(lWeighed);
    ASSERT_TRUE(lWeights.valid());
    // Combined weights are 44 shorter than the channels: 1956 for 2000 samples.
    ASSERT_EQ(lWeights.size(), n - 44);
    hpSmoothingTransform lSmoother(lWeights);
    for (int c = 0; c <= 10; ++c) {
        const auto lChannel = static_cast<ECGInChannelEnum>(c);
        const Waveform lRaw(lSet.at(lChannel));
        const Waveform& lSmoothed = lOut.at(lChannel);
        ASSERT_EQ(lSmoothed.size(), n);
        if (c >= 9) {
            EXPECT_EQ(valuesOf(lSmoothed), valuesOf(lRaw)) << "the reference pair is not smoothed";
            continue;
        }
        // Every channel other than the reference pair must equal what an hpSmoothingTransform
        // built on the combined weights gives.
        EXPECT_EQ(valuesOf(lSmoothed), valuesOf(lSmoother.apply(lRaw))) << c;
        // Flat stretches (beats at 200, 600, ...) lose their noise; the last
        // 44 samples keep their values.
        EXPECT_LT(roughness(lSmoothed, 350, 450), 0.01 * roughness(lRaw, 350, 450)) << c;
        for (int i = n - 44; i < n; ++i)
            EXPECT_EQ(lSmoothed[i].value(), lRaw[i].value()) << c << " " << i;
    }
    // Without the chest, channels 0 and 2 alone weigh.
    const ECGFilteredSet lLimbs = lTransform.applyToChannels(lSet, false);
    ECGFilteredSet lLimbWeighed;
    for (ECGInChannelEnum c : {ECG_IN_LEFT_LEG, ECG_IN_RIGHT_ARM})
        lLimbWeighed.emplace(c, Waveform(lSet.at(c)));
    hpSmoothingTransform lLimbSmoother(ECGFFTRestitutionTransform::combinedSmoothingWeights(lLimbWeighed));
    EXPECT_EQ(valuesOf(lLimbs.at(ECG_IN_LEFT_ARM)), valuesOf(lLimbSmoother.apply(Waveform(lSet.at(ECG_IN_LEFT_ARM)))));
    // With the chest off, chest channels are absent from the output, not merely left unsmoothed.
    EXPECT_FALSE(lLimbs.count(ECG_IN_CHEST_2));
}

// The weights must be light where the curve bends, on the R wave itself:
// weights lagging the samples they weigh smooth the R wave flat.
TEST_F(ECGFFTRestitution, CombinedWeightsAreLightestOnTheNarrowRWavesTheyWeigh)
{
    const int n = 2000;
    ECGPreprocessedSet lSet;
    for (int c = 0; c <= 10; ++c)
        lSet.emplace(static_cast<ECGInChannelEnum>(c), padded(beatsOf(n, 1.0, 300u + c), 500.0f, 0, n - 1));
    ECGFFTRestitutionTransform lTransform = transformOf();
    lTransform.setSmooth(true);
    const ECGFilteredSet lOut = lTransform.applyToChannels(lSet, true);
    ECGFilteredSet lWeighed;
    // Equal gains and different seeds; the weights again come from channels 0, 2, 4 and 5.
    for (ECGInChannelEnum c : {ECG_IN_LEFT_LEG, ECG_IN_RIGHT_ARM, ECG_IN_CHEST_2, ECG_IN_CHEST_3})
        lWeighed.emplace(c, Waveform(lSet.at(c)));
    const Waveform lWeights = ECGFFTRestitutionTransform::combinedSmoothingWeights(lWeighed);
    ASSERT_TRUE(lWeights.valid());
    // R waves at samples 200, 600, ..., 1800, about 9 ms wide.
    for (int r = 200; r < n - 44; r += 400) {
        // The bend about sample r is weighed by weight r + 1.
        int lLightest = r - 100;
        for (int i = r - 100; i <= r + 100; ++i)
            if (lWeights[i].value() < lWeights[lLightest].value())
                lLightest = i;
        // The lightest weight within 100 samples either side of each R wave must fall within 3 of
        // r + 1.
        EXPECT_NEAR(lLightest, r + 1, 3) << "R wave at " << r;
        for (int c : {ECG_IN_LEFT_LEG, ECG_IN_LEFT_ARM, ECG_IN_CHEST_1, ECG_IN_CHEST_6}) {
            const Waveform lRaw(lSet.at(static_cast<ECGInChannelEnum>(c)));
            // Four channels, weighed or not, must keep more than 90% of the R peak after
            // smoothing.
            EXPECT_GT(lOut.at(static_cast<ECGInChannelEnum>(c))[r].value(), 0.9 * lRaw[r].value())
                << "R wave at " << r << " of channel " << c;
        }
    }
}

TEST_F(ECGFFTRestitution, OneChannelIsSmoothedWithItsOwnWeights)
{
    const int n = 1500;
    const PaddedRawWaveform lRaw = padded(beatsOf(n, 1.0, 7u), 500.0f, 0, n - 1);
    ECGFFTRestitutionTransform lTransform = transformOf();
    lTransform.setSmooth(true);
    // applyRawPadded smooths the one channel with weights taken from that channel alone.
    const Waveform lOut = lTransform.applyRawPadded(lRaw);
    ASSERT_TRUE(lTransform.hasSmoother()) << "kept until the next call";
    const Waveform lIn(lRaw);
    const Waveform lWeights = ECGFFTRestitutionTransform::smoothingWeights(lIn);
    // Single-channel weights are 50 shorter: 1450 for 1500 samples, and the last 50 samples pass
    // unchanged.
    ASSERT_EQ(lWeights.size(), n - 50);
    EXPECT_EQ(valuesOf(lOut), valuesOf(hpSmoothingTransform(lWeights).apply(lIn)));
    EXPECT_LT(roughness(lOut, 350, 450), 0.01 * roughness(lIn, 350, 450));
    // The R peak at sample 200 must keep its height to within 2%.
    EXPECT_NEAR(lOut[200].value(), lIn[200].value(), 0.02 * lIn[200].value());
    for (int i = n - 50; i < n; ++i)
        EXPECT_EQ(lOut[i].value(), lIn[i].value()) << i;
    // Heavy where the curve is flat, light on the beats (weight i stands for
    // about sample i + 4).
    EXPECT_GT(lWeights[396].value(), 100.0 * lWeights[196].value());

    // A clone takes the smoother along.
    std::unique_ptr<Transform> lClone(lTransform.clone());
    EXPECT_TRUE(static_cast<ECGFFTRestitutionTransform&>(*lClone).hasSmoother());
}

TEST_F(ECGFFTRestitution, FlatOrShortChannelsAreNotSmoothed)
{
    // No curvature at all to weigh by.
    const std::vector<double> lZero(400, 0.0);
    // All-zero samples have no curvature, so neither weight rule gives valid weights.
    EXPECT_FALSE(ECGFFTRestitutionTransform::smoothingWeights(waveformOf(lZero)).valid());
    EXPECT_FALSE(ECGFFTRestitutionTransform::combinedSmoothingWeights({{ECG_IN_LEFT_LEG, waveformOf(lZero)}}).valid());
    // A straight line has only rounding for curvature: whatever weights that
    // gives, the line comes through.
    const ECGPreprocessedSet lLines{
        {ECG_IN_LEFT_LEG, padded(rounded(sampled(400, [](double t) { return 1000.0 * t - 100.0; })), 500.0f, 0, 399)}};
    ECGFFTRestitutionTransform lSmoothing = transformOf();
    lSmoothing.setSmooth(true);
    const Waveform lThrough = lSmoothing.applyToChannels(lLines, false).at(ECG_IN_LEFT_LEG);
    const Waveform lStraight(lLines.at(ECG_IN_LEFT_LEG));
    for (int i = 0; i < 400; ++i)
        ASSERT_NEAR(lThrough[i].value(), lStraight[i].value(), 1e-4) << i;

    EXPECT_FALSE(ECGFFTRestitutionTransform::combinedSmoothingWeights({}).valid());
    // Lengths at and around what each rule needs.
    for (int lCount : {0, 1, 40, 47, 48, 55, 56, 63, 140, 150, 151, 300}) {
        std::vector<double> lValues = noise(lCount, 3u);
        const Waveform lWeights = ECGFFTRestitutionTransform::smoothingWeights(waveformOf(lValues));
        if (lWeights.valid()) {
            EXPECT_EQ(lWeights.size(), lCount - 50) << lCount;
        }
        const Waveform lCombined =
            ECGFFTRestitutionTransform::combinedSmoothingWeights({{ECG_IN_LEFT_LEG, waveformOf(lValues)}});
        // Combined weights exist from 48 samples on and are 44 shorter. Single weights, when
        // valid, are 50 shorter, with no threshold asserted for them.
        EXPECT_EQ(lCombined.valid(), lCount >= 48) << lCount;
        if (lCombined.valid()) {
            EXPECT_EQ(lCombined.size(), lCount - 44) << lCount;
        }
    }
    // Channels of different lengths weigh over the shortest.
    const Waveform lCombined = ECGFFTRestitutionTransform::combinedSmoothingWeights(
        {{ECG_IN_LEFT_LEG, waveformOf(noise(300, 1u))}, {ECG_IN_RIGHT_ARM, waveformOf(noise(200, 2u))}});
    ASSERT_TRUE(lCombined.valid());
    // The shortest channel, 200 samples, sets the length: 200 - 44 = 156.
    EXPECT_EQ(lCombined.size(), 156);
}

TEST_F(ECGFFTRestitution, ShortAndOddChannelsPassEveryStep)
{
    const UpsamplingFilter lUpsampler = upsamplerOf({0.25, 0.5, 0.75, 1.0, 0.75, 0.5, 0.25}, 4, 5);
    // Lengths from empty to a few hundred, placed around the thresholds of 48 and 251 samples seen
    // above.
    for (int lCount : {0, 1, 2, 3, 30, 47, 48, 60, 150, 250, 251, 400}) {
        ECGPreprocessedSet lSet;
        const std::vector<std::int32_t> lValues = rounded(noise(lCount, 11u));
        // Keeps the section inside the samples for tiny counts: 0 gives the section 0 to 0, and 30
        // gives 2 to 27.
        const int lEnd = std::max(lCount - 3, 0);
        const int lStart = std::min(2, lEnd);
        // Channels 0, 1, 2, 4, 5, 9 and 10: the members of both weight sets, plus the reference
        // pair.
        for (int c : {0, 1, 2, 4, 5, 9, 10})
            lSet.emplace(static_cast<ECGInChannelEnum>(c), padded(lValues, 500.0f, lStart, lEnd));
        for (const bool lOversample : {false, true}) {
            ECGFFTRestitutionTransform lTransform = transformOf(50.0f, 500.0f, lUpsampler);
            lTransform.setFilterPowerNoise(true);
            lTransform.setDetrend(true);
            lTransform.setSmooth(true);
            lTransform.setOversample(lOversample);
            // Every step is on; the output need only be finite, whatever its length.
            const ECGFilteredSet lOut = lTransform.applyToChannels(lSet, true);
            for (const auto& [lChannel, lWave] : lOut)
                for (int i = 0; i < lWave.size(); ++i)
                    ASSERT_TRUE(std::isfinite(lWave[i].value())) << lCount << " " << lChannel << " " << i;
            const Waveform lOne = lTransform.applyRawPadded(lSet.at(ECG_IN_LEFT_LEG));
            // Without oversampling, and from 3 samples up, both calls give exactly the section's
            // length.
            if (!lOversample && lCount >= 3) {
                EXPECT_EQ(lOut.at(ECG_IN_LEFT_LEG).size(), lEnd - lStart + 1) << lCount;
                EXPECT_EQ(lOne.size(), lEnd - lStart + 1) << lCount;
            }
        }
    }
}

// The set cleans its channels with buffers passed from channel to channel and
// detrends channels of one length side by side: each channel still comes out
// as it does cleaned alone, whatever the lengths and the threads.
TEST_F(ECGFFTRestitution, ChannelsOfSeveralLengthsComeOutAsEachCleanedAlone)
{
    const int lStart = 40;
    const int lEnd = 2900;
    const auto lMains = [](double t) { return 30.0 * std::sin(2 * kPi * 50.0 * t + 0.4); };
    // Long and short channels in turn (transforms of 8192 and 4096 values),
    // five of one length: a group of four and one more.
    const int lLengths[] = {5000, 3000, 5000, 5000, 5000, 5000, 2950, 3000};
    const ECGInChannelEnum lInputs[] = {ECG_IN_LEFT_ARM, ECG_IN_RIGHT_ARM, ECG_IN_LEFT_LEG, ECG_IN_CHEST_1,
                                        ECG_IN_CHEST_2,  ECG_IN_CHEST_3,   ECG_IN_CHEST_4,  ECG_IN_CHEST_5};
    ECGPreprocessedSet lSet;
    for (std::size_t c = 0; c < std::size(lInputs); ++c) {
        std::vector<double> lValues = noise(lLengths[c], static_cast<std::uint32_t>(7 + c));
        for (std::size_t i = 0; i < lValues.size(); ++i)
            lValues[i] = 20.0 * lValues[i] + lMains(static_cast<double>(i) / 500.0) + 0.5 * static_cast<double>(i);
        lSet.emplace(lInputs[c], padded(rounded(lValues), 500.0f, lStart, lEnd));
    }
    // A reference channel of a third length; it goes through the set but is not compared below.
    lSet.emplace(ECG_IN_REFERENCE_1, padded(rounded(noise(4000, 3u)), 500.0f, lStart, lEnd));
    for (const int lThreads : {1, 3}) {
        // Run with one worker thread and with three; the output must not depend on the count.
        const quarn::ScopedWorkerThreads lUse(lThreads);
        ECGFFTRestitutionTransform lTransform = transformOf();
        lTransform.setFilterPowerNoise(true);
        lTransform.setDetrend(true);
        const ECGFilteredSet lOut = lTransform.applyToChannels(lSet, true);
        for (const ECGInChannelEnum lChannel : lInputs) {
            // The same channel cleaned on its own (mains removal, then baseline removal), then
            // read from lStart on to compare.
            Waveform lAlone(lSet.at(lChannel));
            lTransform.removePowerNoise(lAlone);
            ECGFFTRestitutionTransform::removeBaseline(lAlone);
            const Waveform& lWave = lOut.at(lChannel);
            // The section 40 to 2900 is inclusive: 2861 samples per channel.
            ASSERT_EQ(lWave.size(), lEnd - lStart + 1) << lChannel;
            for (int i = 0; i < lWave.size(); ++i)
                ASSERT_EQ(lWave[i].value(), lAlone[lStart + i].value()) << lThreads << " " << lChannel << " " << i;
            // The mains were found and taken out, not only the mean.
            EXPECT_LT(amplitudeAt(valuesOf(lAlone), 50.0), 1.0) << lChannel;
        }
    }
}

TEST_F(ECGFFTRestitution, OversamplingRestartsForEveryChannelAndCutsAtFourTimesTheSection)
{
    // Linear interpolation by 4, lead-in 1: output 4k - 1 is input k.
    const UpsamplingFilter lUpsampler = upsamplerOf({0.25, 0.5, 0.75, 1.0, 0.75, 0.5, 0.25}, 4, 5);
    // A ramp of 10 per sample and a constant, both at 250 Hz with the section 3 to 6.
    const PaddedRawWaveform lRamp = padded({0, 10, 20, 30, 40, 50, 60, 70, 80, 90}, 250.0f, 3, 6);
    const PaddedRawWaveform lOther = padded({5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 250.0f, 3, 6);
    ECGFFTRestitutionTransform lTransform = transformOf(50.0f, 250.0f, lUpsampler);
    lTransform.setOversample(true);
    const ECGFilteredSet lFirst = lTransform.applyToChannels(
        {{ECG_IN_LEFT_LEG, lOther}, {ECG_IN_LEFT_ARM, lRamp}, {ECG_IN_REFERENCE_1, lRamp}}, false);
    // Calling again with the two channels swapped must swap the outputs, so no upsampler history
    // carries from one channel to the next.
    const ECGFilteredSet lSecond = lTransform.applyToChannels(
        {{ECG_IN_LEFT_LEG, lRamp}, {ECG_IN_LEFT_ARM, lOther}, {ECG_IN_REFERENCE_1, lRamp}}, false);
    EXPECT_EQ(valuesOf(lFirst.at(ECG_IN_LEFT_ARM)), valuesOf(lSecond.at(ECG_IN_LEFT_LEG)));
    EXPECT_EQ(valuesOf(lFirst.at(ECG_IN_LEFT_LEG)), valuesOf(lSecond.at(ECG_IN_LEFT_ARM)));
    const Waveform& lUp = lFirst.at(ECG_IN_REFERENCE_1);
    // Four times the section's three steps, plus one: 13 samples, at four times 250 Hz.
    ASSERT_EQ(lUp.size(), 4 * (6 - 3) + 1);
    EXPECT_EQ(lUp.samplingRate().value(), 1000.0f);
    for (int i = 0; i < lUp.size(); ++i)
        EXPECT_NEAR(lUp[i].value(), 30.0 + 2.5 * i, 1e-9) << i;
    // Called alone, the upsampler keeps its history until reset.
    lTransform.reset();
    // After reset, a lone call must match the set's result for the ramp.
    EXPECT_EQ(valuesOf(lTransform.applyRawPadded(lRamp)), valuesOf(lUp));
    // A section without room for the upsampler's lead-in gives no samples.
    EXPECT_EQ(lTransform.applyRawPadded(padded({1, 2, 3, 4}, 250.0f, 0, 3)).size(), 0);
}

// Upsampler [0.5, 1, 0.5] delay 1 factor 2, mains 50 Hz, rate 500 Hz.
const char* const kTwentyHex = "14 00 00 00"                                               // code 20
                               " 03 00 00 00 00 00 00 00 00 00 E0 3F 00 00 00 00 00 00 F0 3F" // 3, 0.5 1
                               " 00 00 00 00 00 00 E0 3F 01 00 00 00 02 00 00 00" // 0.5, delay 1, factor 2
                               " 00 00 48 42 00 00 FA 43";                        // 50 Hz, 500 Hz

TEST_F(ECGFFTRestitution, RecordReadsThroughTheFactoryAndWritesBackByteForByte)
{
    const Bytes lRecord = quarn::bytesOf(kTwentyHex);
    quarn::MemorySource lSource(lRecord);
    // The factory reads the type code and must consume the record exactly.
    std::unique_ptr<Transform> lRead(TransformFactory::createTransformFrom(lSource));
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lSource.remaining(), 0u);
    auto* lTransform = dynamic_cast<ECGFFTRestitutionTransform*>(lRead.get());
    ASSERT_NE(lTransform, nullptr);
    EXPECT_EQ(lTransform->type(), 20);
    EXPECT_EQ(lTransform->upsampler().factor(), 2u);
    EXPECT_EQ(lTransform->upsampler().delay(), 1u);
    EXPECT_EQ(lTransform->mainsFrequency().value(), 50.0f);
    EXPECT_EQ(lTransform->samplingRate().value(), 500.0f);
    // recordOf writes a transform's record; the one read, its clone, and one built from the same
    // parameters must all match the input bytes.
    EXPECT_EQ(recordOf(*lRead), lRecord);
    std::unique_ptr<Transform> lClone(lRead->clone());
    EXPECT_EQ(recordOf(*lClone), lRecord);
    EXPECT_EQ(quarn::hexOf(recordOf(transformOf(50.0f, 500.0f, upsamplerOf({0.5, 1.0, 0.5}, 2, 1)))),
              quarn::hexOf(lRecord));

    // With the type argument the constructor reads the code itself.
    quarn::MemorySource lDirect(lRecord);
    const ECGFFTRestitutionTransform lTyped(lDirect, quarn::ECG_FFT_RESTITUTION_TYPE);
    EXPECT_TRUE(lDirect.valid());
    EXPECT_EQ(lTyped.samplingRate().value(), 500.0f);

    // Every proper prefix of the record, including the empty one, must leave the source invalid.
    for (std::size_t lLength = 0; lLength < lRecord.size(); ++lLength) {
        quarn::MemorySource lCut(Bytes(lRecord.begin(), lRecord.begin() + static_cast<std::ptrdiff_t>(lLength)));
        std::unique_ptr<Transform> lPartial(TransformFactory::createTransformFrom(lCut));
        EXPECT_FALSE(lCut.valid()) << lLength;
    }
    // A factor beyond what any restitution records is a damaged record.
    const Bytes lTooFine = RecordBytes()
                               .i32(20)
                               .bytes(upsamplingRecord(std::vector<double>(34, 1.0), 0, 17))
                               .bytes(quarn::bytesOf("00 00 48 42 00 00 FA 43"))
                               .get();
    quarn::MemorySource lBad(lTooFine);
    std::unique_ptr<Transform> lRejected(TransformFactory::createTransformFrom(lBad));
    EXPECT_FALSE(lBad.valid());
}

} // namespace
