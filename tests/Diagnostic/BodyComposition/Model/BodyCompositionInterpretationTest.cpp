/*
 * Checks the weight and fat classes and advice texts that a recalculated record gets, and the
 * codes that choose the advice. Records come from recordFile using the default spec, with only the
 * weight and remarks changed. The lean value goes into fFactory.fLean before each recalculation,
 * so each case sets weight and lean mass directly. Advice is compared word for word, so any change
 * to the model's texts breaks these tests.
 */
#include "BodyCompositionFiles.h"
#include "FixedLeanFactory.h"

#include "Common/Model/Impedance.h"
#include "Diagnostic/BodyComposition/Model/BodyCompReferenceModel.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionCalculations.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionInterpretationCalculations.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Interpretation = BodyCompositionInterpretationCalculations;
using quarn::bodycomp::FixedLeanFactory;

const std::string BELOW = "Your body weight is below the normal lower limit.";
const std::string WITHIN = "Your body weight is within normal limits.";
const std::string CONSULT = "Your health consultant will advise you.";
const std::string S1 = "Your body composition does not fall within normal limits.";
const std::string S3 = "You have been successful in maintaining/obtaining a suitable body composition.";
const std::string S4 = "You must continue to maintain a suitable body composition by following a healthy eating "
                       "plan and exercise program.";

// A man of 30 and 180 cm (ideal weight 64.8 to 81 kg, 12 to 18 % fat) whose
// lean body mass and weight the test chooses.
class Classes : public ::testing::Test {
protected:
    // Reads a default record with the given weight and empty remarks, then recalculates after
    // storing pLean in fFactory.fLean, so the recalculation runs with it; a failed recalculation
    // is reported with both inputs, yet the data is still returned.
    BodyCompositionData computed(double pWeight, double pLean)
    {
        quarn::bodycomp::RecordSpec lSpec;
        lSpec.weight = pWeight;
        lSpec.remarks = "";
        quarn::MemorySource lSource(quarn::bodycomp::recordFile(lSpec).bytes);
        BodyCompositionData lData(lSource);
        fFactory.fLean = pLean;
        EXPECT_TRUE(lData.recalculate()) << pWeight << " " << pLean;
        return lData;
    }

    quarn::CoreFakes fFakes;
    FixedLeanFactory fFactory;
};

TEST_F(Classes, EveryWeightAndFatClassGetsItsAdvice)
{
    struct Case {
        double weight, lean;
        const char* weightClass;
        const char* fatClass;
        std::string weightAdvice;
        std::string compositionAdvice;
    };
    // Lean 50: the weights for 12 and 18 % fat are 56.8 and 61.0, midpoint 58.9 below 64.8.
    // Lean 56: 63.6 and 68.3, midpoint 66.0 above 64.8.
    // Lean 64: 72.7 and 78.0. Lean 75: 85.2 and 91.5.
    const std::vector<Case> lCases = {
        {56, 50, "Underweight", "Underfat", BELOW,
         "You have a very lean build. This may be normal for certain people or athletes in training. If not a "
         "weight gain program could be considered. " + CONSULT},
        {58, 50, "Underweight", "Normal", BELOW,
         "You tend to have a lean build. As your body composition is normal, a lower body weight may be normal "
         "for you. " + CONSULT},
        {65, 56, "Underweight", "Normal", WITHIN, S3 + " " + S4},
        {60, 50, "Underweight", "Normal", CONSULT, ""},
        {70, 50, "Underweight", "Overfat", CONSULT, ""},
        {72, 64, "Normal", "Underfat", WITHIN, "Your results indicate that you have a lean build. " + S3 + " " + S4},
        {74, 64, "Normal", "Normal", WITHIN, ""},
        {77, 64, "Normal", "Normal", WITHIN, ""},
        {80, 64, "Normal", "Overfat", CONSULT,
         S1 + " Allowing for genetic factors, this may be normal for you. You should consider reducing your fat "
              "weight. Your health consultant could advise you on a nutrition and exercise program."},
        {85, 75, "Overweight", "Underfat", WITHIN + " Your weight is close to the upper limit.",
         "You tend to have a lean/muscular build. " + S3 + " " + S4},
        {87, 75, "Overweight", "Normal", WITHIN,
         "Your results indicate that you have a muscular build. " + S3 + " " + S4},
        {90, 75, "Overweight", "Normal", WITHIN,
         "Your tend to have a muscular build. Although your body composition falls within normal limits, you "
         "should consider a diet and an exercise program. " + CONSULT},
        {95, 75, "Overweight", "Overfat",
         "Your body weight is above normal limits. This weight is reported to be associated with increased health "
         "risks. You should have your blood pressure and cholestrol level checked. You are advised to reduce your "
         "body weight slowly.",
         S1 + " You need to reduce your fat weight by following a diet and exercise program. " + CONSULT},
    };
    // Example: lean 50 at 58 kg means 8 kg of fat, 13.8 %, which is inside 12 to 18 %, and 58 kg
    // is below both the 58.9 midpoint and 64.8, which gives the lean build text; at 60 kg, above
    // the midpoint, the same classes give only the consultant text, and at 56 kg the 10.7 % fat is
    // Underfat.
    for (const Case& lCase : lCases) {
        const BodyCompositionData lData = computed(lCase.weight, lCase.lean);
        const std::string lLabel = std::to_string(lCase.weight) + " kg, lean " + std::to_string(lCase.lean);
        EXPECT_EQ(lData.weightClassText(), lCase.weightClass) << lLabel;
        EXPECT_EQ(lData.fatClassText(), lCase.fatClass) << lLabel;
        EXPECT_EQ(lData.weightAdviceText(), lCase.weightAdvice) << lLabel;
        EXPECT_EQ(lData.compositionAdviceText(), lCase.compositionAdvice) << lLabel;
        EXPECT_EQ(lData.remarks(), "") << lLabel;
    }
}

