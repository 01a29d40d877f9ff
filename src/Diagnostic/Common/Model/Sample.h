/*
 * Wraps a double so processed samples compare, add, subtract and scale like plain numbers, and the
 * implicit conversion lets a sample stand wherever a double is expected.
 */
#pragma once
// One value of a processed signal. The default sample holds FLT_MAX, which
// stands for "no value".

#include <cfloat>

class Sample {
public:
    Sample() = default;
    // Not explicit, so a double turns into a Sample in calls and in the arithmetic below.
    Sample(double pValue) : fValue(pValue) {}

    double value() const { return fValue; }
    operator double() const { return fValue; }

    bool operator<(const Sample& pOther) const { return fValue < pOther.fValue; }
    bool operator>(const Sample& pOther) const { return fValue > pOther.fValue; }

    Sample& operator+=(const Sample& pOther)
    {
        fValue += pOther.fValue;
        return *this;
    }
    Sample& operator-=(const Sample& pOther)
    {
        fValue -= pOther.fValue;
        return *this;
    }

    friend Sample operator+(const Sample& pA, const Sample& pB) { return Sample(pA.fValue + pB.fValue); }
    friend Sample operator-(const Sample& pA, const Sample& pB) { return Sample(pA.fValue - pB.fValue); }
    friend Sample operator*(const Sample& pA, double pFactor) { return Sample(pA.fValue * pFactor); }
    friend Sample operator/(const Sample& pA, double pDivisor) { return Sample(pA.fValue / pDivisor); }

private:
    // The operators do not test for this marker: adding to a default sample carries FLT_MAX into
    // the result as an ordinary number.
    double fValue = FLT_MAX;
};
