/*
 * Turns a quarn::Chart into graph paper. All four axes are hidden: the bottom and left pair
 * carries the visible X and Y range and the minor grid, the top and right pair the major grid, and
 * series made by newSeries plot against top and right. Fonts, pens and grid crosses are sized in
 * millimetres and turned into pixels through the current millimetres per pixel, so they keep their
 * physical size when the chart is sized for screen or page. The adapter installs its own chart
 * handlers, which forward to the set saved when they were hooked; the destructor puts that set
 * back. Grid lines are painted before the series are drawn. Registered ChartSeriesAdapters hear of
 * size and X-range changes, and the first one's X extent drives paging.
 */
#include "External/ChartAdapter.h"

#include "Common/Model/Assertion.h"
#include "Diagnostic/Common/Model/GraphicsBridge.h"
#include "External/ChartSeriesAdapter.h"
#include "Platform/Chart/ChartColor.h"
#include "Platform/Chart/ChartSeries.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>

using quarn::Chart;
using quarn::ChartAxis;

namespace {

// Room reserved in the grid-cross series before each fill.
constexpr int kGridCapacity = 10000;
// More grid values than this in one direction is a range no paper shows.
constexpr double kMaximumGridValues = 100000;

// For example, an axis at 0 to 1 set to 5 to 6 first becomes 0 to 6, then 5 to 6.
void setRange(ChartAxis& pAxis, double pMinimum, double pMaximum)
{
    // Widen first, so the minimum never passes the maximum on the way.
    pAxis.setMinMax(std::min(pMinimum, pAxis.minimum()), std::max(pMaximum, pAxis.maximum()));
    pAxis.setMinMax(pMinimum, pMaximum);
}

// Truncates to whole points, with at least 1 point.
void setFontPoints(ChartAxis& pAxis, double pPoints)
{
    QFont f = pAxis.labelsFont();
    f.setPointSize(std::max(1, int(pPoints)));
    pAxis.setLabelsFont(f);
}

} // namespace

// Rounds to the nearest pixel: 0.35 mm at 0.25 mm per pixel gives 1.4 + 0.5, so 1. A width under
// one pixel, or a scale that is zero, negative or NaN, gives 0, and anything wider is capped at
// WidestPen.
int ChartAdapter::pixelsOf(double pMillimetres, double pMmPerPixel)
{
    if (!(pMmPerPixel > 0.0))
        return 0;
    const double p = pMillimetres / pMmPerPixel + 0.5;
    // A width in a unit the file invented converts to NaN: no pixels then.
    if (!(p >= 1.0))
        return 0;
    return p >= double(WidestPen) ? WidestPen : int(p);
}

ChartAdapter::ChartAdapter(Chart& pChart) : fChart(&pChart)
{
    construct(false);
}

ChartAdapter::ChartAdapter(Chart& pChart, ForPrinting) : fChart(&pChart)
{
    construct(true);
}