// Finds a lean mass whose midpoint weight equals the ideal weight low exactly, then checks that a
// weight there gets the advice of the 65 kg, lean 56 case and that a weight one step below gets
// the advice of the 58 kg, lean 50 case.
TEST_F(Classes, MidpointAtTheIdealWeightLowIsTheSecondCondition)
{
    // The ideal weight low as the equations compute it, and a lean mass
    // whose midpoint weight lands on it exactly.
    const double L = 20.0 * (180.0 * 180.0) * 0.0001;
    // Mean of the weights at which the lean mass makes up 88 % and 82 % of the body, that is 12 %
    // and 18 % fat; lean 50 gives (56.8 + 61.0) / 2 = 58.9.
    const auto lMidpoint = [](double pLean) { return (pLean / 88.0 * 100.0 + pLean / 82.0 * 100.0) * 0.5; };
    // The midpoint is proportional to the lean mass, so this starts within rounding of the target;
    // the loop then moves one representable double at a time, at most 200 times, until the
    // equality is exact.
    double lLean = L / lMidpoint(1.0);
    for (int i = 0; i < 200 && lMidpoint(lLean) != L; ++i)
        lLean = lMidpoint(lLean) < L ? std::nextafter(lLean, 100.0) : std::nextafter(lLean, 0.0);
    ASSERT_EQ(lMidpoint(lLean), L) << "no lean mass found whose midpoint is exactly " << L;

    // Weight at the midpoint: fat class "normal, lower half".
    const BodyCompositionData lAt = computed(L, lLean);
    EXPECT_EQ(lAt.weightClassText(), "Underweight");
    EXPECT_EQ(lAt.weightAdviceText(), WITHIN);
    EXPECT_EQ(lAt.compositionAdviceText(), S3 + " " + S4);

    // Several doubles can round to the same midpoint, so this steps down until the midpoint is
    // strictly below L.
    double lBelow = std::nextafter(lLean, 0.0);
    while (lMidpoint(lBelow) >= L)
        lBelow = std::nextafter(lBelow, 0.0);
    // The weight is set to that midpoint, so weight and midpoint both sit just under the ideal
    // low.
    const BodyCompositionData lJustBelow = computed(lMidpoint(lBelow), lBelow);
    EXPECT_EQ(lJustBelow.weightAdviceText(), BELOW);
    EXPECT_EQ(lJustBelow.compositionAdviceText().rfind("You tend to have a lean build. ", 0), 0u);
}

// Runs the male calculations and the interpretation directly, with no record recalculation, for 58
// kg and lean 50, which gives weight class 1, fat class 32 and condition 256.
TEST(AdviceCodes, MatchOnClassesAndOnAConditionOrAny)
{
    quarn::CoreFakes lFakes;
    FixedLeanFactory lFactory;
    quarn::bodycomp::RecordSpec lSpec;
    lSpec.weight = 58.0;
    quarn::MemorySource lSource(quarn::bodycomp::recordFile(lSpec).bytes);
    const BodyCompositionData lData(lSource);
    lFactory.fLean = 50.0;
    MaleBodyCompositionCalculations lCalculations(lData.patientParameters(), lData.impedance(), lData.preferences(),
                                                  lData.testDate());
    ASSERT_TRUE(lCalculations.compute());
    const Interpretation lInterpretation(lCalculations);
    ASSERT_EQ(lInterpretation.weightClass(), 1);
    ASSERT_EQ(lInterpretation.fatClass(), 32);
    ASSERT_EQ(lInterpretation.condition(), 256);
    // As these checks show, a code matches when its class bits equal both classes and its
    // condition bits are zero or 256: 0x221 has another condition, 0x22 another weight class, 0x41
    // another fat class and 0x1021 an extra bit.
    EXPECT_TRUE(lInterpretation.matches(0x21));
    EXPECT_TRUE(lInterpretation.matches(0x121));
    EXPECT_FALSE(lInterpretation.matches(0x221));
    EXPECT_FALSE(lInterpretation.matches(0x22));
    EXPECT_FALSE(lInterpretation.matches(0x41));
    EXPECT_FALSE(lInterpretation.matches(0x1021));
    // matchesAny only looks at the first count codes: 3 reaches 0x121, 2 covers only 0x11 and
    // 0x221, and 0 covers none.
    const int lCodes[] = {0x11, 0x221, 0x121};
    EXPECT_TRUE(lInterpretation.matchesAny(lCodes, 3));
    EXPECT_FALSE(lInterpretation.matchesAny(lCodes, 2));
    EXPECT_FALSE(lInterpretation.matchesAny(lCodes, 0));
}

} // namespace
