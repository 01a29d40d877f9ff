#pragma once
// The sample-file writer run as the program it is, for tests that read what
// it writes. Header only: the test programs are told where the build lies.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quarn {

inline std::string writerProgram() { return std::string(QUARN_BINARY_DIR) + "/tools/quarn_writer"; }

// Writes the sample to pPath, the options as on the command line; the
// writer's report goes unseen, a writer that fails fails the test.
inline void runWriter(const std::string& pSample, const std::string& pPath, const std::string& pOptions = "")
{
    const std::string lCommand = "'" + writerProgram() + "' " + pSample + " '" + pPath + "' " + pOptions + " >/dev/null";
    EXPECT_EQ(std::system(lCommand.c_str()), 0) << lCommand;
}

inline std::vector<std::uint8_t> fileBytes(const std::string& pPath)
{
    std::ifstream lFile(pPath, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(lFile), {});
}

// The writer's files in a folder of the test's own, gone after it.
class WriterSampleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char lTemplate[] = "/tmp/quarn-samples-XXXXXX";
        ASSERT_NE(mkdtemp(lTemplate), nullptr);
        fDirectory = lTemplate;
        ASSERT_TRUE(std::filesystem::exists(kWriter)) << kWriter << " is built with the rest";
    }
    void TearDown() override { std::filesystem::remove_all(fDirectory); }

    // Runs the writer; the path of the file it wrote, a new one each time.
    std::string write(const std::string& pSample, const std::string& pOptions = "")
    {
        const std::string lPath = (fDirectory / (pSample + "-" + std::to_string(++fFiles) + ".mzf")).string();
        runWriter(pSample, lPath, pOptions);
        return lPath;
    }

    static std::vector<std::uint8_t> bytesOf(const std::string& pPath) { return fileBytes(pPath); }

    const std::string kWriter = writerProgram();
    std::filesystem::path fDirectory;

private:
    int fFiles = 0;
};

} // namespace quarn
