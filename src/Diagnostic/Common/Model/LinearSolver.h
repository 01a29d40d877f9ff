#pragma once
// A decomposed matrix that solves linear systems, with optional iterative
// improvement against a kept copy of the matrix.

#include "Common/Model/MathVector.h"
#include "Diagnostic/Common/Model/Matrix.h"

#include <memory>

class LinearSolver {
public:
    LinearSolver(const Matrix& matrix, bool keepMatrix);
    LinearSolver(const LinearSolver& other);
    LinearSolver& operator=(const LinearSolver&) = delete;
    virtual ~LinearSolver();

    virtual bool isSingular() const = 0;
    // The inverse of a square matrix, one column at a time.
    virtual Matrix inverse() const;
    // x with A x = b (least squares when A has more rows than columns);
    // a negative step count asks for the solver's default improvement.
    virtual MathVector solve(const MathVector& b, int improvementSteps) const = 0;

    bool hasKeptMatrix() const { return static_cast<bool>(fKeptMatrix); }
    // Refines x in place: r = A x - b, x -= solve(r). Needs the kept matrix.
    void improve(MathVector& x, const MathVector& b, int steps) const;

    int rows() const { return fRows; }
    int columns() const { return fColumns; }

private:
    std::unique_ptr<Matrix> fKeptMatrix;
    int fRows;
    int fColumns;
};
