#pragma once
// Turns a chart into a sheet of paper on which waveforms are drawn true to
// millimetres: hidden axes, a major and a minor grid of its own, fonts and
// line widths of constant physical size, paging of the visible range, and the
// series adapters that feed waveforms to the chart without copying them.
// It takes over nine of the chart's handlers and forwards each event to a
// virtual operation whose default calls the handler that was there before.

#include "Common/Model/Length.h"
#include "Diagnostic/Common/Model/ChartTypes.h"
#include "Platform/Chart/Chart.h"

#include <QPointer>
#include <cstdint>
#include <deque>

class ChartSeriesAdapter;
class QPainter;

namespace quarn {
class FastLineSeries;
class PointSeries;
}

class ChartAdapter {
public:
    // For a chart inside a printed report: fixed layout, black grids, minor
    // grid "On Axes", a frame, and printing routed to chartPrint.
    struct ForPrinting {};

    explicit ChartAdapter(quarn::Chart& pChart);
    ChartAdapter(quarn::Chart& pChart, ForPrinting);
    virtual ~ChartAdapter();
    ChartAdapter(const ChartAdapter&) = delete;
    ChartAdapter& operator=(const ChartAdapter&) = delete;

    // The widest pen Qt takes; it refuses a wider one and keeps the old width.
    static constexpr int WidestPen = (1 << 15) - 1;

    // Millimetres as whole pixels, rounded: none through a zero scale or for
    // a width that is not a number, at most the widest pen.
    static int pixelsOf(double pMillimetres, double pMmPerPixel);

    // Event operations; the defaults call the chart's previous handlers.
    virtual void chartPrint(quarn::Chart& pSender, const QRectF& pPageRect, QRect& pChartRect);
    virtual void chartZoom(quarn::Chart& pSender);
    virtual void chartUndoZoom(quarn::Chart& pSender);
    virtual void chartScroll(quarn::Chart& pSender);
    virtual void chartResize(quarn::Chart& pSender);
    virtual void chartBeforeDrawAxes(quarn::Chart& pSender, QPainter& pPainter);
    virtual void chartBeforeDrawSeries(quarn::Chart& pSender, QPainter& pPainter);
    virtual void chartMouseDown(quarn::Chart& pSender, Qt::MouseButton pButton, Qt::KeyboardModifiers pShift, int pX, int pY);
    virtual void chartMouseMove(quarn::Chart& pSender, Qt::KeyboardModifiers pShift, int pX, int pY);
    virtual void chartMouseUp(quarn::Chart& pSender, Qt::MouseButton pButton, Qt::KeyboardModifiers pShift, int pX, int pY);
    virtual void layoutChanged();

    // Sizing.
    void fitToChart();
    void setSize(double pWidth, double pHeight, double pMmPerPixelX, double pMmPerPixelY);
    // A drawing of the given millimetres at the resolution of a page device.
    void setSizeForPage(double pWidthMillimetres, double pHeightMillimetres, double pDotsPerInchX, double pDotsPerInchY);
    double mmPerPixelX() const { return fMmPerPixelX; }
    double mmPerPixelY() const { return fMmPerPixelY; }
    void setFixedLayout(bool pFixed);
    bool fixedLayout() const { return fFixedLayout; }
    int width() const { return fWidth; }
    int height() const { return fHeight; }
    int plotWidth() const { return fPlotWidth; }
    int plotHeight() const { return fPlotHeight; }

    // Series adapters (not owned).
    void addSeriesAdapter(ChartSeriesAdapter* pAdapter);
    void removeSeriesAdapter(ChartSeriesAdapter* pAdapter);
    quarn::FastLineSeries* newSeries();
    const std::deque<ChartSeriesAdapter*>& seriesAdapters() const { return fSeriesAdapters; }

    // Ranges and paging along the bottom axis.
    void setXRange(double pMinimum, double pMaximum);
    void setYRange(double pMinimum, double pMaximum);
    void pageForward(unsigned pPages);
    void pageBack(unsigned pPages);
    int pageCount() const;
    void scrollToPage(double pPages);
    void goToPage(int pageNum);

    // Grid 0 is the major grid, grid 1 the minor grid; others change nothing.
    void setGridSpacing(int pGrid, double pX, double pY);
    void setGridColour(int pGrid, std::uint32_t pColour);
    void setGridLineWidth(int pGrid, const Length& pWidth);
    void showGrid(int pGrid);
    void hideGrid(int pGrid);
    void setMinorGridType(MinorGridTypeEnum pType);
    MinorGridTypeEnum minorGridType() const { return fMinorGridType; }
    bool minorGridShown() const { return fMinorGridShown; }
    void setFrameWidth(const Length& pWidth);
    void setBackColour(std::uint32_t pColour);
    void createTitleLabels();
    void drawTitleLabels();

    // The chart, or null once it is gone (then every operation does nothing).
    quarn::Chart* chart() const { return fChart; }
    quarn::PointSeries* gridPoints() const { return fGridPoints; }
    quarn::PointSeries* titleLabels() const { return fTitleLabels; }
    // Values of a grid of spacing s inside lo .. hi, both ends included.
    static std::vector<double> gridValues(double pSpacing, double pLow, double pHigh);

protected:
    void resetAxis(quarn::ChartAxis& pAxis);
    void drawGridPoints();
    void hookChartEvents();
    void unhookChartEvents();

    QPointer<quarn::Chart> fChart;
    std::deque<ChartSeriesAdapter*> fSeriesAdapters;
    bool fFixedLayout = false;
    double fMmPerPixelX = 0.0;
    double fMmPerPixelY = 0.0;
    double fLeftLabelsFontSize = 0.0;
    double fBottomLabelsFontSize = 0.0;
    double fTitleFontSize = 0.0;
    double fMarksFontSize = 0.0;
    int fWidth = 0;
    int fHeight = 0;
    int fPlotWidth = 0;
    int fPlotHeight = 0;
    double fMajorSpacingX = 0.5;
    double fMajorSpacingY = 0.5;
    double fMinorSpacingX = 0.1;
    double fMinorSpacingY = 0.1;
    Length fMajorLineWidth{25.4 / 300.0, 2};
    Length fMinorLineWidth{25.4 / 600.0, 2};
    Length fFrameWidth{0.0, 2};
    std::uint32_t fMajorGridColour = 0x808080;
    std::uint32_t fMinorGridColour = 0x808080;
    QPointer<quarn::PointSeries> fGridPoints;
    QPointer<quarn::PointSeries> fTitleLabels;
    MinorGridTypeEnum fMinorGridType = MinorGridTypeEnum(0);
    bool fMinorGridShown = false;
    quarn::ChartHandlers fOldHandlers;

private:
    void construct(bool pForPrinting);
    void applyFontSizes();
    void repaint();
};
