/*
 * Builds the byte image of a test file by hand and moves byte strings to and from disk with QFile.
 * Integers go out little-endian, and strings as an int32 length followed by their bytes with no
 * terminator. The optional payload is cut from a fixed int32, so tests can also make records that
 * end early.
 */
#include "SupportQt/TestFiles.h"

#include <QFile>

#include <algorithm>

namespace quarn {

namespace {

void putInt(std::string& pBytes, std::int32_t pValue)
{
    for (int i = 0; i < 4; ++i)
        pBytes += static_cast<char>((static_cast<std::uint32_t>(pValue) >> (8 * i)) & 0xFF);
}

void putShort(std::string& pBytes, std::int16_t pValue)
{
    pBytes += static_cast<char>(pValue & 0xFF);
    pBytes += static_cast<char>((pValue >> 8) & 0xFF);
}

// For example "1.2" becomes 03 00 00 00 followed by its three characters.
void putText(std::string& pBytes, const std::string& pText)
{
    putInt(pBytes, static_cast<std::int32_t>(pText.size()));
    pBytes += pText;
}

void putStamp(std::string& pBytes)
{
    for (std::int16_t lValue : {2003, 3, 5, 14, 30, 15})
        putShort(pBytes, lValue);
}

} // namespace

std::string testFileBytes(const TestFileHeader& pHeader, int pPayloadBytes)
{
    std::string lBytes;
    putInt(lBytes, pHeader.type);
    putText(lBytes, pHeader.testVersion);
    putText(lBytes, pHeader.hardwareVersion);
    putText(lBytes, pHeader.serialNumber);
    putText(lBytes, pHeader.acquisitionVersion);
    // Patient profile with nothing defined: date of birth, gender, ethnicity
    // absent; weight and height absent with their stamps; the pressure; no extension.
    putInt(lBytes, 0);
    putInt(lBytes, 0);
    putInt(lBytes, 0);
    putInt(lBytes, 0);
    putStamp(lBytes);
    putInt(lBytes, 0);
    putStamp(lBytes);
    lBytes += std::string(8, '\0');
    putInt(lBytes, 0);
    lBytes += '\0';
    // Test date 2003-03-05 14:30:15, frequency -1, no extension.
    putStamp(lBytes);
    lBytes += std::string("\x00\x00\x80\xbf", 4);
    lBytes += '\0';
    std::string lPayload;
    putInt(lPayload, 0x2A);
    // With pPayloadBytes 4, the whole value 2A 00 00 00 follows the header; with 1, only the 2A
    // byte follows, giving a record cut short; with 0, nothing follows.
    lBytes += lPayload.substr(0, static_cast<std::size_t>(std::min(pPayloadBytes, 4)));
    return lBytes;
}

void writeFile(const QString& pPath, const std::string& pBytes)
{
    QFile lFile(pPath);
    // A file that cannot be opened is left unwritten, and no error is reported.
    if (lFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        lFile.write(pBytes.data(), static_cast<qint64>(pBytes.size()));
}

std::string readFile(const QString& pPath)
{
    QFile lFile(pPath);
    if (!lFile.open(QIODevice::ReadOnly))
        return {};
    const QByteArray lBytes = lFile.readAll();
    return std::string(lBytes.constData(), static_cast<std::size_t>(lBytes.size()));
}

} // namespace quarn
