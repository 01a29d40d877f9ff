/*
 * Exercises TChartStaticPixelContext, which draws graphs on a Chart by cloning a template
 * FastLineSeries and keeps a current series that points, labels and fits act on. The fixture lays
 * out a frameless, marginless chart with hidden axes, so the bottom axis spans 400 pixels. It also
 * turns assertion failures into exceptions, so broken preconditions can be caught and their texts
 * checked. Graphs are addressed by index in chart order, and removing one renumbers the rest.
 */
#include "External/TChartStaticPixelContext.h"

#include "Common/Model/Assertion.h"
#include "Platform/Chart/Chart.h"
#include "Platform/Chart/ChartSeries.h"
#include "SupportQt/QtPrinters.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

using namespace quarn;

namespace {

class PixelContextTest : public ::testing::Test {
protected:
    QObject form;        // owns the template, as a designed form would
    Chart chart;
    FastLineSeries* templ = nullptr;
    std::unique_ptr<TChartStaticPixelContext> context;
    // Keeps the handler in force before SetUp so that TearDown can restore it and later tests do
    // not inherit the throwing handler.
    AssertionHandler previous = nullptr;

    void SetUp() override
    {
        previous = setAssertionHandler(throwingAssertionHandler);
        chart.setMargins(0, 0, 0, 0);
        chart.setFrameVisible(false);
        for (ChartAxis* a : {&chart.leftAxis(), &chart.bottomAxis()})
            a->setVisible(false);
        chart.layoutForSize(QSize(401, 201)); // the bottom axis is 400 pixels long
        templ = new FastLineSeries(&form);
        templ->setTitle(QStringLiteral("pattern"));
        templ->setVerticalAxis(VerticalAxis::Left);
        templ->setParentChart(&chart);
        context = std::make_unique<TChartStaticPixelContext>(chart, *templ, -2.0, 5.0);
    }
    void TearDown() override { setAssertionHandler(previous); }

    // Runs f and returns the text of the AssertionFailure it throws, or the sentinel "no
    // assertion" when f completes, so a test can search the text for the broken condition.
    std::string failure(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const AssertionFailure& e) {
            return e.what();
        }
        return "no assertion";
    }
    // Yields null when series i is not a FastLineSeries.
    FastLineSeries* graph(int i) { return dynamic_cast<FastLineSeries*>(chart.series(i)); }
};

// Takes the style as an int so that tests can pass values outside the enumeration, such as 9 or
// -1.
Pen pen(PenColorEnum c, int style = 0, int width = 1)
{
    return Pen(c, PenStyleEnum(style), width);
}

} // namespace

TEST_F(PixelContextTest, StartsWithOneUnitPerPixelAndTheTemplateOffTheChart)
{
    EXPECT_DOUBLE_EQ(context->xMinimum(), 0);
    // With 400 pixels along the bottom axis, the starting horizontal range 0 to 400 gives one unit
    // per pixel; the vertical range is the -2 to 5 given to the constructor.
    EXPECT_DOUBLE_EQ(context->xMaximum(), 400);
    EXPECT_DOUBLE_EQ(context->yMinimum(), -2);
    EXPECT_DOUBLE_EQ(context->yMaximum(), 5);
    EXPECT_EQ(context->graphCount(), 0);
    // The template is only a pattern: building the context detaches it from the chart, so it is
    // never drawn and graphCount counts only cloned series.
    EXPECT_EQ(templ->parentChart(), nullptr);
    context->setXMaximum(10);
    context->setYMinimum(-1);
    // Setting a limit on the context goes straight to the matching chart axis.
    EXPECT_DOUBLE_EQ(chart.bottomAxis().maximum(), 10);
    EXPECT_DOUBLE_EQ(chart.leftAxis().minimum(), -1);
}

