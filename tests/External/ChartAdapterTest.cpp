/*
 * Exercises the chart adapters against a real Chart on a fake 96 dpi display. ChartAdapter turns
 * millimetres into pixels, sets up axes, grids and paging, and takes over some of the chart's
 * event handlers while it lives. ChartSeriesAdapter exposes a waveform to the chart as a series
 * limited to a window around the visible range. The fixture keeps one 800 by 400 chart; several
 * tests render it into a QImage and check pixel colours, and one prints into a PDF and measures
 * the lines in a rasterisation. Small subclasses count sample reads, stretch the sample mapping,
 * or count zoom and layout calls.
 */
#include "External/ChartAdapter.h"
#include "External/ChartSeriesAdapter.h"

#include "Diagnostic/Common/Model/Waveform.h"
#include "Platform/Chart/ChartSeries.h"
#include "Support/AssertionCapture.h"
#include "Support/CoreFakes.h"
#include "Support/FakeGraphicsBridge.h"
#include "Support/Hertz.h"
#include "SupportQt/QtPrinters.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QImage>
#include <QResizeEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace quarn;

namespace {

// 25.4 mm per inch over 96 pixels gives 0.264583 mm per pixel, the value the fake graphics bridge
// reports.
const double kMm = 25.4 / 96.0; // the fake display: 96 dpi, square pixels

// A sawtooth of pCount samples at 1000 Hz whose values run 0 to 99 and repeat, with sample i drawn
// at X = i. A negative count gives an empty waveform.
Waveform rampOf(int pCount)
{
    std::vector<Sample> samples(std::size_t(std::max(pCount, 0)));
    for (int i = 0; i < pCount; ++i)
        samples[std::size_t(i)] = Sample(double(i % 100));
    return Waveform(std::move(samples), hertz(1000.0f), WaveformProcessingInfo(), DateTime(2003, 3, 5, 14, 30, 15), 1);
}

// Counts the chart's sample reads and logs the operations a paper adapter
// overrides.
class CountingSeriesAdapter : public ChartSeriesAdapter {
public:
    using ChartSeriesAdapter::ChartSeriesAdapter;
    // reads is mutable because yValue is const. Tests reset it before a render and read it
    // afterwards.
    double yValue(int pSampleNumber) const override
    {
        ++reads;
        return ChartSeriesAdapter::yValue(pSampleNumber);
    }
    void sizeChanged() override { ++sizes; }
    mutable long reads = 0;
    int sizes = 0;
};

// A mapping of two X units per sample that claims samples the waveform lacks
// at both ends.
class StretchedSeriesAdapter : public ChartSeriesAdapter {
public:
    using ChartSeriesAdapter::ChartSeriesAdapter;
    // Doubles X for each sample, while the inverse lands a million samples out on either side of X
    // = 15. Any window therefore maps to indexes far outside the waveform, and the adapter must
    // keep them within it.
    double sampleToX(double pSample) const override { return 2 * pSample; }
    double xToSample(double pX) const override { return pX / 2 + (pX < 15 ? -1e6 : 1e6); }
};

class RecordingAdapter : public ChartAdapter {
public:
    using ChartAdapter::ChartAdapter;
    // Counts zooms and still runs the base handling. layoutChanged only counts.
    void chartZoom(Chart& pSender) override
    {
        ++zooms;
        ChartAdapter::chartZoom(pSender);
    }
    void layoutChanged() override { ++layouts; }
    int zooms = 0;
    int layouts = 0;
};

class ChartAdapterTest : public ::testing::Test {
protected:
    CoreFakes core;
    // The fake bridge reports kMm millimetres per pixel.
    FakeGraphicsBridge bridge{kMm, 1.0};
    AssertionCapture capture;
    Chart chart;
    // Every test starts from an 800 by 400 chart.
    void SetUp() override { chart.resize(800, 400); }

