/*
 * Exercises the waveform model: samples, and waveforms that share their sample vector between
 * copies until one writes. It also covers their statistics and time arithmetic, and transforms
 * that record their codes in the processing info. Further tests cover sample iterators tied to one
 * waveform and the builder that stamps a waveform's start from the clock. Broken caller
 * preconditions are checked through captured assertion messages rather than crashes.
 */
#include "Common/Model/Period.h"
#include "Common/Model/Time.h"
#include "Diagnostic/Common/Model/RawWaveform.h"
#include "Diagnostic/Common/Model/SampleIterator.h"
#include "Diagnostic/Common/Model/Transform.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "Diagnostic/Common/Model/WaveformBuilder.h"
#include "Support/AssertionCapture.h"
#include "Support/CoreFakes.h"
#include "Support/Hertz.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// A fixed start time lets copies, sub-waveforms and raw conversions be compared by date.
const DateTime kStart(2003, 3, 5, 14, 30, 15);

// Every waveform built here already carries one processing code, 2, and wave type 1, so later
// tests count steps on top of that entry.
Waveform waveOf(const std::vector<double>& pValues, float pRate = 500.0f)
{
    std::vector<Sample> lSamples(pValues.begin(), pValues.end());
    WaveformProcessingInfo lInfo;
    lInfo.append(2);
    return Waveform(lSamples, quarn::hertz(pRate), lInfo, kStart, 1);
}

// Walks the waveform with `SampleIterator` and `<`, so every comparison that uses this helper also
// exercises the iterator's ordering and dereference.
std::vector<double> valuesOf(const Waveform& pWave)
{
    std::vector<double> lValues;
    for (SampleIterator i = pWave.begin(); i < pWave.end(); ++i)
        lValues.push_back((*i).value());
    return lValues;
}

TEST(Sample, DefaultHoldsNoValueAndArithmeticGivesNewSamples)
{
    // A default `Sample` holds FLT_MAX widened to double.
    EXPECT_EQ(Sample().value(), static_cast<double>(FLT_MAX));
    Sample lSum(1.5);
    lSum += Sample(2.0);
    EXPECT_EQ(lSum.value(), 3.5);
    lSum -= Sample(0.5);
    EXPECT_EQ(lSum.value(), 3.0);
    EXPECT_EQ((Sample(6.0) / 4.0).value(), 1.5);
    EXPECT_EQ((Sample(6.0) * 0.5).value(), 3.0);
    EXPECT_EQ((Sample(6.0) - Sample(4.0)).value(), 2.0);
    EXPECT_TRUE(Sample(1.0) < Sample(2.0));
    EXPECT_TRUE(Sample(3.0) > Sample(2.0));
}

TEST(Waveform, DefaultIsNotValidAndValidityNeedsSamplesRateAndWaveType)
{
    quarn::CoreFakes lFakes;
    // A default waveform is invalid, as are a zero rate and wave type −1. An empty sample vector
    // with type 0 is still valid.
    EXPECT_FALSE(Waveform().valid());
    EXPECT_TRUE(waveOf({1.0}).valid());
    EXPECT_FALSE(waveOf({1.0}, 0.0f).valid());
    EXPECT_FALSE(Waveform(std::vector<Sample>{}, quarn::hertz(500.0f), {}, kStart, -1).valid());
    EXPECT_TRUE(Waveform(std::vector<Sample>{}, quarn::hertz(500.0f), {}, kStart, 0).valid());
}

TEST(Waveform, CopiesShareSamplesUntilOneTakesWritableAccess)
{
    Waveform lFirst = waveOf({1.0, 2.0, 3.0});
    Waveform lCopy(lFirst);
    Waveform lThird(lFirst);
    const Waveform& lConstFirst = lFirst;
    // Read-only access must not detach: both still see one vector.
    EXPECT_EQ(&lConstFirst[0], &static_cast<const Waveform&>(lCopy)[0]);

    // Writing through the non-const `operator[]` gives `lCopy` its own vector. `lFirst` and
    // `lThird` keep sharing the old one, as the address check below shows.
    lCopy[1] = Sample(20.0);
    EXPECT_EQ(lCopy[1].value(), 20.0);
    EXPECT_EQ(lConstFirst[1].value(), 2.0);
    EXPECT_EQ(static_cast<const Waveform&>(lThird)[1].value(), 2.0);
    EXPECT_EQ(&lConstFirst[0], &static_cast<const Waveform&>(lThird)[0]);
}

