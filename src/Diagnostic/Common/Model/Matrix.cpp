/*
 * Dense row-major matrix: element (i, j) lives at i * cols + j in one vector, so in a 2 x 3 matrix
 * element (1, 2) is index 5. Every element access and every column or row operation checks its
 * indexes and sizes by assertion. Products and column extraction give an empty vector when there
 * are no rows.
 */
#include "Diagnostic/Common/Model/Matrix.h"

#include "Common/Model/Assertion.h"

#include <cstddef>

Matrix::Matrix(int rows, int cols) : _rows(rows), _cols(cols)
{
    QUARN_ASSERT((rows >= 0) && (cols >= 0), "(rows >= 0) && (cols >= 0)", "Matrix");
    // The size is computed in size_t, so the product of two ints cannot overflow int.
    fElements.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0);
    // Only the diagonal up to the smaller dimension gets 1.0: a 2 x 3 matrix has ones at (0, 0)
    // and (1, 1).
    for (int i = 0; i < rows && i < cols; ++i)
        fElements[static_cast<std::size_t>(i) * cols + i] = 1.0;
}

double Matrix::operator()(int i, int j) const
{
    QUARN_ASSERT((i >= 0) && (i < _rows) && (j >= 0) && (j < _cols),
                 "(i >= 0) && (i < _rows) && ( j >=0) && (j < _cols)", "Matrix");
    return fElements[static_cast<std::size_t>(i) * _cols + j];
}

double& Matrix::operator()(int i, int j)
{
    QUARN_ASSERT((i >= 0) && (i < _rows) && (j >= 0) && (j < _cols),
                 "(i >= 0) && (i < _rows) && ( j >=0) && (j < _cols)", "Matrix");
    return fElements[static_cast<std::size_t>(i) * _cols + j];
}

MathVector Matrix::operator*(const MathVector& v) const
{
    QUARN_ASSERT(v.size() == _cols, "v.size() == _cols", "Matrix");
    if (_rows == 0)
        return MathVector();
    MathVector result(_rows, 0.0);
    for (int i = 0; i < _rows; ++i) {
        double sum = 0.0;
        // Each row is contiguous, so a pointer to its first element walks it.
        const double* row = &fElements[static_cast<std::size_t>(i) * _cols];
        for (int j = 0; j < _cols; ++j)
            sum += row[j] * v[j];
        result[i] = sum;
    }
    return result;
}

MathVector Matrix::column(int column) const
{
    QUARN_ASSERT((column >= 0) && (column < _cols), "column < _cols", "Matrix");
    if (_rows == 0)
        return MathVector();
    MathVector result(_rows, 0.0);
    for (int i = 0; i < _rows; ++i)
        result[i] = fElements[static_cast<std::size_t>(i) * _cols + column];
    return result;
}

// Writes down the column, stepping cols elements from one row to the next.
void Matrix::setColumn(int column, const MathVector& vector)
{
    QUARN_ASSERT((column >= 0) && (column < _cols), "column < _cols", "Matrix");
    QUARN_ASSERT(vector.size() == _rows, "vector.size() == _rows", "Matrix");
    for (int i = 0; i < _rows; ++i)
        fElements[static_cast<std::size_t>(i) * _cols + column] = vector[i];
}

void Matrix::setRow(int row, const MathVector& vector)
{
    QUARN_ASSERT((row >= 0) && (row < _rows), "row < _rows", "Matrix");
    QUARN_ASSERT(vector.size() == _cols, "vector.size() == _cols", "Matrix");
    for (int j = 0; j < _cols; ++j)
        fElements[static_cast<std::size_t>(row) * _cols + j] = vector[j];
}