TEST_F(PixelContextTest, GraphsAreTemplateShapedSeriesWithThePensLook)
{
    // Styles 0 to 5 map to the Qt pen styles listed; any other value, above or below, falls back
    // to a solid line.
    struct Case { int style; Qt::PenStyle expected; } cases[] = {
        {0, Qt::SolidLine}, {1, Qt::DashLine}, {2, Qt::DotLine}, {3, Qt::DashDotLine},
        {4, Qt::DashDotDotLine}, {5, Qt::NoPen}, {6, Qt::SolidLine}, {9, Qt::SolidLine}, {-1, Qt::SolidLine},
    };
    int expectedIndex = 0;
    for (const Case& c : cases) {
        const int index = context->newGraph(pen(clBlue, c.style, 3));
        EXPECT_EQ(index, expectedIndex++);
        FastLineSeries* s = graph(index);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(context->currentSeries(), s);
        EXPECT_EQ(s->pen().style(), c.expected) << c.style;
        EXPECT_EQ(s->pen().width(), 3);
        EXPECT_EQ(s->color(), QColor(0, 0, 255));
        EXPECT_EQ(s->title(), QStringLiteral("pattern"));
        // Each clone takes the template's title and Qt parent, so the form that owns the template
        // also owns the graphs.
        EXPECT_EQ(s->parent(), &form);
    }
    context->changeGraphAppearance(0, pen(clRed, 2, 1));
    EXPECT_EQ(graph(0)->color(), QColor(255, 0, 0));
    EXPECT_EQ(graph(0)->pen().style(), Qt::DotLine);

    // Destroying the context leaves the graphs drawn.
    context.reset();
    // The graphs stay on the chart after the context is destroyed, so all nine are still counted.
    EXPECT_EQ(chart.seriesCount(), int(std::size(cases)));
}

TEST_F(PixelContextTest, RemovalsRenumberAndMoveTheCurrentGraphToTheLast)
{
    context->newGraph(pen(clRed));
    context->newGraph(pen(clGreen));
    context->newGraph(pen(clBlue));
    FastLineSeries* g1 = graph(1);
    FastLineSeries* g2 = graph(2);

    // Index 5 is out of range, so neither the count nor the current series changes.
    context->removeGraph(5); // no such graph: nothing happens
    EXPECT_EQ(context->graphCount(), 3);
    EXPECT_EQ(context->currentSeries(), g2);

    context->removeGraph(0);
    EXPECT_EQ(context->graphCount(), 2);
    // After graph 0 goes, the former indices 1 and 2 become 0 and 1.
    EXPECT_EQ(context->graphIndex(g1), 0);
    EXPECT_EQ(context->graphIndex(g2), 1);

    // A label added after the current graph becomes current when the graph goes.
    context->addLabel("FEV1", 1.0, 2.0);
    EXPECT_EQ(context->currentSeries(), g2);
    EXPECT_EQ(context->graphCount(), 3);
    // The current series g2 is removed, and the last remaining series, the label just added,
    // becomes current; later points go to it.
    context->removeCurrentGraph();
    FastLineSeries* label = context->currentSeries();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->markText(0), QStringLiteral("FEV1"));
    context->addPoint(3.0, 4.0, pen(clRed));
    // The label's own point plus the added point make two.
    EXPECT_EQ(label->count(), 2);

    context->removeAllGraphs();
    EXPECT_EQ(context->graphCount(), 0);
    EXPECT_EQ(context->currentSeries(), nullptr);
    context->addLabel("late", 0, 0);
    // Removal is refused while there is no current series, even though index 0 exists.
    context->removeGraph(0); // no current graph: nothing at all happens
    EXPECT_EQ(context->graphCount(), 1);
}

TEST_F(PixelContextTest, FittingOnlyWidensAndRoundsTheVerticalRangeOutwards)
{
    context->setYMinimum(0);
    context->setYMaximum(1);
    context->newGraph(pen(clBlack));
    context->addPoint(-1.5, -0.2, pen(clBlack));
    context->addPoint(2.2, 3.4, pen(clBlack));
    // Worked example: the vertical range 0 to 1 widens to the points' -0.2 and 3.4, rounded
    // outwards to -1 and 4. The horizontal range is not rounded, so -1.5 becomes the minimum
    // exactly, and 2.2 leaves the maximum at 400.
    context->fitRanges();
    EXPECT_DOUBLE_EQ(context->xMinimum(), -1.5);
    EXPECT_DOUBLE_EQ(context->xMaximum(), 400);
    EXPECT_DOUBLE_EQ(context->yMinimum(), -1);
    EXPECT_DOUBLE_EQ(context->yMaximum(), 4);
    // The axes cross at (0, 0) of the new ranges.
    EXPECT_DOUBLE_EQ(chart.leftAxis().positionPercent(), 1.5 / 401.5 * 100);
    EXPECT_DOUBLE_EQ(chart.bottomAxis().positionPercent(), 20);

    // Labels count as graphs for the extent.
    context->addLabel("far", 500, 10.5);
    // fitYRange alone rounds 10.5 up to 11 and leaves the horizontal range as it was until
    // fitXRange takes it to 500.
    context->fitYRange();
    EXPECT_DOUBLE_EQ(context->yMaximum(), 11);
    EXPECT_DOUBLE_EQ(context->xMaximum(), 400);
    context->fitXRange();
    EXPECT_DOUBLE_EQ(context->xMaximum(), 500);
}

