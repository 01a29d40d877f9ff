/*
 * Creates a temporary folder per object, fills it by running the built sample writer as a shell
 * command, and reads the files back as ECG records. SampleFiles numbers each file so that writing
 * the same sample twice never reuses a name, and deletes the folder when it is destroyed. readEcg
 * reports a test failure and returns null instead of throwing.
 */
#include "EcgViewSupport.h"

#include "External/LinuxFileSource.h"
#include "Support/WriterSamples.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace quarn::ecgviewtest {

namespace {

// Resolved once when the test program loads, so every write checks and runs the same path.
const std::string kWriter = writerProgram();

} // namespace

SampleFiles::SampleFiles()
{
    char lTemplate[] = "/tmp/quarn-ecg-views-XXXXXX";
    // mkdtemp rewrites the trailing XXXXXX in place, which is why the template is a writable
    // array.
    if (!mkdtemp(lTemplate))
        throw std::runtime_error("no temporary folder");
    fFolder = lTemplate;
}

SampleFiles::~SampleFiles() { std::filesystem::remove_all(fFolder); }

std::string SampleFiles::write(const std::string& pSample, const std::string& pOptions)
{
    EXPECT_TRUE(std::filesystem::exists(kWriter)) << kWriter << " is built with the tests";
    // The counter keeps names unique: the first ecg-stress written becomes ecg-stress-1.mzf.
    const std::string lPath = (fFolder / (pSample + "-" + std::to_string(++fFiles) + ".mzf")).string();
    const std::string lCommand =
        "'" + kWriter + "' " + pSample + " '" + lPath + "' " + pOptions + " >/dev/null 2>&1";
    const int lStatus = std::system(lCommand.c_str());
    // The writer may exit without producing a file, so both the status and the file are checked.
    if (lStatus != 0 || !std::filesystem::exists(lPath)) {
        // The writer skips the shared recording when its folder is absent.
        if (pSample == "ecg-ptb" && !std::filesystem::exists(QUARN_SHARED_DATA_DIR))
            return {};
        ADD_FAILURE() << lCommand << " gave " << lStatus;
        return {};
    }
    return lPath;
}

std::unique_ptr<ECGData> readEcg(const std::string& pPath)
{
    LinuxFileSource lSource(pPath);
    auto lData = std::make_unique<ECGData>(lSource);
    // The source is checked only after ECGData has read from it, since a bad read shows up there.
    if (!lSource.valid()) {
        ADD_FAILURE() << pPath << " does not read";
        return nullptr;
    }
    return lData;
}

} // namespace quarn::ecgviewtest
