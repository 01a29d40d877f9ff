#pragma once
// Least squares through a singular value decomposition of the design matrix,
// solved with one pass of iterative improvement.

#include "Diagnostic/Common/Model/LeastSquaresStrategy.h"
#include "Diagnostic/Common/Model/SVD.h"

#include <memory>

class SVDLeastSquaresStrategy : public LeastSquaresStrategy {
public:
    SVDLeastSquaresStrategy() : LeastSquaresStrategy(SVD_STRATEGY) {}
    SVDLeastSquaresStrategy(const SVDLeastSquaresStrategy& other);

    bool valid() const override { return fDecomposition && !fDecomposition->isSingular(); }
    LeastSquaresStrategy* clone() const override { return new SVDLeastSquaresStrategy(*this); }
    // Keeps a copy of the matrix for the improvement pass.
    void decompose(const Matrix& designMatrix) override;
    MathVector solve(const MathVector& rightHandSide) override;
    // The same decomposition without the copy, so no improvement can run.
    virtual void decomposeWithoutCopy(const Matrix& designMatrix);

private:
    std::unique_ptr<SVD> fDecomposition;
};
