// Filtering 30 minutes of a 1000 Hz recording: a 255-tap FIR filter, a pipe
// of FIR + median(51) + 2/3 resampler, and a 4x upsampler, each reported in
// input samples per second. The reference is a plain dot-product loop over
// a contiguous array, the least work a 255-tap filter can do.

#include "Common/Model/ByteStreams.h"
#include "Common/Model/DateTime.h"
#include "Common/Model/Frequency.h"
#include "Common/Model/MathVector.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/FIRFilter.h"
#include "Diagnostic/Common/Model/MedianFilter.h"
#include "Diagnostic/Common/Model/RealTimeFilterPipe.h"
#include "Diagnostic/Common/Model/ResamplingFilter.h"
#include "Diagnostic/Common/Model/UpsamplingFilter.h"
#include "Diagnostic/Common/Model/Waveform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// This is 1,800,000 samples.
constexpr int kSamples = 30 * 60 * 1000;

// A Hamming-windowed sinc low-pass, where pCutoff is a fraction of the sample rate. It needs pTaps
// ≥ 2, since it divides by pTaps − 1. The coefficients are symmetric about the centre: for 255
// taps the centre is 127, where the sinc takes its limit 2·pCutoff. For 96 taps the centre is
// 47.5, so t is never 0.
std::vector<double> lowPass(int pTaps, double pCutoff)
{
    std::vector<double> lCoefficients(static_cast<std::size_t>(pTaps));
    const double lCentre = (pTaps - 1) / 2.0;
    for (int i = 0; i < pTaps; ++i) {
        const double t = i - lCentre;
        const double lSinc = t == 0 ? 2 * pCutoff : std::sin(2 * M_PI * pCutoff * t) / (M_PI * t);
        const double lHamming = 0.54 - 0.46 * std::cos(2 * M_PI * i / (pTaps - 1));
        lCoefficients[static_cast<std::size_t>(i)] = lSinc * lHamming;
    }
    return lCoefficients;
}

MathVector vectorOf(const std::vector<double>& pValues)
{
    MathVector lVector(static_cast<int>(pValues.size()), 0.0);
    for (std::size_t i = 0; i < pValues.size(); ++i)
        lVector[static_cast<int>(i)] = pValues[i];
    return lVector;
}

// The filter is built by writing its fields to a byte stream and reading them back: the type tag,
// up, down, the tap count, half the tap count, and then every coefficient. The order must match
// what the ResamplingFilter constructor reads.
ResamplingFilter* resampler(std::uint32_t pUp, std::uint32_t pDown, const std::vector<double>& pCoefficients)
{
    quarn::ByteSink lSink;
    lSink.writeInt(RESAMPLING_FILTER);
    lSink.writeUnsignedInt(pUp);
    lSink.writeUnsignedInt(pDown);
    lSink.writeUnsignedInt(static_cast<std::uint32_t>(pCoefficients.size()));
    // For 96 taps this writes 48.
    lSink.writeUnsignedInt(static_cast<std::uint32_t>(pCoefficients.size() / 2));
    for (double lValue : pCoefficients)
        lSink.writeDouble(lValue);
    quarn::ByteSource lSource(lSink.bytes());
    return new ResamplingFilter(lSource, true);
}

UpsamplingFilter upsampler(std::uint32_t pFactor, const std::vector<double>& pCoefficients)
{
    quarn::ByteSink lSink;
    vectorOf(pCoefficients).write(lSink);
    // For 64 taps this writes 32, followed by the factor.
    lSink.writeUnsignedInt(static_cast<std::uint32_t>(pCoefficients.size() / 2));
    lSink.writeUnsignedInt(pFactor);
    quarn::ByteSource lSource(lSink.bytes());
    return UpsamplingFilter(lSource);
}

