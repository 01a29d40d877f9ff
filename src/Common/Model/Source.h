#pragma once
// Abstract byte source: the reading counterpart of Sink. A failed read does
// not raise; the source turns invalid and the typed helpers return zero.
//
// Lengths and counts come from files that may be damaged, so the helpers that
// allocate check them against remaining() first: a length the source cannot
// hold makes it invalid instead of allocating. A source that cannot tell how
// much it holds answers unknownRemaining; then large blocks are read in
// chunks so that memory only grows with bytes actually delivered.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class Source {
public:
    static constexpr std::uint64_t unknownRemaining = std::numeric_limits<std::uint64_t>::max();

    virtual ~Source() = default;

    // True while reads succeed.
    virtual bool valid() = 0;
    // The next read starts again at the first byte.
    virtual void rewind() = 0;
    // Fills count bytes of the buffer with the next bytes.
    virtual void read(void* pBuffer, int pCount) = 0;
    // Bytes still to be read, or unknownRemaining.
    virtual std::uint64_t remaining() const { return unknownRemaining; }
    // Turns the source invalid: what was read announced more than it holds.
    virtual void invalidate() = 0;

    std::uint8_t readByte();
    bool readBool();
    std::int16_t readShort();
    std::int32_t readInt();
    std::uint32_t readUnsignedInt();
    std::uint32_t readUnsignedLong();
    float readFloat();
    double readDouble();
    // An int32 count of records of at least pMinBytes each. False for a
    // negative count or one the source cannot hold; the caller decides what
    // that makes of the source.
    bool readCount(std::int32_t& pCount, std::uint64_t pMinBytes);
    // n values; empty for n == 0. A negative n or one beyond what the source
    // holds makes the source invalid and gives an empty vector.
    std::vector<std::int16_t> readShorts(std::int64_t pCount);
    std::vector<std::uint8_t> readBytes(std::int64_t pCount);
    // uint32 length L, then L bytes; the text stops at the first NUL of them.
    std::string readString();

protected:
    Source() = default;
    Source(const Source&) = default;
    Source& operator=(const Source&) = default;

private:
    // Reads pBytes bytes into a buffer of the element type; see the header note.
    template <class T>
    std::vector<T> readBlock(std::int64_t pCount);
};
