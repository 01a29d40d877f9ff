/*
 * Checks recalculate on BodyCompositionData. Records are built by recordFile from a RecordSpec,
 * read back through MemorySource and recalculated, and their masses, indices and class texts are
 * compared with values worked by hand. Equations runs with the default factory, so its results
 * come from the shipped models. FixedLeanMass swaps in FixedLeanFactory, whose lean mass the test
 * sets, to probe the limits and the age bands without the equations. A refused recalculation must
 * leave every byte of the record as it was read.
 */
#include "BodyCompositionFiles.h"
#include "FixedLeanFactory.h"

#include "Diagnostic/BodyComposition/Model/BodyCompReferenceModel.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionCalculations.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using quarn::bodycomp::FixedLeanFactory;
using quarn::bodycomp::RecordSpec;
using quarn::bodycomp::recordFile;

// Uses EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a value;
// an unreadable file is reported and its record is still returned.
BodyCompositionData readRecord(const Bytes& pBytes)
{
    quarn::MemorySource lSource(pBytes);
    BodyCompositionData lData(lSource);
    EXPECT_TRUE(lSource.valid());
    return lData;
}

// Serialises a record so that two records, or one record before and after a call, compare byte for
// byte.
Bytes written(const BodyCompositionData& pData)
{
    quarn::MemorySink lSink;
    pData.write(lSink);
    return lSink.bytes();
}

// Holds the fakes and the default factory for the life of each test; the factory test shows that a
// second factory at the same time would assert.
class Equations : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
    Default_BodyCompReferenceModelFactory fFactory;
};

TEST_F(Equations, WorkedExampleOfAManOfThirty)
{
    // 30 years at the test date, 180 cm, 80 kg, 500 ohms, Segal.
    BodyCompositionData lData = readRecord(recordFile(RecordSpec()).bytes);
    ASSERT_TRUE(lData.recalculate());
    EXPECT_NEAR(lData.leanBodyMass().value(), 63.61, 0.005);
    // Fat mass is the weight less the lean mass, so it follows whatever the lean model gives.
    EXPECT_NEAR(lData.fatMass().value(), 80.0 - lData.leanBodyMass().value(), 1e-12);
    EXPECT_NEAR(lData.totalBodyWater().value(), 45.52, 0.005);
    // 80 / (1.80 x 1.80) = 80 / 3.24 = 24.69.
    EXPECT_NEAR(lData.bodyMassIndex(), 24.69, 0.005);
    // Adults take 20 to 25 times the height in metres squared: 20 x 3.24 = 64.8 and 25 x 3.24 =
    // 81.0.
    EXPECT_NEAR(lData.idealWeightLow().value(), 64.8, 1e-9);
    EXPECT_NEAR(lData.idealWeightHigh().value(), 81.0, 1e-9);
    // Men up to 30 carry 12 to 18 % fat: 0.12 x 64.8 = 7.776 and 0.18 x 81 = 14.58.
    EXPECT_NEAR(lData.idealFatMassLow().value(), 7.78, 0.005);
    EXPECT_NEAR(lData.idealFatMassHigh().value(), 14.58, 0.005);
    // Ideal lean mass is the ideal weight less its ideal fat.
    EXPECT_NEAR(lData.idealLeanMassLow().value(), 64.8 - 0.12 * 64.8, 1e-9);
    EXPECT_NEAR(lData.idealLeanMassHigh().value(), 81.0 - 0.18 * 81.0, 1e-9);
    // 5.00 x 180 + 13.75 x 80 - 6.75 x 30 + 66.47
    EXPECT_NEAR(lData.basalMetabolicRate(), 1863.97, 1e-9);
    EXPECT_EQ(lData.weight().value(), 80.0);
    EXPECT_EQ(lData.weightClassText(), "Normal");
    EXPECT_EQ(lData.fatClassText(), "Overfat");
    EXPECT_EQ(lData.weightAdviceText(), "Your health consultant will advise you.");
    EXPECT_EQ(lData.compositionAdviceText(),
              "Your body composition does not fall within normal limits. Allowing for genetic factors, this may be "
              "normal for you. You should consider reducing your fat weight. Your health consultant could advise "
              "you on a nutrition and exercise program.");
    EXPECT_EQ(lData.remarks(), "Fasted since 08:00");
    // In kilograms the masses carry unit index 0.
    for (const Mass* lMass : {&lData.weight(), &lData.leanBodyMass(), &lData.totalBodyWater(),
                              &lData.idealFatMassHigh()})
        EXPECT_EQ(lMass->unitIndex(), 0);
}

