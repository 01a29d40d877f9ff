#pragma once
// Test files written byte by byte: the common header with an empty patient
// profile, then the stand-in record's own field.

#include <QString>

#include <cstdint>
#include <string>

namespace quarn {

struct TestFileHeader {
    std::int32_t type = 0;
    std::string testVersion = "1.2";
    std::string hardwareVersion = "HW 3.1";
    std::string serialNumber = "SN-0042";
    std::string acquisitionVersion = "2.1.0.12";
};

// Header, then (when pPayloadBytes > 0) that many bytes of the stand-in
// record's int32 field, 0x2A first.
std::string testFileBytes(const TestFileHeader& pHeader, int pPayloadBytes = 4);
void writeFile(const QString& pPath, const std::string& pBytes);
std::string readFile(const QString& pPath);

} // namespace quarn
