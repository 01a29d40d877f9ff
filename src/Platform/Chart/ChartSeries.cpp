/*
 * Implements the series base and four kinds: fast lines, points, bars and pies. A series keeps its
 * X and Y values in ChartValueList objects, which are plain appendable lists unless replaced, plus
 * optional labels and colours per point. It asks its chart to repaint after each change. Drawing
 * maps values through the chart's axes as the last layout left them. visibleRange narrows the
 * indices to the horizontal axis range when X is ascending. setParentChart and the destructor keep
 * the chart's series list in step with mChart.
 */
#include "Platform/Chart/ChartSeries.h"

#include "Platform/Chart/Chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace quarn {

// The marks font is set in points and converted to chart pixels by chartFont when drawn.
ChartMarks::ChartMarks()
{
    font = QFont(QStringLiteral("Sans Serif"));
    font.setPointSizeF(8);
}

ChartSeries::ChartSeries(QObject* pOwner)
    : QObject(pOwner), mPen(Qt::black, 1), mX(std::make_unique<PlainValueList>()), mY(std::make_unique<PlainValueList>())
{
}

// Leaves the chart so that it holds no pointer to a destroyed series.
ChartSeries::~ChartSeries()
{
    if (mChart)
        mChart->removeSeries(this);
}

// mChart is updated before removeSeries and addSeries run. A call back into setParentChart from
// either of them therefore finds the new chart already set and returns at the check.
void ChartSeries::setParentChart(Chart* pChart)
{
    if (mChart == pChart)
        return;
    Chart* old = mChart;
    mChart = pChart;
    if (old)
        old->removeSeries(this);
    if (pChart)
        pChart->addSeries(this);
}

void ChartSeries::changed()
{
    if (mChart)
        mChart->invalidateChart();
}

// Only schedules a repaint through invalidateChart, like changed.
void ChartSeries::repaint()
{
    changed();
}

void ChartSeries::setTitle(const QString& pTitle)
{
    mTitle = pTitle;
    changed();
}

void ChartSeries::setColor(const QColor& pColor)
{
    mColor = pColor;
    changed();
}

void ChartSeries::setPen(const QPen& pPen)
{
    mPen = pPen;
    changed();
}

void ChartSeries::setActive(bool pOn)
{
    mActive = pOn;
    changed();
}

void ChartSeries::setHorizontalAxis(HorizontalAxis pAxis)
{
    mHorizontalAxis = pAxis;
    changed();
}

void ChartSeries::setVerticalAxis(VerticalAxis pAxis)
{
    mVerticalAxis = pAxis;
    changed();
}

void ChartSeries::setMarksVisible(bool pOn)
{
    mMarks.visible = pOn;
    changed();
}

int ChartSeries::count() const
{
    // The point count follows the Y list; a negative count from a list reads as 0.
    return std::max(0, mY->count());
}

double ChartSeries::x(int pIndex) const
{
    // An index beyond the X list uses the index itself as X, so a series holding only Y values
    // plots at 0, 1, 2 and so on.
    return pIndex < mX->count() ? mX->value(pIndex) : double(pIndex);
}

double ChartSeries::y(int pIndex) const
{
    return mY->value(pIndex);
}

QString ChartSeries::label(int pIndex) const
{
    return pIndex >= 0 && std::size_t(pIndex) < mLabels.size() ? mLabels[std::size_t(pIndex)] : QString();
}

QColor ChartSeries::ownPointColor(int pIndex) const
{
    return pIndex >= 0 && std::size_t(pIndex) < mColors.size() ? mColors[std::size_t(pIndex)] : QColor();
}

QColor ChartSeries::pointColor(int pIndex) const
{
    const QColor own = ownPointColor(pIndex);
    return own.isValid() ? own : mColor;
}

// Works only while both lists are plain lists, and returns -1 once either has been replaced;
// otherwise it returns the new point's index.
int ChartSeries::addXY(double pX, double pY, const QString& pLabel, const QColor& pColor)
{
    auto* xs = dynamic_cast<PlainValueList*>(mX.get());
    auto* ys = dynamic_cast<PlainValueList*>(mY.get());
    if (!xs || !ys)
        return -1;
    // The X list may lag when points were added by value only.
    while (xs->count() < ys->count())
        xs->append(double(xs->count()));
    // Example: with 3 Y values and 1 X value, X first gets 1 and 2, then pX, so both lists hold 4.
    xs->append(pX);
    ys->append(pY);
    const std::size_t n = std::size_t(ys->count());
    // Labels and colours are stored only after the first one is given. From then on they grow with
    // every point, and earlier points hold an empty label or an invalid colour. Example: a first
    // label at index 4 resizes the list to 5.
    if (!pLabel.isEmpty() || !mLabels.empty()) {
        mLabels.resize(n);
        mLabels[n - 1] = pLabel;
    }
    if (pColor.isValid() || !mColors.empty()) {
        mColors.resize(n);
        mColors[n - 1] = pColor;
    }
    changed();
    return int(n - 1);
}

