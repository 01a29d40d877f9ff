// Deriving the twelve leads of a stress test of three 3-minute periods at
// 500 Hz with the cascaded FIR restitution (code 18) and with the FFT
// restitution (code 20: mains, baseline and smoothing steps on), against
// decoding the same file in the same run, the derivation on one thread and
// on the threads the machine gives it (second argument 0). The counter
// ratio_to_decode is the derivation's CPU time (all its threads) over the
// decoding's; ratio_to_decode_wall the same by wall time.

#include "BenchmarkClock.h"
#include "BenchmarkServices.h"
#include "Common/Model/ParallelWork.h"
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
#include <vector>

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

void BM_ECGStressLeadDerivation(benchmark::State& pState)
{
    StressFile& lFile = stressFile(static_cast<int>(pState.range(0)));
    const quarn::ScopedWorkerThreads lUse(static_cast<int>(pState.range(1)));
    // CPU time: the machine may be shared. The decoding runs on this thread.
    quarn::WorkTime lDecode, lDerive;
    for (auto _ : pState) {
        std::unique_ptr<ECGData> lData;
        // Decoding is the whole file's: the later periods, which the record
        // keeps packed until shown, are unpacked here too.
        std::vector<ECGCapturedWaveforms> lCaptures;
        lDecode += quarn::timeOf([&] {
            LinuxFileSource lSource(lFile.path);
            lData = std::make_unique<ECGData>(lSource);
            if (!lSource.valid())
                pState.SkipWithError("the stress file does not read");
            else if (lData->hasStressWaveforms())
                for (const auto& lPeriod : lData->stressCapturedWaveforms())
                    if (lCaptures.emplace_back(lPeriod.second); !lCaptures.back().unpack())
                        pState.SkipWithError("a stress period does not unpack");
        });
        if (!lData || !lData->hasStressWaveforms() || pState.error_occurred())
            break;
        lDerive += quarn::timeOf([&] {
            for (const ECGCapturedWaveforms& lCapture : lCaptures) {
                const ECGProcessedWaveforms lLeads(*lData, lCapture, lData->frequency());
                benchmark::DoNotOptimize(lLeads.waveform(ECG_V6)[0]);
            }
        });
    }
    const double lIterations = static_cast<double>(pState.iterations());
    pState.counters["threads"] = quarn::workerThreads();
    pState.counters["decode_ms"] = lDecode.cpuSeconds * 1e3 / lIterations;
    pState.counters["decode_wall_ms"] = lDecode.wallSeconds * 1e3 / lIterations;
    pState.counters["derive_ms"] = lDerive.processCpuSeconds * 1e3 / lIterations;
    pState.counters["derive_wall_ms"] = lDerive.wallSeconds * 1e3 / lIterations;
    pState.counters["ratio_to_decode"] = lDecode.cpuSeconds > 0 ? lDerive.processCpuSeconds / lDecode.cpuSeconds : 0.0;
    pState.counters["ratio_to_decode_wall"] = lDecode.wallSeconds > 0 ? lDerive.wallSeconds / lDecode.wallSeconds : 0.0;
}
BENCHMARK(BM_ECGStressLeadDerivation)
    ->ArgNames({"code", "threads"})
    ->ArgsProduct({{18, 20}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

} // namespace
