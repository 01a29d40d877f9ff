#pragma once
// The model's drawing interface on a chart: graphs are the chart's series in
// creation order, labels are series too, and the horizontal and vertical
// ranges are those of the bottom and left axes. Destroying the context
// leaves every graph on the chart.

#include "Diagnostic/Common/Model/StaticPixelContext.h"
#include "External/TChartPixelContextMixIn.h"

class TChartStaticPixelContext : public StaticPixelContext, public TChartPixelContextMixIn {
public:
    TChartStaticPixelContext(quarn::Chart& chart, quarn::FastLineSeries& templateSeries, const double& yMinimum,
                             const double& yMaximum);

    void removeAllGraphs() override;
    int newGraph(const Pen& pen) override;
    void removeCurrentGraph() override;
    void setOrigin(const double& x, const double& y) override;
    int graphCount() override;
    void removeGraph(int graphIndex) override;
    void setGraphActive(int graphIndex, bool active) override;
    void clearGraphData(int graphIndex) override;
    void changeGraphAppearance(int graphIndex, const Pen& pen) override;
    void disableRepaint() override;
    void enableRepaint() override;
    void fitXRange() override;
    void fitYRange() override;
    void fitRanges() override;
    double xMaximum() override;
    double yMaximum() override;
    double xMinimum() override;
    double yMinimum() override;
    void addLabel(const std::string& text, const double& x, const double& y) override;
    void addPoint(const double& x, const double& y, const Pen& pen, bool repaint) override;
    using PixelContext::addPoint;
    void setXMinimum(const double& value) override;
    void setYMinimum(const double& value) override;
    void setXMaximum(const double& value) override;
    void setYMaximum(const double& value) override;

    int graphIndex(const quarn::ChartSeries* series) const { return TChartPixelContextMixIn::graphIndex(series); }
};
