#pragma once
// A pixel context that keeps its graphs as a chart would: pens, points,
// visibility, removal that moves later graphs down, and its ranges.

#include "Diagnostic/Common/Model/StaticPixelContext.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace quarn::spiro {

class GraphPixelContext : public StaticPixelContext {
public:
    // One chart graph; a new graph starts active with no points.
    struct Graph {
        Pen pen;
        std::vector<std::pair<double, double>> points;
        bool active = true;
    };
    using PixelContext::addPoint;

    std::vector<Graph> graphs;
    // Starting ranges that fitting can widen but never narrow: with these values a point at x = 5
    // leaves xMax at 8, while a point at x = 10 raises it to 10.
    double xMin = 0, xMax = 8, yMin = -9, yMax = 13;
    // Counts of fitXRange and fitYRange calls; fitRanges raises both by one.
    int xFits = 0, yFits = 0;

    void removeAllGraphs() override { graphs.clear(); }
    int newGraph(const Pen& pen) override
    {
        graphs.push_back({pen, {}, true});
        // The index is the graph's position in the vector, so the third graph added returns 2.
        return int(graphs.size()) - 1;
    }
    void removeCurrentGraph() override { graphs.pop_back(); }
    void setOrigin(const double&, const double&) override {}
    int graphCount() override { return int(graphs.size()); }
    // Every later graph moves down one index, so indices that newGraph returned for them no longer
    // name the same graph.
    void removeGraph(int i) override { graphs.erase(graphs.begin() + i); }
    // at() throws std::out_of_range for an index outside the graphs.
    void setGraphActive(int i, bool active) override { graphs.at(std::size_t(i)).active = active; }
    void clearGraphData(int i) override { graphs.at(std::size_t(i)).points.clear(); }
    void changeGraphAppearance(int i, const Pen& pen) override { graphs.at(std::size_t(i)).pen = pen; }
    void disableRepaint() override {}
    void enableRepaint() override {}
    void fitXRange() override
    {
        ++xFits;
        for (const Graph& g : graphs)
            for (const auto& p : g.points) {
                xMin = std::min(xMin, p.first);
                xMax = std::max(xMax, p.first);
            }
    }
    void fitYRange() override
    {
        ++yFits;
        for (const Graph& g : graphs)
            for (const auto& p : g.points) {
                yMin = std::min(yMin, p.second);
                yMax = std::max(yMax, p.second);
            }
    }
    void fitRanges() override
    {
        fitXRange();
        fitYRange();
    }
    double xMaximum() override { return xMax; }
    double yMaximum() override { return yMax; }
    double xMinimum() override { return xMin; }
    double yMinimum() override { return yMin; }
    void addLabel(const std::string&, const double&, const double&) override {}
    // The pen and flag are ignored, and the point goes to the last graph, so newGraph must have
    // been called before any point is added.
    void addPoint(const double& x, const double& y, const Pen&, bool) override { graphs.back().points.emplace_back(x, y); }
    void setXMinimum(const double& v) override { xMin = v; }
    void setYMinimum(const double& v) override { yMin = v; }
    void setXMaximum(const double& v) override { xMax = v; }
    void setYMaximum(const double& v) override { yMax = v; }

    // "colour/style/width" of a graph's pen.
    std::string pen(int i) const
    {
        const Pen& p = graphs.at(std::size_t(i)).pen;
        // Each part is std::to_string of the numeric value the pen returns.
        return std::to_string(p.color()) + "/" + std::to_string(p.style()) + "/" + std::to_string(p.width());
    }
};

} // namespace quarn::spiro
