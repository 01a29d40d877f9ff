// The three evaluators of a spirometry test.

#include "Common/Model/Percentage.h"
#include "Common/Model/Period.h"
#include "Diagnostic/Spirometry/Model/SpiroAirwayObstruction.h"
#include "Diagnostic/Spirometry/Model/SpiroBronchResponse.h"
#include "Diagnostic/Spirometry/Model/SpiroChestRestriction.h"
#include "Diagnostic/Spirometry/Model/SpiroReferenceModel.h"
#include "Diagnostic/Spirometry/Model/SpiroWaveform.h"

#include <cmath>

namespace {

// Length of the expiration trial in seconds. It drives the short-exhalation comments and the time
// ratio of the bronchodilator response.
double expirationSeconds(const SpiroExpWaveform& pTrial)
{
    return pTrial.duration().convertToSeconds();
}

// Volume expired at half a second, in litres.
double fev05(const SpiroExpWaveform& pTrial)
{
    return pTrial.FEV(Time(0.5f, 1)).litres();
}

// Gender 0 or 1, or -1 when the profile has none of them.
int genderOf(const PatientParameters& pPatient)
{
    if (!pPatient.gender().isDefined())
        return -1;
    const int lGender = pPatient.gender().Value().Value();
    return lGender == 0 || lGender == 1 ? lGender : -1;
}

} // namespace

// diagnosis() dereferences fModel and fExpiration without a check, so neither may be null.
// fInspiration may be null.
SpiroAirwayObstruction::SpiroAirwayObstruction(const SpiroReferenceModel* pModel, const PatientParameters& pPatient,
                                               const DateTime& pTestDate, const SpiroExpWaveform* pExpiration,
                                               const SpiroInspWaveform* pInspiration)
    : fModel(pModel), fPatient(pPatient), fTestDate(pTestDate), fExpiration(pExpiration), fInspiration(pInspiration)
{
}

// Returns UNKNOWN unless the model predicts both FEV1 and FVC and the gender is 0 or 1. lO is the
// observed FEV1/FVC percentage and lP the predicted one; the model's own FEV1 percent replaces lP
// when it has one. lR is FEV1 as a percentage of predicted. Any non-finite value, such as one from
// a zero FVC, also gives UNKNOWN.
int SpiroAirwayObstruction::diagnosis() const
{
    const PatientParameters& parm = fPatient;
    const int lGender = genderOf(parm);
    if (!fModel->hasFEV1(parm, fTestDate) || !fModel->hasFVC(parm, fTestDate) || lGender < 0)
        return UNKNOWN;
    const double lFEV1 = fExpiration->FEV1().litres();
    const double lFVC = fExpiration->FVC().litres();
    const double lPredictedFEV1 = fModel->FEV1(parm, fTestDate).litres();
    const double lPredictedFVC = fModel->FVC(parm, fTestDate).litres();
    const float lO = Percentage(static_cast<float>(lFEV1), static_cast<float>(lFVC)).value();
    float lP = Percentage(static_cast<float>(lPredictedFEV1), static_cast<float>(lPredictedFVC)).value();
    if (fModel->hasFEV1Percent(parm, fTestDate))
        lP = fModel->FEV1Percent(parm, fTestDate).value();
    const float lR = Percentage(static_cast<float>(lFEV1), static_cast<float>(lPredictedFEV1)).value();
    if (!std::isfinite(lO) || !std::isfinite(lP) || !std::isfinite(lR))
        return UNKNOWN;
    const float lD = lP - lO;

    const bool lHasFEV3 = fModel->hasFEV3(parm, fTestDate);
    float lO3 = 0.0f;
    float lP3 = 0.0f;
    if (lHasFEV3) {
        lO3 = Percentage(static_cast<float>(fExpiration->FEV3().litres()), static_cast<float>(lFVC)).value();
        lP3 = Percentage(static_cast<float>(fModel->FEV3(parm, fTestDate).litres()),
                         static_cast<float>(lPredictedFVC)).value();
    }
    // An observed ratio above the predicted one is NORMAL. When FEV3 is predicted, an observed
    // FEV3/FVC above its predicted ratio is NORMAL as well.
    if (lP < lO)
        return NORMAL;
    if (lHasFEV3 && lP3 < lO3)
        return NORMAL;

    // Gender 1 takes the higher thresholds, which are drops in percentage points. Example:
    // predicted 80 and observed 62 give lD = 18. That is MODERATE for gender 0 (18 >= 16.6) but
    // MILD for gender 1 (18 < 18.2, 18 >= 9.1).
    const bool lFemale = lGender == 1;
    const float lMild = lFemale ? 9.1f : 8.3f;
    const float lModerate = lFemale ? 18.2f : 16.6f;
    const float lSevere = lFemale ? 36.4f : 33.2f;
    const float lFEV3Bound = lFemale ? 5.4f : 4.6f;
    if (lD >= lSevere)
        return SEVERE;
    if (lD >= lModerate)
        return MODERATE;
    if (lD >= lMild)
        return MILD;
    // Below the mild threshold, the FEV3 case suggests obstruction from a drop of 5.4 or 4.6.
    // Without FEV3, it suggests obstruction when FEV1 is below 75 percent of predicted, e.g. lD =
    // 3 and lR = 70 give SUGGESTED.
    if (lHasFEV3)
        return lD >= lFEV3Bound ? SUGGESTED : NORMAL;
    return lR < 75.0f ? SUGGESTED : NORMAL;
}

