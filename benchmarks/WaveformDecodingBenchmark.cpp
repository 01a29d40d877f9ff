// Reading 11 channels x 30 minutes x 1000 Hz stored with code 3, as 11 raw
// records and as one multiple-channel record of first differences, against
// plain zlib inflate of the same streams in the same run. The counter
// ratio_to_inflate is the decoding throughput over the inflate throughput;
// decode_over_inflate is the decoding time over the inflate time; the _cpu
// counters are the same by this thread's CPU time.

#include "BenchmarkClock.h"
#include "BenchmarkServices.h"
#include "Common/Model/DateTime.h"
#include "Common/Model/Period.h"
#include "Diagnostic/Common/Model/MultipleChannelRawWaveform.h"
#include "Diagnostic/Common/Model/RawWaveform.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/LinuxFileSink.h"
#include "External/LinuxFileSource.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each channel becomes one raw record in the first benchmark and one channel of the
// multiple-channel record in the second.
constexpr int kChannels = 11;
// 30 minutes at 1000 Hz gives 1,800,000 samples per channel.
constexpr int kSamples = 30 * 60 * 1000;
// Each record: kind, wave type, rate, start time, code, N, L, then the stream.
constexpr std::size_t kStreamOffset = 4 + 4 + 4 + 12 + 4 + 4 + 4;

// A beat-like trace with a little noise, as an electrode channel looks.
std::vector<RawSample> channel(int pIndex)
{
    std::vector<RawSample> lSamples(kSamples);
    // The seed differs per channel, so each channel gets its own noise.
    std::uint32_t lNoise = 12345u + static_cast<std::uint32_t>(pIndex);
    for (int i = 0; i < kSamples; ++i) {
        const double lT = i / 1000.0;
        // Shifts each channel by 0.05 s within the 0.83 s beat.
        const double lPhase = std::fmod(lT + 0.05 * pIndex, 0.83);
        // Two Gaussian bumps: a narrow one of height 1200 at phase 0.3 and a wider one of 150 at
        // phase 0.55.
        const double lBeat = 1200.0 * std::exp(-std::pow((lPhase - 0.3) / 0.012, 2.0)) +
                             150.0 * std::exp(-std::pow((lPhase - 0.55) / 0.05, 2.0));
        // A linear congruential step. Its top 4 bits (0..15) minus 8 give noise of -8..7.
        lNoise = lNoise * 1664525u + 1013904223u;
        lSamples[static_cast<std::size_t>(i)] =
            RawSample(static_cast<std::int32_t>(lBeat + 80.0 * std::sin(lT) + static_cast<int>(lNoise >> 28) - 8));
    }
    return lSamples;
}

std::string temporaryPath()
{
    char lName[] = "/tmp/quarn-waveform-bench-XXXXXX";
    // Only the name is kept. The descriptor is closed because the sink and the readers open the
    // file by path.
    const int lFd = mkstemp(lName);
    if (lFd >= 0)
        close(lFd);
    return lName;
}

// Reads the zlib stream of each of pCount raw records that follow.
std::vector<std::vector<unsigned char>> streamsOf(std::ifstream& pIn, int pCount)
{
    std::vector<std::vector<unsigned char>> lStreams;
    for (int c = 0; c < pCount; ++c) {
        std::vector<unsigned char> lHead(kStreamOffset);
        pIn.read(reinterpret_cast<char*>(lHead.data()), static_cast<std::streamsize>(lHead.size()));
        std::uint32_t lLength;
        // The header has 4+4+4+12+4+4+4 = 36 bytes; its last 4 are L, the stream's length, copied
        // in host byte order.
        std::memcpy(&lLength, lHead.data() + kStreamOffset - 4, 4);
        std::vector<unsigned char> lStream(lLength);
        pIn.read(reinterpret_cast<char*>(lStream.data()), lLength);
        lStreams.push_back(std::move(lStream));
    }
    return lStreams;
}