void ChartAdapter::construct(bool pForPrinting)
{
    Chart& chart = *fChart;
    fFixedLayout = pForPrinting;
    fMmPerPixelX = GraphicsBridge::millimetresPerPixel();
    const double aspect = GraphicsBridge::pixelAspectRatio();
    // The Y scale is the X scale divided by the pixel aspect ratio; an aspect that is not positive
    // makes the pixels square.
    fMmPerPixelY = aspect > 0.0 ? fMmPerPixelX / aspect : fMmPerPixelX;

    fLeftLabelsFontSize = chart.leftAxis().labelsFont().pointSizeF() * fMmPerPixelY;
    fBottomLabelsFontSize = chart.bottomAxis().labelsFont().pointSizeF() * fMmPerPixelY;
    fTitleFontSize = chart.titleFont().pointSizeF() * fMmPerPixelY;
    fMarksFontSize = fLeftLabelsFontSize;
    // Paper for printing uses a black grid and minor grid type 2.
    if (pForPrinting) {
        fMajorGridColour = 0x000000;
        fMinorGridColour = 0x000000;
        fMinorGridType = MinorGridTypeEnum(2);
    }

    // The series that holds the minor-grid crosses stays inactive until showGrid(1) with type 1 or
    // 2.
    auto* points = new quarn::PointSeries(&chart);
    points->reserve(kGridCapacity);
    points->setParentChart(&chart);
    points->setVerticalAxis(quarn::VerticalAxis::Left);
    points->setHorizontalAxis(quarn::HorizontalAxis::Bottom);
    points->setPointer(quarn::PointSeries::Pointer::Cross);
    points->setShowInLegend(false);
    points->setActive(false);
    fGridPoints = points;

    // Takes the size from the chart's own width and height before the axes are reset.
    fitToChart();
    resetAxis(chart.leftAxis());
    resetAxis(chart.rightAxis());
    resetAxis(chart.bottomAxis());
    resetAxis(chart.topAxis());
    // The plot grew when the axes went: keep the size of the layout in use.
    chart.layoutForSize(QSize(fWidth, fHeight));
    fPlotWidth = chart.plotWidth();
    fPlotHeight = chart.plotHeight();
    if (pForPrinting) {
        chart.setFrameVisible(true);
        // The printed frame is four times the major grid line width.
        chart.setFramePen(QPen(Qt::black, pixelsOf(fMajorLineWidth.convertToMillimetres() * 4, fMmPerPixelX), Qt::SolidLine));
    }
    // Both grids start hidden, with a major spacing of 0.5 and a minor spacing of 0.1, so five
    // minor steps per major step.
    hideGrid(0);
    hideGrid(1);
    setGridSpacing(0, 0.5, 0.5);
    setGridSpacing(1, 0.1, 0.1);
    // Runs once, after setup, so the saved handlers are the chart's own.
    hookChartEvents();
    if (pForPrinting)
        chart.handlers().print = [this](Chart& c, const QRectF& page, QRect& rect) { chartPrint(c, page, rect); };
}

ChartAdapter::~ChartAdapter()
{
    // A missing chart means nothing was hooked, so there is nothing to undo.
    if (!fChart)
        return;
    // The handlers are restored first, so the chart no longer calls into this object once it is
    // gone.
    unhookChartEvents();
    fitToChart();
    // Only the pointers are dropped; the adapters are not deleted here.
    fSeriesAdapters.clear();
    // The grid and the title labels are this paper's own: a chart given new
    // paper (the next stress period of a hard copy) must not keep drawing them.
    delete fTitleLabels.data();
    // Deleting a null pointer does nothing, so a series already gone is harmless here.
    delete fGridPoints.data();
}

// --- events ---------------------------------------------------------------

void ChartAdapter::chartPrint(Chart&, const QRectF&, QRect& pChartRect)
{
    pChartRect = QRect(0, 0, fWidth, fHeight);
}

// Zoom, undo-zoom, scroll, resize, axis drawing and mouse events only forward to the handler saved
// at hook time, if there is one.
void ChartAdapter::chartZoom(Chart& pSender)
{
    if (fOldHandlers.zoom)
        fOldHandlers.zoom(pSender);
}

void ChartAdapter::chartUndoZoom(Chart& pSender)
{
    if (fOldHandlers.undoZoom)
        fOldHandlers.undoZoom(pSender);
}

void ChartAdapter::chartScroll(Chart& pSender)
{
    if (fOldHandlers.scroll)
        fOldHandlers.scroll(pSender);
}

void ChartAdapter::chartResize(Chart& pSender)
{
    if (fOldHandlers.resize)
        fOldHandlers.resize(pSender);
}

void ChartAdapter::chartBeforeDrawAxes(Chart& pSender, QPainter& pPainter)
{
    if (fOldHandlers.beforeDrawAxes)
        fOldHandlers.beforeDrawAxes(pSender, pPainter);
}

