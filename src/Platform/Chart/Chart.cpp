/*
 * Draws a chart widget from four axes and a list of series, and handles layout, painting, printing
 * and mouse zoom and scroll. Every draw first lays out for the target size: automatic axes are
 * fitted to the active series, room is kept for the title and axis labels, and the plot rectangle
 * is set. Painting, render and print all go through drawAt, so screen and paper share one layout
 * in logical pixels, scaled by render. Series are held by pointer and never deleted here; chart
 * and series stay linked through setParentChart. Optional handlers in mHandlers are called at
 * fixed points of drawing, resizing, zooming, scrolling and mouse handling.
 */
#include "Platform/Chart/Chart.h"

#include "Platform/Chart/ChartSeries.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

// Pixels the mouse must move along each direction for a release to count as a zoom or an undo
// gesture.
constexpr int kMinimumDrag = 2;

// A series counts on an axis unless it is bound to the opposite side, so any axis value other than
// those two sides places it on both.
bool onAxis(const ChartSeries& pSeries, const ChartAxis& pAxis)
{
    switch (pAxis.side()) {
    case ChartAxis::Side::Left: return pSeries.verticalAxis() != VerticalAxis::Right;
    case ChartAxis::Side::Right: return pSeries.verticalAxis() != VerticalAxis::Left;
    case ChartAxis::Side::Bottom: return pSeries.horizontalAxis() != HorizontalAxis::Top;
    case ChartAxis::Side::Top: return pSeries.horizontalAxis() != HorizontalAxis::Bottom;
    }
    return false;
}

} // namespace

