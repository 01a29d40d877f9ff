#pragma once
// A dense matrix of doubles, row-major, indexed from 0.

#include "Common/Model/MathVector.h"

#include <vector>

class Matrix {
public:
    // rows x cols with 1.0 where the row and column indexes are equal (a
    // square matrix starts as the identity).
    Matrix(int rows, int cols);
    Matrix(const Matrix& other) = default;
    Matrix& operator=(const Matrix& other) = default;
    virtual ~Matrix() = default;

    double operator()(int i, int j) const;
    double& operator()(int i, int j);

    int rows() const { return _rows; }
    int cols() const { return _cols; }

    MathVector operator*(const MathVector& v) const;
    MathVector column(int column) const;
    void setColumn(int column, const MathVector& vector);
    void setRow(int row, const MathVector& vector);

private:
    int _rows;
    int _cols;
    std::vector<double> fElements;
};