TEST(Waveform, WritableAccessToAnUnsharedWaveformDoesNotCopy)
{
    Waveform lWave = waveOf({1.0, 2.0});
    // With no other owner, writable access keeps the same storage, so the addresses stay
    // contiguous and unchanged.
    Sample* lBefore = &lWave[0];
    EXPECT_EQ(&lWave[1], lBefore + 1);
    EXPECT_EQ(&lWave[0], lBefore);
}

TEST(Waveform, AssignmentSharesAndReleasesTheOldVector)
{
    Waveform lTarget = waveOf({9.0});
    Waveform lSource = waveOf({1.0, 2.0});
    lTarget = lSource;
    EXPECT_EQ(valuesOf(lTarget), (std::vector<double>{1.0, 2.0}));
    // Self-assignment through a const reference must leave the shared vector intact.
    const Waveform& lSelf = lTarget;
    lTarget = lSelf;
    EXPECT_EQ(valuesOf(lTarget), (std::vector<double>{1.0, 2.0}));
    // `lTarget` now shares with `lSource`, so this write must detach it first.
    lTarget[0] = Sample(5.0);
    EXPECT_EQ(valuesOf(lSource), (std::vector<double>{1.0, 2.0}));
}

TEST(Waveform, FromRawWaveformTakesEverySampleRateStartAndType)
{
    // Values, rate, type and start carry over from the raw waveform; the processing info starts
    // empty.
    const RawWaveform lRaw({RawSample(-3), RawSample(70000)}, quarn::hertz(250.0f), 4, kStart);
    const Waveform lWave(lRaw);
    EXPECT_EQ(valuesOf(lWave), (std::vector<double>{-3.0, 70000.0}));
    EXPECT_EQ(lWave.samplingRate().value(), 250.0f);
    EXPECT_EQ(lWave.waveType(), 4);
    EXPECT_TRUE(lWave.startTime().sameDate(kStart));
    EXPECT_TRUE(lWave.processingInfo().isEmpty());
}

TEST(Waveform, Statistics)
{
    // The mean of 1, 2, 6 is 3. The deviation divides by n − 1, so 1 and 3 give sqrt((1 + 1) / 1)
    // = sqrt 2, and a single sample gives 0.
    EXPECT_DOUBLE_EQ(waveOf({1.0, 2.0, 6.0}).meanValue(), 3.0);
    EXPECT_EQ(waveOf({5.0}).standardDeviation(), 0.0);
    EXPECT_NEAR(waveOf({1.0, 3.0}).standardDeviation(), std::sqrt(2.0), 1e-6);
    // Repeated extremes still give the one value.
    EXPECT_EQ(waveOf({3.0, -1.0, 7.0, 7.0, 2.0}).maximum().value(), 7.0);
    EXPECT_EQ(waveOf({3.0, -1.0, 7.0, -1.0, 2.0}).minimum().value(), -1.0);
}

TEST(Waveform, StandardDeviationAccumulatesInSinglePrecision)
{
    // 1e8 + k: the single-precision sum of squared deviations differs from
    // the double one, so a double accumulator would give another result.
    std::vector<double> lValues;
    // With seven values, each squared deviation is divided by 6, and the running sum is rounded to
    // float after each add, as the expected value below mirrors.
    for (int k = 0; k < 7; ++k)
        lValues.push_back(1e8 + k * 0.37);
    const Waveform lWave = waveOf(lValues);
    const double lMean = lWave.meanValue();
    float lSum = 0.0f;
    for (double lValue : lValues)
        lSum = static_cast<float>(lSum + (lMean - lValue) * (lMean - lValue) / 6.0);
    EXPECT_EQ(lWave.standardDeviation(), std::sqrt(static_cast<double>(lSum)));
}

TEST(Waveform, ModeByBins)
{
    struct Case {
        std::vector<double> values;
        int bins;
        double mode;
    };
    // The cases fit bin width w = (max − min)/(bins − 1), bin index (v − min)/w and centre min +
    // (index + 0.5)·w. For example, {0, 10, 10, 0} with 2 bins has w = 10, so 10 lands in bin 1
    // centred at 15, and that bin reaches two before bin 0 does.
    const Case lCases[] = {
        {{2.0, 4.0}, 1, 3.0},                // one bin: middle of the range
        {{4.0, 4.0, 4.0}, 5, 4.0},           // no spread: the value itself
        {{0.0, 0.0, 10.0}, 3, 2.5},          // w = 5: centre of bin 0
        {{0.0, 10.0, 10.0, 0.0}, 2, 15.0},   // tie: the top bin reached 2 first
        {{0.0, 0.0, 10.0, 10.0}, 2, 5.0},    // tie the other way round
        {{1.0, 2.0, 2.1, 2.2, 9.0}, 5, 2.0}, // w = 2: bin 0 spans 1..3, centre 1 + 1
    };
    for (const Case& lCase : lCases)
        EXPECT_DOUBLE_EQ(waveOf(lCase.values).mode(lCase.bins), lCase.mode) << lCase.bins;
}