// Left and bottom axes start visible, top and right hidden. The paint is opaque because drawAt
// fills the whole area with the back colour first.
Chart::Chart(QWidget* pParent)
    : QWidget(pParent)
    , mLeft(std::make_unique<ChartAxis>(*this, ChartAxis::Side::Left))
    , mTop(std::make_unique<ChartAxis>(*this, ChartAxis::Side::Top))
    , mRight(std::make_unique<ChartAxis>(*this, ChartAxis::Side::Right))
    , mBottom(std::make_unique<ChartAxis>(*this, ChartAxis::Side::Bottom))
{
    mTitleFont = QFont(QStringLiteral("Sans Serif"));
    mTitleFont.setPointSizeF(10);
    mTop->setVisible(false);
    mRight->setVisible(false);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Chart::~Chart()
{
    // Series owned elsewhere must not reach back into a chart being destroyed.
    for (ChartSeries* s : mSeries)
        s->detachFromChart();
    mSeries.clear();
}

ChartSeries* Chart::series(int pIndex) const
{
    // An index out of range gives null rather than failing.
    return pIndex >= 0 && pIndex < seriesCount() ? mSeries[std::size_t(pIndex)] : nullptr;
}

int Chart::indexOfSeries(const ChartSeries* pSeries) const
{
    const auto it = std::find(mSeries.begin(), mSeries.end(), pSeries);
    return it == mSeries.end() ? -1 : int(it - mSeries.begin());
}

// Only a series that already points at this chart is added; any other gets setParentChart(this)
// and this method returns without adding it. A series already in the list is not added twice.
void Chart::addSeries(ChartSeries* pSeries)
{
    if (!pSeries)
        return;
    if (pSeries->parentChart() != this) {
        pSeries->setParentChart(this);
        return;
    }
    if (indexOfSeries(pSeries) < 0) {
        mSeries.push_back(pSeries);
        invalidateChart();
    }
}

void Chart::removeSeries(ChartSeries* pSeries)
{
    // A series not in the list is a no-op; the back-link is cleared only if it still points at
    // this chart.
    const int i = indexOfSeries(pSeries);
    if (i < 0)
        return;
    mSeries.erase(mSeries.begin() + i);
    if (pSeries->parentChart() == this)
        pSeries->setParentChart(nullptr);
    invalidateChart();
}

void Chart::invalidateChart()
{
    // With mAutoRepaint off, changes are stored but no repaint is scheduled.
    if (mAutoRepaint)
        update();
}

void Chart::setBackColor(const QColor& pColor)
{
    mBackColor = pColor;
    invalidateChart();
}

void Chart::setFrameVisible(bool pOn)
{
    mFrameVisible = pOn;
    invalidateChart();
}

void Chart::setFramePen(const QPen& pPen)
{
    mFramePen = pPen;
    invalidateChart();
}

void Chart::setTitle(const QString& pTitle)
{
    mTitle = pTitle;
    invalidateChart();
}

void Chart::setTitleFont(const QFont& pFont)
{
    mTitleFont = pFont;
    invalidateChart();
}

void Chart::setMargins(int pLeft, int pTop, int pRight, int pBottom)
{
    // Negative margins are clamped to zero.
    mMarginLeft = std::max(0, pLeft);
    mMarginTop = std::max(0, pTop);
    mMarginRight = std::max(0, pRight);
    mMarginBottom = std::max(0, pBottom);
    invalidateChart();
}

// Each automatic axis gets the lowest low and highest high of the active, non-pie series on it.
// Bars on a vertical axis always include zero, so bars from 3 to 8 give 0 to 8. An axis with no
// contributing series keeps its range.
void Chart::fitAutomaticAxes()
{
    for (ChartAxis* axis : {mLeft.get(), mTop.get(), mRight.get(), mBottom.get()}) {
        if (!axis->automatic())
            continue;
        bool found = false;
        double lo = 0.0, hi = 0.0;
        for (const ChartSeries* s : mSeries) {
            if (!s->active() || s->kind() == ChartSeries::Kind::Pie || !onAxis(*s, *axis))
                continue;
            double a, b;
            if (!s->valueRange(axis->horizontal(), a, b))
                continue;
            if (s->kind() == ChartSeries::Kind::Bar && !axis->horizontal()) {
                a = std::min(a, 0.0);
                b = std::max(b, 0.0);
            }
            lo = found ? std::min(lo, a) : a;
            hi = found ? std::max(hi, b) : b;
            found = true;
        }
        if (found)
            axis->setRangeQuietly(lo, hi);
    }
}

int Chart::axisLabelSpace(const ChartAxis& pAxis) const
{
    if (!pAxis.visible())
        return 0;
    int space = pAxis.tickLength();
    if (pAxis.labelsVisible()) {
        const QFontMetricsF metrics(chartFont(pAxis.labelsFont()));
        if (pAxis.horizontal()) {
            space += int(std::ceil(metrics.height())) + 2;
        } else {
            double widest = 0.0;
            for (double v : pAxis.labelValues())
                widest = std::max(widest, metrics.horizontalAdvance(pAxis.labelText(v)));
            space += int(std::ceil(widest)) + 4;
        }
    }
    if (!pAxis.title().isEmpty())
        space += int(std::ceil(QFontMetricsF(chartFont(pAxis.titleFont())).height())) + 2;
    return space;
}

QRect Chart::layoutForSize(const QSize& pSize)
{
    // Stored so that print can reuse it and labels can be kept inside the chart.
    mLayoutSize = pSize;
    fitAutomaticAxes();
    int left = mMarginLeft;
    int top = mMarginTop;
    // Right and bottom are the last pixels kept, inclusive, hence the - 1.
    int right = pSize.width() - 1 - mMarginRight;
    int bottom = pSize.height() - 1 - mMarginBottom;
    if (!mTitle.isEmpty())
        top += int(std::ceil(QFontMetricsF(chartFont(mTitleFont)).height())) + 2;
    // Keeps the rectangle from turning inside out when margins exceed the size.
    right = std::max(right, left);
    bottom = std::max(bottom, top);

    // positionPercent moves an axis inward from its edge: a bottom axis at 10% of a 200-pixel-high
    // plot sits 20 pixels above the bottom.
    const auto place = [&](int l, int t, int r, int b) {
        const double w = r - l;
        const double h = b - t;
        mBottom->setPixelSpan(l, r, b - int(std::lround(mBottom->positionPercent() * h / 100.0)));
        mTop->setPixelSpan(l, r, t + int(std::lround(mTop->positionPercent() * h / 100.0)));
        mLeft->setPixelSpan(t, b, l + int(std::lround(mLeft->positionPercent() * w / 100.0)));
        mRight->setPixelSpan(t, b, r - int(std::lround(mRight->positionPercent() * w / 100.0)));
    };
    // Label widths depend on the label step, which depends on the span: place
    // once provisionally, then leave room for the labels.
    place(left, top, right, bottom);
    left += axisLabelSpace(*mLeft);
    right -= axisLabelSpace(*mRight);
    top += axisLabelSpace(*mTop);
    bottom -= axisLabelSpace(*mBottom);
    right = std::max(right, left);
    bottom = std::max(bottom, top);
    place(left, top, right, bottom);
    // Both corners are inclusive, matching right and bottom above.
    mPlot = QRect(QPoint(left, top), QPoint(right, bottom));
    return mPlot;
}

void Chart::render(QPainter& pPainter, const QRectF& pTarget)
{
    render(pPainter, pTarget, pTarget.size().toSize());
}

void Chart::render(QPainter& pPainter, const QRectF& pTarget, const QSize& pLogicalSize)
{
    // A logical size or target with no area draws nothing.
    if (pLogicalSize.width() <= 0 || pLogicalSize.height() <= 0 || pTarget.isEmpty())
        return;
    pPainter.save();
    pPainter.translate(pTarget.topLeft());
    // Example: a 400 by 300 logical chart in an 800 by 600 target is drawn at twice the scale.
    pPainter.scale(pTarget.width() / pLogicalSize.width(), pTarget.height() / pLogicalSize.height());
    pPainter.setClipRect(QRect(QPoint(0, 0), pLogicalSize), Qt::IntersectClip);
    drawAt(pPainter, pLogicalSize);
    pPainter.restore();
}

void Chart::print(QPainter& pPainter, const QRectF& pPage)
{
    // Uses the last laid-out size, or the widget's size if no layout has run yet.
    QRect chartRect(QPoint(0, 0), mLayoutSize.isEmpty() ? size() : mLayoutSize);
    if (mHandlers.print)
        mHandlers.print(*this, pPage, chartRect);
    // A rectangle with no width or height after the print handler prints nothing.
    if (chartRect.width() > 0 && chartRect.height() > 0)
        render(pPainter, pPage, chartRect.size());
}

void Chart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawAt(painter, size());
}

