/*
 * Evaluates the fitted quadratic and finds its vertex. The stream constructor refits after the
 * base has read the pairs.
 */
#include "Diagnostic/Common/Model/LeastSquaresQuadraticTransform.h"

#include "Common/Model/Assertion.h"
#include "Diagnostic/Common/Model/RawSample.h"

LeastSquaresQuadraticTransform::LeastSquaresQuadraticTransform(Source& source)
    : LeastSquaresControlPairTransform(source)
{
    refitAfterReading(source);
}

Sample LeastSquaresQuadraticTransform::apply(const RawSample& sample)
{
    return Sample(evaluate(static_cast<double>(sample)));
}

double LeastSquaresQuadraticTransform::evaluate(double x) const
{
    const MathVector& c = coefficients();
    return c[0] + x * (c[1] + c[2] * x);
}

double LeastSquaresQuadraticTransform::vertex()
{
    QUARN_ASSERT(isDetermined(), "isDetermined()", "LeastSquaresTransform");
    if (!isComputed())
        compute();
    const MathVector& c = coefficients();
    // This is where the derivative 2 c2 x + c1 is zero: for c1 = -4 and c2 = 1 it is 2.
    return -c[1] / (c[2] * 2.0);
}
