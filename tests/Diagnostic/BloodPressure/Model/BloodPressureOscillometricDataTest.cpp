/*
 * Tests BloodPressureOscillometricData built from envelope entries by the dataOf helper, using
 * either the shared reference envelope or short envelopes made by amplitudes(). Table-driven cases
 * pin the gate that decides whether a mean arterial pressure exists, the choice of peak, the
 * systolic and diastolic acceptance thresholds and which entries count toward the pulse rate.
 * Other tests convert between time and cuff or analysis pressure across fits and across repeated
 * times. They also check that reading past preconditions such as hasMeanArterialPressure() and
 * isDeterminable() asserts, and that a written object reads back and rewrites to the same bytes.
 */
#include "Diagnostic/BloodPressure/Model/BloodPressureOscillometricData.h"

#include "NibpTestSupport.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using quarn::nibp::Entry;
using quarn::nibp::dataOf;
using quarn::nibp::referenceEntries;

// Each test gets a freshly constructed quarn::nibp::Services member, built before the body runs
// and destroyed after it; no test body names it.
class OscillometricData : public ::testing::Test {
protected:
    quarn::nibp::Services services;
};

// The reference envelope with entry i changed.
std::vector<Entry> with(int i, const std::function<void(Entry&)>& pChange)
{
    // Copies the reference envelope so each case changes only its own entry; i is not checked, so
    // it must be a valid index, and the cases here use 0 and 9.
    std::vector<Entry> lEntries = referenceEntries();
    pChange(lEntries[static_cast<std::size_t>(i)]);
    return lEntries;
}

// Builds one entry per amplitude, with the pressure falling 10 mm/Hg a step from 160 and the time
// rising 1 s a step from 1 s: five amplitudes give pressures 160, 150, 140, 130 and 120 at 1 to 5
// s.
std::vector<Entry> amplitudes(const std::vector<double>& pAmplitudes)
{
    std::vector<Entry> lEntries;
    for (std::size_t i = 0; i < pAmplitudes.size(); ++i)
        lEntries.push_back(Entry{pAmplitudes[i], 160.0 - 10.0 * static_cast<double>(i), 1.0 + static_cast<double>(i)});
    return lEntries;
}

TEST_F(OscillometricData, MeanArterialGateByEntriesPeakSpansAndFirstAmplitude)
{
    struct Case {
        std::string what;
        std::vector<Entry> entries;
        double baseline;
        bool has;
    };
    // The cases fix each side of the gate: the five-entry envelopes fail whatever their
    // amplitudes, and the peak needs two entries before it and three after it. In the reference
    // envelope the peak's cuff pressure is 120, so the last cuff pressure may be at most 110 and
    // the first must be at least 130. With a peak amplitude of 100 the first amplitude may be at
    // most 40, that is 0.40 of the peak.
    const Case lCases[] = {
        {"the reference envelope", referenceEntries(), 0.0, true},
        {"five entries", amplitudes({10, 70, 100, 80, 30}), 0.0, false},
        {"five entries, any amplitudes", amplitudes({10, 40, 100, 90, 30}), 0.0, false},
        {"peak at index 1", amplitudes({10, 100, 90, 80, 60, 40, 20}), 0.0, false},
        {"two entries after the peak", amplitudes({10, 20, 30, 40, 60, 80, 90, 100, 80, 60}), 0.0, false},
        {"peak at 2 with three after", amplitudes({10, 30, 100, 80, 60, 40}), 0.0, true},
        {"9.9 mm/Hg from the peak to the last cuff pressure", with(9, [](Entry& e) { e.cuff = 110.1; }), 0.0, false},
        {"10.0 mm/Hg from the peak to the last cuff pressure", with(9, [](Entry& e) { e.cuff = 110.0; }), 0.0, true},
        {"9.9 mm/Hg from the first cuff pressure to the peak", with(0, [](Entry& e) { e.cuff = 129.9; }), 0.0, false},
        {"10.0 mm/Hg from the first cuff pressure to the peak", with(0, [](Entry& e) { e.cuff = 130.0; }), 0.0, true},
        {"first amplitude 0.41 of the peak", with(0, [](Entry& e) { e.amplitude = 41; }), 0.0, false},
        {"first amplitude 0.40 of the peak", with(0, [](Entry& e) { e.amplitude = 40; }), 0.0, true},
        {"0.41 above a baseline of 10", [] {
             // Raising every amplitude by 10 keeps the peak 100 above the baseline of 10, so a
             // first amplitude of 51 sits 41 above it, 0.41 of the peak, and 50 sits at 0.40.
             auto l = shifted(referenceEntries(), 0.0);
             for (Entry& e : l) e.amplitude += 10;
             l[0].amplitude = 51;
             return l;
         }(), 10.0, false},
        {"0.40 above a baseline of 10", [] {
             auto l = shifted(referenceEntries(), 0.0);
             for (Entry& e : l) e.amplitude += 10;
             l[0].amplitude = 50;
             return l;
         }(), 10.0, true},
    };
    // In every case here isDeterminable() follows hasMeanArterialPressure(); the zero analysis
    // pressure test further down shows the two can differ.
    for (const Case& lCase : lCases) {
        const BloodPressureOscillometricData lData = dataOf(lCase.entries, lCase.baseline);
        EXPECT_EQ(lData.hasMeanArterialPressure(), lCase.has) << lCase.what;
        EXPECT_EQ(lData.isDeterminable(), lCase.has) << lCase.what;
    }
}

