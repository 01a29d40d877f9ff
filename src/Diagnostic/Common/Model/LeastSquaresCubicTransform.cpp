/*
 * Evaluates the fitted cubic and finds its inflection and turning points directly from the
 * coefficients. The stream constructor refits after the base has read the pairs.
 */
#include "Diagnostic/Common/Model/LeastSquaresCubicTransform.h"

#include "Common/Model/Assertion.h"
#include "Diagnostic/Common/Model/RawSample.h"

#include <cmath>

LeastSquaresCubicTransform::LeastSquaresCubicTransform(Source& source) : LeastSquaresControlPairTransform(source)
{
    refitAfterReading(source);
}

Sample LeastSquaresCubicTransform::apply(const RawSample& sample)
{
    return Sample(evaluate(static_cast<double>(sample)));
}

double LeastSquaresCubicTransform::evaluate(double x) const
{
    const MathVector& c = coefficients();
    // Horner form: for c = 1, 2, 0, 1 and x = 2 it gives 1 + 2(2 + 2·2) = 13.
    return c[0] + x * (c[1] + x * (c[2] + c[3] * x));
}

double LeastSquaresCubicTransform::inflectionPoint()
{
    QUARN_ASSERT(isDetermined(), "isDetermined()", "LeastSquaresTransform");
    if (!isComputed())
        compute();
    const MathVector& c = coefficients();
    // This is where the second derivative 6 c3 x + 2 c2 is zero.
    return -c[2] / (c[3] * 3.0);
}

void LeastSquaresCubicTransform::derivativeRoots(double& r1, double& r2)
{
    // Roots of 3 c3 x^2 + 2 c2 x + c1, for a non-negative discriminant.
    const MathVector& c = coefficients();
    const double d = c[2] * (c[2] * 4.0) - c[1] * (c[3] * 12.0);
    // With c3 > 0, r1 is the larger root; with c3 < 0, r2 is.
    r1 = (-2.0 * c[2] + std::sqrt(d)) / (6.0 * c[3]);
    r2 = (-2.0 * c[2] - std::sqrt(d)) / (6.0 * c[3]);
}

bool LeastSquaresCubicTransform::hasTurningPoints()
{
    QUARN_ASSERT(isComputed(), "isComputed()", "LeastSquaresTransform");
    const MathVector& c = coefficients();
    const double d = c[2] * (c[2] * 4.0) - c[1] * (c[3] * 12.0);
    // The negated test also rejects a NaN discriminant. When d = 0, the double root equals the
    // inflection point and the check below returns true.
    if (!(d >= 0.0))
        return false; // monotonic
    double r1, r2;
    derivativeRoots(r1, r2);
    const double m = inflectionPoint();
    return (r1 <= m && m <= r2) || (r1 >= m && m >= r2);
}

double LeastSquaresCubicTransform::upperTurningPoint()
{
    QUARN_ASSERT(isComputed(), "isComputed()", "LeastSquaresTransform");
    QUARN_ASSERT(hasTurningPoints(), "hasTurningPoints()", "LeastSquaresTransform");
    double r1, r2;
    derivativeRoots(r1, r2);
    // For c = 0, -3, 0, 1 the roots are 1 and -1 and the inflection point is 0, which is not above
    // r1, so 1 is returned.
    return inflectionPoint() > r1 ? r2 : r1;
}