int ChartSeries::add(double pY, const QString& pLabel, const QColor& pColor)
{
    // Uses the point count as X, which matches the fallback in x().
    return addXY(double(count()), pY, pLabel, pColor);
}

void ChartSeries::clear()
{
    mX->clear();
    mY->clear();
    mLabels.clear();
    mColors.clear();
    changed();
}

void ChartSeries::reserve(int pCapacity)
{
    // Only plain lists can reserve; a replaced list is left as it is.
    if (auto* xs = dynamic_cast<PlainValueList*>(mX.get()))
        xs->reserve(pCapacity);
    if (auto* ys = dynamic_cast<PlainValueList*>(mY.get()))
        ys->reserve(pCapacity);
}

void ChartSeries::setXValues(std::unique_ptr<ChartValueList> pList)
{
    // A null list falls back to an empty plain list, so mX and mY are never null.
    mX = pList ? std::move(pList) : std::make_unique<PlainValueList>();
    changed();
}

void ChartSeries::setYValues(std::unique_ptr<ChartValueList> pList)
{
    mY = pList ? std::move(pList) : std::make_unique<PlainValueList>();
    changed();
}

// Answers false for an empty series. For X, an ascending list covering every point gives its ends
// without a scan. Otherwise, and always for Y, every point is scanned.
bool ChartSeries::valueRange(bool pX, double& pMinimum, double& pMaximum) const
{
    const int n = count();
    if (n <= 0)
        return false;
    if (pX && mX->ascending() && mX->count() >= n) {
        pMinimum = mX->value(0);
        pMaximum = mX->value(n - 1);
        return true;
    }
    pMinimum = pX ? x(0) : y(0);
    pMaximum = pMinimum;
    for (int i = 1; i < n; ++i) {
        const double v = pX ? x(i) : y(i);
        pMinimum = std::min(pMinimum, v);
        pMaximum = std::max(pMaximum, v);
    }
    return true;
}

QString ChartSeries::markText(int pIndex) const
{
    // Uses the custom callback if there is one, else the point's label, else Y in the default axis
    // pattern.
    if (mMarkText)
        return mMarkText(*this, pIndex);
    const QString l = label(pIndex);
    return l.isEmpty() ? formatAxisValue(y(pIndex), QStringLiteral("#,##0.###")) : l;
}

const ChartAxis& ChartSeries::horizontalAxisObject() const
{
    // Dereferences mChart. Every caller in this file checks for a parent chart before reaching
    // here.
    return mHorizontalAxis == HorizontalAxis::Top ? mChart->topAxis() : mChart->bottomAxis();
}

const ChartAxis& ChartSeries::verticalAxisObject() const
{
    return mVerticalAxis == VerticalAxis::Right ? mChart->rightAxis() : mChart->leftAxis();
}

// Covers all points unless there are more than 2 and X is ascending and complete. Two binary
// searches then keep one point beyond each side, so lines to points outside the axis are still
// drawn. Example: X values 0..9 and an axis of 2.5..5.5 give first 2 and last 6. min and max make
// a reversed axis work too.
void ChartSeries::visibleRange(int& pFirst, int& pLast) const
{
    const int n = count();
    pFirst = 0;
    pLast = n - 1;
    if (n <= 2 || !mX->ascending() || mX->count() < n)
        return;
    const ChartAxis& axis = horizontalAxisObject();
    const double lo = std::min(axis.minimum(), axis.maximum());
    const double hi = std::max(axis.minimum(), axis.maximum());
    // First index with x >= lo, then one back; last index with x <= hi, then one on.
    int a = 0, b = n;
    while (a < b) {
        const int m = a + (b - a) / 2;
        if (mX->value(m) < lo) a = m + 1; else b = m;
    }
    pFirst = std::max(0, a - 1);
    a = pFirst;
    b = n;
    while (a < b) {
        const int m = a + (b - a) / 2;
        if (mX->value(m) <= hi) a = m + 1; else b = m;
    }
    pLast = std::min(n - 1, a);
}

