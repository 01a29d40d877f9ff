/*
 * Turns a screen's reported size into millimetres per pixel and a pixel aspect ratio, keeping the
 * header's defaults for any axis whose density is implausible.
 */
#include "External/DisplayMetrics.h"

#include <cmath>
#include <optional>

namespace quarn {

namespace {

std::optional<double> plausibleDpi(double pMillimetres, int pPixels)
{
    // The negated comparison also rejects NaN millimetres.
    if (!(pMillimetres > 0.0) || !std::isfinite(pMillimetres) || pPixels <= 0)
        return std::nullopt;
    const double lDpi = pPixels / (pMillimetres / 25.4);
    if (lDpi < MinimumPlausibleDpi || lDpi > MaximumPlausibleDpi)
        return std::nullopt;
    return lDpi;
}

} // namespace

DisplayMetrics displayMetrics(double pWidthMillimetres, double pHeightMillimetres, int pWidthPixels,
                              int pHeightPixels)
{
    DisplayMetrics lMetrics;
    const std::optional<double> lHorizontal = plausibleDpi(pWidthMillimetres, pWidthPixels);
    const std::optional<double> lVertical = plausibleDpi(pHeightMillimetres, pHeightPixels);
    // Example: 527 mm over 1920 px is about 92.5 dpi, giving 0.274 mm per pixel. The aspect ratio
    // needs both axes valid.
    if (lHorizontal)
        lMetrics.millimetresPerPixel = pWidthMillimetres / pWidthPixels;
    if (lHorizontal && lVertical)
        lMetrics.pixelAspectRatio = *lHorizontal / *lVertical;
    return lMetrics;
}

} // namespace quarn
