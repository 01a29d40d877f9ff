#pragma once
// Display metrics from a screen's physical size and its size in pixels. A
// screen that reports no size, or one whose density cannot be a real
// display's, is taken as 96 dots per inch with square pixels.

namespace quarn {

struct DisplayMetrics {
    double millimetresPerPixel = 25.4 / 96.0;
    // Horizontal pixels per inch over vertical pixels per inch.
    double pixelAspectRatio = 1.0;
};

// Densities outside this range (dots per inch) are nonsense.
constexpr double MinimumPlausibleDpi = 50.0;
constexpr double MaximumPlausibleDpi = 1000.0;

DisplayMetrics displayMetrics(double pWidthMillimetres, double pHeightMillimetres, int pWidthPixels,
                              int pHeightPixels);

} // namespace quarn
