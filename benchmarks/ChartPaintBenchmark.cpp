// Chart painting: a 10-second and a 30-minute 1000 Hz lead drawn into the same
// 1920 x 300 image, against an empty draw of the same chart. The ratios come
// by wall time and, with _cpu, by this thread's CPU time.

#include "BenchmarkClock.h"
#include "BenchmarkServices.h"
#include "Common/Model/Period.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "External/ChartAdapter.h"
#include "External/ChartSeriesAdapter.h"
#include "Platform/Chart/Chart.h"
#include "Platform/Chart/ChartSeries.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Samples read in place, as a waveform's value lists read them.
class SampleList : public quarn::ChartValueList {
public:
    // The list keeps a reference to the vector, not a copy, so the vector must outlive it and must
    // not be reallocated while the list is in use. LeadChart meets this with its own samples
    // member. With pX true, the list gives sample indices as x values instead of the samples.
    SampleList(const std::vector<double>& pSamples, bool pX) : mSamples(pSamples), mX(pX) {}
    int count() const override { return int(mSamples.size()); }
    // i must lie in [0, count()). The x list gives i itself, so the sample at index 5 sits at x =
    // 5.0.
    double value(int i) const override { return mX ? double(i) : mSamples[std::size_t(i)]; }
    // Only the x list rises step by step, since its values are the indices 0, 1, 2, and so on.
    bool ascending() const override { return mX; }
    void valueRange(int pFirst, int pLast, double& pMinimum, double& pMaximum) const override
    {
        // The x values are the indices, so the range of indices 10..20 is just 10 and 20, with no
        // scan needed.
        if (mX) {
            pMinimum = pFirst;
            pMaximum = pLast;
            return;
        }
        // The y range is a linear scan of pFirst..pLast, both ends included. pFirst must not be
        // past pLast, and both must be valid indices.
        const double* v = mSamples.data();
        double lo = v[pFirst], hi = v[pFirst];
        for (int i = pFirst + 1; i <= pLast; ++i) {
            lo = v[i] < lo ? v[i] : lo;
            hi = v[i] > hi ? v[i] : hi;
        }
        pMinimum = lo;
        pMaximum = hi;
    }

private:
    const std::vector<double>& mSamples;
    bool mX;
};

// One shared buffer is refilled from index 0 only when a caller asks for more samples than it
// holds. After lead(1800000), a call to lead(10000) returns the 1,800,000-sample vector, so
// callers take only its first pCount values.
const std::vector<double>& lead(std::size_t pCount)
{
    static std::vector<double> samples;
    if (samples.size() < pCount) {
        samples.resize(pCount);
        for (std::size_t i = 0; i < pCount; ++i) {
            const double t = double(i) / 1000.0;
            // The signal is a 1.2 Hz sine of amplitude 0.3, plus a 1.2 spike during the first 0.04
            // s of every 0.83 s. At t = 0.01 the value is 0.3·sin(0.0754) + 1.2, which is about
            // 1.22.
            samples[i] = std::sin(2 * M_PI * 1.2 * t) * 0.3 + (std::fmod(t, 0.83) < 0.04 ? 1.2 : 0.0);
        }
    }
    return samples;
}

// A chart with one fast line series over its own copy of the lead. A count of 0 leaves the chart
// with no series, which is the empty draw.
struct LeadChart {
    quarn::Chart chart;
    quarn::FastLineSeries* series = nullptr;
    QImage image{1920, 300, QImage::Format_RGB32};
    std::vector<double> samples;

    explicit LeadChart(std::size_t pCount)
    {
        // The x axis spans the indices 0..count−1, for example 0..9999 for ten seconds. The test
        // for 0 matters because pCount − 1 on a size_t of 0 would wrap to the largest value.
        chart.bottomAxis().setMinMax(0, pCount > 0 ? double(pCount - 1) : 1.0);
        // The range −1..2 holds the whole signal, whose values run from −0.3 to 1.5.
        chart.leftAxis().setMinMax(-1, 2);
        if (pCount > 0) {
            // Both lead() calls return the same static vector, because the first call has already
            // grown it to pCount.
            samples.assign(lead(pCount).begin(), lead(pCount).begin() + long(pCount));
            series = new quarn::FastLineSeries(&chart);
            series->setColor(Qt::black);
            series->setXValues(std::make_unique<SampleList>(samples, true));
            series->setYValues(std::make_unique<SampleList>(samples, false));
            series->setParentChart(&chart);
        }
    }
    void paint()
    {
        QPainter p(&image);
        chart.render(p, QRectF(0, 0, 1920, 300));
    }
};

// At 1000 samples per second, these are 10,000 and 1,800,000 samples.
constexpr std::size_t kTenSeconds = 10 * 1000;
constexpr std::size_t kThirtyMinutes = 30 * 60 * 1000;

template <class Painted>
quarn::WorkTime paintTime(Painted& pChart)
{
    return quarn::timeOf([&] { pChart.paint(); });
}