TEST(Waveform, ModeKeepsToTheFiniteSamples)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<double> values;
        int bins;
        double mode;
    };
    const Case lCases[] = {
        // The finite 1, 1, 5 with w = 4: bin 0, centre 3.
        {"NaN first", {kNaN, 1.0, 1.0, 5.0}, 2, 3.0},
        {"NaN among them", {1.0, kNaN, 1.0, 5.0}, 2, 3.0},
        {"infinities", {kInf, 1.0, -kInf, 1.0, 5.0}, 2, 3.0},
        {"one bin", {kNaN, 2.0, 4.0}, 1, 3.0},
        {"one finite value", {kInf, 7.0, kNaN}, 50, 7.0},
        // max - min overflows: w = DBL_MAX, bin 0 holds two, its centre is 0.
        {"range past the largest double", {-DBL_MAX, -DBL_MAX, DBL_MAX}, 2, 0.0},
        {"the same beside a NaN", {kNaN, -DBL_MAX, DBL_MAX, -DBL_MAX}, 2, 0.0},
    };
    // NaN and infinities are left out before the range and bins are taken, so each case matches
    // its finite values alone.
    for (const Case& lCase : lCases)
        EXPECT_DOUBLE_EQ(waveOf(lCase.values).mode(lCase.bins), lCase.mode) << lCase.name;

    // Nothing finite: no mode.
    EXPECT_TRUE(std::isnan(waveOf({kNaN, kInf}).mode(50)));
    EXPECT_TRUE(std::isnan(waveOf({kNaN}).mode(1)));
    // Bin counts no caller should give still give a finite answer.
    for (int lBins : {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_TRUE(std::isfinite(waveOf({0.0, 3.0, 3.0, 10.0}).mode(lBins))) << lBins;
}

TEST(Waveform, TimeDurationAndSubWaveform)
{
    // At 500 Hz samples are 2 ms apart, so sample 4 is at 8 ms. The duration spans n − 1
    // intervals, so one sample lasts 0 ms.
    const Waveform lWave = waveOf({1.0, 2.0, 3.0, 4.0, 5.0}, 500.0f);
    EXPECT_EQ(lWave.time(0).milliseconds(), 0.0f);
    EXPECT_FLOAT_EQ(lWave.time(4).milliseconds(), 8.0f);
    EXPECT_DOUBLE_EQ(lWave.duration().convertToMilliseconds(), 8.0);
    EXPECT_DOUBLE_EQ(waveOf({1.0}).duration().convertToMilliseconds(), 0.0);

    // Both bounds are inclusive: (0, 4) is all five samples and (1, 3) is three, with rate and
    // processing info carried over.
    const Waveform lWhole = lWave.subWaveform(0, 4);
    EXPECT_EQ(valuesOf(lWhole), valuesOf(lWave));
    EXPECT_EQ(lWhole.processingInfo(), lWave.processingInfo());
    EXPECT_EQ(lWhole.samplingRate(), lWave.samplingRate());
    const Waveform lPiece = lWave.subWaveform(1, 3);
    EXPECT_EQ(valuesOf(lPiece), (std::vector<double>{2.0, 3.0, 4.0}));
    // The start time is not moved to the piece's first sample.
    EXPECT_EQ(lPiece.startTime().second(), kStart.second());
}

TEST(Waveform, BrokenRulesOfCallersAreAssertions)
{
    // Each lambda breaks one precondition; the capture turns the assertion into a message matched
    // against its condition text and class.
    quarn::AssertionCapture lCapture;
    const Waveform lWave = waveOf({1.0, 2.0});
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)lWave[2]; }),
                                   "(sampleNumber>=0)&&(sampleNumber<size())", "Waveform"));
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)lWave.subWaveform(1, 0); }),
                                   "end >= start", "Waveform"));
    // `end` is inclusive, so 2 on a two-sample waveform is out of range.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)lWave.subWaveform(0, 2); }),
                                   "(start >= 0) && (end < size())", "Waveform"));
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)lWave.time(-1); }),
                                   "Waveform::time(): bad sample number", "Waveform"));
    // An empty but valid waveform still has no mean.
    const Waveform lEmpty(std::vector<Sample>{}, quarn::hertz(1.0f), {}, kStart, 0);
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)lEmpty.meanValue(); }),
                                   "Waveform::meanValue() degenerate waveform encountered", "Waveform"));
}