TEST_F(PixelContextTest, SetOriginOnAnEmptyRangeDividesByNothing)
{
    context->setXMinimum(3);
    context->setXMaximum(3);
    chart.leftAxis().setPositionPercent(12);
    // The horizontal range is empty, so its axis keeps the 12 percent set above instead of
    // dividing by zero; vertically 1.5 lies (1.5 + 2) / 7 = 50 percent up.
    context->setOrigin(1, 1.5); // vertical range -2 .. 5
    EXPECT_DOUBLE_EQ(chart.leftAxis().positionPercent(), 12);
    EXPECT_DOUBLE_EQ(chart.bottomAxis().positionPercent(), 50);
}

TEST_F(PixelContextTest, BrokenRulesStopWithTheirTexts)
{
    // With no graph yet, every call that needs a current series fails its assertion.
    EXPECT_NE(failure([&] { context->fitXRange(); }).find("currentSeries()"), std::string::npos);
    EXPECT_NE(failure([&] { context->fitRanges(); }).find("currentSeries()"), std::string::npos);
    EXPECT_NE(failure([&] { context->addPoint(1, 1, pen(clBlack)); }).find("currentSeries()"), std::string::npos);
    context->newGraph(pen(clBlack));
    const std::string active = failure([&] { context->setGraphActive(1, false); });
    // Only one graph exists, so index 1 breaks the range condition quoted in the assertion text.
    EXPECT_NE(active.find("(graphIndex >= 0) && (graphIndex < fChart->SeriesCount())"), std::string::npos) << active;
    EXPECT_NE(failure([&] { context->clearGraphData(-1); }).find("clearSeriesData() index violation"), std::string::npos);
    EXPECT_NE(failure([&] { context->changeGraphAppearance(1, pen(clRed)); }).find("changeSeriesAppearance() index violation"),
              std::string::npos);
    FastLineSeries stranger;
    // A series never added to the chart has no index, so the lookup fails.
    EXPECT_NE(failure([&] { context->graphIndex(&stranger); }).find("graphIndex() no match found"), std::string::npos);
}

TEST_F(PixelContextTest, PointsCarryThePenColourAndClearingKeepsTheGraph)
{
    context->newGraph(pen(clBlack));
    context->addPoint(100, 0, pen(clRed), false);
    context->addPoint(300, 0, pen(clLime), true);
    FastLineSeries* s = context->currentSeries();
    // Each point takes the colour of its own pen, not the graph's black.
    EXPECT_EQ(s->pointColor(0), QColor(255, 0, 0));
    EXPECT_EQ(s->pointColor(1), QColor(0, 255, 0));
    context->setGraphActive(0, false);
    EXPECT_FALSE(s->active());
    // Clearing empties the series but keeps it on the chart as graph 0.
    context->clearGraphData(0);
    EXPECT_EQ(s->count(), 0);
    EXPECT_EQ(context->graphCount(), 1);

    context->disableRepaint();
    // Disabling and enabling repaint switch the chart's auto-repaint flag directly.
    EXPECT_FALSE(chart.autoRepaint());
    context->enableRepaint();
    EXPECT_TRUE(chart.autoRepaint());
}

TEST_F(PixelContextTest, GraphsDrawInAxisUnitsOnTheChart)
{
    context->setXMaximum(100);
    context->setYMinimum(0);
    context->setYMaximum(100);
    context->newGraph(pen(clRed, 0, 1));
    context->addPoint(10, 50, pen(clRed));
    context->addPoint(90, 50, pen(clRed));
    // The image matches the layout size, so the pixel positions from valueToPixel address the
    // rendered pixels directly.
    QImage image(401, 201, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        chart.render(p, QRectF(0, 0, 401, 201));
    }
    const int y = chart.leftAxis().valueToPixel(50);
    // x = 50 lies on the red line drawn from 10 to 90 at height 50; x = 5 lies left of its first
    // point and stays white.
    EXPECT_EQ(QColor(image.pixel(chart.bottomAxis().valueToPixel(50), y)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(chart.bottomAxis().valueToPixel(5), y)), QColor(Qt::white));
}