TEST_F(OscillometricData, PeakIsTheFirstOfEqualMaxima)
{
    // The maximum 100 appears at indices 2 and 3, and the first of them, index 2, is the peak.
    EXPECT_EQ(dataOf(amplitudes({10, 30, 100, 100, 60, 40, 20})).peakIndex(), 2);
    EXPECT_EQ(dataOf(referenceEntries()).peakIndex(), 4);
    // All three amplitudes are negative, and the peak index is 0 even though -1 at index 1 is the
    // largest.
    EXPECT_EQ(dataOf(amplitudes({-5, -1, -3})).peakIndex(), 0) << "nothing above 0";
}

TEST_F(OscillometricData, LevelsAndNormalizedPressuresOfTheReferenceEnvelope)
{
    const BloodPressureOscillometricData lData = dataOf(referenceEntries());
    ASSERT_TRUE(lData.hasMeanArterialPressure());
    EXPECT_DOUBLE_EQ(lData.normalizedSystolicLevel(), 50.0);
    EXPECT_DOUBLE_EQ(lData.normalizedDiastolicLevel(), 69.0);
    // The hand-made numbers hold only with MAP between 110 and 120.
    EXPECT_EQ(lData.lastSystolicIndex(), 4);
    EXPECT_EQ(lData.firstDiastolicIndex(), 5);
    ASSERT_TRUE(lData.hasNormalizedSystolicPressure());
    ASSERT_TRUE(lData.hasNormalizedDiastolicPressure());
    EXPECT_DOUBLE_EQ(lData.normalizedSystolicPressure().convertToMmHg(), 145.0);
    EXPECT_DOUBLE_EQ(lData.normalizedDiastolicPressure().convertToMmHg(), 84.5);
    // The normalized pressure comes out in unit index 0, the same unit every Pressure(x, 0) in
    // these tests is built with.
    EXPECT_EQ(lData.normalizedSystolicPressure().unitIndex(), 0);

    // The estimates lie where they must for the has-checks.
    ASSERT_TRUE(lData.hasSystolicPressure());
    ASSERT_TRUE(lData.hasDiastolicPressure());
    const double lMAP = lData.meanArterialPressure().convertToMmHg();
    // Both estimates of each bound must fall strictly between the mean arterial pressure and the
    // envelope's end pressures, 160 for systolic and 70 for diastolic.
    for (const Pressure& lSystolic : {lData.fittedSystolicPressure(), lData.manometricSystolicPressure()}) {
        EXPECT_GT(lSystolic.convertToMmHg(), lMAP);
        EXPECT_LT(lSystolic.convertToMmHg(), 160.0);
    }
    for (const Pressure& lDiastolic : {lData.fittedDiastolicPressure(), lData.manometricDiastolicPressure()}) {
        EXPECT_LT(lDiastolic.convertToMmHg(), lMAP);
        EXPECT_GT(lDiastolic.convertToMmHg(), 70.0);
    }
}

