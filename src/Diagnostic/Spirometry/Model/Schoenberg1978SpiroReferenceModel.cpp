/*
 * Computes the predicted values from eight equations per quantity. subjectOf derives height in
 * centimetres, weight in kilograms, age and a height-to-weight index. select then picks the
 * equation by gender, adulthood and ethnicity. The macro builds each value getter as an assertion
 * of its has* check followed by one table lookup. available is the patient-data check, and its
 * limits keep every log and power in the tables finite. plotPredictedCurve joins five of the
 * predicted values into a flow-volume curve.
 */
#include "Diagnostic/Spirometry/Model/Schoenberg1978SpiroReferenceModel.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Ethnicity.h"
#include "Common/Model/Sink.h"
#include "Diagnostic/Spirometry/Model/SpiroPreferences.h"

#include <cmath>

namespace {

// The inputs of one evaluation.
struct Subject {
    // H is in centimetres, W in kilograms, A in years, and K is H divided by the cube root of W.
    double H, W, A, K;
    bool male, adult, black;
};

Subject subjectOf(const PatientParameters& parm, const DateTime& pAt)
{
    Subject s;
    s.H = parm.height().Value().convertToCentimetres();
    s.W = parm.weight().Value().convertToKilograms();
    s.A = SpiroReferenceModel::ageInYears(parm, pAt);
    // For example, H = 170 and W = 64 give a cube root of 4 and K = 42.5.
    s.K = s.H / std::pow(s.W, 1.0 / 3.0);
    s.male = parm.gender().Value().Value() == 0;
    // The adult thresholds differ by gender. A 17-year-old male uses the boy equations, while a
    // 15-year-old female uses the adult woman equations.
    s.adult = s.male ? s.A > 17 : s.A > 14;
    // Only this ethnicity selects the black equations; every other accepted ethnicity code selects
    // the white ones.
    s.black = parm.ethnicity().Value().Value() == Ethnicity::BLACK_AFRICAN;
    return s;
}

double sq(double x) { return x * x; }

// The eight equations of a quantity in the order man adult white, black;
// boy white, black; woman adult white, black; girl white, black.
template <class Equations>
double select(const Subject& s, const Equations& e)
{
    // For example, a black girl gives 4 + 2 + 1 = 7, and a white adult man gives 0.
    const int lIndex = (s.male ? 0 : 4) + (s.adult ? 0 : 2) + (s.black ? 1 : 0);
    // All four inputs are passed, and each equation uses only those it needs.
    return e[lIndex](s.H, s.W, s.A, s.K);
}

using Equation = double (*)(double H, double W, double A, double K);
using std::exp;
using std::log;

// In this table the adult entries (0, 1, 4, 5) are the value itself, and the child entries (2, 3,
// 6, 7) are exp of a sum, so they are always positive.
const Equation kFVC[8] = {
    [](double H, double W, double A, double) {
        return 1.946 * log(A) + 0.0005674 * H * W - 4.907 - 0.0009916 * A * W - 0.000356 * W * W;
    },
    [](double H, double W, double A, double) {
        return 3.588 * log(W) + 0.05496 * H - 18.07 - 0.000212 * A * A - 0.0002163 * H * W;
    },
    [](double H, double W, double A, double K) {
        // log(H), log(W) and log(A) stay finite only because available requires positive height
        // and weight and an age of at least 7.
        return exp(11.249 * log(H) - 35.691 + 0.00045415 * A * W - 2.8237 * log(W) - 0.21144 * K -
                   0.000035056 * H * W);
    },
    [](double H, double W, double A, double K) {
        return exp(5.3515 * log(H) - 21.127 + 0.0031258 * A * W + 0.11743 * A - 0.060587 * W - 0.091078 * K -
                   0.0093942 * A * A);
    },
    [](double H, double W, double A, double) {
        return 1.504 * log(A) + 0.000723 * H * W - 1.916 - 0.0002582 * A * H - 0.06831 * W - 0.0002565 * W * W -
               0.0002615 * A * W;
    },
    [](double H, double W, double A, double) {
        return 0.7523 * log(A) + 0.0004886 * H * W - 1.427 - 0.0002389 * A * H - 0.0005217 * W * W;
    },
    [](double H, double W, double A, double K) {
        return exp(10.204 * log(H) - 32.259 + 0.00062683 * A * W - 2.6088 * log(W) - 0.1925 * K -
                   0.00003272 * H * W);
    },
    [](double H, double W, double A, double K) {
        return exp(9.1226 * log(H) - 28.692 + 0.00017821 * A * W - 2.3079 * log(W) - 0.18449 * K);
    },
};

// The adult entries square a sum, so they are never negative. The child entries are exp of a sum.
const Equation kPEFR[8] = {
    [](double H, double W, double A, double) {
        return sq(0.66024 * log(A) + 0.0002358 * H * W + 0.78094 - 0.00013061 * A * H - 0.000063944 * W * W -
                  0.030355 * W);
    },
    [](double H, double, double A, double) {
        return sq(0.034996 * H - 3.817 + 0.15381 * A - 0.00074705 * A * H - 0.00035704 * A * A);
    },
    [](double H, double W, double A, double K) {
        return exp(11.773 * log(H) - 34.109 + 0.0026852 * A * A - 3.3359 * log(W) - 0.24128 * K - 0.37693 * log(A));
    },
    [](double H, double W, double A, double K) {
        return exp(4.4171 * log(H) - 15.774 + 0.00030123 * A * W - 0.056052 * W - 0.080193 * K - 0.004415 * A * A);
    },
    [](double H, double W, double A, double) {
        return sq(0.17967 * log(A) + 0.00010795 * H * W + 1.218 - 0.00013506 * A * A - 0.00010468 * W * W);
    },
    [](double H, double W, double A, double) {
        return sq(22.981 * log(H) + 0.00021306 * H * W - 91.767 - 0.000065359 * A * A - 0.00024488 * W * W -
                  0.14811 * H);
    },
    [](double H, double W, double A, double K) {
        return exp(16.683 * log(H) - 48.05 + 0.0013165 * A * A - 5.0198 * log(W) - 0.35916 * K);
    },
    [](double H, double, double, double K) { return exp(2.3032 * log(H) - 9.5309 - 0.014634 * K); },
};

// The child entries take exp(...) − 1, so they can fall as low as −1, not just to 0.
const Equation kFEF50[8] = {
    [](double H, double, double A, double) { return sq(0.019591 * H - 1.0215 + 0.045963 * A - 0.00030793 * A * H); },
    [](double H, double, double A, double) {
        return sq(0.028112 * H - 2.9197 + 0.1212 * A - 0.00061762 * A * H - 0.00028221 * A * A);
    },
    [](double H, double W, double A, double K) {
        return exp(9.1744 * log(H) - 25.855 + 0.0025391 * A * A - 2.6735 * log(W) - 0.19033 * K -
                   0.34913 * log(A)) -
               1.0;
    },
    [](double H, double, double A, double K) { return exp(0.00074174 * A * H + 1.7834 - 0.092847 * A - 0.014478 * K) - 1.0; },
    [](double H, double W, double A, double) {
        return sq(17.079 * log(H) - 68.671 + 0.000028891 * A * W - 0.099885 * H - 0.00011958 * A * A);
    },
    [](double H, double W, double A, double) {
        return sq(0.000097939 * H * W + 1.4588 - 0.000083121 * A * A - 0.00011264 * W * W);
    },
    [](double H, double W, double A, double K) {
        return exp(9.8184 * log(H) - 27.645 + 0.0024174 * A * A - 2.8926 * log(W) - 0.20502 * K) - 1.0;
    },
    [](double H, double, double A, double K) {
        return exp(0.00083857 * A * H + 1.3055 - 0.0050798 * A * A - 0.015592 * K) - 1.0;
    },
};

// This table has the same shapes as FEF50: squared sums for adults, and exp(...) − 1 for children.
const Equation kFEF75[8] = {
    [](double H, double, double A, double) {
        return sq(0.013063 * H - 0.31327 + 0.00014436 * A * A - 0.00013318 * A * H);
    },
    [](double H, double, double A, double) { return sq(0.020485 * H - 1.8921 + 0.072688 * A - 0.00048139 * A * H); },
    [](double H, double, double A, double) { return exp(0.00052237 * A * H + 1.4549 - 0.58939 * log(A)) - 1.0; },
    [](double H, double W, double A, double K) {
        return exp(0.0011102 * A * H + 3.4746 - 0.15537 * A - 0.034209 * K - 0.32847 * log(W)) - 1.0;
    },
    [](double H, double W, double A, double) {
        return sq(2.8244 * log(H) - 12.092 + 0.00013058 * A * W + 0.000093962 * A * A - 0.000043913 * H * W -
                  0.00018136 * A * H);
    },
    [](double H, double, double A, double) { return sq(0.0056319 * H + 1.4327 - 0.333 * log(A)); },
    [](double H, double, double A, double K) {
        return exp(0.0067519 * K + 0.0005742 * A * H + 1.2584 - 0.6361 * log(A)) - 1.0;
    },
    [](double H, double, double A, double K) {
        return exp(0.0007313 * A * H + 0.91167 - 0.0049228 * A * A - 0.012704 * K) - 1.0;
    },
};

// The adult entries are the value itself, and the child entries are exp of a sum.
const Equation kFEV1[8] = {
    [](double H, double W, double A, double) {
        return 0.7466 * log(A) + 0.0006394 * H * W - 0.05296 - 0.06385 * W - 0.0001608 * W * W -
               0.000003313 * A * W * H;
    },
    [](double H, double, double A, double) {
        return 0.06692 * H - 8.407 + 0.1826 * A - 0.0009733 * A * H - 0.0004025 * A * A;
    },
    [](double H, double W, double A, double K) {
        return exp(9.7358 * log(H) - 30.365 + 0.00018365 * A * A - 2.5075 * log(W) - 0.18411 * K - 0.20994 * log(A));
    },
    [](double H, double W, double A, double K) {
        return exp(1.7855 * log(A) + 4.6608 * log(H) - 19.916 + 0.0028177 * A * W - 0.053205 * W - 0.07707 * K -
                   0.25074 * A);
    },
    [](double H, double W, double A, double) {
        return 0.8054 * log(A) + 0.02691 * H - 3.895 + 0.0001722 * H * W - 0.0002652 * A * H - 0.000194 * W * W;
    },
    [](double H, double W, double A, double) {
        return 33.59 * log(H) + 0.0004608 * H * W - 135.7 - 0.0001074 * A * H - 0.0005005 * W * W - 0.2156 * H;
    },
    [](double H, double W, double A, double K) {
        return exp(9.8345 * log(H) - 30.866 + 0.0011996 * A * A - 2.5635 * log(W) - 0.1896 * K);
    },
    [](double H, double W, double A, double K) {
        return exp(0.20034 * log(A) + 8.6012 * log(H) - 27.919 - 2.0821 * log(W) - 0.16727 * K);
    },
};

// Every entry gives the percentage directly, with no square or exp applied.
const Equation kFEV1Percent[8] = {
    [](double H, double W, double A, double) {
        return 0.6249 * H + 25.58 + 0.005532 * A * A + 0.002723 * W * W + 0.007422 * A * W - 0.006719 * A * H -
               0.004345 * H * W;
    },
    [](double, double W, double A, double) { return 0.8238 * W + 308.4 - 65.42 * log(W) - 0.002403 * A * W; },
    [](double H, double W, double A, double) { return 154.3 - 0.4859 * H - 4.2 * A + 0.03369 * A * H - 0.0106 * A * W; },
    [](double H, double, double A, double) { return 171.7 - 0.5279 * H - 5.142 * A + 0.03278 * A * H; },
    [](double H, double W, double A, double) {
        return 0.1815 * H + 110.3 + 0.007434 * A * W - 11.19 * log(A) - 0.002409 * A * H - 0.002046 * H * W;
    },
    [](double, double W, double A, double) { return 129.0 - 6.638 * log(W) - 4.231 * log(A); },
    [](double, double W, double, double) { return 119.5 - 7.834 * log(W); },
    [](double, double W, double A, double) { return 101.8 - 0.005163 * A * W; },
};

} // namespace