// The box is the text plus 4 px of width and 2 px of height. It is centred on the point, or raised
// above it by arrowLength with a line joining the point to the box's bottom.
void ChartSeries::drawMark(QPainter& pPainter, const QPointF& pAt, const QString& pText) const
{
    if (pText.isEmpty())
        return;
    const QFont font = chartFont(mMarks.font);
    const QFontMetricsF metrics(font);
    const double w = metrics.horizontalAdvance(pText) + 4;
    const double h = metrics.height() + 2;
    const QRectF box(pAt.x() - w / 2, mMarks.centred ? pAt.y() - h / 2 : pAt.y() - mMarks.arrowLength - h, w, h);
    if (mMarks.arrowLength > 0 && !mMarks.centred) {
        pPainter.setPen(QPen(Qt::black, 1));
        pPainter.drawLine(pAt, QPointF(pAt.x(), box.bottom()));
    }
    pPainter.setFont(font);
    pPainter.fillRect(box, mMarks.background);
    pPainter.setPen(QPen(Qt::black, 1));
    pPainter.drawText(box, Qt::AlignCenter, pText);
}

void ChartSeries::drawMarks(QPainter& pPainter) const
{
    if (!mChart)
        return;
    const ChartAxis& h = horizontalAxisObject();
    const ChartAxis& v = verticalAxisObject();
    int first, last;
    visibleRange(first, last);
    for (int i = first; i <= last; ++i)
        drawMark(pPainter, QPointF(h.valueToPixelF(x(i)), v.valueToPixelF(y(i))), markText(i));
}

// ---------------------------------------------------------------------------

FastLineSeries::FastLineSeries(QObject* pOwner) : ChartSeries(pOwner) {}

// Copies appearance, legend flag, axis choice and marks, but no values. Each setter schedules a
// repaint.
void FastLineSeries::assign(const FastLineSeries& pOther)
{
    setTitle(pOther.title());
    setColor(pOther.color());
    setPen(pOther.pen());
    setActive(pOther.active());
    setShowInLegend(pOther.showInLegend());
    setHorizontalAxis(pOther.horizontalAxis());
    setVerticalAxis(pOther.verticalAxis());
    marks() = pOther.marks();
}

namespace {

// First index of pFirst .. pEnd - 1 whose value is at least pBoundary, else
// pEnd, in ascending values. The search starts at pGuess and widens from there,
// so a column holding as many points as the one before costs two reads instead
// of a bisection of everything to the right.
int firstAtLeast(const ChartValueList& pValues, int pFirst, int pEnd, int pGuess, double pBoundary)
{
    int a = pFirst, b = pEnd; // the answer lies in a .. b
    pGuess = std::clamp(pGuess, a, b);
    int step = 1;
    // If the guess lies below the boundary, probe to its right at distances 1, 2, 4 and so on;
    // otherwise probe to its left. The bisection below then finishes inside the narrowed a..b.
    // Example: values 0..99, guess 10, boundary 13: probes 11 and 13 give a = 12 and b = 13, and
    // the answer is 13.
    if (pGuess < b && pValues.value(pGuess) < pBoundary) {
        a = pGuess + 1;
        while (b - a >= step) {
            const int m = a + step - 1;
            if (pValues.value(m) >= pBoundary) {
                b = m;
                break;
            }
            a = m + 1;
            step *= 2;
        }
    } else {
        b = pGuess;
        while (b - a >= step) {
            const int m = b - step;
            if (pValues.value(m) < pBoundary) {
                a = m + 1;
                break;
            }
            b = m;
            step *= 2;
        }
    }
    while (a < b) {
        const int m = a + (b - a) / 2;
        if (pValues.value(m) < pBoundary) a = m + 1; else b = m;
    }
    return a;
}

} // namespace