    // Fills the image magenta before painting the chart into it, so any pixel the chart does not
    // paint stays magenta.
    QImage render()
    {
        QImage image(chart.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        chart.render(p, QRectF(QPointF(0, 0), chart.size()));
        return image;
    }
    // The bottom axis range as a pair, compared against expected windows.
    std::pair<double, double> bottom() const { return {chart.bottomAxis().minimum(), chart.bottomAxis().maximum()}; }
};

} // namespace

// Widths come from files: none of them may reach an int cast it cannot take,
// nor a pen width Qt refuses (it would keep the old width).
TEST(ChartAdapterPixels, WidthsBecomeWholePixelsWithinTheWidestPen)
{
    struct Case {
        double millimetres;
        double mmPerPixel;
        int pixels;
    };
    // Each expected value is the millimetres over the millimetres per pixel, plus 0.5, truncated.
    // For example, 0.5 / 0.2 + 0.5 gives 3, 0.25 / 0.25 + 0.5 = 1.5 gives 1, and 0.09 / 0.2 + 0.5
    // = 0.95 gives 0. Zero, negative and NaN inputs give 0, infinite or huge widths give
    // WidestPen, and 6553.4 / 0.2 = 32767 is still counted.
    const Case lCases[] = {
        {0.25, 0.25, 1},         {0.5, 0.2, 3},       {0.09, 0.2, 0},        {0.0, 0.2, 0},
        {-1.0, 0.2, 0},          {1.0, 0.0, 0},       {1.0, -0.2, 0},        {std::nan(""), 0.2, 0},
        {1.0, std::nan(""), 0},  {4.7e61, 0.2, ChartAdapter::WidestPen}, {HUGE_VAL, 0.2, ChartAdapter::WidestPen},
        {6553.4, 0.2, 32767},    {6553.6, 0.2, ChartAdapter::WidestPen},
    };
    for (const Case& lCase : lCases)
        EXPECT_EQ(ChartAdapter::pixelsOf(lCase.millimetres, lCase.mmPerPixel), lCase.pixels)
            << lCase.millimetres << " mm at " << lCase.mmPerPixel << " mm per pixel";
    // Qt takes the widest pen, where it would refuse one pixel more.
    QPen lPen(Qt::black, 1);
    // QPen keeps a width of WidestPen as set.
    lPen.setWidth(ChartAdapter::WidestPen);
    EXPECT_EQ(lPen.width(), ChartAdapter::WidestPen);
}

TEST_F(ChartAdapterTest, ScreenAdapterSizesFromTheChartAndHidesItsAxes)
{
    // A screen adapter takes its size from the chart.
    ChartAdapter adapter(chart);
    EXPECT_EQ(adapter.width(), 800);
    EXPECT_EQ(adapter.height(), 400);
    EXPECT_DOUBLE_EQ(adapter.mmPerPixelX(), kMm);
    EXPECT_FALSE(adapter.fixedLayout());
    ASSERT_NE(adapter.gridPoints(), nullptr);
    // Half a millimetre in pixels: 0.5 / 0.264583 + 0.5 = 2.39, truncated.
    EXPECT_EQ(adapter.gridPoints()->horizontalSize(), 2);
    EXPECT_EQ(adapter.gridPoints()->verticalSize(), 2);
    EXPECT_FALSE(adapter.gridPoints()->active());
    EXPECT_FALSE(adapter.minorGridShown());
    // All four axes are hidden, switched to manual scaling and given the range -1 to 1.
    for (const ChartAxis* a : {&chart.leftAxis(), &chart.rightAxis(), &chart.topAxis(), &chart.bottomAxis()}) {
        EXPECT_FALSE(a->visible());
        EXPECT_FALSE(a->automatic());
        EXPECT_DOUBLE_EQ(a->minimum(), -1);
        EXPECT_DOUBLE_EQ(a->maximum(), 1);
    }
    // The top and bottom axes get different increments.
    EXPECT_DOUBLE_EQ(chart.topAxis().increment(), 0.5);
    EXPECT_DOUBLE_EQ(chart.bottomAxis().increment(), 0.1);
    EXPECT_EQ(adapter.plotWidth(), chart.plotWidth());

    // Another display: sizes follow, the grid crosses stay half a millimetre.
    adapter.setSize(1600, 800, kMm / 2, kMm / 4);
    // Half a millimetre at kMm / 2 per pixel is 3.78 + 0.5, truncated to 4. At kMm / 4 it is 7.56
    // + 0.5, truncated to 8.
    EXPECT_EQ(adapter.gridPoints()->horizontalSize(), 4);
    EXPECT_EQ(adapter.gridPoints()->verticalSize(), 8);
    EXPECT_EQ(chart.layoutSize(), QSize(1600, 800));
}

TEST_F(ChartAdapterTest, ForwardsEventsToOverridesAndToTheHandlersFoundAndGivesThemBack)
{
    int oldZooms = 0, oldMoves = 0, oldResizes = 0;
    // These handlers are on the chart before the adapter exists.
    chart.handlers().zoom = [&](Chart&) { ++oldZooms; };
    chart.handlers().mouseMove = [&](Chart&, Qt::KeyboardModifiers, int, int) { ++oldMoves; };
    chart.handlers().resize = [&](Chart&) { ++oldResizes; };
    {
        RecordingAdapter adapter(chart);
        // The zoom reaches the adapter's override and then the chart's earlier handler.
        chart.zoomToRect(QRect(10, 10, 50, 50));
        EXPECT_EQ(adapter.zooms, 1);
        EXPECT_EQ(oldZooms, 1);
        // Handlers the adapter does not take over still call the earlier ones.
        chart.handlers().mouseMove(chart, Qt::NoModifier, 1, 2);
        EXPECT_EQ(oldMoves, 1);
        QResizeEvent resize(QSize(700, 300), QSize(800, 400));
        QCoreApplication::sendEvent(&chart, &resize); // resize stays the chart's own handler
        EXPECT_EQ(oldResizes, 1);
        EXPECT_EQ(adapter.zooms, 1);
    }
    // With the adapter destroyed, only the earlier handler counts the zoom, and the handler slots
    // the adapter used are empty again.
    chart.zoomToRect(QRect(10, 10, 50, 50));
    EXPECT_EQ(oldZooms, 2);
    EXPECT_FALSE(chart.handlers().beforeDrawSeries);
}

TEST_F(ChartAdapterTest, FixedLayoutReportsOnlyChanges)
{
    RecordingAdapter screen(chart);
    // The second identical call reports no layout change.
    screen.setFixedLayout(true);
    screen.setFixedLayout(true);
    EXPECT_EQ(screen.layouts, 1);
    Chart printed;
    // A printing adapter starts with a fixed layout, so setting it again reports nothing. Its
    // minor grid is drawn on the axes.
    RecordingAdapter report(printed, ChartAdapter::ForPrinting{});
    EXPECT_TRUE(report.fixedLayout());
    report.setFixedLayout(true);
    EXPECT_EQ(report.layouts, 0);
    EXPECT_EQ(report.minorGridType(), mgtOnAxes);
}

TEST_F(ChartAdapterTest, RangesChangeWithoutEverPassingMinimumOverMaximum)
{
    ChartAdapter adapter(chart);
    // Moving from 20–30 to 5–15 puts the new maximum below the old minimum, yet both ends must
    // still arrive.
    adapter.setXRange(20, 30);
    adapter.setXRange(5, 15);
    EXPECT_EQ(bottom(), std::make_pair(5.0, 15.0));
    EXPECT_DOUBLE_EQ(chart.topAxis().minimum(), 5);
    EXPECT_DOUBLE_EQ(chart.topAxis().maximum(), 15);
    // The right axis follows the left one, as the top follows the bottom.
    adapter.setYRange(-3, 7);
    EXPECT_DOUBLE_EQ(chart.leftAxis().minimum(), -3);
    EXPECT_DOUBLE_EQ(chart.rightAxis().maximum(), 7);
}

TEST_F(ChartAdapterTest, MinorGridCrossesCoverBothEnds)
{
    struct Case { MinorGridTypeEnum type; double major; double minor; int crosses; } cases[] = {
        {mgtIntersections, 1.0, 0.5, 25}, // 5 by 5
        {mgtOnAxes, 1.0, 0.5, 30},        // 3 x 5 + 3 x 5; the 9 major crossings twice
        {mgtLines, 1.0, 0.5, 0},
    };
    for (const Case& c : cases) {
        ChartAdapter adapter(chart);
        // A range of 0 to 2 with a 0.5 minor spacing gives 5 values per axis.
        adapter.setXRange(0, 2);
        adapter.setYRange(0, 2);
        adapter.setGridSpacing(0, c.major, c.major);
        adapter.setGridSpacing(1, c.minor, c.minor);
        adapter.setMinorGridType(c.type);
        adapter.showGrid(1);
        EXPECT_TRUE(adapter.minorGridShown());
        EXPECT_EQ(adapter.gridPoints()->count(), c.crosses) << int(c.type);
        // Crosses follow the range while shown.
        adapter.setXRange(0, 1);
        if (c.type == mgtIntersections) {
            EXPECT_EQ(adapter.gridPoints()->count(), 15);
        }
        // After hiding, the points keep 15 or 19 crosses for the narrowed range but are inactive;
        // lines never had any.
        adapter.hideGrid(1);
        EXPECT_EQ(adapter.gridPoints()->count(), 15 * (c.type == mgtIntersections) + 19 * (c.type == mgtOnAxes));
        EXPECT_FALSE(adapter.gridPoints()->active());
        // The test deletes the point series itself before the next adapter is built on the same
        // chart.
        delete adapter.gridPoints();
    }
    // gridValues lists the multiples of the step within the range, ends included. For example, 0
    // to 2 in steps of 0.1 gives 21 values, and -1.2 to 1.2 in steps of 0.5 gives -1 to 1. A zero
    // step, or a step that would give 10^15 values, gives none.
    EXPECT_EQ(ChartAdapter::gridValues(0.1, 0, 2).size(), 21u);
    EXPECT_EQ(ChartAdapter::gridValues(0.5, -1.2, 1.2), (std::vector<double>{-1, -0.5, 0, 0.5, 1}));
    EXPECT_TRUE(ChartAdapter::gridValues(0, 0, 2).empty());
    EXPECT_TRUE(ChartAdapter::gridValues(1e-9, 0, 1e6).empty());
}

TEST_F(ChartAdapterTest, MinorGridTypeChangesKeepItHiddenUntilShown)
{
    ChartAdapter adapter(chart);
    // Choosing a type does not show the minor grid.
    adapter.setMinorGridType(mgtLines);
    EXPECT_FALSE(adapter.minorGridShown());
    EXPECT_FALSE(chart.bottomAxis().gridVisible());
    adapter.showGrid(1);
    EXPECT_TRUE(adapter.minorGridShown());
    EXPECT_TRUE(chart.bottomAxis().gridVisible());
    adapter.setMinorGridType(mgtIntersections); // shown before: shown again in the new type
    EXPECT_TRUE(adapter.minorGridShown());
    EXPECT_TRUE(adapter.gridPoints()->active());
    adapter.setMinorGridType(mgtNone);
    EXPECT_FALSE(adapter.minorGridShown());
    // Grid index 7 does not exist, so showing or spacing it changes no axis.
    adapter.showGrid(7); // no such grid
    adapter.setGridSpacing(7, 3, 3);
    EXPECT_DOUBLE_EQ(chart.topAxis().increment(), 0.5);
}

TEST_F(ChartAdapterTest, GridLinesFallOnThePixelsTheMillimetresPredict)
{
    ChartAdapter adapter(chart);
    // Axis units are millimetres of paper: the plot spans its own size in mm.
    adapter.setXRange(0, adapter.plotWidth() * kMm);
    adapter.setYRange(0, adapter.plotHeight() * kMm);
    // Major lines every 5 mm and minor lines every 1 mm, with the minor grid drawn as lines.
    adapter.setGridSpacing(0, 5, 5);
    adapter.setGridColour(0, 0x0000FF); // red
    adapter.setGridSpacing(1, 1, 1);
    adapter.setGridColour(1, 0xFF0000); // blue
    adapter.setMinorGridType(mgtLines);
    adapter.showGrid(1);
    const QImage image = render();
    const QRect plot = chart.plotRect();
    // A row between horizontal lines (those are 1 mm apart, about 3.78 px).
    const int midY = chart.leftAxis().valueToPixel(std::floor(adapter.plotHeight() * kMm) - 0.5);
    int majors = 0;
    for (int k = 0; k * 5.0 <= adapter.plotWidth() * kMm; ++k) {
        // The k-th major line sits k times 5 / kMm pixels right of the plot edge, rounded. For
        // example, k = 1 gives 18.9, rounded to 19.
        const int x = plot.left() + int(std::floor(k * 5.0 / kMm + 0.5));
        EXPECT_EQ(QColor(image.pixel(x, midY)), QColor(Qt::red)) << "major line " << k << " at " << x;
        ++majors;
    }
    // More than 30 lines shows that the loop scanned most of the plot.
    EXPECT_GT(majors, 30);
    // Minor lines one millimetre apart, major lines drawn over them.
    const int minor = plot.left() + int(std::floor(1.0 / kMm + 0.5));
    // The first minor line, at 1 mm, is 3.78 + 0.5, truncated to pixel 4. Two pixels further on
    // lies the white background.
    EXPECT_EQ(QColor(image.pixel(minor, midY)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(minor + 2, midY)), QColor(Qt::white));
}

TEST_F(ChartAdapterTest, PagingFollowsTheFirstSeriesExtentAndNeverMovesBackwards)
{
    ChartAdapter adapter(chart);
    // 26 samples give X from 0 to 25.
    const Waveform wave = rampOf(26); // X from 0 to 25
    ChartSeriesAdapter series(adapter, wave);
    adapter.addSeriesAdapter(&series);
    adapter.setXRange(0, 10);
    // A window 10 wide over 0 to 25 gives pages starting at 0, 10 and 20.
    EXPECT_EQ(adapter.pageCount(), 3);
    adapter.goToPage(2);
    EXPECT_EQ(bottom(), std::make_pair(20.0, 30.0));
    // A page past the last stays on the last; pageForward(5) from page 2 stays there too.
    adapter.goToPage(3);
    EXPECT_EQ(bottom(), std::make_pair(20.0, 30.0));
    adapter.goToPage(0);
    EXPECT_EQ(bottom(), std::make_pair(0.0, 10.0));
    adapter.pageForward(5);
    EXPECT_EQ(bottom(), std::make_pair(20.0, 30.0));
    adapter.pageBack(1);
    EXPECT_EQ(bottom(), std::make_pair(10.0, 20.0));
    // Page 1.5 starts at 15.
    adapter.scrollToPage(1.5);
    EXPECT_EQ(bottom(), std::make_pair(15.0, 25.0));

    // A window already past the last X stays; so does one before the first.
    adapter.setXRange(40, 50);
    adapter.pageForward(1);
    EXPECT_EQ(bottom(), std::make_pair(40.0, 50.0));
    adapter.setXRange(-30, -20);
    adapter.pageBack(2);
    EXPECT_EQ(bottom(), std::make_pair(-30.0, -20.0));
    // An empty window pages nowhere and has no pages.
    adapter.setXRange(5, 5);
    EXPECT_EQ(adapter.pageCount(), 0);
    adapter.pageForward(3);
    adapter.pageBack(3);
    adapter.goToPage(0);
    EXPECT_EQ(bottom(), std::make_pair(5.0, 5.0));
    // A negative page number raises the adapter's assertion, which is captured as a message.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { adapter.goToPage(-1); }), "pageNum >= 0", "ChartAdapter"));
}

TEST_F(ChartAdapterTest, SeriesAdapterExposesTheVisibleWindowWidenedByOneWidthEachSide)
{
    ChartAdapter adapter(chart);
    const Waveform wave = rampOf(1000);
    ChartSeriesAdapter series(adapter, wave);
    // Before any window is set, the series covers the whole waveform.
    EXPECT_EQ(series.count(), 1000); // every sample until the first window
    // The visible window is widened by its own width on each side and clamped to the samples. For
    // example, 100–200 becomes 0–300, giving first 0 and 301 samples, and 998.5–999 becomes
    // 998–999.5, giving samples 998 and 999. Windows wholly past either end hold no samples.
    struct Case { double lo, hi; int first, count; } cases[] = {
        {100, 200, 0, 301}, {400, 500, 300, 301}, {0, 5000, 0, 1000},
        {1100, 1200, 1000, 0}, {-300, -200, 0, 0}, {998.5, 999, 998, 2},
    };
    for (const Case& c : cases) {
        series.setVisibleRange(c.lo, c.hi);
        EXPECT_EQ(series.first(), c.first) << c.lo;
        EXPECT_EQ(series.count(), c.count) << c.lo;
    }
    adapter.addSeriesAdapter(&series);
    // Setting the adapter's range passes the window on to its series.
    adapter.setXRange(400, 500);
    EXPECT_EQ(series.first(), 300);
    EXPECT_DOUBLE_EQ(series.visibleMinimum(), 400);
    {
        FastLineSeries* s = series.series();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->count(), 301);
        EXPECT_DOUBLE_EQ(s->x(0), 300);
        EXPECT_DOUBLE_EQ(s->y(5), wave[305]);
        // Series are plotted against the right and top axes.
        EXPECT_EQ(s->verticalAxis(), VerticalAxis::Right);
        EXPECT_EQ(s->horizontalAxis(), HorizontalAxis::Top);
        // The chart can neither clear nor change the waveform's values.
        s->clear();
        s->xValues().setValue(0, -7);
        EXPECT_EQ(s->count(), 301);
        EXPECT_DOUBLE_EQ(s->y(5), wave[305]);
        EXPECT_EQ(wave.size(), 1000);
    }
}

