#pragma once
// Designs Savitzky-Golay smoothing and derivative filters for a window of N
// points, nR of them after the point of interest, and a polynomial of order m.
// A filter's output is the coefficient of x^d of the least-squares polynomial
// in the scaled abscissa x = offset / N: for d >= 1 that is N^d / d! times
// the d-th derivative per sample. Callers scale as they need.

#include "Diagnostic/Common/Model/FIRFilter.h"
#include "Diagnostic/Common/Model/SVD.h"

#include <cstdint>
#include <memory>

class SavitzkyGolayFactory {
public:
    SavitzkyGolayFactory(int numberOfPoints, int pointsToTheRight, int order);
    ~SavitzkyGolayFactory();
    SavitzkyGolayFactory(const SavitzkyGolayFactory&) = delete;
    SavitzkyGolayFactory& operator=(const SavitzkyGolayFactory&) = delete;

    // N coefficients in time order (offset -nL first), delay nR; d < m.
    FIRFilter createFilter(int derivative) const;

private:
    std::int32_t fNumberOfPoints;
    std::int32_t fPointsToTheRight;
    std::int32_t _order;
    std::unique_ptr<SVD> fDecomposition;
};