// Reduces the points to at most four per pixel column (first, lowest, highest and last), so the
// polyline grows with the plot width and not with the point count. The pen takes the series
// colour, and a pen with no style draws nothing.
void FastLineSeries::draw(QPainter& pPainter) const
{
    const Chart* chart = parentChart();
    const int n = count();
    if (!chart || n <= 0)
        return;
    QPen pen = this->pen();
    pen.setColor(color());
    if (pen.style() == Qt::NoPen)
        return;
    const ChartAxis& h = horizontalAxisObject();
    const ChartAxis& v = verticalAxisObject();
    int first, last;
    visibleRange(first, last);

    // One run per pixel column: its first, lowest, highest and last point.
    QPolygonF line;
    // Four vertices per column with a few columns to spare, but never more than four per visible
    // point.
    line.reserve(std::min(4 * (chart->plotWidth() + 8), 4 * (last - first + 1)));
    bool open = false;
    double column = 0, firstY = 0, lowY = 0, highY = 0, lastY = 0;
    int points = 0;
    // Emits the open column's run. A column with one point adds a single vertex. Example: first
    // 10, low 5, high 30: first is nearer low, so the run goes first, low, high, last.
    const auto flush = [&]() {
        if (!open)
            return;
        line.append(QPointF(column, firstY));
        if (points > 1) {
            // Lowest and highest in the order that keeps the run one stroke.
            if (std::abs(firstY - lowY) < std::abs(firstY - highY)) {
                line.append(QPointF(column, lowY));
                line.append(QPointF(column, highY));
            } else {
                line.append(QPointF(column, highY));
                line.append(QPointF(column, lowY));
            }
            line.append(QPointF(column, lastY));
        }
    };
    // The column walk needs complete ascending X, an increasing axis range of positive length, and
    // more than four visible points per pixel column. Example: a 200 px axis needs more than 804
    // points.
    const bool columnWalk = xValues().ascending() && xValues().count() >= n && h.maximum() > h.minimum()
                            && h.length() > 0 && (last - first + 1) > 4 * (h.length() + 1);
    if (columnWalk) {
        // Many points a column: find each column's points by searching and ask
        // the list for their extremes, instead of mapping every point.
        const ChartValueList& xs = xValues();
        const ChartValueList& ys = yValues();
        // The columns at the plot's edges whole, and the points joining them
        // to the columns outside, as mapping every point would draw them.
        const double from = h.valueToPixelF(h.minimum()), to = h.valueToPixelF(h.maximum());
        // Values 2.5 px beyond the plot's edges; a bound that maps to NaN is skipped.
        const double edgeLeft = h.pixelToValue(std::floor(std::min(from, to)) - 2.5);
        const double edgeRight = h.pixelToValue(std::ceil(std::max(from, to)) + 2.5);
        if (!std::isnan(edgeLeft))
            first = std::max(0, firstAtLeast(xs, 0, n, first, edgeLeft) - 1);
        if (!std::isnan(edgeRight))
            last = std::min(n - 1, firstAtLeast(xs, first, n, last, edgeRight));
        int i = first;
        while (i <= last) {
            const double px = h.valueToPixelF(xs.value(i));
            if (!std::isfinite(px)) {
                ++i;
                continue;
            }
            const double c = std::floor(px + 0.5);
            // a is the first point past column c, whose X reaches the value at pixel c + 0.5. The
            // guess assumes this column holds as many points as the previous one.
            const int a = firstAtLeast(xs, i + 1, last + 1, i + std::max(points, 1), h.pixelToValue(c + 0.5));
            double lo, hi;
            ys.valueRange(i, a - 1, lo, hi);
            flush();
            open = true;
            column = c;
            firstY = std::floor(v.valueToPixelF(ys.value(i)) + 0.5);
            lastY = std::floor(v.valueToPixelF(ys.value(a - 1)) + 0.5);
            // Sorted after mapping, because a vertical axis puts larger values at smaller pixels.
            const double p1 = std::floor(v.valueToPixelF(lo) + 0.5);
            const double p2 = std::floor(v.valueToPixelF(hi) + 0.5);
            lowY = std::min(p1, p2);
            highY = std::max(p1, p2);
            points = a - i;
            i = a;
        }
    } else {
        // Consecutive points that round to the same column merge into one run; non-finite pixels
        // are skipped.
        for (int i = first; i <= last; ++i) {
            // Whole pixels, as the axes round them, so lines meet grid and pointers.
            const double px = h.valueToPixelF(x(i));
            const double py = std::floor(v.valueToPixelF(y(i)) + 0.5);
            if (!std::isfinite(px) || !std::isfinite(py))
                continue;
            const double c = std::floor(px + 0.5);
            if (open && c == column) {
                lowY = std::min(lowY, py);
                highY = std::max(highY, py);
                lastY = py;
                ++points;
                continue;
            }
            flush();
            open = true;
            column = c;
            firstY = lowY = highY = lastY = py;
            points = 1;
        }
    }
    flush();
    if (line.isEmpty())
        return;
    pPainter.setPen(pen);
    pPainter.setBrush(Qt::NoBrush);
    // A single vertex is drawn as a point, so a lone visible value still shows.
    if (line.size() == 1)
        pPainter.drawPoint(line.first());
    else
        pPainter.drawPolyline(line);
}

