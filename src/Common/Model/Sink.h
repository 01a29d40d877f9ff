#pragma once
// Abstract byte sink. Every persistent value is written through the typed
// helpers below: fixed widths, little-endian, back to back, nothing between.

#include <cstdint>
#include <string>

class Sink {
public:
    virtual ~Sink() = default;

    // True while the sink can take bytes.
    virtual bool valid() = 0;
    // Appends count raw bytes.
    virtual void write(const void* pBuffer, int pCount) = 0;

    void writeByte(std::uint8_t pValue);
    void writeBool(bool pValue);
    void writeShort(std::int16_t pValue);
    void writeInt(std::int32_t pValue);
    void writeUnsignedInt(std::uint32_t pValue);
    // Four bytes in the file, whatever the width of long on the host.
    void writeUnsignedLong(std::uint32_t pValue);
    void writeFloat(float pValue);
    void writeDouble(double pValue);
    // All n values in one raw write of 2n bytes.
    void writeShorts(const std::int16_t* pValues, int pCount);
    void writeBytes(const void* pBytes, int pCount);
    // With the length: uint32 byte count, then the bytes; without: the bytes alone.
    void writeString(const std::string& pText, bool pWithLength);

protected:
    Sink() = default;
    Sink(const Sink&) = default;
    Sink& operator=(const Sink&) = default;
};
