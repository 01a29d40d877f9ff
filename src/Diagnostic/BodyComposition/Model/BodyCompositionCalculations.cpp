/*
 * Derives body composition results from the patient's weight, height and date of birth, the
 * measured impedance and the chosen lean body mass model. compute() first checks its inputs and
 * evaluates lean body mass through the registered factory. It then works out water, body mass
 * index, basal metabolic rate and the ideal weight ranges. Results are assigned only after each
 * value proves finite, so a false return leaves earlier results unchanged. The male and female
 * subclasses supply the fat percentage bands by age.
 */
#include "Diagnostic/BodyComposition/Model/BodyCompositionCalculations.h"

#include "Common/Model/Impedance.h"
#include "Common/Model/PatientParameters.h"
#include "Diagnostic/BodyComposition/Model/BodyCompReferenceModel.h"
#include "Diagnostic/BodyComposition/Model/BodyCompReferenceModelFactory.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionPreferencesData.h"

#include <cmath>
#include <initializer_list>

namespace {

// Age bands: up to 30, 31-40, 41-50, 51-60, older.
double byAgeBand(double pAge, double p30, double p40, double p50, double p60, double pOlder)
{
    // Bands are tested in order. Age 45 fails the first two tests and returns p50, which gives a
    // man 14 and 20 per cent.
    if (pAge <= 30)
        return p30;
    if (pAge >= 31 && pAge <= 40)
        return p40;
    if (pAge >= 41 && pAge <= 50)
        return p50;
    if (pAge >= 51 && pAge <= 60)
        return p60;
    return pOlder;
}

} // namespace

double MaleBodyCompositionCalculations::lowerFatPercentage(double pAge) const
{
    return byAgeBand(pAge, 12, 13, 14, 16, 17);
}

double MaleBodyCompositionCalculations::upperFatPercentage(double pAge) const
{
    return byAgeBand(pAge, 18, 19, 20, 20, 21);
}

double FemaleBodyCompositionCalculations::lowerFatPercentage(double pAge) const
{
    return byAgeBand(pAge, 20, 21, 22, 22, 22);
}

double FemaleBodyCompositionCalculations::upperFatPercentage(double pAge) const
{
    return byAgeBand(pAge, 26, 27, 28, 30, 31);
}

BodyCompositionCalculations::BodyCompositionCalculations(std::uint8_t pSex, const PatientParameters& pPatient,
                                                         const Impedance& pImpedance,
                                                         const BodyCompositionPreferencesData& pPreferences,
                                                         const DateTime& pTestDate)
    : fSex(pSex), fPatient(pPatient), fImpedance(pImpedance), fPreferences(pPreferences), fTestDate(pTestDate)
{
}

