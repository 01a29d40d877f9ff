#pragma once
// A pixel context that keeps the points added and the repaint calls.

#include "Diagnostic/Common/Model/PixelContext.h"

#include <string>
#include <utility>
#include <vector>

namespace quarn::spiro {

class RecordingPixelContext : public PixelContext {
public:
    using PixelContext::addPoint;

    std::vector<std::pair<double, double>> points;
    // Holds one entry per call to disableRepaint, enableRepaint or addPoint, in call order.
    std::vector<std::string> calls;

    void removeAllGraphs() override {}
    int newGraph(const Pen&) override { return 0; }
    void removeCurrentGraph() override {}
    void setOrigin(const double&, const double&) override {}
    // Always reports one graph, whatever newGraph or removeGraph were called with.
    int graphCount() override { return 1; }
    void removeGraph(int) override {}
    void setGraphActive(int, bool) override {}
    void clearGraphData(int) override {}
    void changeGraphAppearance(int, const Pen&) override {}
    void disableRepaint() override { calls.push_back("disableRepaint"); }
    void enableRepaint() override { calls.push_back("enableRepaint"); }
    void fitXRange() override {}
    void fitYRange() override {}
    void fitRanges() override {}
    double xMaximum() override { return 0; }
    double yMaximum() override { return 0; }
    double xMinimum() override { return 0; }
    double yMinimum() override { return 0; }
    void addLabel(const std::string&, const double&, const double&) override {}
    void addPoint(const double& x, const double& y, const Pen& pen, bool) override
    {
        points.emplace_back(x, y);
        // Tells the black, width 1 pen apart from every other pen, so a test sees where the caller
        // changed pens; a black pen of width 2 logs "addPoint with another pen".
        calls.push_back(pen.color() == clBlack && pen.width() == 1 ? "addPoint" : "addPoint with another pen");
    }
};

} // namespace quarn::spiro
