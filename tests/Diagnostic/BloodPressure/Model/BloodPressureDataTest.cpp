/*
 * Reads blood pressure records from bytes built by the fixture helpers and checks what
 * BloodPressureData makes of them. fileOf replaces named pieces of a reference file, and
 * fileOfEnvelopes builds a file with several measurements. The tests cover the fields read,
 * byte-exact writing back, refusal of damaged or cut input, copies, reference models, and the
 * means and maxima taken over measurements. The fixture's read wraps the bytes in a MemorySource
 * and builds the record from it. It returns null when the source ends up invalid and otherwise
 * demands that every byte was consumed. written serialises a record to a MemorySink, and the
 * Services and SystemMessages members live for each whole test.
 */
#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"

#include "Common/Model/SystemMessages.h"
#include "Diagnostic/BloodPressure/Model/NIHNIBPReferenceModel.h"
#include "Diagnostic/BloodPressure/Model/WHONIBPReferenceModel.h"
#include "Diagnostic/Common/Model/FIRFilter.h"
#include "NibpFileFixture.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace quarn::nibp;

class NibpRecord : public ::testing::Test {
protected:
    // A record read from the bytes; null when the source turned invalid.
    std::unique_ptr<BloodPressureData> read(const Bytes& pBytes)
    {
        quarn::MemorySource lSource(pBytes);
        // The record is built even from bad bytes; failure shows only in the source's state, so
        // validity is checked after construction.
        auto lData = std::make_unique<BloodPressureData>(lSource);
        if (!lSource.valid())
            return nullptr;
        // A read that stays valid but leaves bytes over means some piece was not read, so this is
        // checked on every successful read.
        EXPECT_EQ(lSource.remaining(), 0u);
        return lData;
    }

    static Bytes written(BloodPressureData& pData)
    {
        quarn::MemorySink lSink;
        pData.write(lSink);
        return lSink.bytes();
    }

    Services services;
    SystemMessages messages;
};

TEST_F(NibpRecord, ReadsTheHandWrittenFileAndWritesItBackByteForByte)
{
    // With no replacements, fileOf gives the reference file that every other case varies.
    const Bytes lFile = fileOf();
    const auto lData = read(lFile);
    ASSERT_TRUE(lData);
    EXPECT_EQ(lData->testType(), DT_BLOOD_PRESSURE);
    EXPECT_EQ(lData->samplingRate().value(), 100.0f);
    EXPECT_DOUBLE_EQ(lData->calibration().calibratedPressure(Sample(1000.0)).convertToMmHg(), 100.0);
    EXPECT_EQ(lData->preferences().method(), BP_METHOD_MANOMETRIC_EQUIVALENT);
    ASSERT_EQ(lData->remarks().size(), 1u);
    EXPECT_EQ(lData->remarks()[0], "ok");
    EXPECT_EQ(lData->referenceModel().name(), "WHO");
    EXPECT_EQ(lData->actualClassification(), "Normal Pressure");
    EXPECT_FALSE(lData->hasRestitutionFilter());
    ASSERT_EQ(lData->numMeasurements(), 1);
    const BloodPressureMeasurement& lMeasurement = lData->measurement(0);
    EXPECT_EQ(lMeasurement.oscillometricData().reserved(), 7);
    EXPECT_EQ(lMeasurement.oscillometricData().oscillationEntries().size(), 10u);
    // dataOf builds the analysis straight from the reference entries, so the file route and the
    // direct route must give the same MAP.
    EXPECT_NEAR(lMeasurement.meanArterialPressure().convertToMmHg(),
                dataOf(referenceEntries()).meanArterialPressure().convertToMmHg(), 1e-6);
    // Writing back must reproduce the bytes read, which pins the layout of every field, the
    // reserved value included.
    EXPECT_EQ(written(*lData), lFile);
}

