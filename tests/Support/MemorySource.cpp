/*
 * Serves reads from a byte vector by position. It counts calls and records the largest request,
 * even for reads that fail.
 */
#include "Support/MemorySource.h"

#include <cstring>

namespace quarn {

void MemorySource::rewind()
{
    fPosition = 0;
    fValid = true;
}

void MemorySource::read(void* pBuffer, int pCount)
{
    ++fReadCalls;
    if (pCount < 0) {
        fValid = false;
        return;
    }
    const auto lCount = static_cast<std::size_t>(pCount);
    if (lCount > fLargestRead)
        fLargestRead = lCount;
    // Reading 4 bytes at position 2 of 5 fails, and the position stays 2.
    if (!fValid || lCount > fBytes.size() - fPosition) {
        fValid = false;
        return;
    }
    if (lCount > 0)
        std::memcpy(pBuffer, fBytes.data() + fPosition, lCount);
    fPosition += lCount;
}

std::uint64_t MemorySource::remaining() const
{
    return fKnowsSize ? fBytes.size() - fPosition : unknownRemaining;
}

} // namespace quarn