// Draws the grid under the series before forwarding to the saved handler.
void ChartAdapter::chartBeforeDrawSeries(Chart& pSender, QPainter& pPainter)
{
    const QRect plot = pSender.plotRect();
    const ChartAxis& bottom = pSender.bottomAxis();
    const ChartAxis& left = pSender.leftAxis();
    // Lines closer than two pixels make no grid one could read, only a grey
    // plot that costs a line per step: such a direction is left out.
    const auto readable = [](const ChartAxis& pAxis, double pSpacing) {
        const double range = std::abs(pAxis.maximum() - pAxis.minimum());
        return range > 0.0 && pSpacing / range * std::abs(double(pAxis.length())) >= 2.0;
    };
    const auto lines = [&](double pSpacingX, double pSpacingY) {
        if (readable(bottom, pSpacingX)) {
            for (double x : gridValues(pSpacingX, bottom.minimum(), bottom.maximum())) {
                const int p = bottom.valueToPixel(x);
                pPainter.drawLine(p, plot.top(), p, plot.bottom());
            }
        }
        if (readable(left, pSpacingY)) {
            for (double y : gridValues(pSpacingY, left.minimum(), left.maximum())) {
                const int p = left.valueToPixel(y);
                pPainter.drawLine(plot.left(), p, plot.right(), p);
            }
        }
    };
    pPainter.save();
    // A zero width from pixelsOf makes a Qt cosmetic pen, one device pixel wide.
    pPainter.setPen(QPen(quarn::colorFromRef(fMinorGridColour), pixelsOf(fMinorLineWidth.convertToMillimetres(), fMmPerPixelX),
                         Qt::SolidLine, Qt::FlatCap));
    // Minor lines are painted only for minor type 3 and come first, so the major lines are drawn
    // over them.
    if (fMinorGridShown && int(fMinorGridType) == 3)
        lines(fMinorSpacingX, fMinorSpacingY);
    pPainter.setPen(QPen(quarn::colorFromRef(fMajorGridColour), pixelsOf(fMajorLineWidth.convertToMillimetres(), fMmPerPixelX),
                         Qt::SolidLine, Qt::FlatCap));
    // Major lines are painted whether or not showGrid(0) made the axis grid visible.
    lines(fMajorSpacingX, fMajorSpacingY);
    pPainter.restore();
    if (fOldHandlers.beforeDrawSeries)
        fOldHandlers.beforeDrawSeries(pSender, pPainter);
}

void ChartAdapter::chartMouseDown(Chart& pSender, Qt::MouseButton pButton, Qt::KeyboardModifiers pShift, int pX, int pY)
{
    if (fOldHandlers.mouseDown)
        fOldHandlers.mouseDown(pSender, pButton, pShift, pX, pY);
}

void ChartAdapter::chartMouseMove(Chart& pSender, Qt::KeyboardModifiers pShift, int pX, int pY)
{
    if (fOldHandlers.mouseMove)
        fOldHandlers.mouseMove(pSender, pShift, pX, pY);
}

void ChartAdapter::chartMouseUp(Chart& pSender, Qt::MouseButton pButton, Qt::KeyboardModifiers pShift, int pX, int pY)
{
    if (fOldHandlers.mouseUp)
        fOldHandlers.mouseUp(pSender, pButton, pShift, pX, pY);
}

// Called by setFixedLayout; it does nothing here.
void ChartAdapter::layoutChanged() {}

void ChartAdapter::hookChartEvents()
{
    if (!fChart)
        return;
    quarn::ChartHandlers& h = fChart->handlers();
    // The whole handler set is saved, including resize and print, so unhookChartEvents can put
    // back exactly what was there.
    fOldHandlers = h;
    h.zoom = [this](Chart& c) { chartZoom(c); };
    h.undoZoom = [this](Chart& c) { chartUndoZoom(c); };
    // The resize handler is kept, not replaced.
    h.scroll = [this](Chart& c) { chartScroll(c); };
    h.mouseDown = [this](Chart& c, Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) { chartMouseDown(c, b, s, x, y); };
    h.mouseUp = [this](Chart& c, Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) { chartMouseUp(c, b, s, x, y); };
    h.mouseMove = [this](Chart& c, Qt::KeyboardModifiers s, int x, int y) { chartMouseMove(c, s, x, y); };
    h.beforeDrawAxes = [this](Chart& c, QPainter& p) { chartBeforeDrawAxes(c, p); };
    h.beforeDrawSeries = [this](Chart& c, QPainter& p) { chartBeforeDrawSeries(c, p); };
}