// Scales every sample; its type code is whatever the test gives it.
class Scaling : public Transform {
public:
    Scaling(double pFactor, std::int32_t pType) : fFactor(pFactor), fType(pType) {}
    // Casts the stored code, so a test can stamp any transform type.
    TransformType type() const override { return TransformType(fType); }
    // Writes through the non-const `operator[]`, so a shared waveform detaches before it is
    // scaled.
    void apply(Waveform& pWave) override
    {
        for (int i = 0; i < pWave.size(); ++i)
            pWave[i] = pWave[i] * fFactor;
    }
    Transform* clone() const override { return new Scaling(*this); }

private:
    double fFactor;
    std::int32_t fType;
};

TEST(Waveform, ApplyingTransformsRecordsTheirCodesInOrder)
{
    // Both apply paths, the waveform's and the transform's, run the transform and append its type
    // after the existing code 2.
    Waveform lWave = waveOf({1.0, -2.0});
    const Waveform lBefore(lWave);
    Scaling lDouble(2.0, FIR_FILTER);
    Scaling lTriple(3.0, MEDIAN_FILTER);
    lWave.apply(lDouble);
    lTriple.applyTo(lWave);
    EXPECT_EQ(valuesOf(lWave), (std::vector<double>{6.0, -12.0}));
    const WaveformProcessingInfo lInfo = lWave.processingInfo();
    ASSERT_EQ(lInfo.size(), 3);
    EXPECT_EQ(lInfo[1], FIR_FILTER);
    EXPECT_EQ(lInfo[2], MEDIAN_FILTER);
    // The copy made before shares nothing that the transforms changed.
    EXPECT_EQ(valuesOf(lBefore), (std::vector<double>{1.0, -2.0}));
    EXPECT_EQ(lBefore.processingInfo().size(), 1);
}

TEST(SampleIterator, IsCountedByItsWaveformAndStopsAtTheEnd)
{
    quarn::AssertionCapture lCapture;
    const Waveform lWave = waveOf({1.0, 2.0});
    const Waveform lOther = waveOf({1.0, 2.0});
    // `lEnd` is one past the last sample, so dereferencing it asserts.
    SampleIterator lEnd = lWave.end();
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)*lEnd; }),
                                   "fSampleNumber<fWaveform->size()", "SampleIterator"));
    // Ordering iterators of different waveforms asserts, while `==` just reports false.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)(lWave.begin() < lOther.end()); }),
                                   "fWaveform==other.fWaveform", "SampleIterator"));
    EXPECT_TRUE(lWave.begin() == lWave.begin());
    EXPECT_FALSE(lWave.begin() == lOther.begin());
    // A copy of the waveform starts without iterators, so it can go while
    // lEnd still walks the original.
    { Waveform lCopy(lWave); }
}

TEST(WaveformBuilder, BuildsTheCollectedSamplesWithItsTypeAsOnlyStep)
{
    quarn::CoreFakes lFakes;
    // Rate 100 Hz, processing code 10 and wave type 3. With nothing added, `build` gives an empty
    // waveform.
    WaveformBuilder lBuilder(quarn::hertz(100.0f), 10, 3);
    const Waveform lEmpty = lBuilder.build();
    EXPECT_EQ(lEmpty.size(), 0);

    // The fake clock decides each add's time. Only the first add after construction or `clear`
    // stamps the start.
    lFakes.clock.setNow(DateTime(2004, 1, 2, 3, 4, 5));
    lBuilder.add(Sample(1.0));
    lFakes.clock.setNow(DateTime(2005, 1, 2, 3, 4, 5));
    lBuilder.add(Sample(2.0));
    const Waveform lWave = lBuilder.build();
    EXPECT_EQ(valuesOf(lWave), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(lWave.processingInfo().size(), 1);
    EXPECT_EQ(lWave.processingInfo()[0], 10);
    EXPECT_EQ(lWave.waveType(), 3);
    // Stamped by the first sample, not by later ones.
    EXPECT_EQ(lWave.startTime().year(), 2004);

    // `clear` drops the samples and the stamp, so the next add takes the clock, which still reads
    // 2005.
    lBuilder.clear();
    lBuilder.add(Sample(7.0));
    EXPECT_EQ(valuesOf(lBuilder.build()), (std::vector<double>{7.0}));
    EXPECT_EQ(lBuilder.build().startTime().year(), 2005);

    quarn::AssertionCapture lCapture;
    // A negative wave type is caught only when `build` is called.
    WaveformBuilder lUntyped(quarn::hertz(100.0f), 10, -1);
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)lUntyped.build(); }),
                                   "fWaveType>=0", "WaveformBuilder"));
}

} // namespace
