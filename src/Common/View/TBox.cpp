/*
 * Paints a panel as nested frames (outer bevel, a border in the box colour, inner bevel) and fills
 * what is left with the colour. Each setter stores its value and calls update(), so the next
 * paintEvent uses the new value.
 */
#include "Common/View/TBox.h"

#include <QPainter>

TBox::TBox(QWidget* pOwner) : TBox(pOwner, quarn::BoxStage::Base) {}

// fColor starts as the palette's button colour, so a box that never gets a colour matches the
// buttons around it.
TBox::TBox(QWidget* pOwner, quarn::BoxStage) : QWidget(pOwner), BoxProtocol(static_cast<QWidget&>(*this))
{
    fColor = palette().color(QPalette::Button);
}

TBox::~TBox() { destroying(); }

void TBox::SetBevelOuter(TBevelCut pCut)
{
    fBevelOuter = pCut;
    update();
}

void TBox::SetBevelInner(TBevelCut pCut)
{
    fBevelInner = pCut;
    update();
}

void TBox::SetBevelWidth(int pWidth)
{
    fBevelWidth = pWidth;
    update();
}

void TBox::SetBorderWidth(int pWidth)
{
    fBorderWidth = pWidth;
    update();
}

void TBox::SetColor(const QColor& pColor)
{
    fColor = pColor;
    update();
}

namespace {

// A frame of pWidth with top and left in pTopLeft, bottom and right in
// pBottomRight; the rectangle shrinks inside it.
void frame3D(QPainter& pPainter, QRect& pRect, const QColor& pTopLeft, const QColor& pBottomRight, int pWidth)
{
    // Each pass paints a one-pixel ring and shrinks the rectangle by one pixel on every side. It
    // stops early once the rectangle has no width or height: width 4 on a 4-pixel-wide rectangle
    // stops after two rings.
    for (int i = 0; i < pWidth && pRect.width() > 0 && pRect.height() > 0; ++i) {
        pPainter.fillRect(QRect(pRect.left(), pRect.top(), pRect.width(), 1), pTopLeft);
        pPainter.fillRect(QRect(pRect.left(), pRect.top(), 1, pRect.height()), pTopLeft);
        // Bottom and right are painted after top and left, so the top-right and bottom-left corner
        // pixels take the bottom-right colour.
        pPainter.fillRect(QRect(pRect.left(), pRect.bottom(), pRect.width(), 1), pBottomRight);
        pPainter.fillRect(QRect(pRect.right(), pRect.top(), 1, pRect.height()), pBottomRight);
        pRect.adjust(1, 1, -1, -1);
    }
}

} // namespace

void TBox::paintEvent(QPaintEvent*)
{
    QPainter lPainter(this);
    QRect lRect = rect();
    const QColor lLight = palette().color(QPalette::Light);
    const QColor lShadow = palette().color(QPalette::Dark);
    // A raised cut puts the light colour top-left and a lowered cut swaps the colours. bvNone
    // draws nothing and leaves lRect as it is.
    auto bevel = [&](TBevelCut pCut) {
        if (pCut == bvRaised)
            frame3D(lPainter, lRect, lLight, lShadow, fBevelWidth);
        else if (pCut == bvLowered)
            frame3D(lPainter, lRect, lShadow, lLight, fBevelWidth);
    };
    // Each frame3D call shrinks lRect, so the three frames nest inward. On a 100-pixel width with
    // bevel 1, border 2 and no inner bevel, 94 pixels are left to fill.
    bevel(fBevelOuter);
    frame3D(lPainter, lRect, fColor, fColor, fBorderWidth);
    bevel(fBevelInner);
    // The rectangle is invalid when the frames have used up the whole box.
    if (lRect.isValid())
        lPainter.fillRect(lRect, fColor);
}