void ChartAdapter::unhookChartEvents()
{
    // Restores the whole set, which also drops the print handler that construct installs.
    if (fChart)
        fChart->handlers() = fOldHandlers;
}

// --- sizing ---------------------------------------------------------------

void ChartAdapter::fitToChart()
{
    // Takes the screen scale again, so this undoes a scale that setSizeForPage set.
    if (!fChart)
        return;
    const double mm = GraphicsBridge::millimetresPerPixel();
    const double aspect = GraphicsBridge::pixelAspectRatio();
    setSize(fChart->width(), fChart->height(), mm, aspect > 0.0 ? mm / aspect : mm);
}

void ChartAdapter::applyFontSizes()
{
    // Returns without a usable Y scale, since the stored sizes are divided by it.
    if (!fChart || !(fMmPerPixelY > 0.0))
        return;
    setFontPoints(fChart->leftAxis(), fLeftLabelsFontSize / fMmPerPixelY + 0.5);
    setFontPoints(fChart->bottomAxis(), fBottomLabelsFontSize / fMmPerPixelY + 0.5);
    QFont title = fChart->titleFont();
    title.setPointSize(std::max(1, int(fTitleFontSize / fMmPerPixelY + 0.5)));
    fChart->setTitleFont(title);
    if (fTitleLabels)
        fTitleLabels->marks().font.setPointSize(std::max(1, int(fMarksFontSize / fMmPerPixelY + 0.5)));
}

// Fonts are applied before the layout so the plot area allows for them, and the series adapters
// are told only after the new plot size is known.
void ChartAdapter::setSize(double pWidth, double pHeight, double pMmPerPixelX, double pMmPerPixelY)
{
    if (!fChart)
        return;
    // Rounds half up and floors at 0: a width of 400.6 gives 401, and a negative width gives 0.
    fWidth = std::max(0, int(pWidth + 0.5));
    fHeight = std::max(0, int(pHeight + 0.5));
    fMmPerPixelX = pMmPerPixelX;
    fMmPerPixelY = pMmPerPixelY;
    applyFontSizes();
    fChart->layoutForSize(QSize(fWidth, fHeight));
    fPlotWidth = fChart->plotWidth();
    fPlotHeight = fChart->plotHeight();
    for (ChartSeriesAdapter* a : fSeriesAdapters)
        a->sizeChanged();
    QPen frame = fChart->framePen();
    frame.setWidth(pixelsOf(fFrameWidth.convertToMillimetres(), fMmPerPixelX));
    fChart->setFramePen(frame);
    if (fGridPoints)
        fGridPoints->setPointerSize(pixelsOf(0.5, fMmPerPixelX), pixelsOf(0.5, fMmPerPixelY));
}

// For example, 180 mm at 300 dpi is 0.08467 mm per pixel, so 180 / 0.08467 = 2126 pixels wide
// after rounding.
void ChartAdapter::setSizeForPage(double pWidthMillimetres, double pHeightMillimetres, double pDotsPerInchX,
                                  double pDotsPerInchY)
{
    if (!(pDotsPerInchX > 0.0) || !(pDotsPerInchY > 0.0))
        return;
    const double mmX = 25.4 / pDotsPerInchX;
    const double mmY = 25.4 / pDotsPerInchY;
    setSize(pWidthMillimetres / mmX, pHeightMillimetres / mmY, mmX, mmY);
}

void ChartAdapter::setFixedLayout(bool pFixed)
{
    const bool changed = pFixed != fFixedLayout;
    fFixedLayout = pFixed;
    // Work is done only when the setting actually changes.
    if (changed) {
        layoutChanged();
        drawTitleLabels();
    }
}

