/*
 * Turns one successful set of body composition results into a weight class, a fat class and a
 * condition, and then into texts. The constructor works out all three values at once. Each advice
 * method then tests packed codes against them with matches, so a code describes one combination of
 * weight class, fat class and, optionally, condition. The advice sentences shared by several texts
 * are kept as constants so they are worded the same everywhere.
 */
#include "Diagnostic/BodyComposition/Model/BodyCompositionInterpretationCalculations.h"

#include "Diagnostic/BodyComposition/Model/BodyCompositionCalculations.h"

namespace {

const char* const SENTENCE_1 = "Your body composition does not fall within normal limits.";
const char* const SENTENCE_2 = "Your health consultant will advise you.";
const char* const SENTENCE_3 = "You have been successful in maintaining/obtaining a suitable body composition.";
const char* const SENTENCE_4 =
    "You must continue to maintain a suitable body composition by following a healthy eating plan and exercise "
    "program.";
const char* const SENTENCE_5 = "Allowing for genetic factors, this may be normal for you.";
const char* const SENTENCE_6 = "Your health consultant could advise you on a nutrition and exercise program.";
const char* const SENTENCE_7 = "You need to reduce your fat weight by following a diet and exercise program.";

} // namespace

BodyCompositionInterpretationCalculations::BodyCompositionInterpretationCalculations(
    const BodyCompositionCalculations& pCalculations)
{
    // Every mass is taken in kilograms, so the unit of the patient's weight has no effect on the
    // classes.
    const double L = pCalculations.idealWeightLow().convertToKilograms();
    const double Hi = pCalculations.idealWeightHigh().convertToKilograms();
    const double W = pCalculations.weight().convertToKilograms();
    const double LBM = pCalculations.leanBodyMass().convertToKilograms();
    const double A = pCalculations.age();
    // The body weights at which this lean mass carries the lower and the
    // upper ideal fat percentage.
    const double Lw = LBM / (100.0 - pCalculations.lowerFatPercentage(A)) * 100.0;
    const double Uw = LBM / (100.0 - pCalculations.upperFatPercentage(A)) * 100.0;
    const double M = (Lw + Uw) * 0.5;

    // The weight class places Lw, not the measured weight, within the ideal weight range. For
    // example, with LBM 60 kg and fat limits of 10% and 20%, Lw is 66.67, Uw is 75 and M is 70.83;
    // an ideal range of 60–75 then gives NORMAL_WEIGHT.
    if (Lw <= L)
        fWeightClass = UNDERWEIGHT;
    else if (Lw <= Hi)
        fWeightClass = NORMAL_WEIGHT;
    else
        fWeightClass = OVERWEIGHT;

    // Continuing the example, a weight of 72 is above M (70.83) and at most Uw (75), which gives
    // NORMAL_FAT_UPPER.
    if (W <= Lw)
        fFatClass = UNDERFAT;
    else if (W <= M)
        fFatClass = NORMAL_FAT_LOWER;
    else if (W <= Uw)
        fFatClass = NORMAL_FAT_UPPER;
    else
        fFatClass = OVERFAT;

    // In the example M is 70.83, which is not below L (60), so the full state packs to 0x242.
    fCondition = M < L ? MIDPOINT_BELOW_IDEAL : MIDPOINT_NOT_BELOW_IDEAL;
}

bool BodyCompositionInterpretationCalculations::matches(int pCode) const
{
    // For 0x121 the weight bits are 1 (UNDERWEIGHT), the fat bits 0x20 (NORMAL_FAT_LOWER) and the
    // condition 0x100 (MIDPOINT_BELOW_IDEAL). A code with no condition bits, such as 0x42, matches
    // the example state under either condition.
    const int lCondition = pCode & ~0xFF;
    return (pCode & 0xF) == fWeightClass && (pCode & 0xF0) == fFatClass && (lCondition == 0 || lCondition == fCondition);
}

