#pragma once
// A drawing surface for model classes: polylines ("graphs") and text labels in
// axis units, axis ranges and repainting. Graphs are numbered by creation
// order; removing one moves the later ones down. Labels count as graphs.

#include "Diagnostic/Common/Model/Pen.h"

#include <string>
#include <utility>
#include <vector>

class PixelContext {
public:
    virtual ~PixelContext() = default;

    // Removes every graph and label; no current graph afterwards.
    virtual void removeAllGraphs() = 0;
    // Adds an empty graph drawn with the pen, makes it current, repaints;
    // returns its graph index.
    virtual int newGraph(const Pen& pen) = 0;
    // Removes the current graph; the last remaining graph becomes current.
    virtual void removeCurrentGraph() = 0;
    // The vertical axis crosses the horizontal one at x, the horizontal axis
    // the vertical one at y.
    virtual void setOrigin(const double& x, const double& y) = 0;
    // Graphs, labels included.
    virtual int graphCount() = 0;
    // Removes graph graphIndex; the last remaining graph becomes current.
    virtual void removeGraph(int graphIndex) = 0;
    virtual void setGraphActive(int graphIndex, bool active) = 0;
    // Removes the points of the graph; the graph stays.
    virtual void clearGraphData(int graphIndex) = 0;
    virtual void changeGraphAppearance(int graphIndex, const Pen& pen) = 0;
    virtual void disableRepaint() = 0;
    // Resumes automatic repainting and repaints.
    virtual void enableRepaint() = 0;
    // Widen the range to hold every point, then setOrigin(0, 0); the vertical
    // range is rounded outwards to whole units.
    virtual void fitXRange() = 0;
    virtual void fitYRange() = 0;
    virtual void fitRanges() = 0;
    virtual double xMaximum() = 0;
    virtual double yMaximum() = 0;
    virtual double xMinimum() = 0;
    virtual double yMinimum() = 0;
    // A one-point graph whose mark shows the text; the current graph stays.
    virtual void addLabel(const std::string& text, const double& x, const double& y) = 0;
    // Appends (x, y) to the current graph in the pen's colour.
    virtual void addPoint(const double& x, const double& y, const Pen& pen, bool repaint) = 0;

    // Without repainting, between disableRepaint and enableRepaint.
    // (Implementations bring it into scope with `using PixelContext::addPoint;`.)
    void addPoint(const double& x, const double& y, const Pen& pen) { addPoint(x, y, pen, false); }
};

// The 17 named colours with their translated names, in table order. Filled
// and translated on the first call; 0x808080 appears as "Gray" and "Dark gray",
// so a search by value in order finds "Gray".
const std::vector<std::pair<PenColorEnum, std::string>>& penColorNames();

// The display names of the line styles, indexed by PenStyleEnum.
const std::vector<std::string>& penStyleNames();