TEST_F(Equations, WomanOfFortyTakesTheRoundedHarrisBenedictCoefficients)
{
    RecordSpec lSpec;
    // In the record, gender 0 is a man and 1 a woman, while the models' last argument takes 0 for
    // a woman, so recalculate must translate the record's value before it reaches them.
    lSpec.gender = 1;
    // Born 1962-06-01 and tested 2003-03-05, before her birthday, she is 40.
    lSpec.birth = DateTime(1962, 6, 1, 0, 0, 0);
    lSpec.height = 165.0;
    lSpec.weight = 60.0;
    lSpec.impedance = 560.0;
    BodyCompositionData lData = readRecord(recordFile(lSpec).bytes);
    ASSERT_TRUE(lData.recalculate());
    // The stored coefficients unrounded would give 1347.06.
    EXPECT_NEAR(lData.basalMetabolicRate(), 1346.75, 1e-9);
    // Segal for women.
    EXPECT_NEAR(lData.leanBodyMass().value(),
                0.00114 * 165 * 165 - 0.02502 * 560 + 0.18856 * 60 - 0.06498 * 40 + 19.25955, 1e-9);
    EXPECT_NEAR(lData.totalBodyWater().value(), 0.3821 * 165 * 165 / 560 + 0.1052 * 60 + 8.315, 1e-9);
    // Women take 19 to 26 times the height squared, against 20 to 25 for men.
    EXPECT_NEAR(lData.idealWeightLow().value(), 19 * 1.65 * 1.65, 1e-9);
    EXPECT_NEAR(lData.idealWeightHigh().value(), 26 * 1.65 * 1.65, 1e-9);
    // Women of 40 carry 21 to 27 % fat.
    EXPECT_NEAR(lData.idealFatMassLow().value(), 0.21 * 19 * 1.65 * 1.65, 1e-9);
    EXPECT_NEAR(lData.idealFatMassHigh().value(), 0.27 * 26 * 1.65 * 1.65, 1e-9);

    // Any gender value but 0 counts as female.
    lSpec.gender = 7;
    BodyCompositionData lOther = readRecord(recordFile(lSpec).bytes);
    ASSERT_TRUE(lOther.recalculate());
    EXPECT_EQ(lOther.basalMetabolicRate(), lData.basalMetabolicRate());
}

TEST_F(Equations, AdultsFromNineteenChildrenUpToEighteen)
{
    const double lHeight = 175.0;
    // Below adult age the ideal weight is an exponential in centimetres of height, with a band of
    // 1.8 kg on each side.
    const double lChild = 1.51911 * std::exp(0.02166 * lHeight);
    struct Case {
        DateTime birth;
        double low, high;
    };
    // The test date is 2003-03-05.
    const std::vector<Case> lCases = {
        {DateTime(1984, 3, 6, 0, 0, 0), lChild - 1.8, lChild + 1.8},       // a day short of 19
        {DateTime(1984, 3, 5, 0, 0, 0), 20 * 1.75 * 1.75, 25 * 1.75 * 1.75}, // 19 that day
        {DateTime(1990, 1, 1, 0, 0, 0), lChild - 1.8, lChild + 1.8},       // 13
    };
    // A single day splits 18 from 19, and the day of the 19th birthday already counts as adult.
    for (const Case& lCase : lCases) {
        RecordSpec lSpec;
        lSpec.birth = lCase.birth;
        lSpec.height = lHeight;
        lSpec.weight = 68.0;
        BodyCompositionData lData = readRecord(recordFile(lSpec).bytes);
        ASSERT_TRUE(lData.recalculate()) << lCase.birth.year();
        EXPECT_NEAR(lData.idealWeightLow().value(), lCase.low, 1e-9) << lCase.birth.year();
        EXPECT_NEAR(lData.idealWeightHigh().value(), lCase.high, 1e-9) << lCase.birth.year();
    }
}

