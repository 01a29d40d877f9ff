/*
 * Checks the byte encoding shared by sinks and sources. The typed helpers write and read
 * fixed-width little-endian values and length-prefixed strings, arrays pass through one raw call,
 * and a source turns invalid, and stays so, on short or damaged input. MemorySink and MemorySource
 * from Support record calls, sizes and positions. MemorySource can run with or without a known
 * size, which changes how counts and lengths can be checked. The last test shows that a FileSink
 * adds only opening and closing to a Sink.
 */
#include "Common/Model/FileSink.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include "Support/Bytes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <functional>

using quarn::bytesOf;
using quarn::hexOf;
using quarn::MemorySink;
using quarn::MemorySource;

namespace {

// One helper call with the hex it must produce, named for the failure message.
struct WriteCase {
    const char* name;
    std::function<void(Sink&)> write;
    const char* bytes;
};

} // namespace

TEST(Sink, TypedHelpersWriteFixedWidthLittleEndian)
{
    const std::int16_t lShorts[] = {1, -2, 3};
    // Worked example: 2003 is 0x07D3, written low byte first as D3 07; -2 in two's complement is
    // 0xFFFE, written FE FF.
    const WriteCase lCases[] = {
        {"int 1", [](Sink& s) { s.writeInt(1); }, "01 00 00 00"},
        {"int -1", [](Sink& s) { s.writeInt(-1); }, "FF FF FF FF"},
        {"short 2003", [](Sink& s) { s.writeShort(2003); }, "D3 07"},
        {"short -2", [](Sink& s) { s.writeShort(-2); }, "FE FF"},
        {"double 1.0", [](Sink& s) { s.writeDouble(1.0); }, "00 00 00 00 00 00 F0 3F"},
        {"float -1.0", [](Sink& s) { s.writeFloat(-1.0f); }, "00 00 80 BF"},
        {"bool true", [](Sink& s) { s.writeBool(true); }, "01"},
        {"bool false", [](Sink& s) { s.writeBool(false); }, "00"},
        {"byte", [](Sink& s) { s.writeByte(0xAB); }, "AB"},
        {"unsigned int", [](Sink& s) { s.writeUnsignedInt(0x01020304u); }, "04 03 02 01"},
        {"unsigned long is four bytes", [](Sink& s) { s.writeUnsignedLong(0xFFFFFFFFu); }, "FF FF FF FF"},
        {"string with length", [](Sink& s) { s.writeString("abc", true); }, "03 00 00 00 61 62 63"},
        {"string without length", [](Sink& s) { s.writeString("abc", false); }, "61 62 63"},
        {"empty string with length", [](Sink& s) { s.writeString("", true); }, "00 00 00 00"},
        {"shorts", [&](Sink& s) { s.writeShorts(lShorts, 3); }, "01 00 FE FF 03 00"},
        {"bytes", [](Sink& s) { s.writeBytes("\x01\x00\xff", 3); }, "01 00 FF"},
    };
    // A fresh sink for each case, so each expected image holds that call's bytes only.
    for (const WriteCase& c : lCases) {
        MemorySink lSink;
        c.write(lSink);
        EXPECT_EQ(c.bytes, hexOf(lSink.bytes())) << c.name;
        EXPECT_TRUE(lSink.valid()) << c.name;
    }
}

TEST(Sink, ArraysGoThroughOneRawWrite)
{
    std::vector<std::int16_t> lSamples(5000, 7);
    MemorySink lSink;
    // 5000 shorts make 10000 bytes and the bytes call adds 100, 10100 in all; two raw writes mean
    // neither array was split into writes per element.
    lSink.writeShorts(lSamples.data(), static_cast<int>(lSamples.size()));
    lSink.writeBytes(lSamples.data(), 100);
    EXPECT_EQ(2, lSink.writeCalls());
    EXPECT_EQ(10100u, lSink.bytes().size());
}

TEST(Sink, AFullSinkTurnsInvalid)
{
    // A capacity of 6 bytes: the first int fits, but the second would need 8.
    MemorySink lSink(6);
    lSink.writeInt(1);
    EXPECT_TRUE(lSink.valid());
    lSink.writeInt(2);
    EXPECT_FALSE(lSink.valid());
    // The refused int left nothing behind, not even a partial write of its first two bytes.
    EXPECT_EQ("01 00 00 00", hexOf(lSink.bytes()));
}

