// ECG paper: where samples land in millimetres, the calibration pulse, the
// duration limit, the gains and the drawing of long leads by their extremes.

#include "External/ECGChartAdapter.h"
#include "External/ECGChartSeriesAdapter.h"

#include "Diagnostic/Common/Model/Waveform.h"
#include "Diagnostic/ECG/Model/ECGPreferences.h"
#include "Platform/Chart/ChartSeries.h"
#include "Support/CoreFakes.h"
#include "Support/FakeGraphicsBridge.h"
#include "Support/Hertz.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace quarn;

namespace {

Waveform leadOf(int pCount, float pRate, const std::function<double(int)>& pValue)
{
    std::vector<Sample> samples(std::size_t(std::max(pCount, 0)));
    for (int i = 0; i < pCount; ++i)
        samples[std::size_t(i)] = Sample(pValue(i));
    return Waveform(std::move(samples), hertz(pRate), WaveformProcessingInfo(), DateTime(2003, 3, 5, 14, 30, 15), 1);
}

ECGPreferences withChannelGraph(ECGAmplitudeScaleEnum pScale, bool pPulse)
{
    ECGPreferences p;
    ECGGraphPreferences g = p.graphPreferences(ECG_ANALYSIS_CHANNEL);
    g.setAmplitudeScale(pScale);
    g.setCalibrationPulse(pPulse);
    p.setGraphPreferences(ECG_ANALYSIS_CHANNEL, g);
    return p;
}

class ECGChartAdapterTest : public ::testing::Test {
protected:
    CoreFakes core;
    FakeGraphicsBridge bridge{25.4 / 96.0, 1.0};
    Chart chart;
    void SetUp() override { chart.resize(800, 200); }
};

// A lead at 500 Hz on paper at 25 mm/s: one second is 25 mm, and a pulse
// moves the trace 5.5 mm to the right.
TEST_F(ECGChartAdapterTest, SamplesLandOnTheirMillimetres)
{
    const Waveform lead = leadOf(5000, 500.0f, [](int i) { return 0.001 * i; });
    for (bool pulse : {false, true}) {
        const ECGPreferences prefs = withChannelGraph(ECG_SCALE_STANDARD, pulse);
        ECGChartAdapter paper(chart, &prefs, ECG_ANALYSIS_CHANNEL);
        ECGChartSeriesAdapter series(paper, lead, &prefs, true);
        EXPECT_EQ(series.pulseDrawn(), pulse);
        const int c = series.pulsePositions();
        EXPECT_EQ(c, pulse ? 110 : 0);
        EXPECT_DOUBLE_EQ(series.xValue(500 + c), pulse ? 30.5 : 25.0);
        EXPECT_DOUBLE_EQ(series.yValue(500 + c), 0.5 * 10.0); // 0.5 mV at 10 mm/mV
        EXPECT_DOUBLE_EQ(series.duration(), 10.0);
        EXPECT_DOUBLE_EQ(series.maximumX(), 4999 / 500.0 * 25.0 + (pulse ? 5.5 : 0.0));
        // The series as the chart reads it: the last point is the last sample.
        paper.setXRange(0.0, 400.0);
        const FastLineSeries& s = *series.series();
        ASSERT_EQ(s.count(), 5000 + c);
        EXPECT_DOUBLE_EQ(s.y(s.count() - 1), 4.999 * 10.0);
    }
}

// The pulse: 1 mV high from 0.5 to 5.5 mm, standing on the first sample.
TEST_F(ECGChartAdapterTest, CalibrationPulseStandsOnTheFirstSample)
{
    const Waveform lead = leadOf(1000, 500.0f, [](int) { return -0.3; });
    const ECGPreferences prefs = withChannelGraph(ECG_SCALE_DOUBLE_STANDARD, true);
    ECGChartAdapter paper(chart, &prefs, ECG_ANALYSIS_CHANNEL);
    ECGChartSeriesAdapter series(paper, lead, &prefs, true);
    ASSERT_DOUBLE_EQ(series.gain(), 20.0);
    const double base = -0.3 * 20.0;
    EXPECT_DOUBLE_EQ(series.yValue(0), base);
    EXPECT_DOUBLE_EQ(series.yValue(10), base);        // 0.5 mm = position 10: not yet
    EXPECT_DOUBLE_EQ(series.yValue(11), base + 20.0); // up
    EXPECT_DOUBLE_EQ(series.yValue(109), base + 20.0);
    EXPECT_DOUBLE_EQ(series.yValue(110), base); // the trace
    double lo = 0, hi = 0;
    series.yRange(0, 300, lo, hi);
    EXPECT_DOUBLE_EQ(lo, base);
    EXPECT_DOUBLE_EQ(hi, base + 20.0);
}

// However long the lead, a 10-second limit ends it at 250 mm (255.5 mm
// behind a pulse); a lead shorter than the limit ends where it ends.
TEST_F(ECGChartAdapterTest, DurationLimitEndsTheSeries)
{
    const Waveform lead = leadOf(60 * 500, 500.0f, [](int i) { return std::sin(i * 0.01); });
    const Waveform shortLead = leadOf(4 * 500, 500.0f, [](int) { return 0.0; });
    for (bool pulse : {false, true}) {
        const ECGPreferences prefs = withChannelGraph(ECG_SCALE_STANDARD, pulse);
        ECGChartAdapter paper(chart, &prefs, ECG_ANALYSIS_CHANNEL);
        ECGChartSeriesAdapter series(paper, lead, &prefs, true);
        series.limitDuration(10.0);
        paper.setXRange(0.0, 300.0);
        const FastLineSeries& s = *series.series();
        const double end = pulse ? 255.5 : 250.0;
        EXPECT_DOUBLE_EQ(series.maximumX(), end);
        EXPECT_DOUBLE_EQ(s.x(s.count() - 1), end);

        ECGChartAdapter paper2(chart, &prefs, ECG_ANALYSIS_CHANNEL);
        ECGChartSeriesAdapter brief(paper2, shortLead, &prefs, true);
        brief.limitDuration(10.0);
        paper2.setXRange(0.0, 300.0);
        const FastLineSeries& b = *brief.series();
        EXPECT_DOUBLE_EQ(b.x(b.count() - 1), 1999 / 500.0 * 25.0 + (pulse ? 5.5 : 0.0));
    }
}

// Auto-scale takes the first of 10, 5, 2.5 mm/mV at which the lead's range
// fits 90 % of the chart's Y span, never 20, and 2.5 when none fits.
TEST_F(ECGChartAdapterTest, AutoGainTable)
{
    struct Case {
        double rangeMilliVolts;
        double spanMillimetres;
        double gain;
    };
    const Case cases[] = {
        {0.0, 40.0, 10.0}, {1.0, 40.0, 10.0}, {3.5, 40.0, 10.0}, {3.6, 40.0, 5.0}, {4.0, 40.0, 5.0},
        {7.2, 40.0, 2.5},  {8.0, 40.0, 2.5},  {40.0, 40.0, 2.5}, {1.0, 8.0, 5.0},  {1.0, 100.0, 10.0},
    };
    const ECGPreferences prefs = withChannelGraph(ECG_SCALE_STANDARD, false);
    for (const Case& c : cases) {
        const Waveform lead = leadOf(100, 500.0f, [&](int i) { return i % 2 ? c.rangeMilliVolts / 2 : -c.rangeMilliVolts / 2; });
        ECGChartAdapter paper(chart, &prefs, ECG_ANALYSIS_CHANNEL);
        ECGChartSeriesAdapter series(paper, lead, &prefs, false);
        paper.setYRange(-c.spanMillimetres / 2, c.spanMillimetres / 2);
        EXPECT_DOUBLE_EQ(series.autoGain(), c.gain) << c.rangeMilliVolts << " mV in " << c.spanMillimetres << " mm";
    }
}

// Auto-scale draws the pulse whatever the pulse preference says, even for a
// series made without one, and from then on the preference alone decides.
TEST_F(ECGChartAdapterTest, AutoScaleDrawsThePulseForGood)
{
    const Waveform lead = leadOf(1000, 500.0f, [](int i) { return i % 2 ? 1.0 : -1.0; });
    ECGPreferences prefs = withChannelGraph(ECG_SCALE_AUTO, false);
    ECGChartAdapter paper(chart, &prefs, ECG_ANALYSIS_CHANNEL);
    ECGChartSeriesAdapter series(paper, lead, &prefs, false);
    EXPECT_TRUE(series.pulseDrawn());
    // 2 mV in 90 % of the 40 mm span: 10 mm/mV fits.
    EXPECT_DOUBLE_EQ(series.gain(), 10.0);
    prefs = withChannelGraph(ECG_SCALE_HALF_STANDARD, false);
    paper.applyPreferences(&prefs);
    EXPECT_FALSE(series.pulseDrawn());
    EXPECT_DOUBLE_EQ(series.gain(), 5.0);
    prefs = withChannelGraph(ECG_SCALE_HALF_STANDARD, true);
    paper.applyPreferences(&prefs);
    EXPECT_TRUE(series.pulseDrawn());
}

// The vertical range: 1 mV is always inside it; without leads it is
// symmetric about 0; with leads it is centred on them.
TEST_F(ECGChartAdapterTest, VerticalSpanCentresOnTheLeads)
{
    const ECGPreferences prefs = withChannelGraph(ECG_SCALE_STANDARD, false);
    ECGChartAdapter paper(chart, &prefs, ECG_ANALYSIS_CHANNEL);
    EXPECT_DOUBLE_EQ(paper.yMinimum(), -20.0);
    EXPECT_DOUBLE_EQ(paper.yMaximum(), 20.0);
    const Waveform small = leadOf(100, 500.0f, [](int i) { return 0.5 * (i % 2); });
    ECGChartSeriesAdapter series(paper, small, &prefs, false);
    EXPECT_DOUBLE_EQ(series.maximumY(), 10.0); // 1 mV, not 0.5
    EXPECT_DOUBLE_EQ(series.minimumY(), 0.0);
    // 0 .. 10 mm centred in 40 mm.
    EXPECT_DOUBLE_EQ(paper.yMinimum(), -15.0);
    EXPECT_DOUBLE_EQ(paper.yMaximum(), 25.0);
}

// Screen paper keeps its squares square: after fitting, as many mm across
// per pixel as down.
TEST_F(ECGChartAdapterTest, FittedScreenPaperIsSquare)
{
    const ECGPreferences prefs = withChannelGraph(ECG_SCALE_STANDARD, false);
    ECGChartAdapter paper(chart, &prefs, ECG_ANALYSIS_CHANNEL);
    paper.fitPaperToChart();
    const double across = (paper.xMaximum() - paper.xMinimum()) / paper.plotWidth();
    const double down = (paper.yMaximum() - paper.yMinimum()) / paper.plotHeight();
    EXPECT_NEAR(across, down, 1e-9);
    chart.resize(1000, 300);
    EXPECT_NEAR((paper.xMaximum() - paper.xMinimum()) / paper.plotWidth(),
                (paper.yMaximum() - paper.yMinimum()) / paper.plotHeight(), 1e-9);
    EXPECT_DOUBLE_EQ(paper.yMaximum() - paper.yMinimum(), 40.0);
}

// Printed paper is laid out in drawing units of 1/96 mm: 25 mm on the axis
// are 2400 units, whatever size the paper has.
TEST_F(ECGChartAdapterTest, PrintedPaperIsTrueToTheMillimetre)
{
    ECGPreferences prefs;
    ECGChartAdapter paper(chart, ChartAdapter::ForPrinting{}, &prefs, ECG_HARDCOPY_CHANNEL);
    const Waveform lead = leadOf(5000, 500.0f, [](int) { return 0.0; });
    ECGChartSeriesAdapter series(paper, lead, &prefs, true);
    paper.setPaperSize(Length(62.5, 2), Length(40.0, 2));
    EXPECT_TRUE(paper.fixedLayout());
    EXPECT_NEAR(chart.bottomAxis().valueToPixelF(25.0) - chart.bottomAxis().valueToPixelF(0.0), 2400.0, 1e-6);
    EXPECT_NEAR(chart.leftAxis().valueToPixelF(0.0) - chart.leftAxis().valueToPixelF(10.0), 960.0, 1e-6);
}

// A long lead drawn from its pyramid gives the very pixels that visiting
// every sample gives.
class EverySampleSeriesAdapter : public ECGChartSeriesAdapter {
public:
    using ECGChartSeriesAdapter::ECGChartSeriesAdapter;
    void yRange(int pFirst, int pLast, double& pMinimum, double& pMaximum) const override
    {
        ChartSeriesAdapter::yRange(pFirst, pLast, pMinimum, pMaximum);
    }
};

TEST_F(ECGChartAdapterTest, PyramidDrawsWhatEverySampleDraws)
{
    const Waveform lead = leadOf(30 * 60 * 1000, 1000.0f, [](int i) {
        return std::sin(i * 0.0071) + ((i * 7919LL) % 1013 == 0 ? 1.5 : 0.0) - ((i * 104729LL) % 2003 == 0 ? 1.1 : 0.0);
    });
    const ECGPreferences prefs = withChannelGraph(ECG_SCALE_STANDARD, true);
    QImage images[2];
    for (int k = 0; k < 2; ++k) {
        Chart c;
        c.resize(1920, 200);
        ECGChartAdapter paper(c, &prefs, ECG_ANALYSIS_CHANNEL);
        std::unique_ptr<ECGChartSeriesAdapter> series;
        if (k == 0)
            series = std::make_unique<ECGChartSeriesAdapter>(paper, lead, &prefs, true);
        else
            series = std::make_unique<EverySampleSeriesAdapter>(paper, lead, &prefs, true);
        paper.setXRange(0.0, series->maximumX());
        images[k] = QImage(c.size(), QImage::Format_RGB32);
        QPainter p(&images[k]);
        c.render(p, QRectF(0, 0, 1920, 200));
    }
    EXPECT_TRUE(images[0] == images[1]);
    // The trace was drawn at all: black (the line colour) in most columns.
    int columns = 0;
    for (int x = 0; x < images[0].width(); ++x)
        for (int y = 0; y < images[0].height(); ++y)
            if (images[0].pixel(x, y) == qRgb(0, 0, 0)) {
                ++columns;
                break;
            }
    EXPECT_GT(columns, 1800);
}

// The paper's list of sample positions read through, without the promise that
// they ascend, so a series places every sample by itself.
class UnorderedList : public ChartValueList {
public:
    explicit UnorderedList(const ChartValueList& pList) : fList(pList) {}
    int count() const override { return fList.count(); }
    double value(int pIndex) const override { return fList.value(pIndex); }

private:
    const ChartValueList& fList;
};

// A long lead through its columns of many samples, at several zooms and odd
// offsets, gives the pixels of the same lead drawn sample by sample.
TEST_F(ECGChartAdapterTest, ColumnsOfManySamplesDrawWhatEverySampleDraws)
{
    const Waveform lead = leadOf(10 * 60 * 500, 500.0f, [](int i) {
        return std::sin(i * 0.0113) * 0.7 + ((i * 7919LL) % 401 == 0 ? 1.5 : 0.0) - ((i * 104729LL) % 997 == 0 ? 1.1 : 0.0);
    });
    struct Window {
        double from, width; // mm of paper
        bool pulse;
    };
    const Window windows[] = {
        {0.0, 15005.5, true},    // the whole lead and its pulse
        {0.0, 15005.5, false},
        {3.7, 2341.9, true},     // about 5 samples a pixel column
        {7777.77, 4999.3, false},
        {12000.1, 3005.4, true}, // runs past the end of the lead
        {-13.3, 1001.01, true},  // starts ahead of the paper
    };
    const ECGPreferences pulsePrefs = withChannelGraph(ECG_SCALE_STANDARD, true);
    const ECGPreferences plainPrefs = withChannelGraph(ECG_SCALE_STANDARD, false);
    for (const Window& w : windows) {
        const ECGPreferences& prefs = w.pulse ? pulsePrefs : plainPrefs;
        QImage images[2];
        for (int k = 0; k < 2; ++k) {
            Chart c;
            c.resize(1021, 200);
            ECGChartAdapter paper(c, &prefs, ECG_ANALYSIS_CHANNEL);
            ECGChartSeriesAdapter series(paper, lead, &prefs, true);
            paper.setXRange(w.from, w.from + w.width);
            std::unique_ptr<FastLineSeries> everySample;
            if (k == 1) {
                FastLineSeries& drawn = *series.series();
                everySample = std::make_unique<FastLineSeries>();
                everySample->assign(drawn);
                everySample->setXValues(std::make_unique<UnorderedList>(drawn.xValues()));
                everySample->setYValues(std::make_unique<UnorderedList>(drawn.yValues()));
                drawn.setActive(false);
                everySample->setParentChart(&c);
            }
            images[k] = QImage(c.size(), QImage::Format_RGB32);
            QPainter p(&images[k]);
            c.render(p, QRectF(0, 0, 1021, 200));
        }
        EXPECT_TRUE(images[0] == images[1]) << w.from << " + " << w.width;
        // The trace was drawn at all (black, the line colour).
        long traced = 0;
        for (int y = 0; y < images[0].height(); ++y)
            for (int x = 0; x < images[0].width(); ++x)
                traced += images[0].pixel(x, y) == qRgb(0, 0, 0);
        EXPECT_GT(traced, 1000) << w.from << " + " << w.width;
    }
}

} // namespace
