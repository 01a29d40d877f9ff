#include "Diagnostic/Common/Model/LeastSquaresQuarticTransform.h"

#include "Common/Model/Assertion.h"
#include "Diagnostic/Common/Model/RawSample.h"

#include <cfloat>
#include <cmath>

Sample LeastSquaresQuarticTransform::apply(const RawSample& sample)
{
    return Sample(evaluate(static_cast<double>(sample)));
}

double LeastSquaresQuarticTransform::evaluate(double x) const
{
    const MathVector& c = coefficients();
    return c[0] + x * (c[1] + x * (c[2] + x * (c[3] + c[4] * x)));
}

bool LeastSquaresQuarticTransform::maximumWithin(double lo, double hi, double& x)
{
    QUARN_ASSERT(isDetermined(), "isDetermined()", "LeastSquaresTransform");
    if (!isComputed())
        compute();
    const MathVector& c = coefficients();
    // The derivative over 4 c4: x^3 + a x^2 + b x + c.
    const double a = 3.0 * c[3] / (4.0 * c[4]);
    const double b = 2.0 * c[2] / (4.0 * c[4]);
    const double cc = c[1] / (4.0 * c[4]);

    const double q = (a * a - 3.0 * b) * (1.0 / 9.0);
    // The rule stops here when Q is negative, although the cubic then still
    // has one real root.
    if (!(q >= 0.0))
        return false;
    const double r = (2.0 * a * a * a - 9.0 * a * b + 27.0 * cc) * (1.0 / 54.0);
    const double q3 = q * q * q;

    if (q3 > r * r) {
        // Three real roots.
        const double twoPi = 6.283185307179586;
        const double theta = std::acos(r / std::sqrt(q3));
        const double scale = -2.0 * std::sqrt(q);
        const double roots[] = {scale * std::cos(theta / 3.0) - a / 3.0,
                                scale * std::cos((theta + twoPi) / 3.0) - a / 3.0,
                                scale * std::cos((theta - twoPi) / 3.0) - a / 3.0};
        double best = -DBL_MAX;
        bool found = false;
        for (double root : roots) {
            if (lo <= root && root <= hi) {
                const double value = evaluate(root);
                if (value > best) { // the first root wins a tie
                    best = value;
                    x = root;
                    found = true;
                }
            }
        }
        return found;
    }

    // One real root; it is the result whether or not it lies in range.
    const double s = r > 0.0 ? 1.0 : -1.0;
    const double bigA = -s * std::pow(std::fabs(r) + std::sqrt(r * r - q3), 0.3333333333333333);
    const double bigB = std::fabs(bigA) > 1e-8 ? q / bigA : 0.0;
    x = bigA + bigB - a / 3.0;
    return lo <= x && x <= hi;
}
