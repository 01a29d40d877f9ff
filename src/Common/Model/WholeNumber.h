#pragma once
// A reading as a whole number (mm/Hg, beats per minute): rounded half up.
// A value no reading can have, which only a damaged file gives, is none.
// The bound is one an int holds, so whatever shows as a whole number is
// also the int the model hands out for it.

#include <cmath>
#include <optional>

namespace quarn {

inline constexpr double wholeNumberLimit = 1e9;

inline double roundedHalfUp(double pValue) { return std::floor(pValue + 0.5); }

inline std::optional<int> wholeNumber(double pValue)
{
    const double lWhole = roundedHalfUp(pValue);
    // Not finite fails the comparison too.
    if (!(std::fabs(lWhole) <= wholeNumberLimit))
        return std::nullopt;
    return static_cast<int>(lWhole);
}

} // namespace quarn
