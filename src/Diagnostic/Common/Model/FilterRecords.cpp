/*
 * Converts float64 arrays to and from little-endian bytes for filter records. A read fetches the
 * whole array in one readBytes call and assembles each 8-byte group into a double; a write does
 * the reverse in one writeBytes call.
 */
#include "Diagnostic/Common/Model/FilterRecords.h"

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace quarn {

std::vector<double> readDoubleArray(Source& pSource, std::int64_t pCount)
{
    // The bound keeps pCount * 8 from overflowing int64 below.
    if (pCount < 0 || pCount > INT64_MAX / 8) {
        pSource.invalidate();
        return {};
    }
    const std::vector<std::uint8_t> lBytes = pSource.readBytes(pCount * 8);
    // A short read, such as 12 bytes when 2 doubles asked for 16, gives an empty vector and leaves
    // the source as readBytes left it.
    if (!pSource.valid() || lBytes.size() != static_cast<std::size_t>(pCount) * 8)
        return {};
    std::vector<double> lValues(static_cast<std::size_t>(pCount));
    for (std::size_t i = 0; i < lValues.size(); ++i) {
        std::uint64_t lBits = 0;
        for (std::size_t b = 0; b < 8; ++b)
            lBits |= static_cast<std::uint64_t>(lBytes[i * 8 + b]) << (8 * b);
        lValues[i] = std::bit_cast<double>(lBits);
    }
    return lValues;
}

std::vector<double> readCoefficientArray(Source& pSource, std::int64_t pCount)
{
    std::vector<double> lValues = readDoubleArray(pSource, pCount);
    for (const double lValue : lValues)
        if (!std::isfinite(lValue)) {
            pSource.invalidate();
            return {};
        }
    return lValues;
}

void writeDoubleArray(Sink& pSink, const std::vector<double>& pValues)
{
    std::vector<std::uint8_t> lBytes(pValues.size() * 8);
    for (std::size_t i = 0; i < pValues.size(); ++i) {
        const auto lBits = std::bit_cast<std::uint64_t>(pValues[i]);
        for (std::size_t b = 0; b < 8; ++b)
            lBytes[i * 8 + b] = static_cast<std::uint8_t>(lBits >> (8 * b));
    }
    if (!lBytes.empty())
        pSink.writeBytes(lBytes.data(), static_cast<int>(lBytes.size()));
}

} // namespace quarn