// Runs diagnosis() again and adds nothing for UNKNOWN or NORMAL. The order-spirometry advice is
// always the last entry. The FEV0.5/FEV1 check is skipped when FEV1 is near zero, and the
// air-trapping check needs an inspiration trial and a non-zero FVC.
std::vector<CharString> SpiroAirwayObstruction::comments() const
{
    std::vector<CharString> lComments;
    const int lClass = diagnosis();
    if (lClass == UNKNOWN || lClass == NORMAL)
        return lComments;
    if (expirationSeconds(*fExpiration) < 5.0)
        lComments.emplace_back("Obstruction may be underestimated");
    const double lFEV1 = fExpiration->FEV1().litres();
    if (lFEV1 > 1e-8 && fev05(*fExpiration) / lFEV1 < 0.6)
        lComments.emplace_back("Upper airway obstruction suggested");
    const double lFVC = fExpiration->FVC().litres();
    if (fInspiration && lFVC != 0.0 && std::fabs(fInspiration->FIVC().litres()) / lFVC > 1.1)
        lComments.emplace_back("Air trapping may be present");
    lComments.emplace_back("Order pre- and post-bronchodilator spirometry (if not done) if clinically indicated");
    return lComments;
}

std::vector<CharString> SpiroAirwayObstruction::diagnoses()
{
    return {CharString("Unknown"),          CharString("Normal"),
            CharString("Obstruction Suggested"), CharString("Mild Obstruction"),
            CharString("Moderate Obstruction"),  CharString("Severe Obstruction")};
}

SpiroChestRestriction::SpiroChestRestriction(const SpiroReferenceModel* pModel, const PatientParameters& pPatient,
                                             const DateTime& pTestDate, const SpiroExpWaveform* pExpiration,
                                             const SpiroInspWaveform* pInspiration)
    : fModel(pModel), fPatient(pPatient), fTestDate(pTestDate), fExpiration(pExpiration), fInspiration(pInspiration)
{
}

// Uses the FVC shortfall (predicted minus observed) when the model predicts FVC. Otherwise it uses
// the FIVC shortfall against the absolute observed FIVC, which needs an inspiration trial.
// Thresholds are in litres. Example: predicted 4.5 and observed 3.0 give 1.5, which is MILD for
// gender 0 (1.12 <= 1.5 < 1.96) and MODERATE for gender 1 (1.5 >= 1.19).
int SpiroChestRestriction::diagnosis() const
{
    const PatientParameters& parm = fPatient;
    const bool lHasFVC = fModel->hasFVC(parm, fTestDate);
    const int lGender = genderOf(parm);
    if ((!lHasFVC && !fModel->hasFIVC(parm, fTestDate)) || lGender < 0 || (!lHasFVC && !fInspiration))
        return UNKNOWN;
    const double lX = lHasFVC ? fModel->FVC(parm, fTestDate).litres() - fExpiration->FVC().litres()
                              : fModel->FIVC(parm, fTestDate).litres() - std::fabs(fInspiration->FIVC().litres());
    if (!std::isfinite(lX))
        return UNKNOWN;
    const bool lFemale = lGender == 1;
    if (lX >= (lFemale ? 1.7 : 2.8))
        return SEVERE;
    if (lX >= (lFemale ? 1.19 : 1.96))
        return MODERATE;
    if (lX >= (lFemale ? 0.68 : 1.12))
        return MILD;
    return NORMAL;
}