// --- series adapters ------------------------------------------------------

void ChartAdapter::addSeriesAdapter(ChartSeriesAdapter* pAdapter)
{
    // A null adapter is ignored. The same adapter added twice is held twice; the adapter is not
    // deleted by this class.
    if (!pAdapter)
        return;
    fSeriesAdapters.push_back(pAdapter);
    // The new adapter starts with the current bottom-axis range.
    if (fChart)
        pAdapter->setVisibleRange(fChart->bottomAxis().minimum(), fChart->bottomAxis().maximum());
    repaint();
}

void ChartAdapter::removeSeriesAdapter(ChartSeriesAdapter* pAdapter)
{
    // The adapter's series leaves the chart, and the first matching entry leaves the list.
    if (fChart && pAdapter && pAdapter->series())
        fChart->removeSeries(pAdapter->series());
    const auto it = std::find(fSeriesAdapters.begin(), fSeriesAdapters.end(), pAdapter);
    if (it != fSeriesAdapters.end())
        fSeriesAdapters.erase(it);
    repaint();
}

// The series is not registered as an adapter. It plots against the top and right axes, the
// major-grid pair, with a black four-pixel pen.
quarn::FastLineSeries* ChartAdapter::newSeries()
{
    if (!fChart)
        return nullptr;
    auto* s = new quarn::FastLineSeries(fChart.data());
    s->setParentChart(fChart.data());
    s->setVerticalAxis(quarn::VerticalAxis::Right);
    s->setHorizontalAxis(quarn::HorizontalAxis::Top);
    s->setPen(QPen(Qt::black, 4));
    s->setColor(Qt::black);
    return s;
}

// --- ranges and paging ----------------------------------------------------

void ChartAdapter::setXRange(double pMinimum, double pMaximum)
{
    // Top and bottom get the same range; the adapters then hear the bottom range. The grid crosses
    // and title labels depend on the range, so they are rebuilt.
    if (!fChart)
        return;
    setRange(fChart->topAxis(), pMinimum, pMaximum);
    setRange(fChart->bottomAxis(), pMinimum, pMaximum);
    for (ChartSeriesAdapter* a : fSeriesAdapters)
        a->setVisibleRange(fChart->bottomAxis().minimum(), fChart->bottomAxis().maximum());
    drawGridPoints();
    if (fTitleLabels)
        drawTitleLabels();
}

void ChartAdapter::setYRange(double pMinimum, double pMaximum)
{
    // Right and left get the same range, and the grid crosses and labels are rebuilt as in
    // setXRange.
    if (!fChart)
        return;
    setRange(fChart->rightAxis(), pMinimum, pMaximum);
    setRange(fChart->leftAxis(), pMinimum, pMaximum);
    drawGridPoints();
    if (fTitleLabels)
        drawTitleLabels();
    repaint();
}

void ChartAdapter::pageForward(unsigned pPages)
{
    if (!fChart || fSeriesAdapters.empty())
        return;
    const double lo = fChart->bottomAxis().minimum();
    const double w = fChart->bottomAxis().maximum() - lo;
    if (!(w > 0.0))
        return;
    // Whole pages left before the window starts beyond the last X; a window
    // already beyond it does not move.
    const double k = std::trunc((fSeriesAdapters.front()->maximumX() - lo) / w);
    const double m = std::min(double(pPages), k);
    if (!(m > 0.0))
        return;
    setXRange(lo + m * w, fChart->bottomAxis().maximum() + m * w);
}

void ChartAdapter::pageBack(unsigned pPages)
{
    if (!fChart || fSeriesAdapters.empty())
        return;
    const double lo = fChart->bottomAxis().minimum();
    const double hi = fChart->bottomAxis().maximum();
    const double w = hi - lo;
    if (!(w > 0.0))
        return;
    // For example, a window of 30 to 40 with the first X at 5 gives k = trunc(35 / 10) = 3; one
    // page back gives 20 to 30.
    const double k = std::trunc((hi - fSeriesAdapters.front()->minimumX()) / w);
    const double m = std::min(double(pPages), k);
    if (!(m > 0.0))
        return;
    setXRange(lo - m * w, hi - m * w);
}

