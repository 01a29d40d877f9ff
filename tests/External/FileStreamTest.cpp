/*
 * Exercises LinuxFileSink and LinuxFileSource against real files in a temporary directory. The
 * sink cases cover its Replace and Keep modes, missing directories, reopening after close, and
 * write failure on /dev/full. The source cases cover short and negative reads, rewind, an
 * oversized length prefix, and open errors. The table-driven tests reuse one path and unlink it
 * before each case, so no case sees a file left by an earlier one.
 */
#include "External/LinuxFileSink.h"
#include "External/LinuxFileSource.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Returns an empty string when the file does not exist.
std::string contentOf(const std::string& pPath)
{
    std::ifstream lIn(pPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(lIn), std::istreambuf_iterator<char>());
}

void putFile(const std::string& pPath, const std::string& pContent)
{
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete on return.
    std::ofstream(pPath, std::ios::binary) << pContent;
}

class FileStreamTest : public ::testing::Test {
protected:
    std::string path(const std::string& pName) const { return fDir.path().toStdString() + "/" + pName; }
    QTemporaryDir fDir;
};

TEST_F(FileStreamTest, SinkCases)
{
    struct Case {
        const char* name;
        const char* before; // nullptr: no file
        LinuxFileSink::Mode mode;
        const char* written;
        const char* after;
    };
    const Case lCases[] = {
        {"new file is created", nullptr, LinuxFileSink::Mode::Replace, "abc", "abc"},
        {"replace leaves no stale tail", "0123456789", LinuxFileSink::Mode::Replace, "ab", "ab"},
        {"keep appends to what is there", "0123", LinuxFileSink::Mode::Keep, "ab", "0123ab"},
        {"keep creates a missing file", nullptr, LinuxFileSink::Mode::Keep, "", ""},
    };
    for (const Case& lCase : lCases) {
        SCOPED_TRACE(lCase.name);
        const std::string lPath = path("sink.bin");
        ::unlink(lPath.c_str());
        if (lCase.before)
            putFile(lPath, lCase.before);
        {
            LinuxFileSink lSink(lPath, lCase.mode);
            ASSERT_TRUE(lSink.valid());
            lSink.writeString(lCase.written, false);
            EXPECT_TRUE(lSink.valid());
        }
        EXPECT_EQ(contentOf(lPath), lCase.after);
    }
}

TEST_F(FileStreamTest, SinkOnMissingDirectoryIsInvalidAndDropsWritesWithoutAsserting)
{
    LinuxFileSink lSink(path("no/such/dir/file"));
    EXPECT_FALSE(lSink.valid());
    EXPECT_FALSE(lSink.isOpen());
    // Writes to a sink that never opened are dropped, and the sink stays invalid.
    lSink.writeInt(7);
    EXPECT_FALSE(lSink.valid());
    EXPECT_FALSE(lSink.close());
    // Reopening never creates the file.
    EXPECT_FALSE(lSink.open());
}

TEST_F(FileStreamTest, SinkReopenAppendsAndFailsOnceTheFileIsGone)
{
    const std::string lPath = path("log.txt");
    LinuxFileSink lSink(lPath, LinuxFileSink::Mode::Keep);
    lSink.writeString("one ", false);
    EXPECT_TRUE(lSink.close());
    EXPECT_FALSE(lSink.isOpen());
    // Another program writes between entries; the next entry still goes at the end.
    std::ofstream(lPath, std::ios::binary | std::ios::app) << "other ";
    EXPECT_TRUE(lSink.open());
    lSink.writeString("two", false);
    EXPECT_TRUE(lSink.close());
    EXPECT_EQ(contentOf(lPath), "one other two");

    ::unlink(lPath.c_str());
    // Once the file is deleted, open fails and must not create the file again, as the access check
    // shows.
    EXPECT_FALSE(lSink.open());
    EXPECT_FALSE(lSink.valid());
    EXPECT_FALSE(::access(lPath.c_str(), F_OK) == 0);
}

TEST_F(FileStreamTest, SinkOpenKeepsAnOpenFileAndPosition)
{
    const std::string lPath = path("open.bin");
    LinuxFileSink lSink(lPath);
    lSink.writeString("ab", false);
    // Opening a sink that is already open returns true and keeps the write position, so "cd"
    // follows "ab".
    EXPECT_TRUE(lSink.open());
    lSink.writeString("cd", false);
    EXPECT_TRUE(lSink.close());
    // Closing twice: the second finds nothing open.
    EXPECT_FALSE(lSink.close());
    EXPECT_EQ(contentOf(lPath), "abcd");
}

TEST_F(FileStreamTest, SinkCloseReleasesTheFileAfterAFailedWrite)
{
    // /dev/full accepts the open and fails every write.
    LinuxFileSink lSink("/dev/full", LinuxFileSink::Mode::Keep);
    if (!lSink.valid())
        GTEST_SKIP() << "/dev/full is not available";
    // The write fails on /dev/full, leaving the sink invalid but still open. close reports the
    // failure and still releases the file.
    lSink.writeInt(1);
    EXPECT_FALSE(lSink.valid());
    EXPECT_TRUE(lSink.isOpen());
    EXPECT_FALSE(lSink.close());
    EXPECT_FALSE(lSink.isOpen());
}