TEST_F(NibpRecord, DamagedFilesAreRefused)
{
    // A count far larger than the remaining bytes could ever hold.
    const std::string lHuge = "FF FF FF 7F";
    struct Case {
        std::string what;
        Bytes file;
    };
    // Each case changes one named piece of the reference file. In the entry cases, a damaged entry
    // is followed by the rest of the reference entries, so only that one entry is wrong.
    const Case lCases[] = {
        {"spirometry type", fileOf({{"type", "01 00 00 00"}})},
        {"calibration that cannot be fitted", fileOf({{"calibration fit", fitOf({{1, 1}, {2, 2}})}})},
        {"calibration offset not a number", fileOf({{"calibration offset", f64(std::nan(""))}})},
        {"sampling rate 0", fileOf({{"sampling rate", f32(0.0f)}})},
        {"measurement count beyond the file", fileOf({{"measurement count", lHuge}})},
        {"measurement count negative", fileOf({{"measurement count", "FF FF FF FF"}})},
        {"entry count beyond the file", fileOf({{"entry count", lHuge}})},
        {"five entries", fileOf({{"entry count", i32(5)}, {"entries", referenceEntryPieces(5)}})},
        {"no cuff fit", fileOf({{"transform count", i32(0)}, {"transforms", ""}})},
        {"cuff fit count beyond the file", fileOf({{"transform count", lHuge}})},
        {"a pressure in an unknown unit",
         fileOf({{"entries", entry(10, 160, 160, 1000, false, 3) + referenceEntryPieces().substr(41 * 3)}})},
        {"an amplitude not a number",
         fileOf({{"entries", entry(std::nan(""), 160, 160, 1000) + referenceEntryPieces().substr(41 * 3)}})},
        {"an analysis pressure of 0",
         fileOf({{"entries", entry(10, 160, 0, 1000) + referenceEntryPieces().substr(41 * 3)}})},
        {"a flat envelope", fileOf({{"entries", [] {
                                         // Ten entries with the same amplitude of 50 and pressures
                                         // stepping down from 160 by 10 give an envelope with no
                                         // peak.
                                         std::string l;
                                         for (int i = 0; i < 10; ++i)
                                             l += entry(50, 160.0 - 10 * i, 160.0 - 10 * i, 1000.0f * (i + 1));
                                         return l;
                                     }()}})},
        {"a channel section outside its samples",
         fileOf({{"cuff channel", channel({1600, 1500, 1400}, 0, 5)}})},
        {"a stored waveform that is not there", fileOf({{"stored waveforms", "01 00"}})},
        {"remark count beyond the file", fileOf({{"remarks", lHuge}})},
        {"model tag 2", fileOf({{"model", "02 00 00 00"}})},
        {"an extension of unknown code", fileOf({{"extension", "01 63 00 00 00 00"}})},
    };
    for (const Case& lCase : lCases)
        EXPECT_FALSE(read(lCase.file)) << lCase.what;

    // A median filter (code 10, window 5) rebuilds but cannot restore a channel.
    EXPECT_FALSE(read(fileOf({{"extension", "01 0A 00 00 00 05 00 00 00 00"}}))) << "median filter";
}