TEST_F(OscillometricData, ALevelTouchedAtAnEntryIsCrossedInTheIntervalEndingThere)
{
    // 30 at 150, exactly 50 at 140, 70 at 130: the crossing is at 140, not in 140..130.
    const BloodPressureOscillometricData lData = dataOf(amplitudes({10, 30, 50, 70, 100, 95, 85, 80, 60, 20}));
    // With pressures falling 10 mm/Hg a step from 160, the amplitude of exactly 50 at index 2 sits
    // at 140, so the result is that entry's pressure rather than a value interpolated toward 130.
    ASSERT_TRUE(lData.hasNormalizedSystolicPressure());
    EXPECT_DOUBLE_EQ(lData.normalizedSystolicPressure().convertToMmHg(), 140.0);
}

TEST_F(OscillometricData, AcceptanceAtExactThresholds)
{
    // p(0) is 160 and p(n-1) 70 mm/Hg.
    const BloodPressureOscillometricData lData = dataOf(referenceEntries());
    struct Case {
        bool systolic;
        double candidate;
        double map;
        bool accepted;
    };
    // The two margins differ at their boundary: systolic 150 with MAP 135 leaves 15, equal to 0.1
    // of 150, and passes, while diastolic 90 with MAP 100 leaves 10, equal to 0.1 of 100, and
    // fails; a NaN candidate is rejected on either side.
    const Case lCases[] = {
        {true, 150.0, 135.0, true},   // S - MAP exactly 0.1 S passes
        {true, 150.0, 135.5, false},  // below 0.1 S
        {true, 160.0, 100.0, false},  // not below the first pressure
        {true, 120.0, 125.0, false},  // not above MAP
        {false, 90.0, 100.0, false},  // MAP - D exactly 0.1 MAP fails
        {false, 89.5, 100.0, true},   // above 0.1 MAP
        {false, 70.0, 100.0, false},  // not above the last pressure
        {false, 105.0, 100.0, false}, // not below MAP
        {true, std::nan(""), 100.0, false},
        {false, std::nan(""), 100.0, false},
    };
    for (const Case& lCase : lCases)
        EXPECT_EQ(lCase.systolic ? lData.acceptsSystolic(lCase.candidate, lCase.map)
                                 : lData.acceptsDiastolic(lCase.candidate, lCase.map),
                  lCase.accepted)
            << (lCase.systolic ? "S " : "D ") << lCase.candidate << " MAP " << lCase.map;
}

TEST_F(OscillometricData, PulseRateOverIncludedIntervals)
{
    // The fourth field marks an entry excluded; an interval counts only when its later entry is
    // included, so 1.0 to 2.0 s is dropped while 2.0 to 2.8 s counts even though it starts at the
    // excluded entry.
    const std::vector<Entry> lEntries = {{10, 150, 1.0}, {20, 140, 2.0, true}, {30, 130, 2.8}, {40, 120, 3.9}};
    const BloodPressureOscillometricData lData = dataOf(lEntries);
    EXPECT_EQ(lData.pulseIntervalCount(), 2);
    ASSERT_TRUE(lData.canDeterminePulseRate());
    // Intervals 0.8 and 1.1 s: a mean of 0.95 s.
    EXPECT_NEAR(lData.pulseRate().value(), 1.0526, 1e-4);

    struct Case {
        std::string what;
        std::vector<Entry> entries;
    };
    // Each of these leaves canDeterminePulseRate() false: every later entry excluded, a single
    // entry, intervals of zero length, or intervals that run backwards.
    const Case lUndetermined[] = {
        {"all after the first excluded", {{10, 150, 1.0}, {20, 140, 2.0, true}, {30, 130, 3.0, true}}},
        {"one entry", {{10, 150, 1.0}}},
        {"equal times", {{10, 150, 2.0}, {20, 140, 2.0}, {30, 130, 2.0}}},
        {"falling times", {{10, 150, 3.0}, {20, 140, 2.0}, {30, 130, 1.0}}},
    };
    for (const Case& lCase : lUndetermined) {
        const BloodPressureOscillometricData lNone = dataOf(lCase.entries);
        EXPECT_FALSE(lNone.canDeterminePulseRate()) << lCase.what;
        // Calling pulseRate() anyway raises an assertion that names the failed
        // canDeterminePulseRate() check and the class.
        EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lNone.pulseRate(); }),
                                       "canDeterminePulseRate()", "BloodPressureOscillometricData"))
            << lCase.what;
    }
}