TEST_F(Equations, AgeIsTakenAtTheTestDateNotToday)
{
    const Bytes lFile = recordFile(RecordSpec()).bytes;
    BodyCompositionData lThen = readRecord(lFile);
    ASSERT_TRUE(lThen.recalculate());
    // Moving the fake clock years on must change nothing, because ages come from the test date
    // stored in the record.
    fFakes.clock.setNow(DateTime(2026, 12, 14, 10, 0, 0));
    BodyCompositionData lLater = readRecord(lFile);
    ASSERT_TRUE(lLater.recalculate());
    // The whole records are compared as written, so no field may drift.
    EXPECT_EQ(written(lLater), written(lThen));
    EXPECT_NEAR(lLater.leanBodyMass().value(), 63.61, 0.005);
}

TEST_F(Equations, PoundsInPoundsOutWithTheSameBodyMassIndex)
{
    RecordSpec lSpec;
    // 80 / 0.45359 pounds is the 80 kg of the default spec; 1.80 in height unit 0 must match the
    // default 180, as the equal body mass index confirms.
    lSpec.weight = 80.0 / 0.45359;
    lSpec.weightUnit = 1;
    lSpec.height = 1.80;
    lSpec.heightUnit = 0;
    BodyCompositionData lPounds = readRecord(recordFile(lSpec).bytes);
    ASSERT_TRUE(lPounds.recalculate());
    BodyCompositionData lKilograms = readRecord(recordFile(RecordSpec()).bytes);
    ASSERT_TRUE(lKilograms.recalculate());

    const std::vector<std::pair<const Mass*, const Mass*>> lPairs = {
        {&lPounds.weight(), &lKilograms.weight()},
        {&lPounds.leanBodyMass(), &lKilograms.leanBodyMass()},
        {&lPounds.fatMass(), &lKilograms.fatMass()},
        {&lPounds.idealWeightLow(), &lKilograms.idealWeightLow()},
        {&lPounds.idealWeightHigh(), &lKilograms.idealWeightHigh()},
        {&lPounds.idealLeanMassLow(), &lKilograms.idealLeanMassLow()},
        {&lPounds.idealLeanMassHigh(), &lKilograms.idealLeanMassHigh()},
        {&lPounds.idealFatMassLow(), &lKilograms.idealFatMassLow()},
        {&lPounds.idealFatMassHigh(), &lKilograms.idealFatMassHigh()},
        {&lPounds.totalBodyWater(), &lKilograms.totalBodyWater()}};
    for (std::size_t i = 0; i < lPairs.size(); ++i) {
        // Every mass comes out in pounds (unit 1) and, times 0.45359, equals the kilogram record's
        // value.
        EXPECT_EQ(lPairs[i].first->unitIndex(), 1) << i;
        EXPECT_NEAR(lPairs[i].first->value() * 0.45359, lPairs[i].second->value(), 1e-9) << i;
    }
    EXPECT_NEAR(lPounds.bodyMassIndex(), lKilograms.bodyMassIndex(), 1e-9);
    EXPECT_NEAR(lPounds.basalMetabolicRate(), lKilograms.basalMetabolicRate(), 1e-9);
    EXPECT_EQ(lPounds.fatClassText(), lKilograms.fatClassText());
}