// Other acquisition programs and older versions write codes and texts the
// lists lack: the record keeps them as read and writes them back unchanged.
TEST_F(NibpRecord, AMethodOrClassificationOutsideTheListsIsKeptAsRead)
{
    // Read once to give the systolic and diastolic pressures that an unknown method must match.
    const auto lHybrid = read(fileOf({{"preferences", preferencesWithMethod(BP_METHOD_HYBRID)}}));
    ASSERT_TRUE(lHybrid);
    struct Case {
        std::string what;
        Bytes file;
        std::int32_t method;
        std::string classification;
    };
    const Case lCases[] = {
        {"method 4", fileOf({{"preferences", preferencesWithMethod(4)}}), 4, "Normal Pressure"},
        {"method -1", fileOf({{"preferences", preferencesWithMethod(-1)}}), -1, "Normal Pressure"},
        {"an NIH class under WHO", fileOf({{"classification", "06 00 00 00 4E 6F 72 6D 61 6C"}}),
         BP_METHOD_MANOMETRIC_EQUIVALENT, "Normal"},
        {"an empty class", fileOf({{"classification", "00 00 00 00"}}), BP_METHOD_MANOMETRIC_EQUIVALENT, ""},
        {"a class in other case",
         fileOf({{"classification", "0F 00 00 00 6E 6F 72 6D 61 6C 20 50 72 65 73 73 75 72 65"}}),
         BP_METHOD_MANOMETRIC_EQUIVALENT, "normal Pressure"},
    };
    for (const Case& lCase : lCases) {
        const auto lData = read(lCase.file);
        ASSERT_TRUE(lData) << lCase.what;
        EXPECT_EQ(lData->preferences().method(), lCase.method) << lCase.what;
        // The classification comes back exactly as read, in its case and even when it belongs to
        // another model, without being mapped to the model's list.
        EXPECT_EQ(lData->actualClassification(), lCase.classification.c_str()) << lCase.what;
        EXPECT_EQ(written(*lData), lCase.file) << lCase.what;
        // A copy (the window's, the hard copy's) keeps them too.
        BloodPressureData lCopy(*lData);
        EXPECT_EQ(written(lCopy), lCase.file) << lCase.what;
        // Known methods have their own pressures, checked in the measurement tests; only unknown
        // methods are compared with Hybrid.
        if (BloodPressurePreferences::isKnownMethod(lCase.method))
            continue;
        // An unknown method gives the Hybrid pressures.
        const BloodPressureMeasurement& lMeasurement = lData->measurement(0);
        ASSERT_TRUE(lMeasurement.hasSystolicPressure() && lMeasurement.hasDiastolicPressure()) << lCase.what;
        EXPECT_EQ(lMeasurement.systolicPressure().convertToMmHg(),
                  lHybrid->measurement(0).systolicPressure().convertToMmHg())
            << lCase.what;
        EXPECT_EQ(lMeasurement.diastolicPressure().convertToMmHg(),
                  lHybrid->measurement(0).diastolicPressure().convertToMmHg())
            << lCase.what;
    }
}

TEST_F(NibpRecord, EveryCutIsRefused)
{
    const Bytes lFile = fileOf();
    // Every prefix from empty to one byte short must fail, so no tail can be cut off and still
    // pass; the full size is left out because it is the valid file.
    for (std::size_t lSize = 0; lSize < lFile.size(); ++lSize)
        EXPECT_FALSE(read(Bytes(lFile.begin(), lFile.begin() + static_cast<std::ptrdiff_t>(lSize))))
            << "cut at " << lSize;
}

TEST_F(NibpRecord, WithoutMeasurementsEveryMeanIsEmpty)
{
    // The record has no measurements, so the means have nothing to average.
    const Bytes lFile = fileWithoutMeasurements();
    const auto lData = read(lFile);
    ASSERT_TRUE(lData);
    EXPECT_EQ(lData->numMeasurements(), 0);
    EXPECT_FALSE(lData->hasMeanSystolicPressure());
    EXPECT_FALSE(lData->hasMeanDiastolicPressure());
    EXPECT_FALSE(lData->hasMeanMeanArterialPressure());
    EXPECT_FALSE(lData->hasMeanPulseRate());
    // Where the has-queries say no, the value getters still answer 0, except meanSystolicPressure,
    // which asserts.
    EXPECT_EQ(lData->meanMeanArterialPressure().convertToMmHg(), 0.0);
    EXPECT_EQ(lData->meanPulseRate().value(), 0.0f);
    EXPECT_EQ(lData->meanPulseRatePerMinute(), 0);
    EXPECT_EQ(lData->maximumPressure().convertToMmHg(), 0.0);
    EXPECT_EQ(lData->maximumPulseRate().value(), 0.0f);
    // Both models classify an empty record as Unknown rather than failing.
    EXPECT_EQ(WHONIBPReferenceModel().classification(*lData), "Unknown");
    EXPECT_EQ(NIHNIBPReferenceModel().classification(*lData), "Unknown");
    EXPECT_EQ(NIHNIBPReferenceModel().recommendations(*lData), "None.");
    // AssertionCapture turns the broken precondition into a message naming the failed condition
    // and the class, so the test can check which rule fired.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lData->meanSystolicPressure(); }),
                                   "hasMeanSystolicPressure()", "BloodPressureData"));
    // With no measurements, index 0 is already out of range.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lData->measurement(0); }),
                                   "(i>=0)&&(i<numMeasurements())", "BloodPressureData"));
    EXPECT_EQ(written(*lData), lFile);
}

