/*
 * Computes each predicted spirometry value from one linear formula in height and age, with one set
 * of coefficients per gender. Each value getter asserts its has* check, then passes its own male
 * and female coefficient sets to evaluate. plotPredictedCurve draws the predicted flow-volume
 * curve from those same getters. write stores only a tag, because the model has no state of its
 * own.
 */
#include "Diagnostic/Spirometry/Model/ECCS1983SpiroReferenceModel.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Diagnostic/Spirometry/Model/SpiroPreferences.h"

#include <cmath>

// Only the tag is written, so reading it back needs no data after the tag.
void ECCS1983SpiroReferenceModel::write(Sink& pSink) const
{
    pSink.writeInt(ECCS_1983_TAG);
}

// The test date is not used. Age is not checked here, so any age that ageInYears returns is
// accepted.
bool ECCS1983SpiroReferenceModel::available(const PatientParameters& parm, const DateTime&)
{
    if (!parm.height().isDefined() || !parm.dateOfBirth().isDefined() || !parm.gender().isDefined())
        return false;
    // Any gender code other than 0 or 1 makes every has* query false.
    const int lGender = parm.gender().Value().Value();
    return (lGender == 0 || lGender == 1) && std::isfinite(parm.height().Value().convertToMetres());
}

double ECCS1983SpiroReferenceModel::evaluate(const PatientParameters& parm, const DateTime& pAt,
                                             const Coefficients& pMale, const Coefficients& pFemale)
{
    // Height is in metres and age is whatever ageInYears returns. For male FVC, with H = 1.80 and
    // A = 40, the result is 5.76 × 1.80 − 0.026 × 40 − 4.34 = 10.368 − 1.04 − 4.34 = 4.988.
    const double lH = parm.height().Value().convertToMetres();
    const double lA = ageInYears(parm, pAt);
    // Code 0 picks the male set and any other code picks the female set; available lets only 0 or
    // 1 through.
    const Coefficients& k = parm.gender().Value().Value() == 0 ? pMale : pFemale;
    return k.a * lH - k.b * lA + k.c;
}

Volume ECCS1983SpiroReferenceModel::FVC(const PatientParameters& parm, const DateTime& pAt) const
{
    QUARN_ASSERT(hasFVC(parm, pAt), "hasFVC(parm)", "ECCS1983SpiroReferenceModel");
    // Each brace list is {a, b, c} in the order of Coefficients: the height factor, the age factor
    // that is subtracted, and the constant.
    return Volume(evaluate(parm, pAt, {5.76, 0.026, -4.34}, {4.43, 0.026, -2.89}), 0);
}

Volume ECCS1983SpiroReferenceModel::FIVC(const PatientParameters& parm, const DateTime& pAt) const
{
    QUARN_ASSERT(hasFIVC(parm, pAt), "hasFIVC(parm)", "ECCS1983SpiroReferenceModel");
    return Volume(evaluate(parm, pAt, {6.10, 0.028, -4.65}, {4.66, 0.026, -3.28}), 0);
}

Flow ECCS1983SpiroReferenceModel::PEFR(const PatientParameters& parm, const DateTime& pAt) const
{
    QUARN_ASSERT(hasPEFR(parm, pAt), "hasPEFR(parm)", "ECCS1983SpiroReferenceModel");
    return Flow(evaluate(parm, pAt, {6.14, 0.043, 0.15}, {5.50, 0.030, -1.11}), 0);
}

Flow ECCS1983SpiroReferenceModel::FEF25(const PatientParameters& parm, const DateTime& pAt) const
{
    QUARN_ASSERT(hasFEF25(parm, pAt), "hasFEF25(parm)", "ECCS1983SpiroReferenceModel");
    return Flow(evaluate(parm, pAt, {5.46, 0.029, -0.47}, {3.22, 0.025, 1.60}), 0);
}

Flow ECCS1983SpiroReferenceModel::FEF50(const PatientParameters& parm, const DateTime& pAt) const
{
    QUARN_ASSERT(hasFEF50(parm, pAt), "hasFEF50(parm)", "ECCS1983SpiroReferenceModel");
    return Flow(evaluate(parm, pAt, {3.79, 0.031, -0.35}, {2.45, 0.025, 1.16}), 0);
}

Flow ECCS1983SpiroReferenceModel::FEF75(const PatientParameters& parm, const DateTime& pAt) const
{
    QUARN_ASSERT(hasFEF75(parm, pAt), "hasFEF75(parm)", "ECCS1983SpiroReferenceModel");
    return Flow(evaluate(parm, pAt, {2.61, 0.026, -1.34}, {1.05, 0.025, 1.11}), 0);
}

Volume ECCS1983SpiroReferenceModel::RV(const PatientParameters& parm, const DateTime& pAt) const
{
    QUARN_ASSERT(hasRV(parm, pAt), "hasRV(parm)", "ECCS1983SpiroReferenceModel");
    // Grows with age: the age coefficient enters with a plus sign.
    return Volume(evaluate(parm, pAt, {1.31, -0.022, -1.23}, {1.81, -0.016, -2.00}), 0);
}

Volume ECCS1983SpiroReferenceModel::FEV1(const PatientParameters& parm, const DateTime& pAt) const
{
    QUARN_ASSERT(hasFEV1(parm, pAt), "hasFEV1(parm)", "ECCS1983SpiroReferenceModel");
    return Volume(evaluate(parm, pAt, {4.30, 0.029, -2.49}, {3.95, 0.025, -2.60}), 0);
}

void ECCS1983SpiroReferenceModel::plotPredictedCurve(PixelContext& pContext, const PatientParameters& parm,
                                                     const DateTime& pAt, const SpiroPreferences& pPreferences) const
{
    // All five values used below must be available; otherwise nothing is drawn. RV, FIVC and FEV1
    // play no part in the curve.
    if (!hasFVC(parm, pAt) || !hasPEFR(parm, pAt) || !hasFEF75(parm, pAt) || !hasFEF50(parm, pAt) ||
        !hasFEF25(parm, pAt))
        return;
    const double lFVC = FVC(parm, pAt).litres();
    // The preferences decide how far along the volume axis the peak flow sits, as a fraction of
    // FVC.
    const double lP = pPreferences.pefPosition().fraction();
    // Each point is (volume in litres, flow in litres per second). The curve starts at the origin,
    // rises to the peak at FVC × fraction, passes the FEF25, FEF50 and FEF75 flows at a quarter,
    // half and three quarters of FVC, and ends at FVC with zero flow. For example, with FVC = 5
    // and a fraction of 0.1, the peak is drawn at 0.5 litres.
    const double lPoints[6][2] = {{0.0, 0.0},
                                  {lFVC * lP, PEFR(parm, pAt).litresPerSecond()},
                                  {0.25 * lFVC, FEF25(parm, pAt).litresPerSecond()},
                                  {0.5 * lFVC, FEF50(parm, pAt).litresPerSecond()},
                                  {0.75 * lFVC, FEF75(parm, pAt).litresPerSecond()},
                                  {lFVC, 0.0}};
    plotPoints(pContext, lPoints, 6);
}