TEST_F(Equations, LeanBodyMassModelsByIdAndTheOtherIdsTakeNoPart)
{
    BodyCompositionData lSegal = readRecord(recordFile(RecordSpec()).bytes);
    ASSERT_TRUE(lSegal.recalculate());

    // Id 0 is the default model, Segal.
    RecordSpec lDefault;
    // Id 0 means the default model, not an unknown one.
    lDefault.leanBodyMassModelId = 0;
    BodyCompositionData lZero = readRecord(recordFile(lDefault).bytes);
    ASSERT_TRUE(lZero.recalculate());
    EXPECT_EQ(lZero.leanBodyMass().value(), lSegal.leanBodyMass().value());

    // Id 2 is Lukaski, though no list offers it.
    RecordSpec lLukaski;
    lLukaski.leanBodyMassModelId = 2;
    BodyCompositionData lTwo = readRecord(recordFile(lLukaski).bytes);
    ASSERT_TRUE(lTwo.recalculate());
    // 32400 / 500 = 64.8, as in the model test; only the lean mass changes and the water stays.
    EXPECT_NEAR(lTwo.leanBodyMass().value(), 0.734 * 32400.0 / 500.0 + 0.116 * 80 + 0.096 * 25 + 0.878 - 4.03, 1e-9);
    EXPECT_EQ(lTwo.totalBodyWater().value(), lSegal.totalBodyWater().value());

    // The body-water and metabolic-rate ids stored as 0 change nothing.
    quarn::bodycomp::RecordFile lFile = recordFile(RecordSpec());
    // Offsets 70 and 74 into the preferences hold the body-water and metabolic-rate ids. With 0
    // there the names read as "Null Model", yet recalculate still gives Segal's results.
    lFile.bytes[lFile.at.at("preferences") + 70] = 0;
    lFile.bytes[lFile.at.at("preferences") + 74] = 0;
    BodyCompositionData lNullModels = readRecord(lFile.bytes);
    EXPECT_EQ(lNullModels.preferences().basalMetabolicRateModelName().toString(), "Null Model");
    ASSERT_TRUE(lNullModels.recalculate());
    EXPECT_EQ(lNullModels.basalMetabolicRate(), lSegal.basalMetabolicRate());
    EXPECT_EQ(lNullModels.totalBodyWater().value(), lSegal.totalBodyWater().value());
}

TEST_F(Equations, RefusedComputationsLeaveTheRecordAsItWas)
{
    struct Case {
        const char* what;
        RecordSpec spec;
        int modelId; // set on the record before recalculating; -1 keeps the stored one
    };
    // Builds a spec whose stored results (70, 55, 15 and 40 kg and the class texts) differ from
    // what recalculate would write, so any partial write shows in the bytes; pChange then breaks
    // one input.
    const auto lSpec = [](auto pChange) {
        RecordSpec lSpec;
        lSpec.storedWeight = 70.0;
        lSpec.storedLean = 55.0;
        lSpec.storedFat = 15.0;
        lSpec.storedWater = 40.0;
        lSpec.weightClass = "Normal";
        lSpec.fatClass = "Normal";
        pChange(lSpec);
        return lSpec;
    };
    // Each case breaks one input: the lean mass of a 40 kg man exceeds his weight, a measure is
    // zero or negative, a height's square overflows, an item is absent, or the lean model id is
    // one the factory lacks.
    const std::vector<Case> lCases = {
        {"lean mass above the weight", lSpec([](RecordSpec& s) { s.weight = 40.0; }), -1},
        {"weight 0", lSpec([](RecordSpec& s) { s.weight = 0.0; }), -1},
        {"impedance 0", lSpec([](RecordSpec& s) { s.impedance = 0.0; }), -1},
        {"impedance negative", lSpec([](RecordSpec& s) { s.impedance = -500.0; }), -1},
        {"height 0", lSpec([](RecordSpec& s) { s.height = 0.0; }), -1},
        {"height of a giant beyond numbers", lSpec([](RecordSpec& s) { s.height = 1e200; }), -1},
        {"no date of birth", lSpec([](RecordSpec& s) { s.absentItem = "birth"; }), -1},
        {"no gender", lSpec([](RecordSpec& s) { s.absentItem = "gender"; }), -1},
        {"no weight", lSpec([](RecordSpec& s) { s.absentItem = "weight"; }), -1},
        {"no height", lSpec([](RecordSpec& s) { s.absentItem = "height"; }), -1},
        {"unknown lean-body-mass model", lSpec([](RecordSpec&) {}), 7},
        {"negative lean-body-mass model", lSpec([](RecordSpec&) {}), -2},
    };
    for (const Case& lCase : lCases) {
        BodyCompositionData lData = readRecord(recordFile(lCase.spec).bytes);
        // -1 marks "keep the stored id", so -1 itself cannot be tried as an id here.
        if (lCase.modelId != -1) {
            BodyCompositionPreferencesData lPrefs = lData.preferences();
            lPrefs.setLeanBodyMassModelId(lCase.modelId);
            lData.setPreferences(lPrefs);
        }
        // The snapshot is taken after the preferences change, so it measures only what recalculate
        // does.
        const Bytes lBefore = written(lData);
        EXPECT_FALSE(lData.recalculate()) << lCase.what;
        EXPECT_EQ(written(lData), lBefore) << lCase.what;
        // 70 is the stored weight and not the spec's input weight, so this shows the stored value
        // survives.
        EXPECT_EQ(lData.weight().value(), 70.0) << lCase.what;
    }
}

