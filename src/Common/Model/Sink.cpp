/*
 * Every typed write ends in the virtual byte write (pointer, count). Multi-byte values go out
 * least significant byte first, whatever the machine's byte order, and floats go out as their bit
 * patterns.
 */
#include "Common/Model/Sink.h"

#include "Common/Model/Assertion.h"

#include <bit>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// For a uint16 of 0x1234, the bytes go out as 0x34 and then 0x12.
template <class U>
void putLittleEndian(Sink& pSink, U pBits)
{
    unsigned char lBytes[sizeof(U)];
    for (std::size_t i = 0; i < sizeof(U); ++i)
        lBytes[i] = static_cast<unsigned char>(pBits >> (8 * i));
    pSink.write(lBytes, static_cast<int>(sizeof(U)));
}

} // namespace

void Sink::writeByte(std::uint8_t pValue) { write(&pValue, 1); }

void Sink::writeBool(bool pValue) { writeByte(pValue ? 1 : 0); }

// The unsigned cast keeps the shifts well defined for negative values: -2 becomes 0xFFFE and goes
// out as FE FF.
void Sink::writeShort(std::int16_t pValue) { putLittleEndian(*this, static_cast<std::uint16_t>(pValue)); }

void Sink::writeInt(std::int32_t pValue) { putLittleEndian(*this, static_cast<std::uint32_t>(pValue)); }

void Sink::writeUnsignedInt(std::uint32_t pValue) { putLittleEndian(*this, pValue); }

// Despite its name, this writes four bytes, exactly like writeUnsignedInt.
void Sink::writeUnsignedLong(std::uint32_t pValue) { putLittleEndian(*this, pValue); }

void Sink::writeFloat(float pValue) { putLittleEndian(*this, std::bit_cast<std::uint32_t>(pValue)); }

void Sink::writeDouble(double pValue) { putLittleEndian(*this, std::bit_cast<std::uint64_t>(pValue)); }

void Sink::writeShorts(const std::int16_t* pValues, int pCount)
{
    // The upper bound keeps pCount × 2, the byte count, within int.
    QUARN_ASSERT(pCount >= 0 && pCount <= INT_MAX / 2, "numItems>=0", "Sink");
    if (pCount == 0)
        return;
    // On a little-endian machine, memory already holds the stream order, so the whole array goes
    // out in one write.
    if constexpr (std::endian::native == std::endian::little) {
        write(pValues, pCount * 2);
    } else {
        std::vector<unsigned char> lBytes(static_cast<std::size_t>(pCount) * 2);
        for (int i = 0; i < pCount; ++i) {
            const auto lBits = static_cast<std::uint16_t>(pValues[i]);
            lBytes[2 * i] = static_cast<unsigned char>(lBits);
            lBytes[2 * i + 1] = static_cast<unsigned char>(lBits >> 8);
        }
        write(lBytes.data(), pCount * 2);
    }
}

void Sink::writeBytes(const void* pBytes, int pCount)
{
    QUARN_ASSERT(pCount >= 0, "numItems>=0", "Sink");
    if (pCount > 0)
        write(pBytes, pCount);
}

// With pWithLength, a four-byte length comes first and no terminator follows: "ab" gives 02 00 00
// 00 'a' 'b'.
void Sink::writeString(const std::string& pText, bool pWithLength)
{
    QUARN_ASSERT(pText.size() <= static_cast<std::size_t>(INT_MAX), "text.size() <= INT_MAX", "Sink");
    if (pWithLength)
        writeUnsignedLong(static_cast<std::uint32_t>(pText.size()));
    // An empty string writes nothing beyond the optional length.
    if (!pText.empty())
        write(pText.data(), static_cast<int>(pText.size()));
}