TEST(Source, TypedHelpersReadWhatTheSinkWrote)
{
    MemorySource lSource(bytesOf("01 00 00 00  FF FF FF FF  D3 07  00 00 00 00 00 00 F0 3F  00 00 80 BF"
                                 "02  AB  04 03 02 01  FF FF FF FF"));
    EXPECT_EQ(1, lSource.readInt());
    EXPECT_EQ(-1, lSource.readInt());
    EXPECT_EQ(2003, lSource.readShort());
    EXPECT_EQ(1.0, lSource.readDouble());
    EXPECT_EQ(-1.0f, lSource.readFloat());
    EXPECT_TRUE(lSource.readBool()) << "any non-zero byte is true";
    EXPECT_EQ(0xAB, lSource.readByte());
    EXPECT_EQ(0x01020304u, lSource.readUnsignedInt());
    EXPECT_EQ(0xFFFFFFFFu, lSource.readUnsignedLong());
    EXPECT_TRUE(lSource.valid());
    EXPECT_EQ(0u, lSource.remaining());
}

TEST(Source, Strings)
{
    struct Case {
        const char* bytes;
        const char* text;
        std::size_t consumed;
    };
    // A string is a four-byte length followed by that many bytes. The text ends at the first zero
    // byte, yet the whole length is consumed, so '04 00 00 00 61 00 62 63' gives 'a' and moves the
    // position to 8.
    for (const Case& c : {Case{"03 00 00 00 61 62 63", "abc", 7}, Case{"00 00 00 00", "", 4},
                          Case{"04 00 00 00 61 00 62 63", "a", 8}, Case{"02 00 00 00 00 62", "", 6}}) {
        std::vector<std::uint8_t> lBytes = bytesOf(c.bytes);
        // A trailing byte that no case should reach, so a read past the given length would show in
        // the position check.
        lBytes.push_back(0x55);
        for (bool lKnowsSize : {true, false}) {
            MemorySource lSource(lBytes, lKnowsSize);
            EXPECT_EQ(c.text, lSource.readString()) << c.bytes;
            EXPECT_EQ(c.consumed, lSource.position()) << c.bytes;
            EXPECT_TRUE(lSource.valid()) << c.bytes;
        }
    }
}

TEST(Source, ShortsAndBytes)
{
    MemorySource lSource(bytesOf("01 00 FE FF 03 00  0A 0B"));
    EXPECT_EQ((std::vector<std::int16_t>{1, -2, 3}), lSource.readShorts(3));
    EXPECT_EQ(1, lSource.readCalls()) << "one raw read for the whole array";
    EXPECT_EQ((std::vector<std::uint8_t>{0x0A, 0x0B}), lSource.readBytes(2));
    // Zero counts return empty results without reading and without making the source invalid.
    EXPECT_TRUE(lSource.readShorts(0).empty());
    EXPECT_TRUE(lSource.readBytes(0).empty());
    EXPECT_TRUE(lSource.valid()) << "a count of 0 reads as empty";
}

TEST(Source, RewindStartsAgain)
{
    MemorySource lSource(bytesOf("05 00 00 00"));
    EXPECT_EQ(5, lSource.readInt());
    // Rewinding puts the position back at the start, so the same int reads again.
    lSource.rewind();
    EXPECT_EQ(5, lSource.readInt());
}

// Lengths and counts come from files: whatever they say, the source ends up
// invalid, nothing large is allocated and nothing aborts.
TEST(Source, DamagedLengthsAndCountsMakeTheSourceInvalid)
{
    struct Case {
        const char* name;
        const char* bytes;
        std::function<void(Source&)> read;
    };
    // Lengths and counts far past the data, such as 0xFFFFFFFF as a string length and -1 or 2^30
    // elements, plus values just one past the end.
    const Case lCases[] = {
        {"string length 0xFFFFFFFF", "FF FF FF FF 61 62 63", [](Source& s) { EXPECT_EQ("", s.readString()); }},
        {"string length one past the end", "04 00 00 00 61 62 63", [](Source& s) { EXPECT_EQ("", s.readString()); }},
        {"string length cut", "03 00", [](Source& s) { EXPECT_EQ("", s.readString()); }},
        {"shorts count -1", "01 00", [](Source& s) { EXPECT_TRUE(s.readShorts(-1).empty()); }},
        {"shorts count 2^30", "01 00", [](Source& s) { EXPECT_TRUE(s.readShorts(std::int64_t{1} << 30).empty()); }},
        {"shorts count 2^31-1", "01 00", [](Source& s) { EXPECT_TRUE(s.readShorts(0x7FFFFFFF).empty()); }},
        {"shorts one past the end", "01 00 02", [](Source& s) { EXPECT_TRUE(s.readShorts(2).empty()); }},
        {"bytes count -1", "01", [](Source& s) { EXPECT_TRUE(s.readBytes(-1).empty()); }},
        {"bytes count 2^30", "01", [](Source& s) { EXPECT_TRUE(s.readBytes(std::int64_t{1} << 30).empty()); }},
        {"bytes count 0xFFFFFFFF", "01", [](Source& s) { EXPECT_TRUE(s.readBytes(0xFFFFFFFFll).empty()); }},
        {"int cut", "01 02 03", [](Source& s) { EXPECT_EQ(0, s.readInt()); }},
        {"double cut", "01 02 03 04 05 06 07", [](Source& s) { EXPECT_EQ(0.0, s.readDouble()); }},
    };
    for (const Case& c : lCases) {
        for (bool lKnowsSize : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (lKnowsSize ? "" : " (size unknown)"));
            // Both modes must fail the same way, whether or not the source can compare a length
            // with its size up front.
            MemorySource lSource(bytesOf(c.bytes), lKnowsSize);
            c.read(lSource);
            EXPECT_FALSE(lSource.valid());
            // Without a known size the block grows by chunks of at most 1 MiB.
            EXPECT_LE(lSource.largestRead(), std::size_t{1} << 20);
            EXPECT_EQ(0, lSource.readInt()) << "an invalid source stays invalid";
        }
    }
}

