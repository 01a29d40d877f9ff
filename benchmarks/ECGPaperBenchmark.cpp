// ECG paper: a whole 30-minute 1000 Hz lead painted into a 1920-pixel strip
// against a whole 10-second lead, and paging through each lead a screen
// page at a time, measured side by side in one run, by wall and by CPU time.

#include "BenchmarkClock.h"
#include "BenchmarkServices.h"
#include "Common/Model/Period.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "Diagnostic/ECG/Model/ECGPreferences.h"
#include "External/ECGChartAdapter.h"
#include "External/ECGChartSeriesAdapter.h"
#include "Platform/Chart/Chart.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 1000;
constexpr int kTenSeconds = 10 * kRate;
constexpr int kThirtyMinutes = 30 * 60 * kRate;

// A heartbeat-like lead in millivolts: a slow wave with a spike every 0.83 s.
Waveform leadOf(int pCount)
{
    std::vector<Sample> samples(static_cast<std::size_t>(pCount));
    for (int i = 0; i < pCount; ++i) {
        const double t = double(i) / kRate;
        samples[std::size_t(i)] = Sample(std::sin(2 * M_PI * 1.2 * t) * 0.3 + (std::fmod(t, 0.83) < 0.04 ? 1.2 : 0.0));
    }
    return Waveform(std::move(samples), Frequency(kRate, Period(1.0, 0)), WaveformProcessingInfo(),
                    DateTime(2003, 3, 5, 14, 30, 15), 1);
}

struct Strip {
    ECGPreferences preferences;
    Waveform lead;
    quarn::Chart chart;
    std::unique_ptr<ECGChartAdapter> paper;
    std::unique_ptr<ECGChartSeriesAdapter> series;
    QImage image{1920, 300, QImage::Format_RGB32};
    int page = 0;

    explicit Strip(int pCount) : lead(leadOf(pCount))
    {
        chart.resize(1920, 300);
        paper = std::make_unique<ECGChartAdapter>(chart, &preferences, ECG_ANALYSIS_RHYTHM);
        paper->setGridSpacing(1, 1.0, 1.0);
        paper->setGridSpacing(0, 5.0, 5.0);
        paper->hideGrid(1);
        paper->showGrid(0);
        series = std::make_unique<ECGChartSeriesAdapter>(*paper, lead, &preferences, true);
    }
    ~Strip()
    {
        series.reset();
        paper.reset();
    }
    void wholeLead() { paper->setXRange(0.0, series->maximumX()); }
    void paint()
    {
        QPainter p(&image);
        chart.render(p, QRectF(0, 0, 1920, 300));
    }
    // The next screen page, back to the first after the last, and its paint.
    void nextPage()
    {
        const int pages = paper->pageCount();
        page = pages > 0 ? (page + 1) % pages : 0;
        paper->goToPage(page);
        paint();
    }
};

// The long lead against the short one, by wall time and (_cpu) by CPU time,
// and the milliseconds of each per iteration.
void reportRatio(benchmark::State& state, const quarn::WorkTime& pShort, const quarn::WorkTime& pLong)
{
    const double perIteration = 1000.0 / double(state.iterations());
    state.counters["long_vs_short"] = pLong.wallSeconds / pShort.wallSeconds;
    state.counters["short_ms"] = pShort.wallSeconds * perIteration;
    state.counters["long_ms"] = pLong.wallSeconds * perIteration;
    state.counters["long_vs_short_cpu"] = pLong.cpuSeconds / pShort.cpuSeconds;
    state.counters["short_cpu_ms"] = pShort.cpuSeconds * perIteration;
    state.counters["long_cpu_ms"] = pLong.cpuSeconds * perIteration;
}

void BM_ECGPaperWholeLead(benchmark::State& state)
{
    quarn::useBenchmarkApplication();
    Strip strip(int(state.range(0)));
    strip.wholeLead();
    for (auto _ : state)
        strip.paint();
}
BENCHMARK(BM_ECGPaperWholeLead)->Arg(kTenSeconds)->Arg(kThirtyMinutes)->Unit(benchmark::kMillisecond);

// The whole lead in 1920 pixels: 30 minutes against 10 seconds.
void BM_ECGPaperWholeLeadRatio(benchmark::State& state)
{
    quarn::useBenchmarkApplication();
    Strip shortLead(kTenSeconds), longLead(kThirtyMinutes);
    shortLead.wholeLead();
    longLead.wholeLead();
    quarn::WorkTime tShort, tLong;
    for (auto _ : state) {
        tShort += quarn::timeOf([&] { shortLead.paint(); });
        tLong += quarn::timeOf([&] { longLead.paint(); });
    }
    reportRatio(state, tShort, tLong);
}
BENCHMARK(BM_ECGPaperWholeLeadRatio)->Unit(benchmark::kMillisecond);

// One page forward and its repaint, paper fitted to the strip as on screen.
void BM_ECGPaperPagingRatio(benchmark::State& state)
{
    quarn::useBenchmarkApplication();
    Strip shortLead(kTenSeconds), longLead(kThirtyMinutes);
    shortLead.paper->fitPaperToChart();
    longLead.paper->fitPaperToChart();
    quarn::WorkTime tShort, tLong;
    for (auto _ : state) {
        tShort += quarn::timeOf([&] { shortLead.nextPage(); });
        tLong += quarn::timeOf([&] { longLead.nextPage(); });
    }
    reportRatio(state, tShort, tLong);
    state.counters["long_pages"] = longLead.paper->pageCount();
}
BENCHMARK(BM_ECGPaperPagingRatio)->Unit(benchmark::kMillisecond);

// Building a lead's adapter, pyramid included, for the 30-minute lead.
void BM_ECGPaperSeriesSetUp(benchmark::State& state)
{
    quarn::useBenchmarkApplication();
    ECGPreferences preferences;
    const Waveform lead = leadOf(int(state.range(0)));
    quarn::Chart chart;
    chart.resize(1920, 300);
    ECGChartAdapter paper(chart, &preferences, ECG_ANALYSIS_RHYTHM);
    for (auto _ : state) {
        ECGChartSeriesAdapter series(paper, lead, &preferences, true);
        benchmark::DoNotOptimize(series.leadMaximum());
    }
}
BENCHMARK(BM_ECGPaperSeriesSetUp)->Arg(kTenSeconds)->Arg(kThirtyMinutes)->Unit(benchmark::kMillisecond);

} // namespace