// The long lead against the short one and both against the empty draw, by
// wall time and (_cpu) by CPU time.
void reportRatios(benchmark::State& state, const quarn::WorkTime& pEmpty, const quarn::WorkTime& pShort,
                  const quarn::WorkTime& pLong)
{
    // Each ratio divides summed totals, so one slow iteration is averaged in. A total of 0 would
    // give inf or NaN. A long total of 1.2 s against a short one of 0.3 s reports 4.
    state.counters["long_vs_short"] = pLong.wallSeconds / pShort.wallSeconds;
    state.counters["short_vs_empty"] = pShort.wallSeconds / pEmpty.wallSeconds;
    state.counters["long_vs_empty"] = pLong.wallSeconds / pEmpty.wallSeconds;
    state.counters["long_vs_short_cpu"] = pLong.cpuSeconds / pShort.cpuSeconds;
    state.counters["short_vs_empty_cpu"] = pShort.cpuSeconds / pEmpty.cpuSeconds;
    state.counters["long_vs_empty_cpu"] = pLong.cpuSeconds / pEmpty.cpuSeconds;
}

void BM_ChartEmptyDraw(benchmark::State& state)
{
    quarn::useBenchmarkApplication();
    LeadChart c(0);
    for (auto _ : state)
        c.paint();
}
BENCHMARK(BM_ChartEmptyDraw)->Unit(benchmark::kMillisecond);

void BM_ChartLead(benchmark::State& state)
{
    quarn::useBenchmarkApplication();
    LeadChart c(std::size_t(state.range(0)));
    for (auto _ : state)
        c.paint();
    // Items are the samples the chart holds, counted once per draw.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChartLead)->Arg(long(kTenSeconds))->Arg(long(kThirtyMinutes))->Unit(benchmark::kMillisecond);

// Both leads and the empty draw measured side by side in one run.
void BM_ChartLongTraceRatio(benchmark::State& state)
{
    quarn::useBenchmarkApplication();
    // All three charts are built before the loop, so building them and filling their series is
    // never timed.
    LeadChart empty(0), shortLead(kTenSeconds), longLead(kThirtyMinutes);
    quarn::WorkTime tEmpty, tShort, tLong;
    // The three draws take turns in each iteration, so all of them run under the same machine
    // load.
    for (auto _ : state) {
        tEmpty += paintTime(empty);
        tShort += paintTime(shortLead);
        tLong += paintTime(longLead);
    }
    reportRatios(state, tEmpty, tShort, tLong);
}
BENCHMARK(BM_ChartLongTraceRatio)->Unit(benchmark::kMillisecond);

// The same leads as waveforms on paper: a chart adapter and a series adapter
// reading the samples in place.
struct PaperLead {
    quarn::Chart chart;
    std::unique_ptr<ChartAdapter> adapter;
    std::unique_ptr<Waveform> wavePtr;
    std::unique_ptr<ChartSeriesAdapter> series;
    QImage image{1920, 300, QImage::Format_RGB32};

    // pCount must be above 0: the x range and the grid spacing both use pCount − 1, which wraps
    // for 0.
    explicit PaperLead(std::size_t pCount)
    {
        const std::vector<double>& values = lead(pCount);
        wavePtr = std::make_unique<Waveform>(std::vector<Sample>(values.begin(), values.begin() + long(pCount)),
                                             Frequency(1000, Period(1.0, 0)), WaveformProcessingInfo(),
                                             DateTime(2003, 3, 5, 14, 30, 15), 1);
        chart.resize(1920, 300);
        adapter = std::make_unique<ChartAdapter>(chart);
        series = std::make_unique<ChartSeriesAdapter>(*adapter, *wavePtr);
        adapter->addSeriesAdapter(series.get());
        adapter->setXRange(0, double(pCount - 1));
        adapter->setYRange(-1, 2);
        // Fifty grid squares across either lead, as paper shows them.
        adapter->setGridSpacing(0, double(pCount - 1) / 50.0, 0.5);
        series->series()->setPen(QPen(Qt::black, 1));
    }
    // The series and chart adapters are released before the waveform and the chart. In declaration
    // order alone, wavePtr would be destroyed before adapter.
    ~PaperLead()
    {
        series.reset();
        adapter.reset();
    }
    void paint()
    {
        QPainter p(&image);
        chart.render(p, QRectF(0, 0, 1920, 300));
    }
};

void BM_ChartWaveformRatio(benchmark::State& state)
{
    quarn::useBenchmarkApplication();
    PaperLead shortLead(kTenSeconds), longLead(kThirtyMinutes);
    // The empty draw stays a plain LeadChart on an image of the same size, so the ratios share one
    // baseline with BM_ChartLongTraceRatio.
    LeadChart empty(0);
    quarn::WorkTime tEmpty, tShort, tLong;
    for (auto _ : state) {
        tEmpty += paintTime(empty);
        tShort += paintTime(shortLead);
        tLong += paintTime(longLead);
    }
    reportRatios(state, tEmpty, tShort, tLong);
}
BENCHMARK(BM_ChartWaveformRatio)->Unit(benchmark::kMillisecond);

} // namespace
