#pragma once
// Singular value decomposition A = U diag(w) V^T of an m x n matrix (m >= n),
// solving by back-substitution over the singular values that are not
// negligible, which gives the minimum-norm least-squares solution.

#include "Common/Model/MathVector.h"
#include "Diagnostic/Common/Model/LinearSolver.h"
#include "Diagnostic/Common/Model/Matrix.h"

#include <vector>

class SVD : public LinearSolver {
public:
    // The most implicit-shift QR sweeps spent on one singular value.
    static constexpr int NUM_ITERATIONS = 30;

    SVD(const Matrix& a, bool keepMatrix);
    SVD(const SVD& other) = default;

    bool isSingular() const override { return false; }
    MathVector solve(const MathVector& b, int improvementSteps) const override;

    // The singular values in the order the decomposition left them (unsorted).
    MathVector singularValues() const;

private:
    void decompose();
    void editSingularValues() const;

    Matrix fU;
    std::vector<double> fW;
    mutable std::vector<double> fEditedW;
    Matrix fV;
    bool fThresholdOn = true;
    long double fThresholdFactor = 8e-17L;
    mutable bool fEditPending = true;
    int fImprovementSteps = 2;
};