// A count is taken only where the source holds that many records of the
// least size; the source stays valid for its caller to judge.
TEST(Source, ACountMustFitWhatTheSourceHolds)
{
    struct Case {
        const char* name;
        const char* bytes;
        // Least size of one record; it is multiplied by the count and compared with what follows.
        std::uint64_t minBytes;
        bool taken;
        bool takenOfUnknownSize;
    };
    // Worked example: a count of 2 records of 4 bytes needs 8 bytes and 8 follow, so it is taken.
    // A count of 3 needs 12, so it is refused when the size is known but taken when it is not,
    // since without a size only a negative count can be refused.
    const Case lCases[] = {
        {"none", "00 00 00 00", 4, true, true},
        {"exactly what follows", "02 00 00 00 01 02 03 04 05 06 07 08", 4, true, true},
        {"what follows with bytes to spare", "02 00 00 00 01 02 03 04 05 06 07 08 09", 4, true, true},
        {"one more than follows", "03 00 00 00 01 02 03 04 05 06 07 08", 4, false, true},
        {"negative", "FF FF FF FF 01 02 03 04", 4, false, false},
        {"2^31-1 of one byte", "FF FF FF 7F 01", 1, false, true},
    };
    for (const Case& c : lCases) {
        for (bool lKnowsSize : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (lKnowsSize ? "" : " (size unknown)"));
            MemorySource lSource(bytesOf(c.bytes), lKnowsSize);
            std::int32_t lCount = -7;
            EXPECT_EQ(lSource.readCount(lCount, c.minBytes), lKnowsSize ? c.taken : c.takenOfUnknownSize);
            // A refused count leaves the source valid and past the four count bytes; judging the
            // refusal is left to the caller.
            EXPECT_TRUE(lSource.valid());
            EXPECT_EQ(lSource.position(), 4u);
        }
    }
    // Only two bytes, so the count itself cannot be read; unlike a refusal, this makes the source
    // invalid.
    MemorySource lCut(bytesOf("01 00"));
    std::int32_t lCount = 0;
    EXPECT_FALSE(lCut.readCount(lCount, 4));
    EXPECT_FALSE(lCut.valid());
}

TEST(FileSink, IsASinkThatOpensAndCloses)
{
    // The interface alone: a trivial file sink over memory shows how it is used.
    class AppendingSink : public FileSink {
    public:
        // Reports the open state as validity.
        bool valid() override { return fOpen; }
        void write(const void* pBuffer, int pCount) override { fMemory.write(pBuffer, pCount); }
        bool open() override { return fOpen = true; }
        // Returns the state before closing and clears it, so a second close reports false.
        bool close() override { return std::exchange(fOpen, false); }
        MemorySink fMemory;
        bool fOpen = false;
    };
    AppendingSink lLog;
    // Writing through the base reference shows writeString reaching the overridden write.
    Sink& lSink = lLog;
    ASSERT_TRUE(lLog.open());
    lSink.writeString("line", false);
    EXPECT_TRUE(lLog.close());
    EXPECT_FALSE(lLog.close());
    // 'line' in ASCII, with no length prefix because writeString was asked for none.
    EXPECT_EQ("6C 69 6E 65", hexOf(lLog.fMemory.bytes()));
}