int ChartAdapter::pageCount() const
{
    if (!fChart || fSeriesAdapters.empty())
        return 0;
    const double w = fChart->bottomAxis().maximum() - fChart->bottomAxis().minimum();
    if (!(w > 0.0))
        return 0;
    const ChartSeriesAdapter& a = *fSeriesAdapters.front();
    // For example, X from 0 to 47 in windows of 10 gives trunc(4.7 + 1) = 5 pages, and 0 to 40
    // also gives 5.
    const double pages = std::trunc((a.maximumX() - a.minimumX()) / w + 1.0);
    if (!(pages > 0.0))
        return 0;
    // Clamped so a very long record still fits in an int.
    return pages >= double(INT_MAX) ? INT_MAX : int(pages);
}

void ChartAdapter::scrollToPage(double pPages)
{
    if (!fChart)
        return;
    const double w = fChart->bottomAxis().maximum() - fChart->bottomAxis().minimum();
    // Pages count from X = 0, and fractions are allowed: 1.5 pages with a width of 10 gives 15 to
    // 25. No bound is checked.
    setXRange(pPages * w, pPages * w + w);
}

void ChartAdapter::goToPage(int pageNum)
{
    QUARN_ASSERT(pageNum >= 0, "pageNum >= 0", "ChartAdapter");
    // Pages are counted from X = 0, not from the first X; a page at or past pageCount is ignored.
    if (!fChart || pageNum >= pageCount())
        return;
    const double w = fChart->bottomAxis().maximum() - fChart->bottomAxis().minimum();
    setXRange(pageNum * w, (pageNum + 1) * w);
}

// --- grid and looks -------------------------------------------------------

std::vector<double> ChartAdapter::gridValues(double pSpacing, double pLow, double pHigh)
{
    std::vector<double> values;
    // A spacing that is not positive, a bad range, or more than 100000 steps gives no values.
    if (!(pSpacing > 0.0) || !std::isfinite(pLow) || !std::isfinite(pHigh) || pHigh < pLow
        || (pHigh - pLow) / pSpacing > kMaximumGridValues)
        return values;
    // From one step below the first multiple to one step above the last, by
    // whole multiples so long ranges do not drift off the multiples.
    const double first = std::trunc(pLow / pSpacing) - 1.0;
    const double last = std::trunc(pHigh / pSpacing) + 1.0;
    const double tolerance = pSpacing * 1e-9;
    for (double k = first; k <= last; k += 1.0) {
        const double v = k * pSpacing;
        if (v >= pLow - tolerance && v <= pHigh + tolerance)
            values.push_back(v);
    }
    return values;
}

void ChartAdapter::setGridSpacing(int pGrid, double pX, double pY)
{
    if (!fChart)
        return;
    // Grid 0 is the major grid on the right and top axes, and grid 1 the minor grid on the left
    // and bottom axes; any other number only repaints.
    if (pGrid == 0) {
        fMajorSpacingX = pX;
        fMajorSpacingY = pY;
        fChart->rightAxis().setIncrement(pY);
        fChart->topAxis().setIncrement(pX);
    } else if (pGrid == 1) {
        fMinorSpacingX = pX;
        fMinorSpacingY = pY;
        fChart->leftAxis().setIncrement(pY);
        fChart->bottomAxis().setIncrement(pX);
        // The crosses are placed by spacing, so they are rebuilt when shown as crosses.
        if (fMinorGridShown && (int(fMinorGridType) == 1 || int(fMinorGridType) == 2))
            drawGridPoints();
    }
    repaint();
}

