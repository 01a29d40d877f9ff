// Deriving the twelve leads of a stress test of three 3-minute periods at
// 500 Hz with the cascaded FIR restitution (code 18) and with the FFT
// restitution (code 20: mains, baseline and smoothing steps on), against
// decoding the same file in the same run. The counter ratio_to_decode is the
// derivation time over the decoding time (thread CPU time of each).

#include "BenchmarkClock.h"
#include "BenchmarkServices.h"
#include "Diagnostic/ECG/Model/ECGData.h"
#include "External/LinuxFileSource.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct StressFile {
    std::string path;

    explicit StressFile(int pCode)
    {
        quarn::useBenchmarkServices();
        char lName[] = "/tmp/quarn-ecg-bench-XXXXXX";
        const int lFd = mkstemp(lName);
        if (lFd >= 0)
            close(lFd);
        path = lName;
        const std::string lCommand =
            std::string("'") + QUARN_WRITER + "' ecg-stress '" + path + "' --seconds 180 --rate 500 --code " + std::to_string(pCode);
        if (std::system(lCommand.c_str()) != 0)
            throw std::runtime_error("the writer failed: " + lCommand);
    }
    ~StressFile() { std::remove(path.c_str()); }
};

StressFile& stressFile(int pCode)
{
    static std::map<int, std::unique_ptr<StressFile>> sFiles;
    auto& lFile = sFiles[pCode];
    if (!lFile)
        lFile = std::make_unique<StressFile>(pCode);
    return *lFile;
}

// Thread CPU time: the machine may be shared, and both sides run on this thread.
template <class Work>
double secondsOf(Work&& pWork)
{
    return quarn::timeOf(pWork).cpuSeconds;
}

void BM_ECGStressLeadDerivation(benchmark::State& pState)
{
    StressFile& lFile = stressFile(static_cast<int>(pState.range(0)));
    double lDecodeSeconds = 0.0;
    double lDeriveSeconds = 0.0;
    for (auto _ : pState) {
        std::unique_ptr<ECGData> lData;
        lDecodeSeconds += secondsOf([&] {
            LinuxFileSource lSource(lFile.path);
            lData = std::make_unique<ECGData>(lSource);
            if (!lSource.valid())
                pState.SkipWithError("the stress file does not read");
        });
        if (!lData || !lData->hasStressWaveforms())
            break;
        lDeriveSeconds += secondsOf([&] {
            for (const auto& [lPeriod, lCapture] : lData->stressCapturedWaveforms()) {
                const ECGProcessedWaveforms lLeads(*lData, lCapture, lData->frequency());
                benchmark::DoNotOptimize(lLeads.waveform(ECG_V6)[0]);
            }
        });
    }
    pState.counters["decode_ms"] = lDecodeSeconds * 1e3 / static_cast<double>(pState.iterations());
    pState.counters["derive_ms"] = lDeriveSeconds * 1e3 / static_cast<double>(pState.iterations());
    pState.counters["ratio_to_decode"] = lDecodeSeconds > 0 ? lDeriveSeconds / lDecodeSeconds : 0.0;
}
BENCHMARK(BM_ECGStressLeadDerivation)->Arg(18)->Arg(20)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
