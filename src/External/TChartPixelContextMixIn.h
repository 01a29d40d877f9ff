#pragma once
// The series handling of a pixel context drawn on a chart: every graph is a
// fast-line series shaped like a template series, a label is a one-point
// series whose mark shows the text; the ranges are the bottom and left axes.

#include "Diagnostic/Common/Model/Pen.h"

#include <QPen>

namespace quarn {
class Chart;
class ChartAxis;
class ChartSeries;
class FastLineSeries;
}

class TChartPixelContextMixIn {
public:
    virtual ~TChartPixelContextMixIn() = default;

    virtual void setSeriesActive(int graphIndex, bool active);

    // The current graph's series; null when there is none.
    quarn::FastLineSeries* currentSeries() const { return fCurrentSeries; }
    // Position of the series among the chart's series.
    int graphIndex(const quarn::ChartSeries* series) const;

    // The line pen of a graph drawn with the model's pen.
    static QPen linePen(const Pen& pen);

protected:
    TChartPixelContextMixIn(quarn::Chart& chart, quarn::FastLineSeries& templateSeries);

    int newSeries(const Pen& pen);
    void removeAllSeries();
    void removeSeries(int index);
    void changeSeriesAppearance(int graphIndex, const Pen& pen);
    void clearSeriesData(int graphIndex);
    void setOrigin(double x, double y);
    void xValueRange(double& minimum, double& maximum) const;
    void yValueRange(double& minimum, double& maximum) const;

    quarn::Chart* fChart;
    quarn::FastLineSeries* fCurrentSeries = nullptr;
    quarn::FastLineSeries* fTemplateSeries;
    quarn::ChartAxis* fBottomAxis;
    quarn::ChartAxis* fLeftAxis;

private:
    void valueRange(bool x, double& minimum, double& maximum) const;
    void updateChart();
};