// Order: background, title, grids of all axes, then axis lines and labels, series clipped to the
// plot, marks unclipped, frame and any zoom rectangle. Grids come first so axes and series lie
// over them.
void Chart::drawAt(QPainter& pPainter, const QSize& pSize)
{
    layoutForSize(pSize);
    pPainter.save();
    pPainter.fillRect(QRect(QPoint(0, 0), pSize), mBackColor);
    if (!mTitle.isEmpty()) {
        pPainter.setFont(chartFont(mTitleFont));
        pPainter.setPen(Qt::black);
        pPainter.drawText(QRect(0, mMarginTop, pSize.width(), mPlot.top() - mMarginTop),
                          Qt::AlignHCenter | Qt::AlignTop, mTitle);
    }
    if (mHandlers.beforeDrawAxes)
        mHandlers.beforeDrawAxes(*this, pPainter);
    for (const ChartAxis* axis : {mLeft.get(), mTop.get(), mRight.get(), mBottom.get()})
        drawAxis(pPainter, *axis, true);
    for (const ChartAxis* axis : {mLeft.get(), mTop.get(), mRight.get(), mBottom.get()})
        drawAxis(pPainter, *axis, false);
    if (mHandlers.beforeDrawSeries)
        mHandlers.beforeDrawSeries(*this, pPainter);

    pPainter.save();
    // QRect right and bottom are inclusive, so the + 1 lets the clip cover the last pixel column
    // and row.
    pPainter.setClipRect(mPlot.adjusted(0, 0, 1, 1), Qt::IntersectClip);
    for (const ChartSeries* s : mSeries) {
        if (s->active())
            s->draw(pPainter);
    }
    pPainter.restore();
    // Marks are drawn after the clip is restored, so they may reach outside the plot.
    for (const ChartSeries* s : mSeries) {
        if (s->active() && s->marks().visible)
            s->drawMarks(pPainter);
    }
    if (mFrameVisible && mFramePen.style() != Qt::NoPen && mFramePen.widthF() > 0) {
        pPainter.setPen(mFramePen);
        pPainter.setBrush(Qt::NoBrush);
        pPainter.drawRect(QRect(mPlot.topLeft(), QSize(plotWidth(), plotHeight())));
    }
    if (mDrag == Drag::Zoom) {
        pPainter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        pPainter.setBrush(Qt::NoBrush);
        // Normalised so a drag up or to the left still draws a proper rectangle.
        pPainter.drawRect(QRect(mDragStart, mDragNow).normalized());
    }
    pPainter.restore();
}

