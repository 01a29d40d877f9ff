#pragma once
// In-memory source for tests. A read past the end delivers nothing, turns the
// source invalid and leaves the position where it was; later reads fail too.
// With knowsSize false it answers unknownRemaining, like a pipe would.

#include "Common/Model/Source.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quarn {

class MemorySource : public Source {
public:
    explicit MemorySource(std::vector<std::uint8_t> pBytes, bool pKnowsSize = true)
        : fBytes(std::move(pBytes)), fKnowsSize(pKnowsSize) {}

    bool valid() override { return fValid; }
    void rewind() override;
    void read(void* pBuffer, int pCount) override;
    std::uint64_t remaining() const override;
    void invalidate() override { fValid = false; }

    std::size_t position() const { return fPosition; }
    int readCalls() const { return fReadCalls; }
    // Largest single raw read asked for so far.
    std::size_t largestRead() const { return fLargestRead; }

private:
    std::vector<std::uint8_t> fBytes;
    bool fKnowsSize;
    std::size_t fPosition = 0;
    bool fValid = true;
    int fReadCalls = 0;
    std::size_t fLargestRead = 0;
};

} // namespace quarn
