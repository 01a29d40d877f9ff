/*
 * Paints the program's three pictures in code onto fixed-size pixmaps, antialiased and sharing one
 * heartbeat trace. A helper builds the trace as a path scaled to any rectangle, so the splash
 * picture, the product logo and the About emblem draw the same shape at their own sizes and pen
 * widths. Each picture makes its pixmap, puts a painter on it, fills the background, strokes the
 * trace and, for the first two, writes the name.
 */
#include "Main/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quarn {

namespace {

// A trace of a heartbeat across the given rectangle.
QPainterPath heartbeat(const QRectF& pArea)
{
    // The trace runs along the vertical middle of the area, with x in twelfths of the width and
    // peaks as fractions of half the height; for the splash area (20, 60, 330, 120), lStep is 27.5
    // and the spike at 6 steps reaches x 185, y 60, the top edge.
    const double lBase = pArea.center().y();
    const double lStep = pArea.width() / 12.0;
    const double lHeight = pArea.height() / 2.0;
    QPainterPath lPath(QPointF(pArea.left(), lBase));
    lPath.lineTo(pArea.left() + 3 * lStep, lBase);
    lPath.lineTo(pArea.left() + 3.5 * lStep, lBase - 0.15 * lHeight);
    lPath.lineTo(pArea.left() + 4 * lStep, lBase);
    lPath.lineTo(pArea.left() + 5 * lStep, lBase);
    lPath.lineTo(pArea.left() + 5.4 * lStep, lBase + 0.25 * lHeight);
    lPath.lineTo(pArea.left() + 6 * lStep, lBase - lHeight);
    lPath.lineTo(pArea.left() + 6.6 * lStep, lBase + 0.4 * lHeight);
    lPath.lineTo(pArea.left() + 7 * lStep, lBase);
    lPath.lineTo(pArea.left() + 8 * lStep, lBase);
    lPath.quadTo(pArea.left() + 8.8 * lStep, lBase - 0.35 * lHeight, pArea.left() + 9.6 * lStep, lBase);
    lPath.lineTo(pArea.right(), lBase);
    return lPath;
}

} // namespace

QPixmap splashPicture()
{
    QPixmap lPicture(370, 370);
    QPainter lPainter(&lPicture);
    lPainter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs top to bottom over the full 370 pixels, dark behind the trace and pale at
    // the foot.
    QLinearGradient lGradient(0, 0, 0, 370);
    lGradient.setColorAt(0.0, QColor(0, 102, 102));
    lGradient.setColorAt(1.0, QColor(220, 240, 240));
    lPainter.fillRect(lPicture.rect(), lGradient);
    lPainter.setPen(QPen(QColor(255, 255, 255), 4));
    lPainter.drawPath(heartbeat(QRectF(20, 60, 330, 120)));
    QFont lFont(QStringLiteral("Sans Serif"));
    lFont.setPixelSize(44);
    lFont.setBold(true);
    lPainter.setFont(lFont);
    lPainter.setPen(QColor(0, 0, 102));
    lPainter.drawText(QRect(0, 200, 370, 60), Qt::AlignCenter, QStringLiteral("quarn"));
    lFont.setPixelSize(14);
    lFont.setBold(false);
    lPainter.setFont(lFont);
    lPainter.drawText(QRect(0, 300, 370, 30), Qt::AlignCenter, QStringLiteral("Lindqarvel"));
    return lPicture;
}

QPixmap productLogo()
{
    QPixmap lPicture(140, 50);
    lPicture.fill(QColor(0, 102, 102));
    QPainter lPainter(&lPicture);
    lPainter.setRenderHint(QPainter::Antialiasing);
    lPainter.setPen(QPen(QColor(255, 255, 255), 2));
    lPainter.drawPath(heartbeat(QRectF(4, 4, 50, 42)));
    QFont lFont(QStringLiteral("Sans Serif"));
    lFont.setPixelSize(24);
    lFont.setBold(true);
    lPainter.setFont(lFont);
    lPainter.drawText(QRect(56, 0, 84, 50), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("quarn"));
    return lPicture;
}

QPixmap aboutEmblem()
{
    QPixmap lPicture(65, 69);
    lPicture.fill(QColor(0, 102, 102));
    QPainter lPainter(&lPicture);
    lPainter.setRenderHint(QPainter::Antialiasing);
    lPainter.setPen(Qt::NoPen);
    lPainter.setBrush(QColor(255, 255, 255));
    // The disc spans x 6 to 59 and y 8 to 61, so the 45 by 37 trace area fits inside it.
    lPainter.drawEllipse(QRectF(6, 8, 53, 53));
    lPainter.setPen(QPen(QColor(0, 0, 102), 2));
    lPainter.drawPath(heartbeat(QRectF(10, 16, 45, 37)));
    return lPicture;
}

} // namespace quarn
