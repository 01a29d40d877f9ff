// Preparing the hard copy of a stress test of three 10-second periods with
// the detail strips: the report run once into its pages, the wall and the CPU
// time per page. And each preview of a 3 x 3-minute stress test whose window
// shows its first period: the hard copy made from the window's record and
// run into its pages, as every press of Preview does.

#include "BenchmarkClock.h"
#include "BenchmarkServices.h"
#include "Diagnostic/ECG/Model/ECGData.h"
#include "External/LinuxFileSource.h"
#include "KTW/View/TfrmECGHardCopy.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

std::unique_ptr<ECGData> stressTest(const std::string& pOptions = {})
{
    char lName[] = "/tmp/quarn-ecg-hardcopy-bench-XXXXXX";
    const int lFd = mkstemp(lName);
    if (lFd >= 0)
        close(lFd);
    const std::string lCommand = std::string("'") + QUARN_WRITER + "' ecg-stress '" + lName + "' " + pOptions + " >/dev/null";
    if (std::system(lCommand.c_str()) != 0)
        throw std::runtime_error("the writer failed: " + lCommand);
    LinuxFileSource lSource(lName);
    DiagnosticTestData::isUnsupportedVersion(lSource);
    auto lData = std::make_unique<ECGData>(lSource);
    std::remove(lName);
    if (!lSource.valid())
        throw std::runtime_error("the stress test does not read");
    ECGPreferences lPreferences = lData->preferences();
    lPreferences.hardCopyPreferences().setPrintDetailRhythm(true);
    lData->setPreferences(lPreferences);
    lData->process();
    return lData;
}

void BM_ECGHardCopyPrepareStressTest(benchmark::State& pState)
{
    quarn::useBenchmarkApplication();
    const std::unique_ptr<ECGData> lData = stressTest();
    TfrmECGHardCopy lForm(nullptr, *lData);
    quarn::WorkTime lTime;
    int lPages = 0;
    for (auto _ : pState) {
        lTime += quarn::timeOf([&] { lForm.QRMain.prepare(); });
        lPages += lForm.QRMain.pageCount();
    }
    pState.counters["pages"] = lForm.QRMain.pageCount();
    pState.counters["ms_per_page"] = lPages > 0 ? 1000.0 * lTime.wallSeconds / lPages : 0.0;
    pState.counters["cpu_ms_per_page"] = lPages > 0 ? 1000.0 * lTime.cpuSeconds / lPages : 0.0;
}
BENCHMARK(BM_ECGHardCopyPrepareStressTest)->Unit(benchmark::kMillisecond);

void BM_ECGHardCopyPreviewLongStressTest(benchmark::State& pState)
{
    quarn::useBenchmarkApplication();
    const std::unique_ptr<ECGData> lData = stressTest("--seconds 180 --rate 500");
    lData->processedStressWaveforms(ECG_STRESS_PERIOD_0);
    quarn::WorkTime lTime;
    int lPreviews = 0;
    for (auto _ : pState) {
        lTime += quarn::timeOf([&] {
            TfrmECGHardCopy lForm(nullptr, *lData);
            lForm.QRMain.prepare();
            benchmark::DoNotOptimize(lForm.QRMain.pageCount());
        });
        ++lPreviews;
    }
    pState.counters["cpu_ms_per_preview"] = lPreviews > 0 ? 1000.0 * lTime.processCpuSeconds / lPreviews : 0.0;
    pState.counters["ms_per_preview"] = lPreviews > 0 ? 1000.0 * lTime.wallSeconds / lPreviews : 0.0;
}
BENCHMARK(BM_ECGHardCopyPreviewLongStressTest)->Unit(benchmark::kMillisecond);

} // namespace