TEST_F(NibpRecord, TheRecordedFilterIsReadAndWrittenWithItsLinks)
{
    // The filter's bytes are written as hex into the extension piece, between a leading 01 and a
    // trailing 00.
    quarn::MemorySink lFir;
    FIRFilter().write(lFir);
    const Bytes lFile = fileOf({{"extension", "01 " + quarn::hexOf(lFir.bytes()) + " 00"}});
    const auto lData = read(lFile);
    ASSERT_TRUE(lData);
    ASSERT_TRUE(lData->hasRestitutionFilter());
    EXPECT_EQ(lData->restitutionFilter().type(), FIR_FILTER);
    EXPECT_EQ(written(*lData), lFile);

    // The copy holds its own filter object, at another address, so it does not depend on the
    // original's.
    const BloodPressureData lCopy(*lData);
    EXPECT_TRUE(lCopy.hasRestitutionFilter());
    EXPECT_NE(&lCopy.restitutionFilter(), &lData->restitutionFilter());
}

// Envelopes whose Standard systolic estimate is the reference's 145 moved.
std::vector<Entry> systolicAt(double pMmHg) { return shifted(referenceEntries(), pMmHg - 145.0); }

// The reference envelope moved, its first cuff pressure as low as the MAP
// gate allows (10 above the peak's), which is under its systolic estimate:
// no systolic pressure, the rest much as before.
std::vector<Entry> withoutSystolic(double pShift)
{
    std::vector<Entry> lEntries = shifted(referenceEntries(), pShift);
    lEntries[0].cuff = lEntries[4].pressure + 10.0;
    return lEntries;
}

TEST_F(NibpRecord, MeansRoundHalfUpOverTheMeasurementsThatHaveThem)
{
    // Under Standard the systolic pressure is the value that systolicAt places exactly, so the
    // means can be worked out by hand.
    const std::string lStandard = preferencesWithMethod(BP_METHOD_STANDARD);
    // Confirms that the helper gives a measurement with a MAP but no systolic pressure, which the
    // third case relies on.
    ASSERT_FALSE(dataOf(withoutSystolic(-15.0)).hasSystolicPressure());
    ASSERT_TRUE(dataOf(withoutSystolic(-15.0)).hasMeanArterialPressure());
    struct Case {
        std::string what;
        std::vector<std::vector<Entry>> envelopes;
        double mean;
    };
    // 120 and 121 average to 120.5, which rounds half up to 121. 120 and 120.8 average to 120.4,
    // which rounds to 120. In the third case the measurement without systolic is left out, so 130
    // and 120 give 125.
    const Case lCases[] = {
        {"120 and 121", {systolicAt(120.0), systolicAt(121.0)}, 121.0},
        {"120 and 120.8", {systolicAt(120.0), systolicAt(120.8)}, 120.0},
        {"130, none and 120", {systolicAt(130.0), withoutSystolic(-15.0), systolicAt(120.0)}, 125.0},
    };
    for (const Case& lCase : lCases) {
        const auto lData = read(fileOfEnvelopes(lCase.envelopes, {{"preferences", lStandard}}));
        ASSERT_TRUE(lData) << lCase.what;
        ASSERT_TRUE(lData->hasMeanSystolicPressure()) << lCase.what;
        EXPECT_EQ(lData->meanSystolicPressure().convertToMmHg(), lCase.mean) << lCase.what;
        EXPECT_EQ(lData->meanSystolicPressure().unitIndex(), 0);
        // The mean MAP exists in every case, including the third, where one measurement lacks
        // systolic.
        EXPECT_TRUE(lData->hasMeanMeanArterialPressure()) << lCase.what;
    }
    // Diastolic 84.5 moved by 0 and by -1: 84.5 and 83.5 give 84.
    const auto lDiastolic =
        read(fileOfEnvelopes({referenceEntries(), shifted(referenceEntries(), -1.0)}, {{"preferences", lStandard}}));
    ASSERT_TRUE(lDiastolic && lDiastolic->hasMeanDiastolicPressure());
    EXPECT_EQ(lDiastolic->meanDiastolicPressure().convertToMmHg(), 84.0);
}