void ChartAdapter::setGridColour(int pGrid, std::uint32_t pColour)
{
    if (!fChart || (pGrid != 0 && pGrid != 1))
        return;
    const QColor colour = quarn::colorFromRef(pColour);
    // Index 0 is the vertical axis and index 1 the horizontal axis of the chosen grid.
    ChartAxis* const axes[2] = {pGrid == 0 ? &fChart->rightAxis() : &fChart->leftAxis(),
                                pGrid == 0 ? &fChart->topAxis() : &fChart->bottomAxis()};
    for (ChartAxis* axis : axes) {
        QPen pen = axis->gridPen();
        pen.setColor(colour);
        axis->setGridPen(pen);
    }
    (pGrid == 0 ? fMajorGridColour : fMinorGridColour) = pColour;
}

void ChartAdapter::setGridLineWidth(int pGrid, const Length& pWidth)
{
    // Only stored; it takes effect at the next draw.
    if (pGrid == 0)
        fMajorLineWidth = pWidth;
    else if (pGrid == 1)
        fMinorLineWidth = pWidth;
}

void ChartAdapter::setFrameWidth(const Length& pWidth)
{
    fFrameWidth = pWidth;
}

void ChartAdapter::setBackColour(std::uint32_t pColour)
{
    if (fChart)
        fChart->setBackColor(quarn::colorFromRef(pColour));
}

void ChartAdapter::showGrid(int pGrid)
{
    if (!fChart)
        return;
    if (pGrid == 0) {
        fChart->rightAxis().setGridVisible(true);
        fChart->topAxis().setGridVisible(true);
    } else if (pGrid == 1) {
        // Clears any earlier minor mode first. Type 0 shows nothing, types 1 and 2 show crosses
        // from the point series, and type 3 turns on the left and bottom axis grids.
        hideGrid(1);
        const int type = int(fMinorGridType);
        if (type != 0) {
            fMinorGridShown = true;
            if (type == 1 || type == 2) {
                drawGridPoints();
                if (fGridPoints)
                    fGridPoints->setActive(true);
            } else if (type == 3) {
                fChart->leftAxis().setGridVisible(true);
                fChart->bottomAxis().setGridVisible(true);
            }
        }
    }
    repaint();
}

void ChartAdapter::hideGrid(int pGrid)
{
    if (!fChart)
        return;
    if (pGrid == 0) {
        fChart->rightAxis().setGridVisible(false);
        fChart->topAxis().setGridVisible(false);
    } else if (pGrid == 1) {
        fChart->leftAxis().setGridVisible(false);
        fChart->bottomAxis().setGridVisible(false);
        if (fGridPoints)
            fGridPoints->setActive(false);
        fMinorGridShown = false;
    }
    repaint();
}

void ChartAdapter::setMinorGridType(MinorGridTypeEnum pType)
{
    if (!fChart)
        return;
    // The grid is shown again only if it was shown before and the new type is not 0.
    if (pType != fMinorGridType) {
        const bool shown = fMinorGridShown;
        hideGrid(1);
        fMinorGridType = pType;
        if (shown && int(pType) != 0)
            showGrid(1);
    }
    repaint();
}

void ChartAdapter::drawGridPoints()
{
    if (!fChart || !fGridPoints)
        return;
    // The series is always cleared, so a hidden minor grid leaves no crosses behind.
    fGridPoints->clear();
    if (!fMinorGridShown)
        return;
    fGridPoints->reserve(kGridCapacity);
    // Repainting is held off while the points are added, then turned back on.
    fChart->setAutoRepaint(false);
    const ChartAxis& bottom = fChart->bottomAxis();
    const ChartAxis& left = fChart->leftAxis();
    const QColor colour = quarn::colorFromRef(fMinorGridColour);
    const auto cross = [&](const std::vector<double>& xs, const std::vector<double>& ys) {
        for (double x : xs)
            for (double y : ys)
                fGridPoints->addXY(x, y, QString(), colour);
    };
    const int type = int(fMinorGridType);
    // Type 1 puts a cross at every minor intersection: 0 to 1 by 0.1 on both axes gives 11 × 11 =
    // 121 points.
    if (type == 1) {
        cross(gridValues(fMinorSpacingX, bottom.minimum(), bottom.maximum()),
              gridValues(fMinorSpacingY, left.minimum(), left.maximum()));
    } else if (type == 2) {
        // Type 2 marks minor steps along the major lines: minor Y values on each major X, then
        // minor X values on each major Y.
        cross(gridValues(fMajorSpacingX, bottom.minimum(), bottom.maximum()),
              gridValues(fMinorSpacingY, left.minimum(), left.maximum()));
        for (double y : gridValues(fMajorSpacingY, left.minimum(), left.maximum()))
            for (double x : gridValues(fMinorSpacingX, bottom.minimum(), bottom.maximum()))
                fGridPoints->addXY(x, y, QString(), colour);
    }
    fChart->setAutoRepaint(true);
}

