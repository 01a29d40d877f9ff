#pragma once
// In-memory sink for tests: collects every byte written. An optional capacity
// makes it fail like a full disk (the write that does not fit is dropped
// whole and the sink turns invalid).

#include "Common/Model/Sink.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace quarn {

class MemorySink : public Sink {
public:
    explicit MemorySink(std::size_t pCapacity = std::numeric_limits<std::size_t>::max()) : fCapacity(pCapacity) {}

    bool valid() override { return fValid; }
    void write(const void* pBuffer, int pCount) override;

    const std::vector<std::uint8_t>& bytes() const { return fBytes; }
    // Number of calls of the raw write (arrays must go in one call).
    int writeCalls() const { return fWriteCalls; }

private:
    std::vector<std::uint8_t> fBytes;
    std::size_t fCapacity;
    bool fValid = true;
    int fWriteCalls = 0;
};

// The bytes a record writes (some records write only when not const).
template <class Record>
std::vector<std::uint8_t> writtenBytes(Record&& pRecord)
{
    MemorySink lSink;
    pRecord.write(lSink);
    return lSink.bytes();
}

} // namespace quarn