// With pGrid set, only grid lines across the plot are drawn; otherwise the axis line, ticks, title
// and labels.
void Chart::drawAxis(QPainter& pPainter, const ChartAxis& pAxis, bool pGrid)
{
    if (!pAxis.visible())
        return;
    const std::vector<double> values = pAxis.labelValues();
    if (pGrid) {
        if (!pAxis.gridVisible() || pAxis.gridPen().style() == Qt::NoPen)
            return;
        pPainter.setPen(pAxis.gridPen());
        for (double v : values) {
            const int p = pAxis.valueToPixel(v);
            if (pAxis.horizontal())
                pPainter.drawLine(p, mPlot.top(), p, mPlot.bottom());
            else
                pPainter.drawLine(mPlot.left(), p, mPlot.right(), p);
        }
        return;
    }
    const int at = pAxis.position();
    const int tick = pAxis.tickLength();
    // Ticks and labels point outward: left and top axes toward smaller coordinates (dir -1), right
    // and bottom toward larger.
    const bool before = pAxis.side() == ChartAxis::Side::Left || pAxis.side() == ChartAxis::Side::Top;
    const int dir = before ? -1 : 1;
    if (pAxis.axisPen().style() != Qt::NoPen) {
        pPainter.setPen(pAxis.axisPen());
        if (pAxis.horizontal())
            pPainter.drawLine(pAxis.startPosition(), at, pAxis.endPosition(), at);
        else
            pPainter.drawLine(at, pAxis.startPosition(), at, pAxis.endPosition());
        for (double v : values) {
            const int p = pAxis.valueToPixel(v);
            // A tick length of zero or less draws no ticks, though the axis line stays.
            if (tick <= 0)
                break;
            if (pAxis.horizontal())
                pPainter.drawLine(p, at, p, at + dir * tick);
            else
                pPainter.drawLine(at, p, at + dir * tick, p);
        }
    }
    if (!pAxis.title().isEmpty())
        drawAxisTitle(pPainter, pAxis);
    if (!pAxis.labelsVisible())
        return;
    const QFont font = chartFont(pAxis.labelsFont());
    const QFontMetricsF metrics(font);
    pPainter.setFont(font);
    pPainter.setPen(Qt::black);
    for (double v : values) {
        const QString text = pAxis.labelText(v);
        const double w = metrics.horizontalAdvance(text);
        const double h = metrics.height();
        const int p = pAxis.valueToPixel(v);
        // Centred on its tick, but moved along the axis to stay whole inside
        // the chart: the end labels of an axis near the edge are not cut.
        QRectF box;
        // Example: a 30-pixel label on a tick at x 5 would start at -10; the clamp moves it to 0.
        if (pAxis.horizontal())
            box = QRectF(std::clamp(p - w / 2, 0.0, std::max(0.0, mLayoutSize.width() - w)),
                         before ? at - tick - 1 - h : at + tick + 1, w, h);
        else
            box = QRectF(before ? at - tick - 2 - w : at + tick + 2,
                         std::clamp(p - h / 2, 0.0, std::max(0.0, mLayoutSize.height() - h)), w, h);
        pPainter.drawText(box, Qt::AlignCenter, text);
    }
}

// A horizontal title sits in a box as long as the axis; a vertical one is rotated so the text runs
// along the axis, upward on the left and downward on the right.
void Chart::drawAxisTitle(QPainter& pPainter, const ChartAxis& pAxis)
{
    // Outside the labels, against the edge of the space the layout kept.
    const QFont font = chartFont(pAxis.titleFont());
    const double h = QFontMetricsF(font).height();
    // The reach is the whole space the layout kept for this axis, so the title lands at its outer
    // edge.
    const int reach = axisLabelSpace(pAxis);
    const int at = pAxis.position();
    const double along = pAxis.length();
    pPainter.save();
    pPainter.setFont(font);
    pPainter.setPen(Qt::black);
    switch (pAxis.side()) {
    case ChartAxis::Side::Bottom:
        pPainter.drawText(QRectF(pAxis.startPosition(), at + reach - h, along, h), Qt::AlignCenter, pAxis.title());
        break;
    case ChartAxis::Side::Top:
        pPainter.drawText(QRectF(pAxis.startPosition(), at - reach, along, h), Qt::AlignCenter, pAxis.title());
        break;
    case ChartAxis::Side::Left:
        pPainter.translate(at - reach, pAxis.endPosition());
        pPainter.rotate(-90);
        pPainter.drawText(QRectF(0, 0, along, h), Qt::AlignCenter, pAxis.title());
        break;
    case ChartAxis::Side::Right:
        pPainter.translate(at + reach, pAxis.startPosition());
        pPainter.rotate(90);
        pPainter.drawText(QRectF(0, 0, along, h), Qt::AlignCenter, pAxis.title());
        break;
    }
    pPainter.restore();
}

void Chart::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    if (mHandlers.resize)
        mHandlers.resize(*this);
}