void ChartAdapter::createTitleLabels()
{
    if (!fChart)
        return;
    // The series holds one centred text mark per series adapter on a white background, with no
    // pointer and no arrow.
    auto* labels = new quarn::PointSeries(fChart.data());
    labels->setParentChart(fChart.data());
    labels->setVerticalAxis(quarn::VerticalAxis::Left);
    labels->setHorizontalAxis(quarn::HorizontalAxis::Bottom);
    labels->setPointerVisible(false);
    labels->setShowInLegend(false);
    quarn::ChartMarks& marks = labels->marks();
    marks.background = Qt::white;
    marks.arrowLength = 0;
    marks.centred = true;
    marks.visible = true;
    if (fMmPerPixelY > 0.0)
        marks.font.setPointSize(std::max(1, int(fMarksFontSize / fMmPerPixelY + 0.5)));
    // The series is stored before drawTitleLabels, which returns while it is null.
    fTitleLabels = labels;
    drawTitleLabels();
}

void ChartAdapter::drawTitleLabels()
{
    if (!fChart || !fTitleLabels)
        return;
    fTitleLabels->clear();
    // The series is cleared first; with no plot size or scale it stays empty.
    if (fPlotWidth <= 0 || fPlotHeight <= 0 || !(fMmPerPixelX > 0.0) || !(fMmPerPixelY > 0.0))
        return;
    const ChartAxis& bottom = fChart->bottomAxis();
    const ChartAxis& left = fChart->leftAxis();
    const QFontMetricsF metrics(quarn::chartFont(left.labelsFont()));
    // Units per pixel: a 0 to 10 range over 500 pixels gives 0.02.
    const double ux = (bottom.maximum() - bottom.minimum()) / fPlotWidth;
    const double uy = (left.maximum() - left.minimum()) / fPlotHeight;
    for (const ChartSeriesAdapter* a : fSeriesAdapters) {
        const QString title = QString::fromStdString(a->title());
        // Centres each title so its left edge sits 2 mm inside the plot's left and its top 2 mm
        // below the plot's top. At 0.25 mm per pixel, 2 mm is 8 pixels, so 0.16 units in the
        // example above.
        const double x = bottom.minimum() + 0.5 * metrics.horizontalAdvance(title) * ux + 2.0 * ux / fMmPerPixelX;
        const double y = left.maximum() - 0.5 * metrics.height() * uy - 2.0 * uy / fMmPerPixelY;
        // The label takes the series colour, or black when the adapter has no series.
        fTitleLabels->addXY(x, y, title, a->series() ? a->series()->color() : QColor(Qt::black));
    }
}

void ChartAdapter::resetAxis(ChartAxis& pAxis)
{
    // Each axis becomes a hidden, manual axis from -1 to 1 with a black one-pixel grid pen, its
    // grid off and no ticks or labels.
    setRange(pAxis, -1.0, 1.0);
    pAxis.setVisible(false);
    pAxis.setAxisPen(QPen(Qt::NoPen));
    pAxis.setAutomatic(false);
    pAxis.setLabelsVisible(false);
    pAxis.setGridPen(QPen(Qt::black, 1, Qt::SolidLine));
    pAxis.setGridVisible(false);
    pAxis.setTickLength(0);
}

void ChartAdapter::repaint()
{
    // Invalidates the chart so it draws again.
    if (fChart)
        fChart->invalidateChart();
}
