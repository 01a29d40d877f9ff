/*
 * Holds a complex number as two doubles, with its parts, squared magnitude and magnitude.
 */
#pragma once
// A complex number: real and imaginary part.

#include <cmath>

class Complex {
public:
    Complex(double real = 0.0, double imaginary = 0.0) : fReal(real), fImaginary(imaginary) {}

    double real() const { return fReal; }
    double imaginary() const { return fImaginary; }
    // real^2 + imaginary^2
    double norm() const { return fReal * fReal + fImaginary * fImaginary; }
    // For (3, 4), norm() is 25 and magnitude() is 5.
    double magnitude() const { return std::sqrt(norm()); }

    // Compares both parts exactly.
    bool operator==(const Complex& other) const = default;

private:
    double fReal;
    double fImaginary;
};
