#pragma once
// What a report band holds. Geometry is in millimetres from the band's top
// left corner. A printable is live while the report runs: its band events may
// change it. What a page keeps is a snapshot taken when the band was placed,
// so later changes never reach pages already prepared.

#include <QDateTime>
#include <QRectF>
#include <memory>

class QPainter;

namespace quarn {

// What a printable needs to know when a page is painted.
struct ReportPaintContext {
    double dotsPerMmX = 1.0;
    double dotsPerMmY = 1.0;
    int pageNumber = 0; // 1-based
    int pageCount = 0;
    QDateTime printed; // when the report ran

    QRectF toDevice(const QRectF& pMillimetres) const
    {
        return QRectF(pMillimetres.left() * dotsPerMmX, pMillimetres.top() * dotsPerMmY,
                      pMillimetres.width() * dotsPerMmX, pMillimetres.height() * dotsPerMmY);
    }
};

class ReportPrintable {
public:
    // Where a printable sits across its band. Any other value than None spans
    // the band's width, so the text sits at the band's left, centre or right.
    enum class BandAlignment { None, Left, Center, Right };

    virtual ~ReportPrintable();

    QRectF geometry() const { return mGeometry; }
    void setGeometry(double pLeft, double pTop, double pWidth, double pHeight);
    void setGeometry(const QRectF& pMillimetres) { mGeometry = pMillimetres; }
    void setLeft(double pLeft) { mGeometry.moveLeft(pLeft); }
    void setTop(double pTop) { mGeometry.moveTop(pTop); }
    void setWidth(double pWidth) { mGeometry.setWidth(pWidth); }
    void setHeight(double pHeight) { mGeometry.setHeight(pHeight); }

    // A disabled printable does not print.
    bool enabled() const { return mEnabled; }
    void setEnabled(bool pOn) { mEnabled = pOn; }

    BandAlignment alignToBand() const { return mAlignToBand; }
    void setAlignToBand(BandAlignment pAlignment) { mAlignToBand = pAlignment; }

    // A stretching printable grows downwards to hold its content, and its
    // band grows with it.
    bool autoStretch() const { return mAutoStretch; }
    void setAutoStretch(bool pOn) { mAutoStretch = pOn; }

    // Where it lands on a band of the given width (millimetres, band
    // coordinates), stretch included.
    virtual QRectF placedGeometry(double pBandWidth) const;

    // An immutable copy of what it would print now.
    virtual std::unique_ptr<ReportPrintable> snapshot() const = 0;
    // Paints into a device rectangle (its placed geometry in device pixels).
    virtual void paint(QPainter& pPainter, const QRectF& pDevice, const ReportPaintContext& pContext) const = 0;
    // The plain text it prints, for a look at a prepared page; empty for
    // drawings.
    virtual QString text(const ReportPaintContext& pContext) const;

protected:
    ReportPrintable() = default;
    ReportPrintable(const ReportPrintable&) = default;
    ReportPrintable& operator=(const ReportPrintable&) = default;
    // The height its content needs at the given width; only asked when it
    // stretches.
    virtual double contentHeight(double pWidth) const;

private:
    QRectF mGeometry;
    bool mEnabled = true;
    BandAlignment mAlignToBand = BandAlignment::None;
    bool mAutoStretch = false;
};

} // namespace quarn