TEST_F(NibpRecord, MeanArterialPressureAndPulseRateAndTheirMaxima)
{
    // Ten entries a second apart: 60 beats per minute in every measurement.
    const double lMAP = dataOf(withoutSystolic(0.0)).meanArterialPressure().convertToMmHg();
    const auto lData = read(fileOfEnvelopes({systolicAt(140.0), withoutSystolic(150.0 - lMAP)},
                                            {{"preferences", preferencesWithMethod(BP_METHOD_STANDARD)}}));
    ASSERT_TRUE(lData);
    ASSERT_TRUE(lData->measurement(0).hasSystolicPressure());
    ASSERT_FALSE(lData->measurement(1).hasSystolicPressure());
    // Systolic 140 against a MAP of 150 without systolic: the MAP.
    EXPECT_NEAR(lData->maximumPressure().convertToMmHg(), 150.0, 1e-6);
    const double lFirstMAP = lData->measurement(0).meanArterialPressure().convertToMmHg();
    // The two MAPs are averaged and rounded half up as floor(x + 0.5); an average of 147.5, for
    // example, gives 148.
    EXPECT_EQ(lData->meanMeanArterialPressure().convertToMmHg(), std::floor((lFirstMAP + 150.0) / 2.0 + 0.5));
    ASSERT_TRUE(lData->hasMeanPulseRate());
    // The pulse rate is held in beats per second: 1.0 per second is 60 per minute.
    EXPECT_NEAR(lData->meanPulseRate().value(), 1.0f, 1e-5);
    EXPECT_EQ(lData->meanPulseRatePerMinute(), 60);
    EXPECT_NEAR(lData->maximumPulseRate().value(), 1.0f, 1e-5);
}

TEST_F(NibpRecord, AnotherModelBringsItsOwnClassification)
{
    const auto lData = read(fileOf());
    ASSERT_TRUE(lData);
    const NIHNIBPReferenceModel lNIH;
    lData->setReferenceModel(lNIH);
    EXPECT_EQ(lData->referenceModel().name(), "NIH");
    // The record keeps a copy of the model, so its address differs from that of the local model.
    EXPECT_NE(&lData->referenceModel(), static_cast<const NIBPReferenceModel*>(&lNIH));
    // Changing the model reclassifies the record with the new model.
    EXPECT_EQ(lData->actualClassification(), lNIH.classification(*lData));
    // A WHO class is not valid under NIH, so setting it breaks the precondition.
    EXPECT_TRUE(quarn::isAssertion(
        quarn::AssertionCapture::messageOf([&] { lData->setActualClassification(CharString("Normal Pressure")); }),
        "fReferenceModel->validClassification(literal)", "BloodPressureData"));
    lData->setActualClassification(CharString("Severe Hypertension"));
    EXPECT_EQ(lData->actualClassification(), "Severe Hypertension");
    // The file now names NIH and the accepted class.
    const auto lAgain = read(written(*lData));
    ASSERT_TRUE(lAgain);
    EXPECT_EQ(lAgain->referenceModel().name(), "NIH");
    EXPECT_EQ(lAgain->actualClassification(), "Severe Hypertension");
}

