/*
 * Implements the printables a report band can hold: labels and system fields, shapes, images, rich
 * text and charts. Text is measured and laid out on a fixed 1200 dpi image, so stretched heights
 * and wraps do not depend on the target device, and each paint scales into a device rectangle
 * given in pixels. placedGeometry applies band alignment, label auto-size and stretching in
 * millimetres before paint is called. Most snapshots copy the printable by value; a chart's
 * snapshot instead records the chart's current drawing into a QPicture held by the private
 * ReportChartPicture, so a prepared page no longer depends on the chart.
 */
#include "Platform/Report/ReportPrintables.h"

#include "Platform/Chart/Chart.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

constexpr double kMillimetresPerInch = 25.4;
// Text is measured and laid out at this resolution whatever the device, so
// widths, wraps and stretched heights are the same in preview and on paper.
constexpr double kLayoutDpi = 1200.0;
// About 47.24 layout dots per millimetre.
constexpr double kLayoutDotsPerMm = kLayoutDpi / kMillimetresPerInch;

// A shared 8 by 8 image that only supplies a resolution for font metrics and document layout;
// nothing is drawn on it, and it is built once on first use.
const QImage& layoutDevice()
{
    static const QImage lDevice = [] {
        QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
        // 1200 dpi divided by 0.0254 metres per inch is 47244 dots per metre.
        const int dotsPerMetre = int(std::lround(kLayoutDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return lDevice;
}

int textFlags(Qt::Alignment pAlignment, bool pWordWrap)
{
    // Combines alignment and word wrap into the int flags that drawText and boundingRect take.
    return int(pAlignment) | (pWordWrap ? int(Qt::TextWordWrap) : 0);
}

std::unique_ptr<QTextDocument> layoutDocument(const QString& pHtml, const QFont& pFont, double pWidthMm)
{
    auto lDocument = std::make_unique<QTextDocument>();
    // Laying out against the layout device makes fonts resolve at 1200 dpi, so sizes come back in
    // layout dots; setPaintDevice needs a non-const pointer.
    lDocument->documentLayout()->setPaintDevice(const_cast<QImage*>(&layoutDevice()));
    lDocument->setDefaultFont(pFont);
    // No margin, so text starts at the printable's corner and the height counts only content.
    lDocument->setDocumentMargin(0);
    lDocument->setHtml(pHtml);
    // Negative widths become 0; example: 50 mm gives about 2362 layout dots.
    lDocument->setTextWidth(std::max(0.0, pWidthMm) * kLayoutDotsPerMm);
    return lDocument;
}

// What a chart looked like when its band was placed.
class ReportChartPicture : public ReportPrintable {
public:
    // The base copy brings over the source's geometry, enabled state, band alignment and stretch
    // flag.
    ReportChartPicture(const ReportPrintable& pSource, QPicture pPicture, QSizeF pLogicalSize)
        : ReportPrintable(pSource), mPicture(std::move(pPicture)), mLogicalSize(pLogicalSize)
    {
    }
    // Copies the recorded picture; the chart is not drawn again.
    std::unique_ptr<ReportPrintable> snapshot() const override { return std::make_unique<ReportChartPicture>(*this); }
    void paint(QPainter& pPainter, const QRectF& pDevice, const ReportPaintContext&) const override
    {
        // An empty recorded size or target paints nothing and avoids dividing by zero in the scale
        // below.
        if (mLogicalSize.isEmpty() || pDevice.isEmpty())
            return;
        // A picture plays scaled by the device's resolution over its own;
        // the rectangle alone decides the size here.
        const QPaintDevice* lDevice = pPainter.device();
        // Without a device, or one reporting no dpi, the picture's own dpi is used, making the
        // correction factor 1.
        const double lDpiX = lDevice && lDevice->logicalDpiX() > 0 ? lDevice->logicalDpiX() : mPicture.logicalDpiX();
        const double lDpiY = lDevice && lDevice->logicalDpiY() > 0 ? lDevice->logicalDpiY() : mPicture.logicalDpiY();
        pPainter.save();
        pPainter.setClipRect(pDevice, Qt::IntersectClip);
        pPainter.translate(pDevice.topLeft());
        // Maps logical 96-dpi pixels onto the rectangle and cancels the replay scaling; example:
        // logical width 100 into 500 device pixels with equal dpi on both sides scales by 5.
        pPainter.scale(pDevice.width() / mLogicalSize.width() * mPicture.logicalDpiX() / lDpiX,
                       pDevice.height() / mLogicalSize.height() * mPicture.logicalDpiY() / lDpiY);
        pPainter.drawPicture(0, 0, mPicture);
        pPainter.restore();
    }

private:
    QPicture mPicture;
    QSizeF mLogicalSize;
};

} // namespace

// Images and charts use pixels at 96 per inch; 1 mm is about 3.78 of them.
double millimetresToPixels96(double pMillimetres)
{
    return pMillimetres * 96.0 / kMillimetresPerInch;
}

double pixels96ToMillimetres(double pPixels)
{
    return pPixels * kMillimetresPerInch / 96.0;
}

// --- ReportPrintable -------------------------------------------------------

ReportPrintable::~ReportPrintable() = default;

void ReportPrintable::setGeometry(double pLeft, double pTop, double pWidth, double pHeight)
{
    mGeometry = QRectF(pLeft, pTop, pWidth, pHeight);
}

// Example: a printable at 20 mm left, 60 mm wide, aligned on a 190 mm band becomes left 0, width
// 190.
QRectF ReportPrintable::placedGeometry(double pBandWidth) const
{
    QRectF lRect = mGeometry;
    if (mAlignToBand != BandAlignment::None) {
        lRect.setLeft(0);
        lRect.setWidth(pBandWidth);
    }
    if (mAutoStretch)
        lRect.setHeight(std::max(lRect.height(), contentHeight(lRect.width())));
    return lRect;
}

QString ReportPrintable::text(const ReportPaintContext&) const
{
    return {};
}

double ReportPrintable::contentHeight(double) const
{
    // Keeping the set height means stretching changes nothing for printables that measure no
    // content.
    return mGeometry.height();
}

// --- ReportLabel -----------------------------------------------------------

ReportLabel::ReportLabel(const QString& pText, const QFont& pFont) : mText(pText), mFont(pFont) {}

QRectF ReportLabel::placedGeometry(double pBandWidth) const
{
    QRectF lRect = ReportPrintable::placedGeometry(pBandWidth);
    // Auto size applies only to single-line labels that do not span the band.
    if (mAutoSize && !mWordWrap && alignToBand() == BandAlignment::None) {
        const QFontMetricsF lMetrics(mFont, &layoutDevice());
        // Example: 472 layout dots of advance is about 10 mm.
        const double lWidth = lMetrics.horizontalAdvance(mText) / kLayoutDotsPerMm;
        const double lCentre = lRect.center().x();
        const double lRight = lRect.right();
        lRect.setWidth(lWidth);
        // Centred text keeps its centre and right-aligned text its right edge; otherwise the left
        // edge stays.
        if (mAlignment & Qt::AlignHCenter)
            lRect.moveLeft(lCentre - lWidth / 2);
        else if (mAlignment & Qt::AlignRight)
            lRect.moveLeft(lRight - lWidth);
    }
    return lRect;
}

double ReportLabel::contentHeight(double pWidth) const
{
    const QFontMetricsF lMetrics(mFont, &layoutDevice());
    // A 1e9-dot height lets boundingRect report the full wrapped height, converted back to
    // millimetres.
    const QRectF lBounds(0, 0, std::max(0.0, pWidth) * kLayoutDotsPerMm, 1e9);
    return lMetrics.boundingRect(lBounds, textFlags(Qt::AlignLeft | Qt::AlignTop, mWordWrap), mText).height()
        / kLayoutDotsPerMm;
}

std::unique_ptr<ReportPrintable> ReportLabel::snapshot() const
{
    return std::make_unique<ReportLabel>(*this);
}

// Both paint and text read the printed words through this.
QString ReportLabel::printedText(const ReportPaintContext&) const
{
    return mText;
}

QString ReportLabel::text(const ReportPaintContext& pContext) const
{
    return printedText(pContext);
}

void ReportLabel::paint(QPainter& pPainter, const QRectF& pDevice, const ReportPaintContext& pContext) const
{
    pPainter.save();
    if (mBackground.isValid())
        pPainter.fillRect(pDevice, mBackground);
    Qt::Alignment lAlignment = mAlignment;
    // Band alignment replaces only the horizontal part of the alignment; the vertical part is
    // kept.
    if (alignToBand() != BandAlignment::None) {
        lAlignment &= ~Qt::AlignHorizontal_Mask;
        lAlignment |= alignToBand() == BandAlignment::Left ? Qt::AlignLeft
            : alignToBand() == BandAlignment::Right         ? Qt::AlignRight
                                                            : Qt::AlignHCenter;
    }
    pPainter.setFont(mFont);
    pPainter.setPen(mColor);
    // Auto-sized labels were measured at the layout resolution; a device
    // that sets the text a hair wider must not lose the last letter.
    pPainter.drawText(pDevice, textFlags(lAlignment, mWordWrap) | (mWordWrap ? 0 : int(Qt::TextDontClip)),
                      printedText(pContext));
    pPainter.restore();
}

// --- ReportSystemField -----------------------------------------------------

ReportSystemField::ReportSystemField(Kind pKind, const QString& pCaption, const QFont& pFont)
    : ReportLabel(pCaption, pFont), mKind(pKind)
{
    // Auto size would measure the caption alone, not the value painted per page.
    setAutoSize(false);
}

QRectF ReportSystemField::placedGeometry(double pBandWidth) const
{
    // Skips ReportLabel's width fitting, even if auto size is switched on later.
    return ReportPrintable::placedGeometry(pBandWidth);
}

std::unique_ptr<ReportPrintable> ReportSystemField::snapshot() const
{
    return std::make_unique<ReportSystemField>(*this);
}

QString ReportSystemField::printedText(const ReportPaintContext& pContext) const
{
    // The default locale's short format applies when no format string is set.
    const QLocale lLocale;
    QString lValue;
    switch (mKind) {
    case Kind::PageNumber: lValue = QString::number(pContext.pageNumber); break;
    case Kind::PageCount: lValue = QString::number(pContext.pageCount); break;
    case Kind::Date:
        lValue = mFormat.isEmpty() ? lLocale.toString(pContext.printed.date(), QLocale::ShortFormat)
                                   : pContext.printed.date().toString(mFormat);
        break;
    case Kind::Time:
        lValue = mFormat.isEmpty() ? lLocale.toString(pContext.printed.time(), QLocale::ShortFormat)
                                   : pContext.printed.time().toString(mFormat);
        break;
    case Kind::DateTime:
        lValue = mFormat.isEmpty() ? lLocale.toString(pContext.printed, QLocale::ShortFormat)
                                   : pContext.printed.toString(mFormat);
        break;
    }
    // Example: caption "Page " with PageNumber on page 3 prints "Page 3".
    return caption() + lValue;
}

// --- ReportShape -----------------------------------------------------------

ReportShape::ReportShape(Kind pKind) : mKind(pKind) {}

std::unique_ptr<ReportPrintable> ReportShape::snapshot() const
{
    return std::make_unique<ReportShape>(*this);
}

void ReportShape::paint(QPainter& pPainter, const QRectF& pDevice, const ReportPaintContext& pContext) const
{
    // Pen width is in millimetres, converted per axis; horizontal lines take the vertical factor
    // since their thickness runs up and down.
    const double lWidthX = std::max(0.0, mPenWidth) * pContext.dotsPerMmX;
    const double lWidthY = std::max(0.0, mPenWidth) * pContext.dotsPerMmY;
    // No outline for NoPen, a zero or negative width, or an invalid colour.
    const bool lOutline = mPenStyle != Qt::NoPen && mPenWidth > 0 && mPenColor.isValid();
    pPainter.save();
    // Only ellipses turn antialiasing back on below.
    pPainter.setRenderHint(QPainter::Antialiasing, false);
    switch (mKind) {
    case Kind::HorizontalLine:
        if (lOutline) {
            // Flat caps end the line exactly at the rectangle's edges.
            QPen lPen(mPenColor, lWidthY, mPenStyle, Qt::FlatCap);
            pPainter.setPen(lPen);
            const double y = pDevice.center().y();
            pPainter.drawLine(QPointF(pDevice.left(), y), QPointF(pDevice.right(), y));
        }
        break;
    case Kind::VerticalLine:
        if (lOutline) {
            QPen lPen(mPenColor, lWidthX, mPenStyle, Qt::FlatCap);
            pPainter.setPen(lPen);
            const double x = pDevice.center().x();
            pPainter.drawLine(QPointF(x, pDevice.top()), QPointF(x, pDevice.bottom()));
        }
        break;
    case Kind::Rectangle:
    case Kind::Ellipse: {
        // Insetting by half the pen keeps the outline's outer edge inside the rectangle; example:
        // a 0.5 mm pen at 10 dots per mm is 5 dots wide and insets 2.5.
        const double lInset = lOutline ? lWidthX / 2 : 0.0;
        const QRectF lInner = pDevice.adjusted(lInset, lInset, -lInset, -lInset);
        // An invalid brush colour leaves the shape unfilled.
        pPainter.setBrush(mBrushColor.isValid() ? QBrush(mBrushColor) : QBrush(Qt::NoBrush));
        pPainter.setPen(lOutline ? QPen(mPenColor, lWidthX, mPenStyle, Qt::SquareCap, Qt::MiterJoin) : QPen(Qt::NoPen));
        if (mKind == Kind::Rectangle)
            pPainter.drawRect(lInner);
        else {
            pPainter.setRenderHint(QPainter::Antialiasing, true);
            pPainter.drawEllipse(lInner);
        }
        break;
    }
    }
    pPainter.restore();
}

// --- ReportImage -----------------------------------------------------------

ReportImage::ReportImage(const QImage& pImage) : mImage(pImage) {}

std::unique_ptr<ReportPrintable> ReportImage::snapshot() const
{
    return std::make_unique<ReportImage>(*this);
}

void ReportImage::paint(QPainter& pPainter, const QRectF& pDevice, const ReportPaintContext& pContext) const
{
    if (mImage.isNull() || pDevice.isEmpty())
        return;
    QSizeF lSize;
    // Stretch fills the rectangle, or with keep-aspect the largest size of the image's proportions
    // that fits.
    if (mStretch) {
        lSize = pDevice.size();
        if (mKeepAspect)
            lSize = QSizeF(mImage.size()).scaled(pDevice.size(), Qt::KeepAspectRatio);
    } else {
        // Unstretched images count their pixels at 96 dpi; example: 378 pixels wide is 100 mm,
        // about 1000 dots at 10 dots per mm.
        lSize = QSizeF(mImage.width() / millimetresToPixels96(1.0) * pContext.dotsPerMmX,
                       mImage.height() / millimetresToPixels96(1.0) * pContext.dotsPerMmY);
    }
    QPointF lAt = pDevice.topLeft();
    // Centring can push the image past the rectangle; the clip keeps it inside.
    if (mCenter)
        lAt = pDevice.center() - QPointF(lSize.width() / 2, lSize.height() / 2);
    pPainter.save();
    pPainter.setClipRect(pDevice, Qt::IntersectClip);
    pPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    pPainter.drawImage(QRectF(lAt, lSize), mImage);
    pPainter.restore();
}

// --- ReportRichText --------------------------------------------------------

ReportRichText::ReportRichText(const QFont& pFont) : mFont(pFont) {}

void ReportRichText::setPlainText(const QString& pText)
{
    // Escaped and wrapped so spaces and line breaks print as typed, with no paragraph margin.
    mHtml = QStringLiteral("<p style=\"white-space: pre-wrap; margin: 0\">") + pText.toHtmlEscaped()
        + QStringLiteral("</p>");
}

void ReportRichText::setHtml(const QString& pHtml)
{
    mHtml = pHtml;
}

QString ReportRichText::plainText() const
{
    // Parses the HTML again on each call.
    QTextDocument lDocument;
    lDocument.setHtml(mHtml);
    return lDocument.toPlainText();
}

double ReportRichText::contentHeight(double pWidth) const
{
    return layoutDocument(mHtml, mFont, pWidth)->size().height() / kLayoutDotsPerMm;
}

std::unique_ptr<ReportPrintable> ReportRichText::snapshot() const
{
    return std::make_unique<ReportRichText>(*this);
}

QString ReportRichText::text(const ReportPaintContext&) const
{
    return plainText();
}

void ReportRichText::paint(QPainter& pPainter, const QRectF& pDevice, const ReportPaintContext& pContext) const
{
    if (pDevice.isEmpty())
        return;
    // Back to millimetres so the text wraps at the same width as when it was measured.
    const double lWidthMm = pDevice.width() / pContext.dotsPerMmX;
    const double lHeightMm = pDevice.height() / pContext.dotsPerMmY;
    auto lDocument = layoutDocument(mHtml, mFont, lWidthMm);
    pPainter.save();
    pPainter.setClipRect(pDevice, Qt::IntersectClip);
    pPainter.translate(pDevice.topLeft());
    // Example: a preview at 3.78 dots per mm scales layout dots by 3.78 / 47.24, about 0.08.
    pPainter.scale(pContext.dotsPerMmX / kLayoutDotsPerMm, pContext.dotsPerMmY / kLayoutDotsPerMm);
    lDocument->drawContents(&pPainter, QRectF(0, 0, lWidthMm * kLayoutDotsPerMm, lHeightMm * kLayoutDotsPerMm));
    pPainter.restore();
}

// --- ReportChart -----------------------------------------------------------

ReportChart::ReportChart(Chart* pChart) : mChart(pChart) {}

std::unique_ptr<ReportPrintable> ReportChart::snapshot() const
{
    // The chart is recorded at its set geometry in 96-dpi pixels, not at any stretched or aligned
    // size; 100 by 50 mm becomes about 378 by 189.
    const QSizeF lLogical(millimetresToPixels96(geometry().width()), millimetresToPixels96(geometry().height()));
    QPicture lPicture;
    // With no chart or an empty size the picture stays empty and paints nothing.
    if (mChart && !lLogical.isEmpty()) {
        QPainter lPainter(&lPicture);
        mChart->print(lPainter, QRectF(QPointF(0, 0), lLogical));
    }
    // The picture printable copies this printable's geometry and flags and keeps no pointer to the
    // chart.
    return std::make_unique<ReportChartPicture>(*this, std::move(lPicture), lLogical);
}

void ReportChart::paint(QPainter& pPainter, const QRectF& pDevice, const ReportPaintContext& pContext) const
{
    // Each call records and replays a fresh picture, so a live chart paints its current state.
    snapshot()->paint(pPainter, pDevice, pContext);
}

} // namespace quarn
