// Preparing a 20-page report with a chart on every page (a 10-second lead of
// 1000 samples a second, drawn as it would be on ECG paper), against the same
// chart recorded once without a report around it.

#include "BenchmarkServices.h"
#include "Platform/Chart/Chart.h"
#include "Platform/Chart/ChartSeries.h"
#include "Platform/Report/Report.h"

#include <QPainter>
#include <QPicture>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// The number of pages the report must come out at: the need-data callback hands the strip band
// this many rows, and the check after the timed loop marks the run as an error when the count
// differs.
constexpr int kPages = 20;
constexpr int kSamples = 10000;

// Builds one chart of 10000 points. x is the sample index, shown over 0..10000. y is the signal
// value, shown over -1..2.
struct LeadChart {
    quarn::Chart chart;
    quarn::FastLineSeries* series;
    LeadChart()
    {
        chart.bottomAxis().setMinMax(0, kSamples);
        chart.leftAxis().setMinMax(-1, 2);
        series = new quarn::FastLineSeries(&chart);
        chart.addSeries(series);
        series->reserve(kSamples);
        for (int i = 0; i < kSamples; ++i) {
            const double t = i / 1000.0;
            // A 1.2 Hz sine of amplitude 0.3, plus 1.2 during the first 0.04 s of every 0.83 s.
            // For example, at i = 850, t = 0.85 and fmod gives 0.02 < 0.04, so the spike is added.
            // Values stay within -0.3..1.5, inside the y range.
            series->addXY(i, std::sin(2 * M_PI * 1.2 * t) * 0.3 + (std::fmod(t, 0.83) < 0.04 ? 1.2 : 0.0));
        }
    }
};

// Chart rectangle of each page, millimetres.
constexpr double kChartWidth = 180.0;
constexpr double kChartHeight = 120.0;

void BM_ReportPrepare20PagesWithChart(benchmark::State& pState)
{
    quarn::useBenchmarkApplication();
    LeadChart lLead;
    quarn::Report lReport;
    quarn::ReportBand& lHeader = lReport.addBand(quarn::ReportBandKind::PageHeader);
    lHeader.setHeight(19.3);
    lHeader.addLabel(QStringLiteral("Lead strips"), 0, 3);
    quarn::ReportBand& lFooter = lReport.addBand(quarn::ReportBandKind::PageFooter);
    lFooter.setHeight(15);
    lFooter.addSystemField(quarn::ReportSystemField::Kind::PageNumber, QStringLiteral("Page "), 0, 5, 40, 5);
    quarn::ReportBand& lStrip = lReport.addBand(quarn::ReportBandKind::SubDetail);
    // The band is 10 mm taller than the chart so that the chart, placed at y 5, fits: 5 + 120 =
    // 125 ≤ 130.
    lStrip.setHeight(kChartHeight + 10);
    // Each strip starts its own page, so 20 strips give 20 pages.
    lStrip.setForceNewPage(true);
    lStrip.addChart(&lLead.chart, 0, 5, kChartWidth, kChartHeight);
    int lPage = 0;
    // lPage counts the calls: the first kPages calls return true and the next returns false, which
    // ends the band.
    lStrip.setNeedData([&](quarn::ReportBand&) { return lPage++ < kPages; });
    // Without this reset, lPage would stay past kPages after the first prepare, and later prepares
    // would find no data.
    lReport.setBeforePrint([&] { lPage = 0; });
    for (auto _ : pState) {
        lReport.prepare();
        benchmark::DoNotOptimize(lReport.pageCount());
    }
    // Only the page count of the last prepare is checked.
    if (lReport.pageCount() != kPages)
        pState.SkipWithError("the report did not come out at 20 pages");
    // The iteration-invariant rate gives pages per second over all iterations; kInvert turns it
    // into seconds per page.
    pState.counters["page"] = benchmark::Counter(double(kPages), benchmark::Counter::kIsIterationInvariantRate
                                                                     | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReportPrepare20PagesWithChart)->Unit(benchmark::kMillisecond);

// The reference: one chart recorded at the size a page gives it.
void BM_ReportChartRecordedAlone(benchmark::State& pState)
{
    quarn::useBenchmarkApplication();
    LeadChart lLead;
    // Converts millimetres to pixels at 96 per inch: 180 mm gives about 680.3 and 120 mm about
    // 453.5.
    const QRectF lRect(0, 0, kChartWidth * 96 / 25.4, kChartHeight * 96 / 25.4);
    for (auto _ : pState) {
        QPicture lPicture;
        QPainter lPainter(&lPicture);
        lLead.chart.print(lPainter, lRect);
        lPainter.end();
        benchmark::DoNotOptimize(lPicture.size());
    }
}
BENCHMARK(BM_ReportChartRecordedAlone)->Unit(benchmark::kMillisecond);

} // namespace