// For any abnormal class, the lung-volume advice comes first. The two checks after it need an
// exhalation under 3 s, and a non-zero FVC with FEV0.5/FVC below 0.56.
std::vector<CharString> SpiroChestRestriction::comments() const
{
    std::vector<CharString> lComments;
    const int lClass = diagnosis();
    if (lClass == UNKNOWN || lClass == NORMAL)
        return lComments;
    lComments.emplace_back("Order lung volumes and DLco if clinically indicated");
    if (expirationSeconds(*fExpiration) < 3.0)
        lComments.emplace_back("Probably normal spirometry. Short exhalation time may hide mild obstruction");
    const double lFVC = fExpiration->FVC().litres();
    if (lFVC != 0.0 && fev05(*fExpiration) / lFVC < 0.56)
        lComments.emplace_back("Low FEV(0.5) suggests poor initial effort");
    return lComments;
}

std::vector<CharString> SpiroChestRestriction::diagnoses()
{
    return {CharString("Unknown"), CharString("Normal"), CharString("Mild Restriction"),
            CharString("Moderate Restriction"), CharString("Severe Restriction")};
}

SpiroBronchResponse::SpiroBronchResponse(const SpiroExpWaveform& pBefore, const SpiroExpWaveform& pAfter)
    : fBefore(pBefore), fAfter(pAfter)
{
}

// Each measure is the ratio of post to pre values. The FVC ratio is not guarded and counts only
// when it is finite and the post exhalation is less than 10% longer than the pre one. FEF25-75
// counts only when both values are valid, the time ratio is at least 0.9 and FVC changed by at
// most 4%.
int SpiroBronchResponse::diagnosis() const
{
    // A pre value not above 1e-8 gives the ratio 1000.
    const auto lGuarded = [](double pAfter, double pBefore) { return pBefore > 1e-8 ? pAfter / pBefore : 1000.0; };
    const double lFVC = fAfter.FVC().litres() / fBefore.FVC().litres();
    const double lFEV05 = lGuarded(fev05(fAfter), fev05(fBefore));
    const double lFEV1 = lGuarded(fAfter.FEV1().litres(), fBefore.FEV1().litres());
    const double lT = expirationSeconds(fAfter) / expirationSeconds(fBefore);
    const bool lFVCCounts = std::isfinite(lFVC) && std::isfinite(lT) && lT < 1.1;
    const Flow lFEFBefore = fBefore.FEF25_75();
    const Flow lFEFAfter = fAfter.FEF25_75();
    double lFEF = 0.0;
    bool lFEFCounts = lFEFBefore.valid() && lFEFAfter.valid() && std::isfinite(lFVC) && std::isfinite(lT) &&
                      lT >= 0.9 && lFVC >= 0.96 && lFVC <= 1.04;
    if (lFEFCounts)
        lFEF = lGuarded(lFEFAfter.litresPerSecond(), lFEFBefore.litresPerSecond());

    struct Row {
        double fvc, fev05, fev1, fef;
    };
    // Rows run from the strongest class to the weakest, and the index of the first row that any
    // counted measure reaches is returned. Example: FEV1 going from 2.0 to 2.3 gives 1.15, which
    // misses row 0 (1.25) but meets row 1 (1.12), so 1 is returned. A pre value at or below 1e-8
    // gives 1000, which always meets row 0.
    const Row lRows[] = {{1.25, 1.25, 1.25, 2.0}, {1.15, 1.12, 1.12, 1.45}, {1.05, 1.05, 1.05, 1.1}};
    for (int lClass = 0; lClass < 3; ++lClass) {
        const Row& r = lRows[lClass];
        if ((lFVCCounts && lFVC >= r.fvc) || lFEV05 >= r.fev05 || lFEV1 >= r.fev1 || (lFEFCounts && lFEF >= r.fef))
            return lClass;
    }
    return NOT_IMPROVED;
}

std::vector<CharString> SpiroBronchResponse::comments() const
{
    std::vector<CharString> lComments;
    // Every class except MARKEDLY_IMPROVED gets the same two fixed comments.
    if (diagnosis() == MARKEDLY_IMPROVED)
        return lComments;
    lComments.emplace_back(
        "Current bronchodilator treatment may reduce the response to the bronchodilator given in the laboratory");
    lComments.emplace_back(
        "Clinical improvement following bronchodilator therapy may occur in the absence of spirometric improvement");
    return lComments;
}

std::vector<CharString> SpiroBronchResponse::diagnoses()
{
    return {CharString("Markedly Improved"), CharString("Improved"), CharString("Not Clearly Improved"),
            CharString("Not Improved")};
}