TEST_F(FileStreamTest, SourceCases)
{
    struct Case {
        const char* name;
        const char* content; // nullptr: no file
        int readCount;
        bool validAfterRead;
        std::vector<std::uint8_t> bytes;
    };
    // The count is the number of bytes requested. A short read copies what the file has and zeroes
    // the rest, a zero count leaves the source valid, and a negative count makes it invalid
    // without touching the buffer.
    const Case lCases[] = {
        {"whole int", "\x01\x02\x03\x04", 4, true, {1, 2, 3, 4}},
        {"short read zeroes the rest", "\x01\x02\x03", 4, false, {1, 2, 3, 0}},
        {"empty file", "", 2, false, {0, 0}},
        {"missing file", nullptr, 2, false, {0, 0}},
        {"zero bytes", "\x05", 0, true, {}},
        {"negative count", "\x05", -1, false, {}},
    };
    for (const Case& lCase : lCases) {
        SCOPED_TRACE(lCase.name);
        const std::string lPath = path("source.bin");
        ::unlink(lPath.c_str());
        if (lCase.content)
            putFile(lPath, std::string(lCase.content, std::char_traits<char>::length(lCase.content)));
        LinuxFileSource lSource(lPath);
        EXPECT_EQ(lSource.valid(), lCase.content != nullptr);
        EXPECT_EQ(lSource.isOpen(), lCase.content != nullptr);
        // The buffer is prefilled with 0xEE, so any byte the read leaves unwritten shows up in the
        // comparison.
        std::vector<std::uint8_t> lBuffer(lCase.bytes.size(), 0xEE);
        lSource.read(lBuffer.data(), lCase.readCount);
        EXPECT_EQ(lSource.valid(), lCase.validAfterRead);
        EXPECT_EQ(lBuffer, lCase.bytes);
    }
}

TEST_F(FileStreamTest, SourceShortReadThenRewindReadsFromTheStartAgain)
{
    const std::string lPath = path("three.bin");
    putFile(lPath, "abc");
    LinuxFileSource lSource(lPath);
    EXPECT_EQ(lSource.remaining(), 3u);
    // readInt needs four bytes and finds three, so it returns 0 and invalidates the source.
    EXPECT_EQ(lSource.readInt(), 0);
    EXPECT_FALSE(lSource.valid());
    // Further reads of a source known to be invalid neither assert nor deliver.
    EXPECT_EQ(lSource.readByte(), 0);
    // Rewinding restores validity and position 0. After one byte is read, 2 of the 3 remain.
    lSource.rewind();
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lSource.readByte(), 'a');
    EXPECT_EQ(lSource.remaining(), 2u);
}

TEST_F(FileStreamTest, SourceRefusesALengthBeyondTheFile)
{
    const std::string lPath = path("string.bin");
    // The prefix, read as a little-endian length, is 2147483647, far beyond the 3 bytes that
    // follow. readString must return empty and mark the source invalid.
    putFile(lPath, std::string("\xFF\xFF\xFF\x7F" "abc", 7));
    LinuxFileSource lSource(lPath);
    EXPECT_EQ(lSource.readString(), "");
    EXPECT_FALSE(lSource.valid());
}

TEST_F(FileStreamTest, ExistingFileThatCannotBeReadRaisesWithItsPath)
{
    // A directory exists and cannot be read as a file, for root as well.
    const std::string lDirectory = path("folder");
    ASSERT_EQ(::mkdir(lDirectory.c_str(), 0700), 0);
    try {
        LinuxFileSource lSource(lDirectory);
        FAIL() << "no error raised";
    } catch (const quarn::FileOpenError& lError) {
        // rfind with position 0 tests only for a prefix, so the message must start with the quoted
        // path.
        EXPECT_EQ(std::string(lError.what()).rfind("Cannot open file \"" + lDirectory + "\". ", 0), 0u) << lError.what();
    }

    // Root ignores a file mode of 0, so the locked-file check would not throw there.
    if (::geteuid() == 0)
        return; // permissions do not stop root
    const std::string lLocked = path("locked.bin");
    putFile(lLocked, "x");
    ::chmod(lLocked.c_str(), 0);
    EXPECT_THROW(LinuxFileSource lSource(lLocked), quarn::FileOpenError);
}

TEST_F(FileStreamTest, RewindAfterTheFileWasDeletedLeavesTheSourceInvalid)
{
    const std::string lPath = path("gone.bin");
    putFile(lPath, "abcd");
    LinuxFileSource lSource(lPath);
    ::unlink(lPath.c_str());
    // Rewinding a source whose file was deleted leaves it both invalid and closed.
    lSource.rewind();
    EXPECT_FALSE(lSource.valid());
    EXPECT_FALSE(lSource.isOpen());
}

} // namespace
