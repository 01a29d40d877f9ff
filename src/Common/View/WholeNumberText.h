#pragma once
// A reading shown as a whole number, rounded half up. A value no whole number
// holds (only a damaged file gives one) shows as empty.

#include <QString>

#include <cmath>

namespace quarn {

inline QString wholeNumberText(double pValue)
{
    const double lWhole = std::floor(pValue + 0.5);
    return std::fabs(lWhole) < 1e15 ? QString::number(static_cast<long long>(lWhole)) : QString();
}

} // namespace quarn
