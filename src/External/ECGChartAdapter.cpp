/*
 * Treats a chart adapter as ECG paper and keeps its axes in step with the leads registered on it.
 * Construction records the graph type and the millimetres per drawing unit, installs this
 * adapter's resize handler and applies the preferences; applying them re-applies each lead and
 * then fixes the vertical range. Y is set by centring a span on the leads' combined extent. X is
 * derived from the plot's physical shape so grid squares stay square, and zoom, scroll, resize and
 * layout changes all recompute it that way.
 */
#include "External/ECGChartAdapter.h"

#include "Diagnostic/ECG/Model/ECGPreferences.h"
#include "External/ECGChartSeriesAdapter.h"
#include "Platform/Chart/ChartSeries.h"

#include <algorithm>
#include <cmath>

using quarn::Chart;

namespace {

bool knownGraphType(int pType)
{
    return pType >= ECG_HARDCOPY_CHANNEL && pType <= ECG_PQRST;
}

} // namespace

ECGChartAdapter::ECGChartAdapter(Chart& pChart, const ECGPreferences* pPreferences, int pGraphType)
    : ChartAdapter(pChart)
{
    construct(pPreferences, pGraphType, kScreenMmPerUnit);
}

ECGChartAdapter::ECGChartAdapter(Chart& pChart, ForPrinting pPrinting, const ECGPreferences* pPreferences,
                                 int pGraphType)
    : ChartAdapter(pChart, pPrinting)
{
    construct(pPreferences, pGraphType, kReportMmPerUnit);
}

void ECGChartAdapter::construct(const ECGPreferences* pPreferences, int pGraphType, double pMmPerUnit)
{
    fGraphType = pGraphType;
    fMmPerUnit = pMmPerUnit;
    // The resize handler is ours too: a free layout follows its widget.
    if (fChart)
        fChart->handlers().resize = [this](Chart& c) { chartResize(c); };
    applyPreferences(pPreferences);
}

ECGChartAdapter::~ECGChartAdapter() = default;

double ECGChartAdapter::xMinimum() const { return fChart ? fChart->bottomAxis().minimum() : 0.0; }
double ECGChartAdapter::xMaximum() const { return fChart ? fChart->bottomAxis().maximum() : 0.0; }
double ECGChartAdapter::yMinimum() const { return fChart ? fChart->leftAxis().minimum() : 0.0; }
double ECGChartAdapter::yMaximum() const { return fChart ? fChart->leftAxis().maximum() : 0.0; }

void ECGChartAdapter::applyPreferences(const ECGPreferences* pPreferences)
{
    fPreferences = pPreferences;
    // An unknown graph type keeps the defaults instead of stopping the program.
    fGraphPreferences = fPreferences && knownGraphType(fGraphType)
                            ? fPreferences->graphPreferences(ECGGraphTypeEnum(fGraphType))
                            : ECGGraphPreferences();
    // Leads are refreshed before the range is fixed, because setVerticalSpan reads their
    // gain-scaled extremes.
    for (ECGChartSeriesAdapter* lead : fLeads)
        lead->applyPreferences();
    fixVerticalRange();
    setGridColour(1, fGraphPreferences.minorGridColour());
    setGridColour(0, fGraphPreferences.majorGridColour());
    // Printed paper is white: the print graphs' stored background (black by
    // default) would hide a black trace.
    setBackColour(fMmPerUnit == kReportMmPerUnit ? std::uint32_t(clWhite)
                                                                  : std::uint32_t(fGraphPreferences.backgroundColour()));
    setMinorGridType(fGraphPreferences.minorGridType());
    setGridLineWidth(1, fGraphPreferences.minorGridLineWidth());
    setGridLineWidth(0, fGraphPreferences.majorGridLineWidth());
    setFrameWidth(fGraphPreferences.frameWidth());
}

void ECGChartAdapter::addSeries(ECGChartSeriesAdapter* pSeries)
{
    if (!pSeries)
        return;
    pSeries->applyPreferences();
    fLeads.push_back(pSeries);
    addSeriesAdapter(pSeries);
    fixVerticalRange();
}

void ECGChartAdapter::removeSeries(ECGChartSeriesAdapter* pSeries)
{
    const auto it = std::find(fLeads.begin(), fLeads.end(), pSeries);
    if (it != fLeads.end())
        fLeads.erase(it);
}

