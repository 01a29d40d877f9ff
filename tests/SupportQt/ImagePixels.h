#pragma once
// Reading what a chart or a page drew into an image.

#include <QColor>
#include <QImage>
#include <QRect>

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

} // namespace quarn