void Chart::zoomToRect(const QRect& pPixels)
{
    const QRect r = pPixels.normalized();
    // Only the first zoom saves the ranges, so after several zooms undo still returns to the view
    // from before any zoom.
    if (!mZoomed) {
        int i = 0;
        for (const ChartAxis* axis : {mLeft.get(), mTop.get(), mRight.get(), mBottom.get()})
            mSaved[i++] = {axis->minimum(), axis->maximum()};
    }
    for (ChartAxis* axis : {mTop.get(), mBottom.get()})
        axis->setMinMax(axis->pixelToValue(r.left()), axis->pixelToValue(r.right()));
    // On vertical axes the bottom pixel maps to the minimum, as pixel y grows downward.
    for (ChartAxis* axis : {mLeft.get(), mRight.get()})
        axis->setMinMax(axis->pixelToValue(r.bottom()), axis->pixelToValue(r.top()));
    mZoomed = true;
    invalidateChart();
    if (mHandlers.zoom)
        mHandlers.zoom(*this);
}

void Chart::undoZoom()
{
    // Without a zoom, undo still repaints and calls its handler.
    if (mZoomed) {
        int i = 0;
        for (ChartAxis* axis : {mLeft.get(), mTop.get(), mRight.get(), mBottom.get()}) {
            axis->setMinMax(mSaved[i].minimum, mSaved[i].maximum);
            ++i;
        }
        mZoomed = false;
    }
    invalidateChart();
    if (mHandlers.undoZoom)
        mHandlers.undoZoom(*this);
}

void Chart::scrollByPixels(int pDx, int pDy)
{
    for (ChartAxis* axis : {mLeft.get(), mTop.get(), mRight.get(), mBottom.get()}) {
        const int d = axis->horizontal() ? pDx : pDy;
        // Axes with no movement in their direction, or with no length, are left alone.
        if (d == 0 || axis->length() == 0)
            continue;
        // Dragging moves the contents with the mouse, so the range goes the other way.
        const double shift = axis->pixelToValue(axis->horizontal() ? axis->startPosition() : axis->endPosition())
                             - axis->pixelToValue((axis->horizontal() ? axis->startPosition() : axis->endPosition()) + d);
        axis->setMinMax(axis->minimum() + shift, axis->maximum() + shift);
    }
    invalidateChart();
    if (mHandlers.scroll)
        mHandlers.scroll(*this);
}

void Chart::mousePressEvent(QMouseEvent* pEvent)
{
    const QPoint at = pEvent->position().toPoint();
    if (mHandlers.mouseDown)
        mHandlers.mouseDown(*this, pEvent->button(), pEvent->modifiers(), at.x(), at.y());
    // Left press in the plot starts a zoom drag, right press a scroll drag.
    if (pEvent->button() == Qt::LeftButton && mAllowZoom && mPlot.contains(at))
        mDrag = Drag::Zoom;
    else if (pEvent->button() == Qt::RightButton && mAllowScroll && mPlot.contains(at))
        mDrag = Drag::Scroll;
    mDragStart = mDragNow = at;
}

void Chart::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint at = pEvent->position().toPoint();
    if (mHandlers.mouseMove)
        mHandlers.mouseMove(*this, pEvent->modifiers(), at.x(), at.y());
    if (mDrag == Drag::Zoom) {
        mDragNow = at;
        update();
    } else if (mDrag == Drag::Scroll) {
        // Each move scrolls only by its own step from the last position, which is why mDragNow is
        // updated first.
        const QPoint d = at - mDragNow;
        mDragNow = at;
        if (!d.isNull())
            scrollByPixels(d.x(), d.y());
    }
}

void Chart::mouseReleaseEvent(QMouseEvent* pEvent)
{
    const QPoint at = pEvent->position().toPoint();
    if (mHandlers.mouseUp)
        mHandlers.mouseUp(*this, pEvent->button(), pEvent->modifiers(), at.x(), at.y());
    if (mDrag == Drag::Zoom) {
        mDrag = Drag::None;
        const QPoint d = at - mDragStart;
        // From (100,100): release at (150,130) zooms; at (90,95) undoes, both steps being -2 or
        // less; at (150,99) only repaints to erase the rectangle.
        if (d.x() >= kMinimumDrag && d.y() >= kMinimumDrag)
            zoomToRect(QRect(mDragStart, at));
        else if (d.x() <= -kMinimumDrag && d.y() <= -kMinimumDrag)
            undoZoom();
        else
            update();
    }
    // Any release ends a scroll drag as well.
    mDrag = Drag::None;
}

} // namespace quarn
