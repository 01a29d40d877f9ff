/*
 * Keeps a chart's series list in step with a graph-drawing model. Graphs are created from a
 * template series, addressed by their position in the chart's list, and one of them is tracked as
 * the current graph. The bottom and left axes, cached at construction, supply the ranges and the
 * crossing point.
 */
#include "External/TChartPixelContextMixIn.h"

#include "Common/Model/Assertion.h"
#include "Platform/Chart/Chart.h"
#include "Platform/Chart/ChartColor.h"
#include "Platform/Chart/ChartSeries.h"

#include <algorithm>

using quarn::FastLineSeries;

TChartPixelContextMixIn::TChartPixelContextMixIn(quarn::Chart& chart, FastLineSeries& templateSeries)
    : fChart(&chart), fTemplateSeries(&templateSeries), fBottomAxis(&chart.bottomAxis()), fLeftAxis(&chart.leftAxis())
{
}

// Maps the model's style number onto a Qt pen style, and raises a negative width to 0.
QPen TChartPixelContextMixIn::linePen(const Pen& pen)
{
    Qt::PenStyle style = Qt::SolidLine;
    switch (int(pen.style())) {
    case 1: style = Qt::DashLine; break;
    case 2: style = Qt::DotLine; break;
    case 3: style = Qt::DashDotLine; break;
    case 4: style = Qt::DashDotDotLine; break;
    case 5: style = Qt::NoPen; break;
    default: break; // 0, 6 (inside frame) and unknown styles draw solid
    }
    return QPen(quarn::colorFromRef(pen.color()), std::max(0, pen.width()), style);
}

// Invalidation always happens, but the widget is asked to update only while auto-repaint is on, so
// disabling repaint defers drawing.
void TChartPixelContextMixIn::updateChart()
{
    fChart->invalidateChart();
    if (fChart->autoRepaint())
        fChart->update();
}

// The new series copies the template's settings, joins the chart and becomes current, then takes
// the pen's colour and line. The result is its position as found by graphIndex.
int TChartPixelContextMixIn::newSeries(const Pen& pen)
{
    auto* series = new FastLineSeries(fTemplateSeries->parent());
    series->assign(*fTemplateSeries);
    series->setParentChart(fChart);
    fCurrentSeries = series;
    series->setColor(quarn::colorFromRef(pen.color()));
    series->setPen(linePen(pen));
    updateChart();
    return graphIndex(series);
}

void TChartPixelContextMixIn::removeAllSeries()
{
    // Deletes from the end of the list. Each delete must take the series off the chart, or the
    // count never falls.
    while (fChart->seriesCount() > 0)
        delete fChart->series(fChart->seriesCount() - 1);
    fCurrentSeries = nullptr;
}

void TChartPixelContextMixIn::removeSeries(int index)
{
    // With no current graph nothing is deleted, whatever the index. Index -1 means the current
    // graph. An index out of range deletes nothing but still moves current to the last series.
    if (!fCurrentSeries)
        return;
    if (index == -1)
        delete fCurrentSeries;
    else if (index >= 0 && index < fChart->seriesCount())
        delete fChart->series(index);
    const int n = fChart->seriesCount();
    // The last series becomes current. Current is null if the chart is empty or if that series is
    // not a FastLineSeries.
    fCurrentSeries = n > 0 ? dynamic_cast<FastLineSeries*>(fChart->series(n - 1)) : nullptr;
}

int TChartPixelContextMixIn::graphIndex(const quarn::ChartSeries* series) const
{
    for (int i = 0; i < fChart->seriesCount(); ++i) {
        if (fChart->series(i) == series)
            return i;
    }
    // A series not on the chart fails the assertion and yields -1.
    QUARN_ASSERT(false, "TChartPixelContextMixIn::graphIndex() no match found", "TChartPixelContextMixIn");
    return -1;
}

void TChartPixelContextMixIn::setSeriesActive(int graphIndex, bool active)
{
    QUARN_ASSERT((graphIndex >= 0) && (graphIndex < fChart->seriesCount()),
                 "(graphIndex >= 0) && (graphIndex < fChart->SeriesCount())", "TChartPixelContextMixIn");
    fChart->series(graphIndex)->setActive(active);
}

void TChartPixelContextMixIn::changeSeriesAppearance(int graphIndex, const Pen& pen)
{
    QUARN_ASSERT(graphIndex >= 0 && graphIndex < fChart->seriesCount(),
                 "TChartPixelContextMixIn::changeSeriesAppearance() index violation", "TChartPixelContextMixIn");
    quarn::ChartSeries* series = fChart->series(graphIndex);
    series->setColor(quarn::colorFromRef(pen.color()));
    series->setPen(linePen(pen));
    updateChart();
}

void TChartPixelContextMixIn::clearSeriesData(int graphIndex)
{
    QUARN_ASSERT(graphIndex >= 0 && graphIndex < fChart->seriesCount(),
                 "TChartPixelContextMixIn::clearSeriesData() index violation", "TChartPixelContextMixIn");
    fChart->series(graphIndex)->clear();
}

// Each axis is placed where the other axis has the given value, as a percentage of that axis's
// span. For a bottom axis from 0 to 200 and x = 50, the left axis sits at 25%.
void TChartPixelContextMixIn::setOrigin(double x, double y)
{
    // An empty range has no place for a crossing: that axis stays where it is.
    const double w = fBottomAxis->maximum() - fBottomAxis->minimum();
    if (w != 0.0)
        fLeftAxis->setPositionPercent((x - fBottomAxis->minimum()) / w * 100.0);
    const double h = fLeftAxis->maximum() - fLeftAxis->minimum();
    if (h != 0.0)
        fBottomAxis->setPositionPercent((y - fLeftAxis->minimum()) / h * 100.0);
}

// Joins the extents of every series that has points, so [0, 10] and [5, 20] give [0, 20]; found
// makes the first extent the starting value. With no points anywhere, the axis's own range is
// returned.
void TChartPixelContextMixIn::valueRange(bool x, double& minimum, double& maximum) const
{
    QUARN_ASSERT(fChart->seriesCount() > 0, "fChart->Series[0]", "TChartPixelContextMixIn");
    bool found = false;
    for (int i = 0; i < fChart->seriesCount(); ++i) {
        double lo, hi;
        if (!fChart->series(i)->valueRange(x, lo, hi))
            continue; // a graph without points has no extent
        minimum = found ? std::min(minimum, lo) : lo;
        maximum = found ? std::max(maximum, hi) : hi;
        found = true;
    }
    if (!found) {
        minimum = x ? fBottomAxis->minimum() : fLeftAxis->minimum();
        maximum = x ? fBottomAxis->maximum() : fLeftAxis->maximum();
    }
}

void TChartPixelContextMixIn::xValueRange(double& minimum, double& maximum) const
{
    valueRange(true, minimum, maximum);
}

void TChartPixelContextMixIn::yValueRange(double& minimum, double& maximum) const
{
    valueRange(false, minimum, maximum);
}
