/*
 * Base of the decomposed solvers: it records the matrix's shape and optionally keeps a copy of the
 * matrix. On top of the subclass's solve() it builds a square inverse and iterative refinement,
 * and the refinement needs the kept copy.
 */
#include "Diagnostic/Common/Model/LinearSolver.h"

// Rows and columns are recorded apart from the copy, so the shape stays known when no copy is
// kept.
LinearSolver::LinearSolver(const Matrix& matrix, bool keepMatrix)
    : fKeptMatrix(keepMatrix ? std::make_unique<Matrix>(matrix) : nullptr),
      fRows(matrix.rows()),
      fColumns(matrix.cols())
{
}

LinearSolver::LinearSolver(const LinearSolver& other)
    : fKeptMatrix(other.fKeptMatrix ? std::make_unique<Matrix>(*other.fKeptMatrix) : nullptr),
      fRows(other.fRows),
      fColumns(other.fColumns)
{
}

LinearSolver::~LinearSolver() = default;

Matrix LinearSolver::inverse() const
{
    // Starting from the identity, each column is a unit vector e_i, replaced by the solution of A
    // x = e_i.
    Matrix inverse(fRows, fRows);
    for (int i = 0; i < fColumns; ++i)
        inverse.setColumn(i, solve(inverse.column(i), 1));
    return inverse;
}

void LinearSolver::improve(MathVector& x, const MathVector& b, int steps) const
{
    if (!fKeptMatrix)
        return;
    const Matrix& a = *fKeptMatrix;
    for (int step = 0; step < steps; ++step) {
        if (fRows == 0)
            return;
        // The residual is accumulated in extended precision: it is the small
        // difference of large terms that the refinement lives on.
        MathVector residual(fRows, 0.0);
        for (int i = 0; i < fRows; ++i) {
            long double sum = -static_cast<long double>(b[i]);
            for (int j = 0; j < fColumns; ++j)
                sum += static_cast<long double>(a(i, j)) * x[j];
            residual[i] = static_cast<double>(sum);
        }
        // Solved with 0 improvement steps, so each correction is a plain solve.
        const MathVector correction = solve(residual, 0);
        for (int j = 0; j < fColumns; ++j)
            x[j] -= correction[j];
    }
}
