#pragma once
// Our chart widget, drawn with QPainter: four axes, series, hooks before the
// axes and before the series are drawn, mouse zoom and scroll, and a layout
// that can be made for any pixel size without drawing, so the same chart
// renders onto the screen, a printer page, a PDF or an image.

#include "Platform/Chart/ChartAxis.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace quarn {

class ChartSeries;

// What a chart reports to whoever listens; every handler may be empty.
struct ChartHandlers {
    std::function<void(class Chart&)> zoom;
    std::function<void(class Chart&)> undoZoom;
    std::function<void(class Chart&)> scroll;
    std::function<void(class Chart&)> resize;
    std::function<void(class Chart&, QPainter&)> beforeDrawAxes;
    std::function<void(class Chart&, QPainter&)> beforeDrawSeries;
    std::function<void(class Chart&, Qt::MouseButton, Qt::KeyboardModifiers, int, int)> mouseDown;
    std::function<void(class Chart&, Qt::MouseButton, Qt::KeyboardModifiers, int, int)> mouseUp;
    std::function<void(class Chart&, Qt::KeyboardModifiers, int, int)> mouseMove;
    // Printing: chooses the chart rectangle (chart pixels) stretched onto the page.
    std::function<void(class Chart&, const QRectF& pPage, QRect& pChartRect)> print;
};

class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget* pParent = nullptr);
    ~Chart() override;

    ChartAxis& leftAxis() { return *mLeft; }
    ChartAxis& rightAxis() { return *mRight; }
    ChartAxis& topAxis() { return *mTop; }
    ChartAxis& bottomAxis() { return *mBottom; }
    const ChartAxis& leftAxis() const { return *mLeft; }
    const ChartAxis& rightAxis() const { return *mRight; }
    const ChartAxis& topAxis() const { return *mTop; }
    const ChartAxis& bottomAxis() const { return *mBottom; }

    // Series in drawing order. The chart does not own them (their QObject
    // owner does); a series leaves the chart when it is destroyed.
    int seriesCount() const { return int(mSeries.size()); }
    ChartSeries* series(int pIndex) const;
    int indexOfSeries(const ChartSeries* pSeries) const;
    void addSeries(ChartSeries* pSeries);
    void removeSeries(ChartSeries* pSeries);

    ChartHandlers& handlers() { return mHandlers; }

    // Off: changes do not repaint until it is switched on and asked.
    bool autoRepaint() const { return mAutoRepaint; }
    void setAutoRepaint(bool pOn) { mAutoRepaint = pOn; }
    // Schedules a repaint when automatic repaint is on.
    void invalidateChart();

    QColor backColor() const { return mBackColor; }
    void setBackColor(const QColor& pColor);
    // The frame drawn around the plot rectangle.
    bool frameVisible() const { return mFrameVisible; }
    void setFrameVisible(bool pOn);
    QPen framePen() const { return mFramePen; }
    void setFramePen(const QPen& pPen);
    QString title() const { return mTitle; }
    void setTitle(const QString& pTitle);
    QFont titleFont() const { return mTitleFont; }
    void setTitleFont(const QFont& pFont);
    // Space kept free around everything, pixels.
    void setMargins(int pLeft, int pTop, int pRight, int pBottom);

    // Mouse zoom (drag down-right over the plot; drag up-left undoes) and
    // scroll (drag with the right button).
    bool allowZoom() const { return mAllowZoom; }
    void setAllowZoom(bool pOn) { mAllowZoom = pOn; }
    bool allowScroll() const { return mAllowScroll; }
    void setAllowScroll(bool pOn) { mAllowScroll = pOn; }
    void zoomToRect(const QRect& pPixels);
    void undoZoom();
    void scrollByPixels(int pDx, int pDy);
    bool zoomed() const { return mZoomed; }

    // Lays the chart out for a drawing of the given pixel size, without
    // drawing; answers the plot rectangle. Axis conversions follow the last
    // layout.
    QRect layoutForSize(const QSize& pSize);
    // The plot rectangle of the last layout (edges included); its width and
    // height as a chart counts them (right - left, bottom - top).
    QRect plotRect() const { return mPlot; }
    int plotWidth() const { return mPlot.right() - mPlot.left(); }
    int plotHeight() const { return mPlot.bottom() - mPlot.top(); }
    QSize layoutSize() const { return mLayoutSize; }

    // Draws the chart into the target rectangle of any painter. With a logical
    // size the chart is laid out at that many pixels and stretched onto the
    // target; otherwise it is laid out at the target's size.
    void render(QPainter& pPainter, const QRectF& pTarget);
    void render(QPainter& pPainter, const QRectF& pTarget, const QSize& pLogicalSize);
    // Prints onto a page rectangle: the chart rectangle (by default the last
    // layout's size, which the print handler may change) stretched onto it.
    void print(QPainter& pPainter, const QRectF& pPage);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    void drawAt(QPainter& pPainter, const QSize& pSize);
    void drawAxis(QPainter& pPainter, const ChartAxis& pAxis, bool pGrid);
    void fitAutomaticAxes();
    int axisLabelSpace(const ChartAxis& pAxis) const;
    void drawAxisTitle(QPainter& pPainter, const ChartAxis& pAxis);

    std::unique_ptr<ChartAxis> mLeft, mTop, mRight, mBottom;
    std::vector<ChartSeries*> mSeries;
    ChartHandlers mHandlers;
    bool mAutoRepaint = true;
    QColor mBackColor = Qt::white;
    bool mFrameVisible = true;
    QPen mFramePen = QPen(Qt::black, 1);
    QString mTitle;
    QFont mTitleFont;
    int mMarginLeft = 4, mMarginTop = 4, mMarginRight = 4, mMarginBottom = 4;
    QRect mPlot;
    QSize mLayoutSize;
    bool mAllowZoom = true;
    bool mAllowScroll = true;
    bool mZoomed = false;
    struct Range { double minimum, maximum; };
    Range mSaved[4] = {};
    enum class Drag { None, Zoom, Scroll } mDrag = Drag::None;
    QPoint mDragStart, mDragNow;
};

} // namespace quarn