TEST_F(ChartAdapterTest, SampleIndexesFromAnyMappingStayInsideTheWaveform)
{
    ChartAdapter adapter(chart);
    const Waveform wave = rampOf(50);
    StretchedSeriesAdapter series(adapter, wave);
    // The stretched mapping sends 10 and 20 to indexes a million out on each side, and they are
    // clamped to the 50 samples.
    series.setVisibleRange(10, 20);
    EXPECT_EQ(series.first(), 0);
    EXPECT_EQ(series.count(), 50);
    const FastLineSeries* s = series.series();
    // Sample 49 is drawn at X 98.
    EXPECT_DOUBLE_EQ(s->x(49), 98);
    EXPECT_DOUBLE_EQ(s->y(49), wave[49]); // the last one read is the last sample
}

TEST_F(ChartAdapterTest, PagingThroughAMillionSamplesReadsOnlyNearTheWindow)
{
    ChartAdapter adapter(chart);
    const Waveform wave = rampOf(1000000);
    CountingSeriesAdapter series(adapter, wave);
    adapter.addSeriesAdapter(&series);
    // A window of 10000 samples over a million gives 100 pages.
    adapter.setXRange(0, 10000);
    adapter.setYRange(0, 100);
    for (int page = 0; page < 5; ++page) {
        series.reads = 0;
        render();
        EXPECT_GT(series.reads, 0);
        // However far the paging has gone, each render reads at most the window widened on both
        // sides, which is 3 times 10000 samples.
        EXPECT_LE(series.reads, 3 * 10000) << "page " << page;
        adapter.pageForward(1);
    }
    // The same holds on the last page.
    adapter.goToPage(adapter.pageCount() - 1);
    series.reads = 0;
    render();
    EXPECT_LE(series.reads, 3 * 10000);
    EXPECT_EQ(adapter.pageCount(), 100);
}