// Writes the 11 raw records to a temporary file and keeps their zlib streams, so both the decoding
// and the inflate reference read the same data.
struct StoredChannels {
    std::string path;
    std::vector<std::vector<unsigned char>> streams; // the zlib stream of each record
    std::size_t contentBytes = 0;

    StoredChannels()
    {
        path = temporaryPath();
        quarn::useBenchmarkServices();
        {
            LinuxFileSink lSink(path);
            for (int c = 0; c < kChannels; ++c) {
                // A rate of 1000 per 1.0 s, which matches the 1000 samples per second of
                // channel().
                RawWaveform lWave(channel(c), Frequency(1000, Period(1.0, 0)), 0, DateTime(2003, 3, 5, 14, 30, 15));
                lWave.write(lSink);
            }
            lSink.close();
        }
        // The streams themselves, for the reference.
        std::ifstream lIn(path, std::ios::binary);
        streams = streamsOf(lIn, kChannels);
        // Two bytes per sample: 2 × 1,800,000 × 11 = 39,600,000 bytes.
        contentBytes = 2u * kSamples * kChannels;
    }
    ~StoredChannels() { std::remove(path.c_str()); }
};

StoredChannels& stored()
{
    // Built on the first call only, so the file is written once for all runs and removed at
    // program exit.
    static StoredChannels sStored;
    return sStored;
}

void BM_ZlibWaveformDecoding(benchmark::State& pState)
{
    quarn::useBenchmarkServices();
    StoredChannels& lStored = stored();
    // 3,600,000 bytes, one channel's samples at two bytes each.
    std::vector<unsigned char> lOutput(2u * kSamples);
    quarn::WorkTime lDecode, lInflate;
    for (auto _ : pState) {
        // Opens the file anew and reads the 11 records in the order they were written. Reading the
        // last sample keeps the work from being dropped.
        lDecode += quarn::timeOf([&] {
            LinuxFileSource lSource(lStored.path);
            for (int c = 0; c < kChannels; ++c) {
                RawWaveform lWave(lSource);
                benchmark::DoNotOptimize(lWave[kSamples - 1]);
            }
        });
        lInflate += quarn::timeOf([&] {
            for (const auto& lStream : lStored.streams) {
                // Reset before each call because uncompress overwrites it with the inflated
                // length.
                uLongf lLength = lOutput.size();
                uncompress(lOutput.data(), &lLength, lStream.data(), lStream.size());
                benchmark::DoNotOptimize(lOutput.data());
            }
        });
    }
    // Both timers cover the same bytes, so the throughputs differ only by their times.
    const double lBytes = static_cast<double>(lStored.contentBytes) * static_cast<double>(pState.iterations());
    pState.counters["decode_MBps"] = lBytes / lDecode.wallSeconds / 1e6;
    pState.counters["inflate_MBps"] = lBytes / lInflate.wallSeconds / 1e6;
    pState.counters["decode_cpu_MBps"] = lBytes / lDecode.cpuSeconds / 1e6;
    pState.counters["inflate_cpu_MBps"] = lBytes / lInflate.cpuSeconds / 1e6;
    // The inflate time over the decode time. Above 1 means decoding is faster than the inflate
    // reference.
    pState.counters["ratio_to_inflate"] = lInflate.wallSeconds / lDecode.wallSeconds;
    pState.counters["ratio_to_inflate_cpu"] = lInflate.cpuSeconds / lDecode.cpuSeconds;
}
// Each benchmark runs for at least 2 s.
BENCHMARK(BM_ZlibWaveformDecoding)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same channels as one multiple-channel record of first differences, the
// way recorded leads are stored.
struct StoredDifferences {
    std::string path;
    std::vector<std::vector<unsigned char>> streams;
    std::vector<std::vector<RawSample>> expected; // each channel's samples as stored (low 16 bits)

