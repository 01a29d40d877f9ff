/*
 * Builds Savitzky-Golay coefficients from the normal equations. The constructor forms the
 * (m+1)x(m+1) matrix of power sums of the scaled offsets over the window and keeps its SVD
 * together with the matrix; createFilter solves it for a unit vector and evaluates the resulting
 * polynomial at every offset, giving one weight per window point.
 */
#include "Diagnostic/Common/Model/SavitzkyGolayFactory.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/MathVector.h"
#include "Diagnostic/Common/Model/Matrix.h"

#include <vector>

SavitzkyGolayFactory::SavitzkyGolayFactory(int numberOfPoints, int pointsToTheRight, int order)
    : fNumberOfPoints(numberOfPoints), fPointsToTheRight(pointsToTheRight), _order(order)
{
    QUARN_ASSERT((pointsToTheRight >= 0) && (pointsToTheRight < numberOfPoints),
                 "(pointsToTheRight >= 0) && (pointsToTheRight < numberOfPoints)", "SavitzkyGolayFactory");
    QUARN_ASSERT(order >= 0, "order >= 0", "SavitzkyGolayFactory");
    // Points before the point of interest: with N = 5 and nR = 2, left is 2 and offsets run from
    // -2 to 2.
    const int left = numberOfPoints - pointsToTheRight - 1;
    const double size = numberOfPoints;

    // Moments of the scaled abscissae over the window.
    std::vector<double> moments(static_cast<std::size_t>(2 * order + 1), 0.0);
    for (int offset = -left; offset <= pointsToTheRight; ++offset) {
        const double x = offset / size;
        double power = 1.0;
        // After the loop, moments[p] holds the sum of x^p over the window for p = 0..2m.
        for (double& moment : moments) {
            moment += power;
            power *= x;
        }
    }
    // Entry (k, l) is the sum of x^(k+l), which is A^T A for the design matrix with columns 1, x,
    // ..., x^m.
    Matrix momentMatrix(order + 1, order + 1);
    for (int k = 0; k <= order; ++k)
        for (int l = 0; l <= order; ++l)
            momentMatrix(k, l) = moments[static_cast<std::size_t>(k + l)];
    fDecomposition = std::make_unique<SVD>(momentMatrix, true);
}

SavitzkyGolayFactory::~SavitzkyGolayFactory() = default;

FIRFilter SavitzkyGolayFactory::createFilter(int derivative) const
{
    QUARN_ASSERT(derivative < _order, "derivative < _order", "SavitzkyGolayFactory");
    QUARN_ASSERT(derivative >= 0, "derivative >= 0", "SavitzkyGolayFactory");
    MathVector unit(_order + 1, 0.0);
    // Solving (A^T A) a = e_d gives row d of the pseudo-inverse as polynomial coefficients; the
    // polynomial's value at each x is that point's weight in the estimate of the x^d coefficient.
    unit[derivative] = 1.0;
    const MathVector a = fDecomposition->solve(unit, 1);

    const int left = fNumberOfPoints - fPointsToTheRight - 1;
    const double size = fNumberOfPoints;
    MathVector coefficients(fNumberOfPoints, 0.0);
    for (int offset = -left; offset <= fPointsToTheRight; ++offset) {
        const double x = offset / size;
        double value = a[0];
        double power = 1.0;
        for (int j = 1; j <= _order; ++j) {
            power *= x;
            value += a[j] * power;
        }
        // Adding left maps offsets -left..nR onto indices 0..N-1, so the oldest point comes first.
        coefficients[offset + left] = value;
    }
    return FIRFilter(coefficients, fPointsToTheRight);
}
