#include "Common/Model/ParallelWork.h"
#include "Diagnostic/Common/Model/TransformFactory.h"
#include "Diagnostic/ECG/Model/ECGLeastSquaresRestitutionTransform.h"

#include "Diagnostic/Common/Model/FilterTestSupport.h"
#include "EcgModelSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

using namespace quarn::ecgtest;
using namespace quarn::filtertest;

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A 20 Hz pattern at 100 Hz: five samples per period, one peak per period
// (the 4), quiet samples 0, 1 and -2 (at most the deviation, 2.48).
const std::int32_t kPeriod[] = {0, 4, 1, -3, -2};

std::vector<std::int32_t> patternOf(int pCount, int pScale = 1)
{
    std::vector<std::int32_t> lValues;
    for (int j = 0; j < pCount; ++j)
        lValues.push_back(pScale * kPeriod[j % 5]);
    return lValues;
}

// The identity filter, so the filtered section is the raw section itself.
ECGLeastSquaresRestitutionTransform identityFit(float pMains = 50.0f)
{
    ECGLeastSquaresRestitutionTransform lTransform(FIRFilter(), UpsamplingFilter(), Frequency(pMains),
                                                   Frequency(100.0f));
    lTransform.setFilterPowerNoise(true);
    return lTransform;
}

double generator(double pFrequency, double pRate, int i, double pPhase)
{
    return std::sin(pFrequency * (i / pRate * kTwoPi) + pPhase);
}

class ECGLeastSquaresRestitution : public ::testing::Test {
protected:
    EcgWorld fWorld;
};

TEST_F(ECGLeastSquaresRestitution, FollowsItsStepsOnASmallHandWorkedChannel)
{
    // Fifty samples at 100 Hz, section 5..44: the filtered section f is the
    // pattern from its own index 0.
    const PaddedRawWaveform lRaw = padded(patternOf(50), 100.0f, 5, 44);
    ECGLeastSquaresRestitutionTransform lTransform = identityFit();
    const Waveform lOut = lTransform.applyRawPadded(lRaw);

    // Peaks of f at 1, 6, ..., 36, reported one input later: 8 peaks, 7
    // intervals of 5 samples: 7 / (35 / 100 Hz) = 20 Hz.
    EXPECT_FLOAT_EQ(lTransform.generatorFrequency().value(), 20.0f);
    // Quarters start at 40 k / 4 + 40 / 8 = 5, 15, 25, 35 and end at the
    // next; each takes the samples whose pattern value is 0, 1 or -2.
    EXPECT_EQ(lTransform.fitSamples(), (std::vector<int>{5, 7, 9, 10, 12, 14, 15, 17, 19, 20, 22, 24, 25, 27, 29, 30,
                                                         32, 34, 35, 37, 39}));

    // The fit: rows (sin, cos) of 20 Hz at each fit index against f there,
    // solved through the normal equations.
    double a00 = 0, a01 = 0, a11 = 0, b0 = 0, b1 = 0;
    for (int lIndex : lTransform.fitSamples()) {
        const double s = generator(20.0, 100.0, lIndex, 0.0);
        const double c = generator(20.0, 100.0, lIndex, 1.5707963267948966);
        const double v = kPeriod[lIndex % 5];
        a00 += s * s;
        a01 += s * c;
        a11 += c * c;
        b0 += s * v;
        b1 += c * v;
    }
    const double lDeterminant = a00 * a11 - a01 * a01;
    const double c0 = (b0 * a11 - a01 * b1) / lDeterminant;
    const double c1 = (a00 * b1 - a01 * b0) / lDeterminant;
    ASSERT_GT(std::fabs(c0) + std::fabs(c1), 0.5) << "a fit that removes something";

    // Subtracted over the whole padded channel, 75 samples on and 1.5 rad back.
    ASSERT_EQ(lOut.size(), 50);
    for (int p = 0; p < 50; ++p) {
        const double lFitted = c0 * generator(20.0, 100.0, p + 75, -1.5) +
                               c1 * generator(20.0, 100.0, p + 75, 1.5707963267948966 - 1.5);
        EXPECT_NEAR(lOut[p].value(), kPeriod[p % 5] - lFitted, 1e-9) << p;
    }

    // A second channel keeps the samples and frequency, with its own
    // coefficients: a channel three times as large loses three times as much.
    const Waveform lTripled = lTransform.applyRawPadded(padded(patternOf(50, 3), 100.0f, 5, 44));
    EXPECT_EQ(lTransform.fitSamples().size(), 21u);
    for (int p = 0; p < 50; ++p)
        EXPECT_NEAR(lTripled[p].value(), 3 * lOut[p].value(), 1e-9) << p;

    // A clone chooses again, and chooses the same.
    std::unique_ptr<Transform> lClone(lTransform.clone());
    auto& lCopy = static_cast<ECGLeastSquaresRestitutionTransform&>(*lClone);
    EXPECT_TRUE(lCopy.fitSamples().empty());
    EXPECT_EQ(valuesOf(lCopy.applyRawPadded(lRaw)), valuesOf(lOut));
}