TEST_F(OscillometricData, CuffPressureAtTimesBeforeBetweenAndAfterTheFits)
{
    using Transform = BloodPressureOscillometricData::CuffPressureTransform;
    std::deque<BloodPressureOscillometricData::OscillationSample> lEntries;
    // Four samples at 0 to 3 s whose two pressures are both 200 - 10 t, that is 200, 190, 180 and
    // 170 mm/Hg.
    for (int i = 0; i < 4; ++i)
        lEntries.emplace_back(10.0, Pressure(200.0 - 10 * i, 0), Pressure(200.0 - 10 * i, 0),
                              Time(static_cast<float>(i), 1));
    // From 2 s: 200 - 10 t; from 5 s: a fit with too few points.
    const Transform lFirst = quarn::nibp::cuffFit({{2, 180}, {3, 170}, {4, 160}, {5, 150}, {6, 140}}, 2.0);
    const Transform lSecond = quarn::nibp::cuffFit({{5, 100}, {6, 90}}, 5.0);
    EXPECT_TRUE(lFirst.isDetermined());
    EXPECT_FALSE(lSecond.isDetermined());
    const BloodPressureOscillometricData lData(lEntries, {lFirst, lSecond}, 0.0);

    // A time before the first fit takes that fit at its own start, 200 - 10 × 2 = 180, not the
    // sample value of 190 at 1 s.
    EXPECT_NEAR(lData.cuffPressureAt(Time(1.0f, 1)).convertToMmHg(), 180.0, 1e-9) << "the first fit at its start";
    // Inside the first fit's range: 200 - 10 × 3.5 = 165.
    EXPECT_NEAR(lData.cuffPressureAt(Time(3.5f, 1)).convertToMmHg(), 165.0, 1e-4);
    // Past 5 s the undetermined fit gives way to the entries: the last one.
    EXPECT_DOUBLE_EQ(lData.cuffPressureAt(Time(5.5f, 1)).convertToMmHg(), 170.0);
    // sampledCuffPressureAt() reads the samples alone: 1.5 s lies halfway between 190 at 1 s and
    // 180 at 2 s, giving 185, and a time before the first sample takes that sample's 200.
    EXPECT_NEAR(lData.sampledCuffPressureAt(Time(1.5f, 1)).convertToMmHg(), 185.0, 1e-4);
    EXPECT_DOUBLE_EQ(lData.sampledCuffPressureAt(Time(-1.0f, 1)).convertToMmHg(), 200.0);
    // Two transforms were passed in, so the object does not report a single one.
    EXPECT_FALSE(lData.hasSingleCuffPressureTransform());
}

TEST_F(OscillometricData, ConversionsOverEqualTimesAndPressuresStayFinite)
{
    // Times 0, 1, 1, 2 and analysis pressures 200, 190, 190, 170.
    const std::vector<Entry> lEntries = {{10, 200, 0.0}, {20, 190, 1.0, false, 195}, {30, 190, 1.0, false, 185},
                                         {40, 170, 2.0}};
    const BloodPressureOscillometricData lData = dataOf(lEntries);
    // Two entries share 1 s, with cuff pressures 195 and 185; an exact hit takes the first, 195,
    // while 1.5 s interpolates from the second, 185 + 0.5 × (170 - 185) = 177.5, so no step
    // divides by the zero time gap.
    EXPECT_DOUBLE_EQ(lData.sampledCuffPressureAt(Time(1.0f, 1)).convertToMmHg(), 195.0);
    EXPECT_NEAR(lData.sampledCuffPressureAt(Time(1.5f, 1)).convertToMmHg(), 177.5, 1e-4);
    // timeAtPressure() searches the analysis pressures: 190 first appears at 1 s, and 180 lies
    // halfway from 190 at 1 s to 170 at 2 s. Pressures above or below every entry clamp to the
    // first and last times, 0 and 2 s.
    EXPECT_DOUBLE_EQ(lData.timeAtPressure(Pressure(190.0, 0)).seconds(), 1.0f);
    EXPECT_NEAR(lData.timeAtPressure(Pressure(180.0, 0)).seconds(), 1.5, 1e-5);
    EXPECT_DOUBLE_EQ(lData.timeAtPressure(Pressure(250.0, 0)).seconds(), 0.0f);
    EXPECT_DOUBLE_EQ(lData.timeAtPressure(Pressure(100.0, 0)).seconds(), 2.0f);
}

