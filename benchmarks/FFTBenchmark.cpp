// The packed real FFT against FFTW's real-to-complex transform of the same
// size, measured in the same run. Both copy the input into the work buffer
// first, since ours works in place. The ratio compares thread CPU time, so a
// busy machine does not tip it, and the two take turns in rounds, so both see
// the same machine.

#include "BenchmarkClock.h"
#include "Diagnostic/Common/Model/RealFourierTransform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#ifdef QUARN_HAVE_FFTW
#include <fftw3.h>
#endif

namespace {

std::vector<double> signalOf(std::size_t n)
{
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = std::sin(0.01 * static_cast<double>(i)) + 0.25 * std::cos(0.37 * static_cast<double>(i));
    return x;
}

// Ours on a copy of the signal, its plan made beforehand by a first transform.
class OurTransform {
public:
    explicit OurTransform(const std::vector<double>& pSignal) : mSignal(pSignal), mWork(pSignal.size()) { run(); }
    void run()
    {
        std::memcpy(mWork.data(), mSignal.data(), mWork.size() * sizeof(double));
        quarn::realFourierTransform(mWork.data(), mWork.size(), 1);
        benchmark::DoNotOptimize(mWork[1]);
    }

private:
    const std::vector<double>& mSignal;
    std::vector<double> mWork;
};

#ifdef QUARN_HAVE_FFTW
// FFTW's on a copy of the signal, the plan made beforehand as a caller would.
class FftwTransform {
public:
    explicit FftwTransform(const std::vector<double>& pSignal)
        : mSignal(pSignal), mIn(fftw_alloc_real(pSignal.size())), mOut(fftw_alloc_complex(pSignal.size() / 2 + 1)),
          mPlan(fftw_plan_dft_r2c_1d(static_cast<int>(pSignal.size()), mIn, mOut, FFTW_MEASURE))
    {
        // A plan taken from wisdom leaves its buffers untouched; a first
        // transform pages them in, as ours does, so neither side times it.
        run();
    }
    ~FftwTransform()
    {
        fftw_destroy_plan(mPlan);
        fftw_free(mOut);
        fftw_free(mIn);
    }
    FftwTransform(const FftwTransform&) = delete;
    FftwTransform& operator=(const FftwTransform&) = delete;
    void run()
    {
        std::memcpy(mIn, mSignal.data(), mSignal.size() * sizeof(double));
        fftw_execute(mPlan);
        benchmark::DoNotOptimize(mOut[1][0]);
    }

private:
    const std::vector<double>& mSignal;
    double* mIn;
    fftw_complex* mOut;
    fftw_plan mPlan;
};

void BM_FFTW(benchmark::State& state)
{
    const std::vector<double> signal = signalOf(static_cast<std::size_t>(state.range(0)));
    FftwTransform fftw(signal);
    for (auto _ : state)
        fftw.run();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FFTW)->RangeMultiplier(2)->Range(1 << 10, 1 << 20);

// CPU nanoseconds per transform of ours and of FFTW's: eight rounds of 2^21
// samples' worth of transforms each, in turn.
void compareWithFftw(const std::vector<double>& pSignal, double& pOurs, double& pFftw)
{
    OurTransform ours(pSignal);
    FftwTransform fftw(pSignal);
    const int perRound = static_cast<int>(std::max<std::size_t>(1, (std::size_t{1} << 21) / pSignal.size()));
    constexpr int kRounds = 8;
    double oursSeconds = 0.0, fftwSeconds = 0.0;
    for (int round = 0; round < kRounds; ++round) {
        oursSeconds += quarn::timeOf([&] { for (int r = 0; r < perRound; ++r) ours.run(); }).cpuSeconds;
        fftwSeconds += quarn::timeOf([&] { for (int r = 0; r < perRound; ++r) fftw.run(); }).cpuSeconds;
    }
    pOurs = oursSeconds * 1e9 / (kRounds * perRound);
    pFftw = fftwSeconds * 1e9 / (kRounds * perRound);
}
#endif

void BM_RealFourierTransform(benchmark::State& state)
{
    const std::vector<double> signal = signalOf(static_cast<std::size_t>(state.range(0)));
    OurTransform ours(signal);
    for (auto _ : state)
        ours.run();
    state.SetItemsProcessed(state.iterations() * state.range(0));
#ifdef QUARN_HAVE_FFTW
    double oursNs = 0.0, fftwNs = 0.0;
    compareWithFftw(signal, oursNs, fftwNs);
    state.counters["ours_cpu_ns"] = oursNs;
    state.counters["fftw_cpu_ns"] = fftwNs;
    state.counters["ratio_to_fftw"] = oursNs / fftwNs;
#endif
}
BENCHMARK(BM_RealFourierTransform)->RangeMultiplier(2)->Range(1 << 10, 1 << 20);

} // namespace
