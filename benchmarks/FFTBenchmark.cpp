// The packed real FFT against FFTW's real-to-complex transform of the same
// size, measured in the same run. Both copy the input into the work buffer
// first, since ours works in place. The ratio compares thread CPU time, so a
// busy machine does not tip it.

#include "Diagnostic/Common/Model/RealFourierTransform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <time.h>

#ifdef QUARN_HAVE_FFTW
#include <fftw3.h>
#endif

namespace {

double cpuNanoseconds()
{
    timespec lTime{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &lTime);
    return static_cast<double>(lTime.tv_sec) * 1e9 + static_cast<double>(lTime.tv_nsec);
}

std::vector<double> signalOf(std::size_t n)
{
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = std::sin(0.01 * static_cast<double>(i)) + 0.25 * std::cos(0.37 * static_cast<double>(i));
    return x;
}

#ifdef QUARN_HAVE_FFTW
// Nanoseconds per FFTW transform (plan made beforehand, as a caller would).
double fftwNanoseconds(const std::vector<double>& signal)
{
    const std::size_t n = signal.size();
    double* in = fftw_alloc_real(n);
    fftw_complex* out = fftw_alloc_complex(n / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(static_cast<int>(n), in, out, FFTW_MEASURE);
    const int repetitions = static_cast<int>(std::max<std::size_t>(4, (1u << 24) / n));
    const double start = cpuNanoseconds();
    for (int r = 0; r < repetitions; ++r) {
        std::memcpy(in, signal.data(), n * sizeof(double));
        fftw_execute(plan);
        benchmark::DoNotOptimize(out[1][0]);
    }
    const double stop = cpuNanoseconds();
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
    return (stop - start) / repetitions;
}

void BM_FFTW(benchmark::State& state)
{
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<double> signal = signalOf(n);
    double* in = fftw_alloc_real(n);
    fftw_complex* out = fftw_alloc_complex(n / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(static_cast<int>(n), in, out, FFTW_MEASURE);
    for (auto _ : state) {
        std::memcpy(in, signal.data(), n * sizeof(double));
        fftw_execute(plan);
        benchmark::DoNotOptimize(out[1][0]);
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}
BENCHMARK(BM_FFTW)->RangeMultiplier(2)->Range(1 << 10, 1 << 20);
#endif

// Nanoseconds per transform of ours, timed the same way as FFTW's.
double oursNanoseconds(const std::vector<double>& signal)
{
    const std::size_t n = signal.size();
    std::vector<double> work(n);
    const int repetitions = static_cast<int>(std::max<std::size_t>(4, (1u << 24) / n));
    const double start = cpuNanoseconds();
    for (int r = 0; r < repetitions; ++r) {
        std::memcpy(work.data(), signal.data(), n * sizeof(double));
        quarn::realFourierTransform(work.data(), n, 1);
        benchmark::DoNotOptimize(work[1]);
    }
    const double stop = cpuNanoseconds();
    return (stop - start) / repetitions;
}

void BM_RealFourierTransform(benchmark::State& state)
{
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<double> signal = signalOf(n);
    std::vector<double> work(n);
    for (auto _ : state) {
        std::memcpy(work.data(), signal.data(), n * sizeof(double));
        quarn::realFourierTransform(work.data(), n, 1);
        benchmark::DoNotOptimize(work[1]);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
#ifdef QUARN_HAVE_FFTW
    // Both timed back to back outside the loop: ours per transform over FFTW's.
    const double fftw = fftwNanoseconds(signal);
    state.counters["fftw_ns"] = fftw;
    state.counters["ratio_to_fftw"] = oursNanoseconds(signal) / fftw;
#endif
}
BENCHMARK(BM_RealFourierTransform)->RangeMultiplier(2)->Range(1 << 10, 1 << 20);

} // namespace
