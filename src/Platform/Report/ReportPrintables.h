#pragma once
// The kinds of printables a band holds: labels, system fields, shapes,
// images, rich text and charts. Sizes are millimetres; font sizes are points
// and come from the system's fonts (a family that is missing falls back to a
// similar one; the layout's millimetres do not change).

#include "Platform/Chart/Chart.h"
#include "Platform/Report/ReportPrintable.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>

namespace quarn {

class ReportLabel : public ReportPrintable {
public:
    explicit ReportLabel(const QString& pText = QString(), const QFont& pFont = QFont());

    QString caption() const { return mText; }
    void setCaption(const QString& pText) { mText = pText; }
    QFont font() const { return mFont; }
    void setFont(const QFont& pFont) { mFont = pFont; }
    // Horizontal and vertical alignment inside its rectangle.
    Qt::Alignment alignment() const { return mAlignment; }
    void setAlignment(Qt::Alignment pAlignment) { mAlignment = pAlignment; }
    // On (the default): the width follows the text, kept at the left, the
    // centre or the right edge as the alignment says. Off with word wrap.
    bool autoSize() const { return mAutoSize; }
    void setAutoSize(bool pOn) { mAutoSize = pOn; }
    bool wordWrap() const { return mWordWrap; }
    void setWordWrap(bool pOn) { mWordWrap = pOn; }
    QColor color() const { return mColor; }
    void setColor(const QColor& pColor) { mColor = pColor; }
    // An invalid colour (the default) leaves the background unpainted.
    QColor background() const { return mBackground; }
    void setBackground(const QColor& pColor) { mBackground = pColor; }

    QRectF placedGeometry(double pBandWidth) const override;
    std::unique_ptr<ReportPrintable> snapshot() const override;
    void paint(QPainter& pPainter, const QRectF& pDevice, const ReportPaintContext& pContext) const override;
    QString text(const ReportPaintContext& pContext) const override;

protected:
    double contentHeight(double pWidth) const override;
    // The text as it prints on the page of the context.
    virtual QString printedText(const ReportPaintContext& pContext) const;

private:
    QString mText;
    QFont mFont;
    Qt::Alignment mAlignment = Qt::AlignLeft | Qt::AlignTop;
    bool mAutoSize = true;
    bool mWordWrap = false;
    QColor mColor = Qt::black;
    QColor mBackground;
};

// A label whose value the report supplies when the page is painted: the
// caption comes first ("Page " + 3). Its width never follows the text.
class ReportSystemField : public ReportLabel {
public:
    enum class Kind { PageNumber, PageCount, Date, Time, DateTime };

    explicit ReportSystemField(Kind pKind, const QString& pCaption = QString(), const QFont& pFont = QFont());

    Kind kind() const { return mKind; }
    void setKind(Kind pKind) { mKind = pKind; }
    // A QDateTime format for the date and time kinds; empty: the locale's
    // short format.
    QString format() const { return mFormat; }
    void setFormat(const QString& pFormat) { mFormat = pFormat; }

    QRectF placedGeometry(double pBandWidth) const override;
    std::unique_ptr<ReportPrintable> snapshot() const override;

protected:
    QString printedText(const ReportPaintContext& pContext) const override;

private:
    Kind mKind;
    QString mFormat;
};

class ReportShape : public ReportPrintable {
public:
    // Lines run through the middle of the rectangle; the outline of the
    // other kinds lies inside it, so the outer edge is the rectangle.
    enum class Kind { Rectangle, Ellipse, HorizontalLine, VerticalLine };

    explicit ReportShape(Kind pKind = Kind::Rectangle);

    Kind kind() const { return mKind; }
    void setKind(Kind pKind) { mKind = pKind; }
    QColor penColor() const { return mPenColor; }
    void setPenColor(const QColor& pColor) { mPenColor = pColor; }
    double penWidth() const { return mPenWidth; } // millimetres
    void setPenWidth(double pMillimetres) { mPenWidth = pMillimetres; }
    Qt::PenStyle penStyle() const { return mPenStyle; }
    void setPenStyle(Qt::PenStyle pStyle) { mPenStyle = pStyle; }
    // An invalid colour (the default) leaves the inside unpainted.
    QColor brushColor() const { return mBrushColor; }
    void setBrushColor(const QColor& pColor) { mBrushColor = pColor; }

    std::unique_ptr<ReportPrintable> snapshot() const override;
    void paint(QPainter& pPainter, const QRectF& pDevice, const ReportPaintContext& pContext) const override;

private:
    Kind mKind;
    QColor mPenColor = Qt::black;
    double mPenWidth = 0.25;
    Qt::PenStyle mPenStyle = Qt::SolidLine;
    QColor mBrushColor;
};

class ReportImage : public ReportPrintable {
public:
    explicit ReportImage(const QImage& pImage = QImage());

    QImage image() const { return mImage; }
    void setImage(const QImage& pImage) { mImage = pImage; }
    // Stretched: fills the rectangle (keeping its proportions when asked);
    // otherwise it prints at 96 dots per inch.
    bool stretch() const { return mStretch; }
    void setStretch(bool pOn) { mStretch = pOn; }
    bool keepAspect() const { return mKeepAspect; }
    void setKeepAspect(bool pOn) { mKeepAspect = pOn; }
    bool center() const { return mCenter; }
    void setCenter(bool pOn) { mCenter = pOn; }

    std::unique_ptr<ReportPrintable> snapshot() const override;
    void paint(QPainter& pPainter, const QRectF& pDevice, const ReportPaintContext& pContext) const override;

private:
    QImage mImage;
    bool mStretch = false;
    bool mKeepAspect = false;
    bool mCenter = false;
};

// Formatted text (HTML or plain) wrapped to its width. Set to stretch, it
// grows to hold the whole text; otherwise what does not fit is cut off.
class ReportRichText : public ReportPrintable {
public:
    explicit ReportRichText(const QFont& pFont = QFont());

    void setPlainText(const QString& pText);
    void setHtml(const QString& pHtml);
    QString html() const { return mHtml; }
    QString plainText() const;
    QFont font() const { return mFont; }
    void setFont(const QFont& pFont) { mFont = pFont; }

    std::unique_ptr<ReportPrintable> snapshot() const override;
    void paint(QPainter& pPainter, const QRectF& pDevice, const ReportPaintContext& pContext) const override;
    QString text(const ReportPaintContext& pContext) const override;

protected:
    double contentHeight(double pWidth) const override;

private:
    QString mHtml;
    QFont mFont;
};

// A chart printed into the rectangle. The chart is drawn when its band is
// placed, so a chart that moves on between bands prints each state once.
// The chart is laid out at its print size (Chart::print) or, without one, at
// the rectangle's size in pixels of 96 per inch, then stretched onto the
// rectangle.
class ReportChart : public ReportPrintable {
public:
    explicit ReportChart(Chart* pChart = nullptr);

    Chart* chart() const { return mChart; }
    void setChart(Chart* pChart) { mChart = pChart; }

    std::unique_ptr<ReportPrintable> snapshot() const override;
    void paint(QPainter& pPainter, const QRectF& pDevice, const ReportPaintContext& pContext) const override;

private:
    QPointer<Chart> mChart;
};

// Millimetres as pixels of 96 per inch, the chart's and the screen's unit,
// and back.
double millimetresToPixels96(double pMillimetres);
double pixels96ToMillimetres(double pPixels);

} // namespace quarn