TEST_F(NibpRecord, ACopysMeasurementsFollowTheCopy)
{
    auto lData = read(fileOf());
    ASSERT_TRUE(lData);
    ASSERT_TRUE(lData->measurement(0).hasSystolicPressure());
    BloodPressureData lCopy(*lData);
    BloodPressurePreferences lStandard = lCopy.preferences();
    lStandard.setMethod(BP_METHOD_STANDARD);
    lCopy.setPreferences(lStandard);
    // The copy now answers with Standard's 145, while the original keeps the manometric equivalent
    // value of its read method.
    EXPECT_DOUBLE_EQ(lCopy.measurement(0).systolicPressure().convertToMmHg(), 145.0);
    EXPECT_DOUBLE_EQ(lData->measurement(0).systolicPressure().convertToMmHg(),
                     lData->measurement(0).oscillometricData().manometricSystolicPressure().convertToMmHg());
    // After the original is destroyed the copy's measurements still answer, so they do not refer
    // to the original.
    lData.reset();
    EXPECT_DOUBLE_EQ(lCopy.measurement(0).systolicPressure().convertToMmHg(), 145.0);
}

} // namespace

namespace {

using namespace quarn::nibp;

// A measurement whose pulse rate cannot be determined is left out of the pulse mean and maximum
// but still counts for the mean MAP.
TEST_F(NibpRecord, APulseRateThatCannotBeDeterminedLeavesTheMeanToTheOthers)
{
    // Every beat at the same moment: no interval to count.
    std::vector<Entry> lSameTime = referenceEntries();
    // All beats at 4 s leave every interval at zero.
    for (Entry& lEntry : lSameTime)
        lEntry.seconds = 4.0;
    // Beats 0.8 s apart: 75 per minute.
    std::vector<Entry> lFaster = referenceEntries();
    // The beats fall at 1.0, 1.8, 2.6 s and so on, 0.8 s apart, and 60 / 0.8 gives 75 per minute.
    for (std::size_t i = 0; i < lFaster.size(); ++i)
        lFaster[i].seconds = 1.0 + 0.8 * static_cast<double>(i);

    const auto lAlone = read(fileOfEnvelopes({lSameTime}));
    ASSERT_TRUE(lAlone);
    EXPECT_FALSE(lAlone->measurement(0).canDeterminePulseRate());
    EXPECT_TRUE(lAlone->hasMeanMeanArterialPressure());
    EXPECT_FALSE(lAlone->hasMeanPulseRate());
    EXPECT_EQ(lAlone->meanPulseRate().value(), 0.0f);
    EXPECT_EQ(lAlone->meanPulseRatePerMinute(), 0);
    EXPECT_EQ(lAlone->maximumPulseRate().value(), 0.0f);

    // The mean is 75, not 25, so the undeterminable measurements are skipped rather than counted
    // as 0.
    const auto lMixed = read(fileOfEnvelopes({lSameTime, lFaster, lSameTime}));
    ASSERT_TRUE(lMixed);
    EXPECT_TRUE(lMixed->hasMeanPulseRate());
    EXPECT_EQ(lMixed->meanPulseRatePerMinute(), 75);
    EXPECT_NEAR(lMixed->maximumPulseRate().perMinute(), 75.0f, 1e-3);
}

TEST_F(NibpRecord, APulseRateNoWholeNumberHoldsIsNoMean)
{
    // Beats 1e-30 s apart: 6e31 per minute; 1e-40 s apart: beyond any float.
    for (const double lApart : {1e-30, 1e-40}) {
        std::vector<Entry> lCrowded = referenceEntries();
        // Entry i sits at (i + 1) intervals, so the first beat is one interval after 0.
        for (std::size_t i = 0; i < lCrowded.size(); ++i)
            lCrowded[i].seconds = lApart * static_cast<double>(i + 1);
        const auto lData = read(fileOfEnvelopes({lCrowded, referenceEntries()}));
        ASSERT_TRUE(lData) << lApart;
        // The rate itself can be determined; only its whole number per minute cannot be held. That
        // alone removes the mean, even though the second measurement has an ordinary rate.
        ASSERT_TRUE(lData->measurement(0).canDeterminePulseRate()) << lApart;
        EXPECT_FALSE(lData->hasMeanPulseRate()) << lApart;
        EXPECT_EQ(lData->meanPulseRatePerMinute(), 0) << lApart;
    }
}

} // namespace
