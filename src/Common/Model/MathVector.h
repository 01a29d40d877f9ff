#pragma once

#include <vector>

class Sink;
class Source;

// A vector of doubles: int32 count, then the values as raw little-endian float64.
class MathVector {
public:
    MathVector() = default;
    // pCount (> 0) elements equal to pValue.
    MathVector(int pCount, double pValue);
    MathVector(const MathVector& pOther) = default;
    MathVector& operator=(const MathVector& pOther) = default;
    // A stored count of 0 reads as an empty vector; a negative count or one
    // beyond what the source holds leaves the source invalid and the vector empty.
    explicit MathVector(Source& pSource);

    void write(Sink& pSink) const;

    double operator[](int i) const;
    double& operator[](int i);
    int size() const { return fn; }
    // Dot product, accumulated in extended precision.
    double operator*(const MathVector& v) const;
    // Element-wise over this vector's elements.
    MathVector& operator-=(const MathVector& v);

private:
    int fn = 0;
    std::vector<double> fValues;
};