bool BodyCompositionInterpretationCalculations::matchesAny(const int* pCodes, int pCount) const
{
    for (int i = 0; i < pCount; ++i)
        if (matches(pCodes[i]))
            return true;
    return false;
}

std::string BodyCompositionInterpretationCalculations::weightClassText() const
{
    switch (fWeightClass) {
    case UNDERWEIGHT: return "Underweight";
    case NORMAL_WEIGHT: return "Normal";
    default: return "Overweight";
    }
}

std::string BodyCompositionInterpretationCalculations::fatClassText() const
{
    switch (fFatClass) {
    case UNDERFAT: return "Underfat";
    // Both halves of the normal fat band share a single label.
    case NORMAL_FAT_LOWER:
    case NORMAL_FAT_UPPER: return "Normal";
    default: return "Overfat";
    }
}

std::string BodyCompositionInterpretationCalculations::weightAdviceText() const
{
    // The BELOW, WITHIN and ABOVE lists share no state, so at most one of the three opening
    // sentences is chosen. The later lists only add sentences to it.
    static const int BELOW[] = {0x11, 0x121};
    static const int WITHIN[] = {0x221, 0x12, 0x22, 0x42, 0x14, 0x24, 0x44};
    static const int ABOVE[] = {0x84};
    static const int HEALTH_RISK[] = {0x84};
    static const int CLOSE_TO_UPPER[] = {0x14};

    std::string lText;
    if (matchesAny(BELOW))
        lText = "Your body weight is below the normal lower limit.";
    if (matchesAny(WITHIN))
        lText = "Your body weight is within normal limits.";
    if (matchesAny(ABOVE))
        lText = "Your body weight is above normal limits.";
    if (matchesAny(HEALTH_RISK)) {
        lText += " This weight is reported to be associated with increased health risks.";
        lText += " You should have your blood pressure and cholestrol level checked.";
        lText += " You are advised to reduce your body weight slowly.";
    }
    if (matchesAny(CLOSE_TO_UPPER))
        lText += " Your weight is close to the upper limit.";
    // A state in none of the lists, such as normal weight with overfat (0x82), gets only the
    // consultant sentence.
    if (lText.empty())
        lText = SENTENCE_2;
    return lText;
}

std::string BodyCompositionInterpretationCalculations::compositionAdviceText() const
{
    struct Row {
        int code;
        std::string text;
    };
    // The sentences are held as std::string so that "+" can join them to literals; joining two
    // char pointers would not compile.
    const std::string s1 = SENTENCE_1, s2 = SENTENCE_2, s3 = SENTENCE_3, s4 = SENTENCE_4, s5 = SENTENCE_5,
                      s6 = SENTENCE_6, s7 = SENTENCE_7;
    const Row lRows[] = {
        {0x11, "You have a very lean build. This may be normal for certain people or athletes in training. "
               "If not a weight gain program could be considered. " +
                   s2},
        {0x121, "You tend to have a lean build. "
                "As your body composition is normal, a lower body weight may be normal for you. " +
                    s2},
        {0x221, s3 + " " + s4},
        {0x84, s1 + " " + s7 + " " + s2},
        {0x12, "Your results indicate that you have a lean build. " + s3 + " " + s4},
        {0x14, "You tend to have a lean/muscular build. " + s3 + " " + s4},
        {0x82, s1 + " " + s5 + " " + "You should consider reducing your fat weight. " + s6},
        {0x24, "Your results indicate that you have a muscular build. " + s3 + " " + s4},
        {0x44, "Your tend to have a muscular build. "
               "Although your body composition falls within normal limits, you should consider a diet and an "
               "exercise program. " +
                   s2},
    };
    std::string lText;
    // The last matching row wins, but no two rows name the same state. A state no row names, such
    // as normal weight with lower-normal fat (0x22), gives an empty text.
    for (const Row& lRow : lRows)
        if (matches(lRow.code))
            lText = lRow.text;
    return lText;
}