TEST_F(OscillometricData, PressuresThatDoNotSpreadHaveNoMeanArterialPressure)
{
    // The cuff falls, but every analysis pressure is the same: no fit stands.
    std::vector<Entry> lEntries = referenceEntries();
    for (Entry& lEntry : lEntries) {
        lEntry.cuff = lEntry.pressure;
        lEntry.pressure = 120.0;
    }
    const BloodPressureOscillometricData lData = dataOf(lEntries);
    EXPECT_FALSE(lData.hasMeanArterialPressure());
    EXPECT_FALSE(lData.isDeterminable());
    EXPECT_FALSE(lData.hasSystolicPressure());
    EXPECT_FALSE(lData.hasDiastolicPressure());
    EXPECT_FALSE(lData.hasNormalizedSystolicPressure());
    // Reading the mean arterial pressure when there is none asserts, naming the
    // hasMeanArterialPressure() check.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lData.meanArterialPressure(); }),
                                   "hasMeanArterialPressure()", "BloodPressureOscillometricData"));
}

TEST_F(OscillometricData, AnAnalysisPressureOfZeroIsNotDeterminable)
{
    // The last entry's analysis pressure becomes zero, while its cuff pressure of 70 stays far
    // more than 10 below the peak's cuff pressure of 120, so the gate still passes.
    const BloodPressureOscillometricData lData = dataOf(with(9, [](Entry& e) { e.pressure = 0.0; e.cuff = 70.0; }));
    EXPECT_TRUE(lData.hasMeanArterialPressure());
    EXPECT_FALSE(lData.isDeterminable());
    quarn::MemorySink lSink;
    // write() requires isDeterminable(), so this object cannot be streamed.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lData.write(lSink); }),
                                   "isDeterminable()", "BloodPressureOscillometricData"));
}

TEST_F(OscillometricData, EstimatesMoveWithTheEnvelope)
{
    // Every result is a pressure of the envelope: shifted entries shift it.
    const BloodPressureOscillometricData lData = dataOf(referenceEntries());
    const BloodPressureOscillometricData lShifted = dataOf(quarn::nibp::shifted(referenceEntries(), -20.0));
    EXPECT_NEAR(lShifted.meanArterialPressure().convertToMmHg(), lData.meanArterialPressure().convertToMmHg() - 20.0,
                1e-6);
    EXPECT_NEAR(lShifted.fittedSystolicPressure().convertToMmHg(),
                lData.fittedSystolicPressure().convertToMmHg() - 20.0, 1e-6);
    EXPECT_NEAR(lShifted.manometricDiastolicPressure().convertToMmHg(),
                lData.manometricDiastolicPressure().convertToMmHg() - 20.0, 1e-6);
}

TEST_F(OscillometricData, ReadsWhatItWrites)
{
    const BloodPressureOscillometricData lData = dataOf(referenceEntries());
    quarn::MemorySink lSink;
    lData.write(lSink);
    // The source reads the exact bytes just written; reading must consume all of them, leave the
    // source valid and yield an object that passes isSound().
    quarn::MemorySource lSource(lSink.bytes());
    const BloodPressureOscillometricData lRead(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lSource.remaining(), 0u);
    EXPECT_TRUE(lRead.isSound());
    EXPECT_DOUBLE_EQ(lRead.meanArterialPressure().convertToMmHg(), lData.meanArterialPressure().convertToMmHg());
    quarn::MemorySink lAgain;
    lRead.write(lAgain);
    // Writing the read copy again must reproduce the first bytes exactly, so nothing is lost or
    // reordered in the round trip.
    EXPECT_EQ(lAgain.bytes(), lSink.bytes());
}

} // namespace