// ---------------------------------------------------------------------------

PointSeries::PointSeries(QObject* pOwner) : ChartSeries(pOwner) {}

void PointSeries::setPointer(Pointer pPointer)
{
    mPointer = pPointer;
    repaint();
}

void PointSeries::setPointerVisible(bool pOn)
{
    mPointerVisible = pOn;
    repaint();
}

void PointSeries::setPointerSize(int pHorizontal, int pVertical)
{
    // Negative sizes become 0.
    mHorizontalSize = std::max(0, pHorizontal);
    mVerticalSize = std::max(0, pVertical);
    repaint();
}

// Sizes are half extents: a Rectangle with size 3 is 6 px wide, centred on the point. A Cross is
// drawn in the point colour. A Rectangle or Circle gets a black outline filled with the point
// colour. The brush is reset afterwards so later drawing is not filled.
void PointSeries::draw(QPainter& pPainter) const
{
    if (!parentChart() || !mPointerVisible)
        return;
    const ChartAxis& h = horizontalAxisObject();
    const ChartAxis& v = verticalAxisObject();
    int first, last;
    visibleRange(first, last);
    for (int i = first; i <= last; ++i) {
        const int px = h.valueToPixel(x(i));
        const int py = v.valueToPixel(y(i));
        const QColor c = pointColor(i);
        const int hs = mHorizontalSize;
        const int vs = mVerticalSize;
        switch (mPointer) {
        case Pointer::Cross:
            pPainter.setPen(QPen(c, 1));
            pPainter.drawLine(px - hs, py, px + hs, py);
            pPainter.drawLine(px, py - vs, px, py + vs);
            break;
        case Pointer::Rectangle:
            pPainter.setPen(QPen(Qt::black, 1));
            pPainter.setBrush(c);
            pPainter.drawRect(QRect(px - hs, py - vs, 2 * hs, 2 * vs));
            break;
        case Pointer::Circle:
            pPainter.setPen(QPen(Qt::black, 1));
            pPainter.setBrush(c);
            pPainter.drawEllipse(QPoint(px, py), hs, vs);
            break;
        }
    }
    pPainter.setBrush(Qt::NoBrush);
}

// ---------------------------------------------------------------------------

BarSeries::BarSeries(QObject* pOwner) : ChartSeries(pOwner) {}

void BarSeries::setBarWidthPercent(int pPercent)
{
    // Clamped to 1..100; at 70 a bar exactly fills its share.
    mBarWidthPercent = std::clamp(pPercent, 1, 100);
    repaint();
}

void BarSeries::setSideBySide(int pPosition, int pCount)
{
    // The count is at least 1, and the position is clamped into 0 .. count - 1.
    mSideCount = std::max(pCount, 1);
    mSidePosition = std::clamp(pPosition, 0, mSideCount - 1);
    repaint();
}

// A slot is the axis length divided by the point count, not by the axis range. 70% of a slot is
// shared among the bars side by side. Example: 400 px and 10 points give a slot of 40; with 2 bars
// side by side each share is 14, and positions 0 and 1 sit 7 px left and right of the point.
QRectF BarSeries::barRect(int pIndex) const
{
    const Chart* chart = parentChart();
    const int n = count();
    if (!chart || pIndex < 0 || pIndex >= n)
        return QRectF();
    const ChartAxis& h = horizontalAxisObject();
    const ChartAxis& v = verticalAxisObject();
    const double slot = std::abs(h.length()) / double(std::max(n, 1));
    const double share = slot * 0.7 / mSideCount;
    const double width = std::max(1.0, share * mBarWidthPercent / 70.0);
    const double cx = h.valueToPixelF(x(pIndex)) + share * (mSidePosition - (mSideCount - 1) / 2.0);
    const double lo = std::min(v.minimum(), v.maximum());
    const double hi = std::max(v.minimum(), v.maximum());
    // The base is 0 clamped into the vertical range, so on a range of 10..20 bars rise from the
    // pixel of 10. min and max keep the height non-negative for values below the base.
    const double base = v.valueToPixelF(std::clamp(0.0, lo, hi));
    const double top = v.valueToPixelF(y(pIndex));
    return QRectF(QPointF(cx - width / 2, std::min(base, top)), QPointF(cx + width / 2, std::max(base, top)));
}