// An ECG-like test signal: a few sines and a little deterministic noise.
const Waveform& recording()
{
    // The recording is built on the first call only and is shared by every benchmark.
    static const Waveform lWave = [] {
        std::vector<Sample> lSamples(static_cast<std::size_t>(kSamples));
        unsigned lNoise = 12345;
        for (int i = 0; i < kSamples; ++i) {
            // A linear congruential step. (lNoise >> 16) % 100 scaled by 0.01 adds between 0 and
            // 0.99 to each sample, the same in every run.
            lNoise = lNoise * 1103515245u + 12345u;
            const double t = i / 1000.0;
            lSamples[static_cast<std::size_t>(i)] = Sample(std::sin(2 * M_PI * 1.2 * t) + 0.3 * std::sin(2 * M_PI * 50 * t) +
                                                           0.01 * ((lNoise >> 16) % 100));
        }
        WaveformProcessingInfo lInfo;
        return Waveform(std::move(lSamples), Frequency(1000.0f), lInfo, DateTime(2003, 3, 5, 14, 30, 15), 0);
    }();
    return lWave;
}

void reportSamples(benchmark::State& pState)
{
    pState.SetItemsProcessed(static_cast<std::int64_t>(pState.iterations()) * kSamples);
}

void BM_DotProductReference255(benchmark::State& pState)
{
    const std::vector<double> lCoefficients = lowPass(255, 0.1);
    const Waveform& lWave = recording();
    // Copying into contiguous doubles lets the inner loop read a plain array.
    std::vector<double> lInputs(static_cast<std::size_t>(kSamples));
    for (int i = 0; i < kSamples; ++i)
        lInputs[static_cast<std::size_t>(i)] = lWave[i].value();
    // Only full 255-sample windows are computed: 1,800,000 − 254 = 1,799,746 outputs.
    std::vector<double> lOutputs(lInputs.size() - 254);
    for (auto _ : pState) {
        for (std::size_t n = 0; n < lOutputs.size(); ++n) {
            double lSum = 0;
            // The taps are symmetric, so indexing them without reversal gives the same sum as a
            // convolution.
            for (std::size_t i = 0; i < 255; ++i)
                lSum += lCoefficients[i] * lInputs[n + i];
            lOutputs[n] = lSum;
        }
        benchmark::DoNotOptimize(lOutputs.data());
    }
    reportSamples(pState);
}
BENCHMARK(BM_DotProductReference255)->Unit(benchmark::kMillisecond);

void BM_Fir255(benchmark::State& pState)
{
    const FIRFilter lDesign(vectorOf(lowPass(255, 0.1)), 127);
    for (auto _ : pState) {
        // Each iteration copies the design and a fresh recording, so no filter state or filtered
        // samples carry over. Both copies fall inside the timed loop.
        FIRFilter lFilter(lDesign);
        Waveform lWave = recording();
        lFilter.apply(lWave);
        benchmark::DoNotOptimize(lWave.size());
    }
    reportSamples(pState);
}
BENCHMARK(BM_Fir255)->Unit(benchmark::kMillisecond);

void BM_PipeFirMedian51Resample2of3(benchmark::State& pState)
{
    // The stages run in this order: FIR, then median of 51, then resampling by 2/3.
    const RealTimeFilterPipe lDesign({new FIRFilter(vectorOf(lowPass(255, 0.1)), 127), [] {
                                          quarn::ByteSink lSink;
                                          lSink.writeInt(MEDIAN_FILTER);
                                          lSink.writeUnsignedInt(51);
                                          quarn::ByteSource lSource(lSink.bytes());
                                          return static_cast<RealTimeFilter*>(new MedianFilter(lSource, true));
                                      }(),
                                      resampler(2, 3, lowPass(96, 1.0 / 6))});
    for (auto _ : pState) {
        RealTimeFilterPipe lPipe(lDesign);
        Waveform lWave = recording();
        lPipe.apply(lWave);
        benchmark::DoNotOptimize(lWave.size());
    }
    reportSamples(pState);
}
BENCHMARK(BM_PipeFirMedian51Resample2of3)->Unit(benchmark::kMillisecond);

void BM_Upsample4(benchmark::State& pState)
{
    // A cutoff of 0.125 is 1/(2·4), half the band of the original rate after upsampling by 4.
    const UpsamplingFilter lDesign = upsampler(4, lowPass(64, 0.125));
    for (auto _ : pState) {
        UpsamplingFilter lFilter(lDesign);
        Waveform lWave = recording();
        lFilter.apply(lWave);
        benchmark::DoNotOptimize(lWave.size());
    }
    reportSamples(pState);
}
BENCHMARK(BM_Upsample4)->Unit(benchmark::kMillisecond);

} // namespace
