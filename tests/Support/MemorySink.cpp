/*
 * Appends each write to the byte vector until a write would pass the capacity.
 */
#include "Support/MemorySink.h"

namespace quarn {

void MemorySink::write(const void* pBuffer, int pCount)
{
    ++fWriteCalls;
    if (!fValid || pCount < 0)
        return;
    const auto lCount = static_cast<std::size_t>(pCount);
    // The check is done against the remaining room so that the default maximum capacity cannot
    // overflow.
    if (lCount > fCapacity - fBytes.size()) {
        fValid = false;
        return;
    }
    const auto* lBytes = static_cast<const std::uint8_t*>(pBuffer);
    fBytes.insert(fBytes.end(), lBytes, lBytes + lCount);
}

} // namespace quarn