TEST_F(ECGLeastSquaresRestitution, MainsFilterOffGivesTheWholePaddedChannel)
{
    ECGLeastSquaresRestitutionTransform lTransform = identityFit();
    const PaddedRawWaveform lRaw = padded(patternOf(50), 100.0f, 5, 44);
    for (const bool lOversample : {false, true}) {
        lTransform.setFilterPowerNoise(false);
        lTransform.setOversample(lOversample);
        lTransform.setDetrend(true);
        lTransform.setSmooth(true);
        const Waveform lOut = lTransform.applyRawPadded(lRaw);
        ASSERT_EQ(lOut.size(), 50);
        for (int p = 0; p < 50; ++p)
            EXPECT_EQ(lOut[p].value(), kPeriod[p % 5]);
        EXPECT_TRUE(lTransform.fitSamples().empty());
    }
    // Through the base loop the reference pair is spared the fit.
    lTransform.setFilterPowerNoise(true);
    const ECGFilteredSet lSet =
        lTransform.applyToChannels({{ECG_IN_LEFT_LEG, lRaw}, {ECG_IN_REFERENCE_1, lRaw}}, false);
    EXPECT_NE(valuesOf(lSet.at(ECG_IN_LEFT_LEG)), valuesOf(lSet.at(ECG_IN_REFERENCE_1)));
    for (int p = 0; p < 50; ++p)
        EXPECT_EQ(lSet.at(ECG_IN_REFERENCE_1)[p].value(), kPeriod[p % 5]);
}

TEST_F(ECGLeastSquaresRestitution, ChannelsWithoutAUsableFitComeBackUnchanged)
{
    const struct {
        const char* what;
        PaddedRawWaveform raw;
    } kCases[] = {
        {"flat: no peak", padded(std::vector<std::int32_t>(40, 7), 100.0f, 5, 34)},
        {"one peak", padded({0, 0, 0, 5, 0, 0, 0, 0, 0, 0}, 100.0f, 1, 8)},
        {"a single sample", padded({3}, 100.0f, 0, 0)},
        {"no samples", padded({}, 100.0f, 0, -1)},
    };
    for (const auto& lCase : kCases) {
        ECGLeastSquaresRestitutionTransform lTransform = identityFit();
        const Waveform lOut = lTransform.applyRawPadded(lCase.raw);
        ASSERT_EQ(lOut.size(), lCase.raw.size()) << lCase.what;
        for (int p = 0; p < lOut.size(); ++p)
            EXPECT_EQ(lOut[p].value(), lCase.raw[p].value()) << lCase.what;
        EXPECT_TRUE(lTransform.fitSamples().empty()) << lCase.what;
    }

    // Peaks but only one quiet sample: two peaks of 9 in eight samples, the
    // first eighth skipped, every other sample above the deviation.
    ECGLeastSquaresRestitutionTransform lSparse = identityFit();
    const PaddedRawWaveform lLoud = padded({-9, 9, -9, 9, 0, -9, -9, -9}, 100.0f, 0, 7);
    EXPECT_EQ(valuesOf(lSparse.applyRawPadded(lLoud)), (std::vector<double>{-9, 9, -9, 9, 0, -9, -9, -9}));
    EXPECT_TRUE(lSparse.fitSamples().empty());

    // Samples chosen on a long section reach past a shorter later one.
    ECGLeastSquaresRestitutionTransform lTransform = identityFit();
    (void)lTransform.applyRawPadded(padded(patternOf(50), 100.0f, 5, 44));
    ASSERT_EQ(lTransform.fitSamples().back(), 39);
    const PaddedRawWaveform lShort = padded(patternOf(30), 100.0f, 5, 24);
    const Waveform lOut = lTransform.applyRawPadded(lShort);
    for (int p = 0; p < 30; ++p)
        EXPECT_EQ(lOut[p].value(), kPeriod[p % 5]) << p;
}

