/*
 * Decodes the byte layout that Sink writes. Every typed reader goes through getLittleEndian, which
 * assembles the bytes low first, so the result is the same on any host; once the source is invalid
 * it returns 0. Counts and blocks are checked against remaining() before anything is allocated.
 * readShorts, readBytes and readString all go through readBlock, which either sizes the vector
 * once or grows it chunk by chunk for a source of unknown size.
 */
#include "Common/Model/Source.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

namespace {

// Example: the bytes 0x34 0x12 give 0x1234 as a uint16. A read that leaves the source invalid
// gives 0 and not a partly filled value.
template <class U>
U getLittleEndian(Source& pSource)
{
    unsigned char lBytes[sizeof(U)] = {};
    pSource.read(lBytes, static_cast<int>(sizeof(U)));
    if (!pSource.valid())
        return 0;
    U lBits = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i)
        lBits |= static_cast<U>(static_cast<U>(lBytes[i]) << (8 * i));
    return lBits;
}

// Blocks of unknown-size sources grow by at most this much per read.
constexpr std::size_t chunkBytes = std::size_t{1} << 20;
// Largest single raw read (the raw operation counts in int).
constexpr std::size_t maxReadBytes = std::size_t{1} << 30;

} // namespace

std::uint8_t Source::readByte() { return getLittleEndian<std::uint8_t>(*this); }

bool Source::readBool() { return readByte() != 0; }

std::int16_t Source::readShort() { return static_cast<std::int16_t>(getLittleEndian<std::uint16_t>(*this)); }

std::int32_t Source::readInt() { return static_cast<std::int32_t>(getLittleEndian<std::uint32_t>(*this)); }

std::uint32_t Source::readUnsignedInt() { return getLittleEndian<std::uint32_t>(*this); }

std::uint32_t Source::readUnsignedLong() { return getLittleEndian<std::uint32_t>(*this); }

// The four bytes are the IEEE bit pattern. They are put together as an integer and then
// reinterpreted without any numeric conversion.
float Source::readFloat() { return std::bit_cast<float>(getLittleEndian<std::uint32_t>(*this)); }

double Source::readDouble() { return std::bit_cast<double>(getLittleEndian<std::uint64_t>(*this)); }

bool Source::readCount(std::int32_t& pCount, std::uint64_t pMinBytes)
{
    pCount = readInt();
    if (!valid() || pCount < 0)
        return false;
    const std::uint64_t lRemaining = remaining();
    // A count fits when that many records of pMinBytes each could still follow. For example, 100
    // bytes left with 8-byte records allows at most 12. A source of unknown size accepts any
    // non-negative count.
    return lRemaining == unknownRemaining || static_cast<std::uint64_t>(pCount) <= lRemaining / pMinBytes;
}

template <class T>
std::vector<T> Source::readBlock(std::int64_t pCount)
{
    std::vector<T> lItems;
    if (pCount < 0) {
        invalidate();
        return lItems;
    }
    if (pCount == 0 || !valid())
        return lItems;
    const std::uint64_t lHeld = remaining();
    const auto lCount = static_cast<std::uint64_t>(pCount);
    if (lHeld != unknownRemaining && lCount > lHeld / sizeof(T)) {
        invalidate();
        return lItems;
    }
    const std::uint64_t lTotal = lCount * sizeof(T);
    // A known size was checked above, so the whole block may be allocated at
    // once; otherwise it grows chunk by chunk with what actually arrives.
    const std::size_t lStep = lHeld != unknownRemaining ? maxReadBytes : chunkBytes;
    std::uint64_t lDone = 0;
    if (lHeld != unknownRemaining)
        lItems.resize(static_cast<std::size_t>(lCount));
    // Unknown-size example: 3,000,000 shorts are 6,000,000 bytes, read as five chunks of 1,048,576
    // bytes and one of 757,120. The vector is resized before each chunk, so data() is taken afresh
    // every time.
    while (lDone < lTotal) {
        const auto lPart = static_cast<std::size_t>(std::min<std::uint64_t>(lStep, lTotal - lDone));
        if (lHeld == unknownRemaining)
            lItems.resize(static_cast<std::size_t>((lDone + lPart) / sizeof(T)));
        read(reinterpret_cast<unsigned char*>(lItems.data()) + lDone, static_cast<int>(lPart));
        // A failed read drops everything read so far instead of returning a partial block.
        if (!valid())
            return {};
        lDone += lPart;
    }
    return lItems;
}

std::vector<std::int16_t> Source::readShorts(std::int64_t pCount)
{
    std::vector<std::int16_t> lValues = readBlock<std::int16_t>(pCount);
    if constexpr (std::endian::native != std::endian::little) {
        for (auto& lValue : lValues) {
            const auto lBits = static_cast<std::uint16_t>(lValue);
            lValue = static_cast<std::int16_t>(static_cast<std::uint16_t>((lBits >> 8) | (lBits << 8)));
        }
    }
    return lValues;
}

std::vector<std::uint8_t> Source::readBytes(std::int64_t pCount) { return readBlock<std::uint8_t>(pCount); }

std::string Source::readString()
{
    const std::uint32_t lLength = readUnsignedLong();
    if (!valid())
        return {};
    const std::vector<char> lBytes = readBlock<char>(lLength);
    // The text ends at the first NUL; the rest of the L bytes is consumed and dropped.
    const auto lEnd = std::find(lBytes.begin(), lBytes.end(), '\0');
    return std::string(lBytes.begin(), lEnd);
}
