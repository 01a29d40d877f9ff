/*
 * Implements the model's pixel-context calls on a chart, handing graph work to the mix-in and
 * range work to the bottom and left axes. Labels are series as well, so they count in graphCount
 * and take graph indices. The fit methods need a current graph and only ever widen the axes.
 */
#include "External/TChartStaticPixelContext.h"

#include "Common/Model/Assertion.h"
#include "Platform/Chart/Chart.h"
#include "Platform/Chart/ChartColor.h"
#include "Platform/Chart/ChartSeries.h"

#include <cmath>

// The vertical range comes from the caller. The horizontal range starts as the axis length in
// pixels, so an axis from pixel 40 to 640 spans 0 to 600.
TChartStaticPixelContext::TChartStaticPixelContext(quarn::Chart& chart, quarn::FastLineSeries& templateSeries,
                                                   const double& yMinimum, const double& yMaximum)
    : TChartPixelContextMixIn(chart, templateSeries)
{
    fLeftAxis->setMinimum(yMinimum);
    fLeftAxis->setMaximum(yMaximum);
    // One unit per pixel until the drawing model sets the range.
    fBottomAxis->setMinimum(0.0);
    fBottomAxis->setMaximum(double(fBottomAxis->endPosition() - fBottomAxis->startPosition()));
    // The template is only a pattern: it never draws.
    fTemplateSeries->setParentChart(nullptr);
}

void TChartStaticPixelContext::removeAllGraphs()
{
    removeAllSeries();
}

int TChartStaticPixelContext::newGraph(const Pen& pen)
{
    return newSeries(pen);
}

void TChartStaticPixelContext::removeCurrentGraph()
{
    removeSeries(-1);
}

void TChartStaticPixelContext::setOrigin(const double& x, const double& y)
{
    TChartPixelContextMixIn::setOrigin(x, y);
}

int TChartStaticPixelContext::graphCount()
{
    return fChart->seriesCount();
}

void TChartStaticPixelContext::removeGraph(int graphIndex)
{
    removeSeries(graphIndex);
}

void TChartStaticPixelContext::setGraphActive(int graphIndex, bool active)
{
    setSeriesActive(graphIndex, active);
}

void TChartStaticPixelContext::clearGraphData(int graphIndex)
{
    clearSeriesData(graphIndex);
}

void TChartStaticPixelContext::changeGraphAppearance(int graphIndex, const Pen& pen)
{
    changeSeriesAppearance(graphIndex, pen);
}

void TChartStaticPixelContext::disableRepaint()
{
    fChart->setAutoRepaint(false);
}

// Turning repaint back on redraws only the current series when there is one, and otherwise
// invalidates the whole chart.
void TChartStaticPixelContext::enableRepaint()
{
    fChart->setAutoRepaint(true);
    if (fCurrentSeries)
        fCurrentSeries->repaint();
    else
        fChart->invalidateChart();
}

// Only widens the axis to cover the data and never shrinks it: an axis from 0 to 600 with data
// from -5 to 700 becomes -5 to 700. The axes then cross at zero.
void TChartStaticPixelContext::fitXRange()
{
    QUARN_ASSERT(currentSeries(), "currentSeries()", "TChartStaticPixelContext");
    double lo, hi;
    xValueRange(lo, hi);
    if (fBottomAxis->minimum() > lo)
        fBottomAxis->setMinimum(lo);
    if (fBottomAxis->maximum() < hi)
        fBottomAxis->setMaximum(hi);
    setOrigin(0.0, 0.0);
}

// Works like fitXRange, but new bounds are rounded outward to whole numbers, so data from -2.3 to
// 4.1 gives -3 and 5.
void TChartStaticPixelContext::fitYRange()
{
    QUARN_ASSERT(currentSeries(), "currentSeries()", "TChartStaticPixelContext");
    double lo, hi;
    yValueRange(lo, hi);
    if (fLeftAxis->minimum() > lo)
        fLeftAxis->setMinimum(std::floor(lo));
    if (fLeftAxis->maximum() < hi)
        fLeftAxis->setMaximum(std::ceil(hi));
    setOrigin(0.0, 0.0);
}

void TChartStaticPixelContext::fitRanges()
{
    QUARN_ASSERT(currentSeries(), "currentSeries()", "TChartStaticPixelContext");
    fitXRange();
    fitYRange();
}

double TChartStaticPixelContext::xMaximum()
{
    return fBottomAxis->maximum();
}

double TChartStaticPixelContext::yMaximum()
{
    return fLeftAxis->maximum();
}

double TChartStaticPixelContext::xMinimum()
{
    return fBottomAxis->minimum();
}

double TChartStaticPixelContext::yMinimum()
{
    return fLeftAxis->minimum();
}

// A label is a one-point series kept out of the legend, whose mark text is its title. It counts in
// graphCount and graph indices, and removeSeries can make it the current graph.
void TChartStaticPixelContext::addLabel(const std::string& text, const double& x, const double& y)
{
    auto* label = new quarn::FastLineSeries(fChart);
    label->setShowInLegend(false);
    label->addXY(x, y, QString(), Qt::black);
    label->setMarksVisible(true);
    label->setTitle(QString::fromStdString(text));
    label->setMarkTextHandler([](const quarn::ChartSeries& series, int) { return series.title(); });
    label->setParentChart(fChart);
}

// Each point takes its own colour from the pen. A true repaint redraws at once, even while
// auto-repaint is off.
void TChartStaticPixelContext::addPoint(const double& x, const double& y, const Pen& pen, bool repaint)
{
    QUARN_ASSERT(currentSeries(), "currentSeries()", "TChartStaticPixelContext");
    fCurrentSeries->addXY(x, y, QString(), quarn::colorFromRef(pen.color()));
    if (repaint)
        fChart->repaint();
}

void TChartStaticPixelContext::setXMinimum(const double& value)
{
    fBottomAxis->setMinimum(value);
}

void TChartStaticPixelContext::setYMinimum(const double& value)
{
    fLeftAxis->setMinimum(value);
}

void TChartStaticPixelContext::setXMaximum(const double& value)
{
    fBottomAxis->setMaximum(value);
}

void TChartStaticPixelContext::setYMaximum(const double& value)
{
    fLeftAxis->setMaximum(value);
}