    StoredDifferences()
    {
        DefaultWaveformStorageStrategyFactory& lFactory = quarn::useBenchmarkServices();
        path = temporaryPath();
        std::vector<RawWaveform> lChannels;
        for (int c = 0; c < kChannels; ++c) {
            std::vector<RawSample> lSamples = channel(c);
            lChannels.emplace_back(lSamples, Frequency(1000, Period(1.0, 0)), 0, DateTime(2003, 3, 5, 14, 30, 15));
            for (RawSample& lSample : lSamples)
                lSample = RawSample(static_cast<std::int16_t>(lSample.value() & 0xFFFF));
            expected.push_back(std::move(lSamples));
        }
        MultipleChannelRawWaveform lWave(lChannels, 0);
        {
            LinuxFileSink lSink(path);
            lFactory.internalCreateDefaultMultipleStrategy(lWave)->write(lSink);
            lSink.close();
        }
        std::ifstream lIn(path, std::ios::binary);
        // After these 8 bytes the 11 records follow in the layout streamsOf reads.
        lIn.ignore(8); // the storage code and the channel count
        streams = streamsOf(lIn, kChannels);
    }
    ~StoredDifferences() { std::remove(path.c_str()); }
};

bool readDifferences(const StoredDifferences& pStored, MultipleChannelRawWaveform& pWave)
{
    LinuxFileSource lSource(pStored.path);
    // The low byte of the first int is the storage code. It picks the strategy, and an unknown
    // code yields none, so the read reports false.
    const auto lCode = static_cast<unsigned char>(lSource.readInt() & 0xFF);
    auto lStrategy = quarn::useBenchmarkServices().internalCreateExplicitMultipleStrategy(lCode, pWave);
    if (!lStrategy)
        return false;
    lStrategy->read(lSource);
    return lSource.valid() && pWave.valid();
}

void BM_FirstDifferencesDecoding(benchmark::State& pState)
{
    // Written on the first call only; later runs reuse the file.
    static StoredDifferences sStored;
    {
        // What is timed must also be right.
        MultipleChannelRawWaveform lWave;
        // Compares every one of the 11 × 1,800,000 samples before any timing, so a decoder that
        // reads back wrong values is never measured.
        bool lRight = readDifferences(sStored, lWave) && lWave.nChannels() == kChannels;
        for (int c = 0; lRight && c < kChannels; ++c) {
            lRight = lWave[c].size() == kSamples;
            for (int i = 0; lRight && i < kSamples; ++i)
                lRight = lWave[c][i] == sStored.expected[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
        }
        if (!lRight) {
            pState.SkipWithError("the record does not read back as written");
            // Returning before the timed loop leaves the benchmark marked with the error.
            return;
        }
    }
    std::vector<unsigned char> lOutput(2u * kSamples);
    quarn::WorkTime lDecode, lInflate;
    for (auto _ : pState) {
        lDecode += quarn::timeOf([&] {
            MultipleChannelRawWaveform lWave;
            readDifferences(sStored, lWave);
            // Touches the last sample of the last channel, so the whole decode counts.
            benchmark::DoNotOptimize(lWave[kChannels - 1][kSamples - 1]);
        });
        lInflate += quarn::timeOf([&] {
            for (const auto& lStream : sStored.streams) {
                uLongf lLength = lOutput.size();
                uncompress(lOutput.data(), &lLength, lStream.data(), lStream.size());
                benchmark::DoNotOptimize(lOutput.data());
            }
        });
    }
    // The decode time over the inflate time, the reverse of ratio_to_inflate: above 1 means
    // decoding takes longer than the inflate.
    pState.counters["decode_over_inflate"] = lDecode.wallSeconds / lInflate.wallSeconds;
    // Milliseconds of inflate per iteration, to put the ratio in absolute terms.
    pState.counters["inflate_ms"] = 1e3 * lInflate.wallSeconds / static_cast<double>(pState.iterations());
    pState.counters["decode_over_inflate_cpu"] = lDecode.cpuSeconds / lInflate.cpuSeconds;
    pState.counters["inflate_cpu_ms"] = 1e3 * lInflate.cpuSeconds / static_cast<double>(pState.iterations());
}
BENCHMARK(BM_FirstDifferencesDecoding)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