void ECGChartAdapter::setVerticalSpan(double pSpan)
{
    // With no leads the span is centred on zero; for example, 40 gives -20 to 20.
    if (fLeads.empty()) {
        setYRange(-pSpan / 2.0, pSpan / 2.0);
        return;
    }
    double lo = 0.0, hi = 0.0;
    bool first = true;
    for (ECGChartSeriesAdapter* lead : fLeads) {
        // Each lead re-reads its preferences first, so its gain, and with it its extremes in mm,
        // match the current settings.
        lead->applyPreferences();
        const double a = lead->minimumY();
        const double b = lead->maximumY();
        lo = first || a < lo ? a : lo;
        hi = first || b > hi ? b : hi;
        first = false;
    }
    // Example: leads spanning -3 to 12 mm with a 40 mm span give a margin of 12.5 and a range of
    // -15.5 to 24.5. A span narrower than the data gives a negative margin.
    const double margin = (pSpan - (hi - lo)) / 2.0;
    setYRange(lo - margin, hi + margin);
}

void ECGChartAdapter::setPaperSize(const Length& pWidth, const Length& pHeight)
{
    fPaperWidth = pWidth;
    fPaperHeight = pHeight;
    const double w = pWidth.convertToMillimetres();
    const double h = pHeight.convertToMillimetres();
    // Example: 210 mm of paper at 1/96 mm per unit is 20160 drawing units. The X range then keeps
    // its left edge and widens to the plot's width in mm.
    setSize(w / fMmPerUnit, h / fMmPerUnit, fMmPerUnit, fMmPerUnit);
    const double x0 = xMinimum();
    setXRange(x0, x0 + plotWidth() * fMmPerUnit);
    setVerticalSpan(plotHeight() * fMmPerUnit);
}

double ECGChartAdapter::aspectSpan() const
{
    // A zero plot height, or a non-positive or NaN millimetres per pixel, gives a span of 0.
    if (plotHeight() <= 0 || !(mmPerPixelY() > 0.0))
        return 0.0;
    // Millimetres across the plot that match the millimetres shown down it,
    // at the display's own pixel shape.
    const double physical = (plotWidth() * mmPerPixelX()) / (plotHeight() * mmPerPixelY());
    // Example: an 800 by 400 pixel plot with square 0.25 mm pixels has a ratio of 2, so a 40 mm Y
    // span gives 80 mm of X.
    return physical * (yMaximum() - yMinimum());
}

void ECGChartAdapter::fitPaperToChart()
{
    fitToChart();
    const double x0 = xMinimum();
    setXRange(x0, x0 + aspectSpan());
}

void ECGChartAdapter::fixVerticalRange()
{
    // A fixed layout keeps its current Y span and only re-centres it on the leads.
    if (fixedLayout()) {
        setVerticalSpan(yMaximum() - yMinimum());
        return;
    }
    setVerticalSpan(2.0 * fGraphPreferences.verticalHalfRange().convertToMillimetres());
    setXRange(0.0, aspectSpan());
}

void ECGChartAdapter::chartZoom(Chart&)
{
    // Zooming keeps the centre of X but resets its width to the square-grid span, so X follows
    // whatever Y range the zoom left.
    const double centre = (xMinimum() + xMaximum()) / 2.0;
    const double span = aspectSpan();
    setXRange(centre - span / 2.0, centre + span / 2.0);
}

void ECGChartAdapter::chartUndoZoom(Chart& pSender)
{
    chartZoom(pSender);
}

void ECGChartAdapter::chartScroll(Chart&)
{
    // Scrolling keeps the left edge and restores the square-grid width.
    const double x0 = xMinimum();
    setXRange(x0, x0 + aspectSpan());
}

void ECGChartAdapter::chartResize(Chart& pSender)
{
    ChartAdapter::chartResize(pSender);
    // Fixed layouts, such as report charts, ignore widget resizes once the base handling is done.
    if (fixedLayout())
        return;
    fitToChart();
    setVerticalSpan(yMaximum() - yMinimum());
    setXRange(0.0, aspectSpan());
}

void ECGChartAdapter::chartBeforeDrawSeries(Chart& pSender, QPainter& pPainter)
{
    ChartAdapter::chartBeforeDrawSeries(pSender, pPainter);
}

void ECGChartAdapter::layoutChanged()
{
    // Unlike setPaperSize, X restarts at 0 instead of keeping the current left edge.
    setSize(fPaperWidth.convertToMillimetres() / fMmPerUnit, fPaperHeight.convertToMillimetres() / fMmPerUnit,
            fMmPerUnit, fMmPerUnit);
    setXRange(0.0, plotWidth() * fMmPerUnit);
    setVerticalSpan(plotHeight() * fMmPerUnit);
}