// A plain adapter answers a column's extremes from its pyramid: the trace
// must come out as reading every sample gives it, at any zoom and offset.
TEST_F(ChartAdapterTest, ALongWaveformDrawsFromItsPyramidWhatEverySampleDraws)
{
    // A sine of amplitude 40 with sparse spikes of +45 and -37 at scattered indexes, so the
    // extremes within a pixel column often come from a single sample.
    std::vector<Sample> samples(600000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = Sample(std::sin(double(i) * 0.0031) * 40 + (i * 7919 % 1009 == 0 ? 45.0 : 0.0)
                            - (i * 104729 % 2003 == 0 ? 37.0 : 0.0));
    const Waveform wave(std::move(samples), hertz(1000.0f), WaveformProcessingInfo(), DateTime(2003, 3, 5, 14, 30, 15), 1);
    // The windows cover the whole wave, half-sample offsets, a zoomed middle, a narrow window and
    // one running past the end.
    const std::pair<double, double> windows[] = {
        {0, 599999}, {0.5, 600000.5}, {1234.567, 98765.4}, {313131.3, 316262.6}, {550000.7, 650000.1},
    };
    for (const auto& [from, to] : windows) {
        QImage images[2];
        for (int k = 0; k < 2; ++k) {
            ChartAdapter adapter(chart);
            std::unique_ptr<ChartSeriesAdapter> series;
            // The first pass draws through the plain adapter; the counting subclass in the second
            // pass serves as the reference.
            if (k == 0)
                series = std::make_unique<ChartSeriesAdapter>(adapter, wave);
            else
                series = std::make_unique<CountingSeriesAdapter>(adapter, wave); // reads every sample
            adapter.addSeriesAdapter(series.get());
            adapter.setXRange(from, to);
            adapter.setYRange(-90, 90);
            series->series()->setColor(Qt::black);
            images[k] = render();
        }
        // Both renderings must match pixel for pixel.
        EXPECT_TRUE(images[0] == images[1]) << from << " to " << to;
        // More than 1000 black pixels shows that a trace was drawn at all.
        long traced = 0;
        for (int y = 0; y < images[0].height(); ++y)
            for (int x = 0; x < images[0].width(); ++x)
                traced += images[0].pixel(x, y) == qRgb(0, 0, 0);
        EXPECT_GT(traced, 1000) << from << " to " << to;
    }
}

TEST_F(ChartAdapterTest, DestroyingASeriesAdapterTakesOnlyItsSeriesAway)
{
    ChartAdapter adapter(chart);
    const Waveform wave = rampOf(10);
    auto first = std::make_unique<ChartSeriesAdapter>(adapter, wave);
    ChartSeriesAdapter second(adapter, wave);
    adapter.addSeriesAdapter(first.get());
    adapter.addSeriesAdapter(&second);
    const int before = chart.seriesCount();
    // Destroying the first adapter removes its series from the chart and from the adapter's list,
    // leaving the second series on the chart.
    first.reset();
    EXPECT_EQ(chart.seriesCount(), before - 1);
    ASSERT_EQ(adapter.seriesAdapters().size(), 1u);
    EXPECT_EQ(adapter.seriesAdapters().front(), &second);
    EXPECT_GE(chart.indexOfSeries(second.series()), 0);
}

TEST_F(ChartAdapterTest, TitlesLabelTheTopLeftOfThePlot)
{
    ChartAdapter adapter(chart);
    const Waveform wave = rampOf(10);
    ChartSeriesAdapter lead(adapter, wave);
    adapter.addSeriesAdapter(&lead);
    lead.setTitle("II");
    EXPECT_EQ(lead.title(), "II");
    EXPECT_EQ(lead.series()->title(), QStringLiteral("II"));
    adapter.setXRange(0, 100);
    adapter.setYRange(0, 50);
    // The label series holds one mark carrying the lead's title.
    adapter.createTitleLabels();
    const PointSeries* labels = adapter.titleLabels();
    ASSERT_NE(labels, nullptr);
    ASSERT_EQ(labels->count(), 1);
    EXPECT_EQ(labels->markText(0), QStringLiteral("II"));
    // Half the text plus 2 mm in from the plot's left and top edges.
    const double ux = 100.0 / adapter.plotWidth();
    const double uy = 50.0 / adapter.plotHeight();
    EXPECT_GT(labels->x(0), 2.0 * ux / kMm);
    EXPECT_LT(labels->x(0), 2.0 * ux / kMm + 40 * ux);
    EXPECT_LT(labels->y(0), 50 - 2.0 * uy / kMm);
    EXPECT_GT(labels->y(0), 50 - 2.0 * uy / kMm - 40 * uy);
}

TEST_F(ChartAdapterTest, NothingHappensOnceTheChartIsGone)
{
    auto doomed = std::make_unique<Chart>();
    doomed->resize(300, 200);
    auto adapter = std::make_unique<ChartAdapter>(*doomed);
    const Waveform wave = rampOf(100);
    auto series = std::make_unique<ChartSeriesAdapter>(*adapter, wave);
    adapter->addSeriesAdapter(series.get());
    // The chart is destroyed while the adapter and the series adapter still exist.
    doomed.reset();
    EXPECT_EQ(adapter->chart(), nullptr);
    // Each call on the adapter must do nothing once its chart is gone.
    adapter->setXRange(0, 10);
    adapter->pageForward(2);
    adapter->showGrid(1);
    adapter->setSize(100, 100, 1, 1);
    adapter->createTitleLabels();
    EXPECT_EQ(adapter->pageCount(), 0);
    EXPECT_EQ(series->series(), nullptr);
    // Both can then be destroyed without the chart.
    series.reset();
    adapter.reset();
}

TEST_F(ChartAdapterTest, PrintAdapterFramesAndPrintsItsLayoutOntoThePage)
{
    Chart printed;
    ChartAdapter adapter(printed, ChartAdapter::ForPrinting{});
    EXPECT_TRUE(printed.frameVisible());
    // Four major line widths: 0.338667 mm / 0.264583 + 0.5, truncated.
    adapter.setFrameWidth(Length(0.0, 2));
    EXPECT_EQ(printed.framePen().width(), 1);
    adapter.setSize(400, 200, 0.25, 0.25);
    EXPECT_EQ(printed.framePen().width(), 0);
    QRect chosen;
    // chartPrint reports the adapter's own layout of 400 by 200, not the 10 by 10 rectangle it is
    // handed.
    adapter.chartPrint(printed, QRectF(0, 0, 10, 10), chosen);
    EXPECT_EQ(chosen, QRect(0, 0, 400, 200));

    // Printed onto a page rectangle twice its size, the layout stays 400 x 200.
    adapter.setXRange(0, 100);
    adapter.setYRange(0, 50);
    adapter.setGridSpacing(0, 25, 25);
    // The page rectangle at (100, 100) is 800 by 400, twice the layout, so chart pixel p lands at
    // 100 + 2p on the page.
    QImage page(1000, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        printed.print(p, QRectF(100, 100, 800, 400));
    }
    EXPECT_EQ(printed.layoutSize(), QSize(400, 200));
    const int x = 100 + 2 * printed.bottomAxis().valueToPixel(25);
    // The major line at X = 25 is black at page row 300, while 6 pixels right and 3 lower the page
    // is white.
    EXPECT_EQ(QColor(page.pixel(x, 300)), QColor(Qt::black));
    EXPECT_EQ(QColor(page.pixel(x + 6, 303)), QColor(Qt::white));
}

// Printing keeps millimetres: a 10 mm grid square printed into a PDF at 300
// dots per inch measures 10 mm in the page as a PDF renderer draws it.
TEST_F(ChartAdapterTest, PrintedGridKeepsItsMillimetresInAPdf)
{
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The test needs pdftoppm to rasterise the PDF and is skipped without it.
    if (renderer.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("grid.pdf"));
    constexpr double kDpi = 300.0;
    // Converts millimetres to 300 dpi pixels; for example, 10 mm is 118.1 pixels.
    const auto px = [&](double mm) { return mm * kDpi / 25.4; };

    Chart printed;
    ChartAdapter adapter(printed, ChartAdapter::ForPrinting{});
    // The adapter is sized for a 100 by 50 mm strip at 300 dpi, and its axis units are
    // millimetres.
    adapter.setSizeForPage(100, 50, kDpi, kDpi); // a 100 x 50 mm strip
    adapter.setXRange(0, adapter.plotWidth() * adapter.mmPerPixelX());
    adapter.setYRange(0, adapter.plotHeight() * adapter.mmPerPixelY());
    adapter.setGridSpacing(0, 10, 10);
    {
        QPdfWriter writer(pdf);
        writer.setResolution(int(kDpi));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        // The strip is printed 20 mm from the left and 30 mm from the top of an A4 page with no
        // margins.
        printed.print(painter, QRectF(px(20), px(30), px(100), px(50)));
    }
    QProcess process;
    // Rasterised at the same 300 dpi into a single PNG named page.png.
    process.start(renderer, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());

    // Centres of the dark runs along one row (or column) of the rendering.
    const auto lines = [&](bool pAlongX, int pAt, int pFrom, int pTo) {
        // A pixel is dark where its gray level is under 160. A run's centre is the mean of its
        // first and last pixels, and a run still dark at the end of the scan is not recorded.
        std::vector<double> centres;
        int start = -1;
        for (int i = pFrom; i <= pTo; ++i) {
            const QRgb c = pAlongX ? page.pixel(i, pAt) : page.pixel(pAt, i);
            const bool dark = qGray(c) < 160;
            if (dark && start < 0)
                start = i;
            if (!dark && start >= 0) {
                centres.push_back((start + i - 1) / 2.0);
                start = -1;
            }
        }
        return centres;
    };
    // The plot starts 4 chart pixels (at 300 dpi) inside the strip.
    const double left = px(20) + 4;
    const double top = px(30) + 4;
    // Scans a row 5 mm below the plot's top for vertical lines and a column 5 mm right of its left
    // edge for horizontal ones, a few pixels beyond the strip at both ends.
    const std::vector<double> xs = lines(true, int(top + px(5)), int(px(20)) - 5, int(px(120)) + 5);
    const std::vector<double> ys = lines(false, int(left + px(5)), int(px(30)) - 5, int(px(80)) + 5);
    // Vertical lines every 10 mm from the plot's left edge; the frame at both ends.
    ASSERT_GE(xs.size(), 10u);
    // Line k lies k times 118.1 pixels right of the plot's left edge, within 1.5 pixels.
    for (int k = 0; k < 10; ++k)
        EXPECT_NEAR(xs[std::size_t(k)], left + px(10 * k), 1.5) << "vertical line " << k;
    ASSERT_GE(ys.size(), 5u);
    // Vertical values grow upwards from the plot's bottom edge.
    const double bottom = top + adapter.plotHeight();
    // Horizontal lines are taken from the last run found, the lowest, upwards.
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(ys[ys.size() - 1 - std::size_t(k)], bottom - px(10 * k), 1.5) << "horizontal line " << k;
}
