#pragma once
// Reading what a chart or a page drew into an image.

#include <QColor>
#include <QImage>
#include <QRect>

#include <cmath>

namespace quarn {

// Dark pixels (text, ticks, lines) in a rectangle of the image.
inline int darkPixels(const QImage& pImage, const QRect& pArea)
{
    int n = 0;
    const QRect r = pArea.intersected(pImage.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += QColor(pImage.pixel(x, y)).lightness() < 100;
    return n;
}

// Rows of a page image, from pFromMm to pToMm down the paper, with no ink
// within 0.3 mm of the vertical line pLineMm from the paper's left edge.
inline int rowsWithoutInk(const QImage& pPage, int pDpi, double pLineMm, double pFromMm, double pToMm)
{
    const auto lPixel = [pDpi](double pMm) { return int(std::lround(pMm / 25.4 * pDpi)); };
    int lMissing = 0;
    for (int y = lPixel(pFromMm); y < lPixel(pToMm); ++y) {
        bool lInk = false;
        for (int x = lPixel(pLineMm - 0.3); x <= lPixel(pLineMm + 0.3) && !lInk; ++x)
            lInk = qGray(pPage.pixel(x, y)) < 128;
        lMissing += !lInk;
    }
    return lMissing;
}

} // namespace quarn