void Schoenberg1978SpiroReferenceModel::write(Sink& pSink) const
{
    pSink.writeInt(SCHOENBERG_1978_TAG);
}

// Weight and ethnicity are required here, unlike the ECCS model.
bool Schoenberg1978SpiroReferenceModel::available(const PatientParameters& parm, const DateTime& pAt)
{
    if (!parm.height().isDefined() || !parm.dateOfBirth().isDefined() || !parm.gender().isDefined() ||
        !parm.weight().isDefined() || !parm.ethnicity().isDefined())
        return false;
    // Below age 7 nothing is available. This also keeps log(A) finite.
    if (ageInYears(parm, pAt) < 7)
        return false;
    const int lEthnicity = parm.ethnicity().Value().Value();
    const int lGender = parm.gender().Value().Value();
    const double lH = parm.height().Value().convertToCentimetres();
    const double lW = parm.weight().Value().convertToKilograms();
    // Ethnicity codes outside 0 to 3 and gender codes other than 0 or 1 are refused. Height and
    // weight must also be positive and finite.
    return lEthnicity >= 0 && lEthnicity <= 3 && (lGender == 0 || lGender == 1) && lH > 0 && lW > 0 &&
           std::isfinite(lH) && std::isfinite(lW);
}

// Each use defines one getter: it asserts has<Quantity>, builds the subject, selects from the
// table and wraps the result in Type with a second argument of 0.
#define QUARN_SCHOENBERG_VALUE(Type, Quantity, Table)                                                             \
    Type Schoenberg1978SpiroReferenceModel::Quantity(const PatientParameters& parm, const DateTime& pAt) const   \
    {                                                                                                            \
        QUARN_ASSERT(has##Quantity(parm, pAt), "has" #Quantity "(parm)", "Schoenberg1978SpiroReferenceModel");   \
        return Type(select(subjectOf(parm, pAt), Table), 0);                                                     \
    }

// FEF25 has no table here, so it is not defined by this macro.
QUARN_SCHOENBERG_VALUE(Volume, FVC, kFVC)
QUARN_SCHOENBERG_VALUE(Flow, PEFR, kPEFR)
QUARN_SCHOENBERG_VALUE(Flow, FEF50, kFEF50)
QUARN_SCHOENBERG_VALUE(Flow, FEF75, kFEF75)
QUARN_SCHOENBERG_VALUE(Volume, FEV1, kFEV1)

Percentage Schoenberg1978SpiroReferenceModel::FEV1Percent(const PatientParameters& parm, const DateTime& pAt) const
{
    QUARN_ASSERT(hasFEV1Percent(parm, pAt), "hasFEV1Percent(parm)", "Schoenberg1978SpiroReferenceModel");
    // The percentage is narrowed to float for Percentage.
    return Percentage(static_cast<float>(select(subjectOf(parm, pAt), kFEV1Percent)));
}

void Schoenberg1978SpiroReferenceModel::plotPredictedCurve(PixelContext& pContext, const PatientParameters& parm,
                                                           const DateTime& pAt,
                                                           const SpiroPreferences& pPreferences) const
{
    // Without FVC, PEFR and FEF75 available, nothing is drawn.
    if (!hasFVC(parm, pAt) || !hasPEFR(parm, pAt) || !hasFEF75(parm, pAt))
        return;
    const double lFVC = FVC(parm, pAt).litres();
    const double lP = pPreferences.pefPosition().fraction();
    // There are five points: the origin, the peak at FVC × fraction, FEF50 at half of FVC, FEF75
    // at three quarters of FVC, and zero flow at FVC. There is no FEF25 point, unlike the
    // six-point ECCS curve.
    const double lPoints[5][2] = {{0.0, 0.0},
                                  {lFVC * lP, PEFR(parm, pAt).litresPerSecond()},
                                  {0.5 * lFVC, FEF50(parm, pAt).litresPerSecond()},
                                  {0.75 * lFVC, FEF75(parm, pAt).litresPerSecond()},
                                  {lFVC, 0.0}};
    plotPoints(pContext, lPoints, 5);
}
