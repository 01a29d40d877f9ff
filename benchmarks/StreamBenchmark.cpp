// Reading a block of samples through Source::readShorts against a plain copy
// of the same bytes, measured in the same run: the typed helper should cost
// one raw read and one allocation, not a call per sample. With the size
// unknown the block grows in chunks, so that path is measured as well.

#include "Common/Model/Source.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

class BufferSource : public Source {
public:
    BufferSource(const std::vector<std::uint8_t>& pBytes, bool pKnowsSize) : fBytes(pBytes), fKnowsSize(pKnowsSize) {}
    bool valid() override { return fValid; }
    void rewind() override { fPosition = 0; }
    void read(void* pBuffer, int pCount) override
    {
        const auto lCount = static_cast<std::size_t>(pCount);
        if (!fValid || lCount > fBytes.size() - fPosition) {
            fValid = false;
            return;
        }
        std::memcpy(pBuffer, fBytes.data() + fPosition, lCount);
        fPosition += lCount;
    }
    std::uint64_t remaining() const override { return fKnowsSize ? fBytes.size() - fPosition : unknownRemaining; }
    void invalidate() override { fValid = false; }

private:
    const std::vector<std::uint8_t>& fBytes;
    bool fKnowsSize;
    std::size_t fPosition = 0;
    bool fValid = true;
};

std::vector<std::uint8_t> samples(std::int64_t pCount)
{
    std::vector<std::uint8_t> lBytes(static_cast<std::size_t>(pCount) * 2);
    for (std::size_t i = 0; i < lBytes.size(); ++i)
        lBytes[i] = static_cast<std::uint8_t>(i * 7);
    return lBytes;
}

void BM_PlainCopy(benchmark::State& state)
{
    const auto lBytes = samples(state.range(0));
    for (auto _ : state) {
        std::vector<std::int16_t> lValues(static_cast<std::size_t>(state.range(0)));
        std::memcpy(lValues.data(), lBytes.data(), lBytes.size());
        benchmark::DoNotOptimize(lValues.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(lBytes.size()));
}

void BM_ReadShorts(benchmark::State& state, bool pKnowsSize)
{
    const auto lBytes = samples(state.range(0));
    for (auto _ : state) {
        BufferSource lSource(lBytes, pKnowsSize);
        auto lValues = lSource.readShorts(state.range(0));
        benchmark::DoNotOptimize(lValues.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(lBytes.size()));
}

} // namespace

BENCHMARK(BM_PlainCopy)->Arg(1 << 12)->Arg(1 << 20);
BENCHMARK_CAPTURE(BM_ReadShorts, size_known, true)->Arg(1 << 12)->Arg(1 << 20);
BENCHMARK_CAPTURE(BM_ReadShorts, size_unknown, false)->Arg(1 << 12)->Arg(1 << 20);