bool BodyCompositionCalculations::compute()
{
    const auto& lWeightItem = fPatient.weight();
    const auto& lHeightItem = fPatient.height();
    const auto& lBirthItem = fPatient.dateOfBirth();
    // An undefined weight, height or birth date ends the calculation without touching the results.
    if (!lWeightItem.isDefined() || !lHeightItem.isDefined() || !lBirthItem.isDefined())
        return false;
    const Mass& lWeight = lWeightItem.Value();
    if (!lWeight.hasKnownUnit() || !lHeightItem.Value().hasKnownUnit())
        return false;

    const double W = lWeight.convertToKilograms();
    const double H = lHeightItem.Value().convertToCentimetres();
    const double A = lBirthItem.Value().ageAt(fTestDate).inYears();
    const double Z = fImpedance.value();
    // Reactance is taken as 5 per cent of impedance, so 500 ohms gives 25 ohms.
    const double Xc = 0.05 * Z;
    // The negated comparisons also reject NaN, because NaN fails "> 0.0".
    if (!std::isfinite(W) || !std::isfinite(H) || !std::isfinite(Z) || !(H > 0.0) || !(Z > 0.0))
        return false;

    BodyCompReferenceModelFactory& lFactory = BodyCompReferenceModelFactory::instance();
    int lModelId = fPreferences.leanBodyMassModelId();
    // Id 0 names the default model.
    if (lModelId == 0)
        lModelId = lFactory.defaultLeanBodyMassModelId();
    // An unknown model id stops here, before leanBodyMassModelP would return null.
    if (!lFactory.leanBodyMassExistsP(lModelId))
        return false;
    const double LBM = lFactory.leanBodyMassModelP(lModelId)->evaluate(H, Z, W, A, Xc, fSex);
    // Lean mass outside 0..W is refused, as is NaN. This keeps the fat mass W - LBM from going
    // negative.
    if (!(LBM >= 0.0 && LBM <= W))
        return false;

    const double lHeightSquared = H * H;
    const double lWater = waterHeightCoefficient() * lHeightSquared / Z + waterWeightCoefficient() * W + waterConstant();
    // The adult ideal range below inverts this: weight = BMI * scale * H squared.
    const double lBmi = W / (heightSquaredScale() * lHeightSquared);
    const auto lBmrModel = lFactory.basalMetabolicRateModelP(lFactory.defaultBasalMetabolicRateModelName());
    // A default basal model name that the factory cannot create ends the calculation.
    if (!lBmrModel)
        return false;
    const double lBmr = lBmrModel->evaluate(H, W, A, fSex);

    double lIdealLow = 0.0;
    double lIdealHigh = 0.0;
    // Only an age strictly above adultAge() uses the BMI range. At or below it, the child formula
    // E plus or minus the margin applies.
    if (adultAge() < A) {
        lIdealLow = idealBmiLow() * lHeightSquared * heightSquaredScale();
        lIdealHigh = idealBmiHigh() * lHeightSquared * heightSquaredScale();
    } else {
        const double E = childWeightFactor() * std::exp(childWeightExponent() * H);
        lIdealLow = E - childWeightMargin();
        lIdealHigh = E + childWeightMargin();
    }
    // Ideal fat mass is a percentage of ideal weight: 14 per cent of 60 kg gives 8.4 kg, leaving
    // 51.6 kg of ideal lean mass.
    const double lIdealFatLow = lowerFatPercentage(A) * lIdealLow * 0.01;
    const double lIdealFatHigh = upperFatPercentage(A) * lIdealHigh * 0.01;
    const double lIdealLeanLow = lIdealLow - lIdealFatLow;
    const double lIdealLeanHigh = lIdealHigh - lIdealFatHigh;

    for (double lResult : {LBM, lWater, lBmi, lBmr, lIdealLow, lIdealHigh, lIdealFatLow, lIdealFatHigh})
        if (!std::isfinite(lResult))
            return false;

    const int lUnit = lWeight.unitIndex();
    const auto lInWeightUnit = [lUnit](double pKilograms) {
        // Unit index 0 passes kilograms through unchanged. Any other index converts from a
        // kilogram mass, so each stored mass shares the unit of the patient's weight.
        return Mass(lUnit == 0 ? pKilograms : Mass(pKilograms, 0).convertTo(static_cast<unsigned>(lUnit)), lUnit);
    };
    // The weight keeps its entered value and unit; only the derived masses are converted.
    fWeight = lWeight;
    fLeanBodyMass = lInWeightUnit(LBM);
    fFatMass = lInWeightUnit(W - LBM);
    fTotalBodyWater = lInWeightUnit(lWater);
    fBodyMassIndex = lBmi;
    fBasalMetabolicRate = lBmr;
    fIdealWeightLow = lInWeightUnit(lIdealLow);
    fIdealWeightHigh = lInWeightUnit(lIdealHigh);
    fIdealFatMassLow = lInWeightUnit(lIdealFatLow);
    fIdealFatMassHigh = lInWeightUnit(lIdealFatHigh);
    fIdealLeanMassLow = lInWeightUnit(lIdealLeanLow);
    fIdealLeanMassHigh = lInWeightUnit(lIdealLeanHigh);
    fAge = A;
    return true;
}