void BarSeries::draw(QPainter& pPainter) const
{
    pPainter.setPen(QPen(Qt::black, 1));
    // Draws every point; visibleRange is not used.
    for (int i = 0; i < count(); ++i) {
        pPainter.setBrush(pointColor(i));
        pPainter.drawRect(barRect(i));
    }
    pPainter.setBrush(Qt::NoBrush);
}

void BarSeries::drawMarks(QPainter& pPainter) const
{
    if (!parentChart())
        return;
    const ChartAxis& v = verticalAxisObject();
    for (int i = 0; i < count(); ++i)
        drawMark(pPainter, QPointF(barRect(i).center().x(), v.valueToPixelF(y(i))), markText(i));
}

// ---------------------------------------------------------------------------

PieSeries::PieSeries(QObject* pOwner) : ChartSeries(pOwner)
{
    // Pies show marks unless told otherwise.
    marks().visible = true;
}

QColor PieSeries::defaultColor(int pIndex)
{
    static const QColor palette[] = {QColor(255, 0, 0), QColor(0, 128, 0), QColor(255, 255, 0), QColor(0, 0, 255),
                                     QColor(255, 255, 255), QColor(128, 128, 128), QColor(255, 0, 255),
                                     QColor(0, 128, 128), QColor(0, 0, 128), QColor(128, 0, 0)};
    // The palette has ten entries and repeats by index, so index 12 takes entry 2.
    return palette[std::size_t(pIndex) % (sizeof(palette) / sizeof(palette[0]))];
}

void PieSeries::setRotationAngle(int pDegrees)
{
    mRotationAngle = pDegrees;
    repaint();
}

QRectF PieSeries::pieRect() const
{
    const Chart* chart = parentChart();
    if (!chart)
        return QRectF();
    // The pie is a square of the plot's smaller extent, minus room for the marks on each side
    // (their font height plus 12 px) or 2 px without marks, centred in the plot. Example: a 400 by
    // 300 plot with 26 px of room gives 248.
    const QRect plot = chart->plotRect();
    // Room for the marks around the pie.
    const double room = marks().visible ? QFontMetricsF(chartFont(marks().font)).height() + 12 : 2;
    const double d = std::max(0.0, std::min(chart->plotWidth(), chart->plotHeight()) - 2 * room);
    const QPointF centre(plot.left() + chart->plotWidth() / 2.0, plot.top() + chart->plotHeight() / 2.0);
    return QRectF(centre.x() - d / 2, centre.y() - d / 2, d, d);
}

namespace {

double pieTotal(const ChartSeries& pSeries)
{
    double total = 0;
    for (int i = 0; i < pSeries.count(); ++i) {
        // Only positive values count; zero, negative and NaN values get no slice.
        if (pSeries.y(i) > 0)
            total += pSeries.y(i);
    }
    return total;
}

} // namespace

void PieSeries::draw(QPainter& pPainter) const
{
    const double total = pieTotal(*this);
    const QRectF r = pieRect();
    if (!(total > 0) || r.isEmpty())
        return;
    pPainter.setPen(QPen(Qt::black, 1));
    // Qt's angles are in sixteenths of a degree, so a negative span runs clockwise. Example:
    // values 1 and 3 give a first slice from twelve o'clock to three o'clock.
    double angle = 90.0 + mRotationAngle; // twelve o'clock, Qt counts counter-clockwise
    for (int i = 0; i < count(); ++i) {
        if (!(y(i) > 0))
            continue;
        const double span = y(i) / total * 360.0;
        pPainter.setBrush(ownPointColor(i).isValid() ? ownPointColor(i) : defaultColor(i));
        pPainter.drawPie(r, int(std::lround(angle * 16)), -int(std::lround(span * 16)));
        angle -= span;
    }
    pPainter.setBrush(Qt::NoBrush);
}

void PieSeries::drawMarks(QPainter& pPainter) const
{
    const double total = pieTotal(*this);
    const QRectF r = pieRect();
    if (!(total > 0) || r.isEmpty())
        return;
    double angle = 90.0 + mRotationAngle;
    const double radius = r.width() / 2;
    for (int i = 0; i < count(); ++i) {
        if (!(y(i) > 0))
            continue;
        const double span = y(i) / total * 360.0;
        // The mark sits on the pie's edge at the slice's middle angle. The sine is subtracted
        // because screen y grows downward.
        const double mid = (angle - span / 2) * M_PI / 180.0;
        const QPointF at(r.center().x() + std::cos(mid) * radius, r.center().y() - std::sin(mid) * radius);
        drawMark(pPainter, at, markText(i));
        angle -= span;
    }
}

} // namespace quarn