// FixedLeanFactory gives whatever lean mass fLean holds, so these tests set the model's result
// directly.
class FixedLeanMass : public ::testing::Test {
protected:
    // recalculate with the lean body mass the model is to give.
    bool recalculate(double pLean, BodyCompositionData& pData)
    {
        // Must be set before recalculate, which reads it.
        fFactory.fLean = pLean;
        return pData.recalculate();
    }
    // A man of 30 and 180 cm of the given weight.
    BodyCompositionData record(double pWeight, int pGender = 0)
    {
        RecordSpec lSpec;
        lSpec.weight = pWeight;
        lSpec.gender = pGender;
        return readRecord(recordFile(lSpec).bytes);
    }

    quarn::CoreFakes fFakes;
    FixedLeanFactory fFactory;
};

TEST_F(FixedLeanMass, LeanMassEqualToTheWeightIsAcceptedNegativeOrAboveIsNot)
{
    BodyCompositionData lData = record(70.0);
    EXPECT_TRUE(recalculate(70.0, lData));
    // With no fat the ratio is 0 rather than a division by zero.
    EXPECT_EQ(lData.fatMass().value(), 0.0);
    EXPECT_EQ(lData.leanToFatRatio(), 0.0);

    BodyCompositionData lAbove = record(70.0);
    // One step above 70.0 is already refused, and so are negatives and NaN.
    EXPECT_FALSE(recalculate(std::nextafter(70.0, 100.0), lAbove));
    BodyCompositionData lNegative = record(70.0);
    EXPECT_FALSE(recalculate(-0.5, lNegative));
    BodyCompositionData lNaN = record(70.0);
    EXPECT_FALSE(recalculate(std::nan(""), lNaN));
}

TEST_F(FixedLeanMass, FatPercentagesByAgeBand)
{
    struct Band {
        int age;
        double manLow, manHigh, womanLow, womanHigh;
    };
    // Each band is tested at both ends, so ages 30/31, 40/41, 50/51 and 60/61 switch bands; -3, a
    // birth after the test year, falls in the youngest band.
    const std::vector<Band> lBands = {
        {18, 12, 18, 20, 26}, {30, 12, 18, 20, 26}, {31, 13, 19, 21, 27}, {40, 13, 19, 21, 27},
        {41, 14, 20, 22, 28}, {50, 14, 20, 22, 28}, {51, 16, 20, 22, 30}, {55, 16, 20, 22, 30},
        {60, 16, 20, 22, 30}, {61, 17, 21, 22, 31}, {65, 17, 21, 22, 31}, {-3, 12, 18, 20, 26},
    };
    for (const Band& lBand : lBands) {
        for (int lGender : {0, 1}) {
            RecordSpec lSpec;
            lSpec.gender = lGender;
            // Born on 1 January and tested on 5 March 2003, the age is exactly 2003 less the birth
            // year.
            lSpec.birth = DateTime(static_cast<short>(2003 - lBand.age), 1, 1, 0, 0, 0);
            lSpec.weight = 70.0;
            BodyCompositionData lData = readRecord(recordFile(lSpec).bytes);
            // 50 kg of lean mass in 70 kg passes the checks, so every band recalculates.
            fFactory.fLean = 50.0;
            ASSERT_TRUE(lData.recalculate()) << lBand.age;
            const double lLow = lGender == 0 ? lBand.manLow : lBand.womanLow;
            const double lHigh = lGender == 0 ? lBand.manHigh : lBand.womanHigh;
            // Ideal fat is the band's percentage of the matching ideal weight.
            EXPECT_NEAR(lData.idealFatMassLow().value(), lLow * 0.01 * lData.idealWeightLow().value(), 1e-9)
                << lBand.age << " gender " << lGender;
            EXPECT_NEAR(lData.idealFatMassHigh().value(), lHigh * 0.01 * lData.idealWeightHigh().value(), 1e-9)
                << lBand.age << " gender " << lGender;
        }
    }
}

} // namespace