// Channels restored side by side: the fit the first channel chose serves
// every later one, as when the channels went one by one on one transform.
TEST_F(ECGLeastSquaresRestitution, ChannelsSideBySideKeepTheFirstChannelsFit)
{
    // Each channel the pattern shifted, so on its own each would choose
    // other quiet samples.
    ECGPreprocessedSet lChannels;
    for (int c = 0; c < 9; ++c) {
        std::vector<std::int32_t> lValues = patternOf(50 + c);
        lValues.erase(lValues.begin(), lValues.begin() + c);
        lChannels.emplace(static_cast<ECGInChannelEnum>(c), padded(lValues, 100.0f, 5, 44));
    }
    ECGLeastSquaresRestitutionTransform lOneByOne = identityFit();
    std::map<int, std::vector<double>> lExpected;
    for (const auto& [lChannel, lRaw] : lChannels) {
        lOneByOne.reset();
        lExpected[lChannel] = valuesOf(lOneByOne.applyRawPadded(lRaw));
    }
    ASSERT_EQ(lOneByOne.fitSamples().size(), 21u);
    for (int lThreads : {1, 4}) {
        const quarn::ScopedWorkerThreads lUse(lThreads);
        ECGLeastSquaresRestitutionTransform lTransform = identityFit();
        std::map<int, std::vector<double>> lRestored;
        for (const auto& [lChannel, lWave] : lTransform.applyToChannels(lChannels, true))
            lRestored[lChannel] = valuesOf(lWave);
        EXPECT_EQ(lRestored, lExpected) << lThreads << " threads";
    }
}

// Filter [0.25, 0.5, 0.25] delay 1, upsampler [0.5, 1, 0.5] delay 1 factor 2,
// mains 50 Hz, rate 500 Hz, laid out by hand.
const char* const kSeventeenHex =
    "11 00 00 00"                                                             // code 17
    " 02 00 00 00 03 00 00 00 01 00 00 00"                                    // FIR: code, length 3, delay 1
    " 00 00 00 00 00 00 D0 3F 00 00 00 00 00 00 E0 3F 00 00 00 00 00 00 D0 3F" // 0.25 0.5 0.25
    " 03 00 00 00 00 00 00 00 00 00 E0 3F 00 00 00 00 00 00 F0 3F"            // upsampler: 3, 0.5 1
    " 00 00 00 00 00 00 E0 3F 01 00 00 00 02 00 00 00"                        // 0.5, delay 1, factor 2
    " 00 00 48 42 00 00 FA 43";                                               // 50 Hz, 500 Hz

TEST_F(ECGLeastSquaresRestitution, RecordReadsThroughTheFactoryAndWritesBackByteForByte)
{
    const Bytes lRecord = quarn::bytesOf(kSeventeenHex);
    quarn::MemorySource lSource(lRecord);
    std::unique_ptr<Transform> lRead(TransformFactory::createTransformFrom(lSource));
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lSource.remaining(), 0u);
    auto* lTransform = dynamic_cast<ECGLeastSquaresRestitutionTransform*>(lRead.get());
    ASSERT_NE(lTransform, nullptr);
    EXPECT_EQ(lTransform->type(), 17);
    EXPECT_EQ(lTransform->filter().coefficients(), (std::vector<double>{0.25, 0.5, 0.25}));
    EXPECT_EQ(lTransform->filter().delay(), 1);
    EXPECT_EQ(lTransform->upsampler().factor(), 2u);
    EXPECT_EQ(lTransform->mainsFrequency().value(), 50.0f);
    EXPECT_EQ(lTransform->samplingRate().value(), 500.0f);
    EXPECT_EQ(lTransform->generatorFrequency().value(), 50.0f);
    EXPECT_EQ(recordOf(*lRead), lRecord);
    std::unique_ptr<Transform> lClone(lRead->clone());
    EXPECT_EQ(recordOf(*lClone), lRecord);

    // Built in memory, it writes the same bytes.
    const ECGLeastSquaresRestitutionTransform lMade(FIRFilter(vectorOf({0.25, 0.5, 0.25}), 1),
                                                    upsamplerOf({0.5, 1.0, 0.5}, 2, 1), Frequency(50.0f),
                                                    Frequency(500.0f));
    EXPECT_EQ(quarn::hexOf(recordOf(lMade)), quarn::hexOf(lRecord));

    // Every shorter record is damaged.
    for (std::size_t lLength = 0; lLength < lRecord.size(); ++lLength) {
        quarn::MemorySource lCut(Bytes(lRecord.begin(), lRecord.begin() + static_cast<std::ptrdiff_t>(lLength)));
        std::unique_ptr<Transform> lPartial(TransformFactory::createTransformFrom(lCut));
        EXPECT_FALSE(lCut.valid()) << lLength;
    }
}

} // namespace
