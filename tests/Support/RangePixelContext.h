/*
 * A StaticPixelContext whose axis limits are plain public fields. The minimum and maximum getters
 * and setters read and write xMin, xMax, yMin and yMax. Graph, label, point and repaint calls do
 * nothing, and graphCount stays zero.
 */
#pragma once
// A pixel context that keeps only its ranges and takes every drawing call
// without a trace; a fake that records the drawing overrides those it keeps.

#include "Diagnostic/Common/Model/StaticPixelContext.h"

#include <string>

namespace quarn {

class RangePixelContext : public StaticPixelContext {
public:
    using PixelContext::addPoint;

    // All four start at zero. The fit calls leave them alone, so only the setters or direct
    // assignment change them.
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;

    void removeAllGraphs() override {}
    // Returns index zero for every new graph, although no graph is kept.
    int newGraph(const Pen&) override { return 0; }
    void removeCurrentGraph() override {}
    void setOrigin(const double&, const double&) override {}
    int graphCount() override { return 0; }
    void removeGraph(int) override {}
    void setGraphActive(int, bool) override {}
    void clearGraphData(int) override {}
    void changeGraphAppearance(int, const Pen&) override {}
    void disableRepaint() override {}
    void enableRepaint() override {}
    void fitXRange() override {}
    void fitYRange() override {}
    void fitRanges() override {}
    double xMaximum() override { return xMax; }
    double yMaximum() override { return yMax; }
    double xMinimum() override { return xMin; }
    double yMinimum() override { return yMin; }
    void setXMinimum(const double& v) override { xMin = v; }
    void setYMinimum(const double& v) override { yMin = v; }
    void setXMaximum(const double& v) override { xMax = v; }
    void setYMaximum(const double& v) override { yMax = v; }
    void addLabel(const std::string&, const double&, const double&) override {}
    void addPoint(const double&, const double&, const Pen&, bool) override {}
};

} // namespace quarn
