// The sample-file writer, run as the program it is, and what it writes read
// back through the model.

#include "Common/Model/SystemMessages.h"
#include "Diagnostic/Common/Model/DiagnosticTestData.h"
#include "Diagnostic/Common/Model/MultipleChannelRawWaveform.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/LinuxFileSource.h"
#include "Support/CoreFakes.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/FakeSystemServicesBridge.h"
#include "Support/WriterSamples.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets fresh members; fMessages records every text shown, so tests can check whether a
// version warning appeared.
class SampleFiles : public quarn::WriterSampleTest {
protected:
    quarn::CoreFakes fFakes;
    SystemMessages fTable;
    quarn::FakeMessageTextBridge fMessages;
    quarn::FakeSystemServicesBridge fServices;
    DefaultWaveformStorageStrategyFactory fFactory{3, 3, 1};
};

TEST_F(SampleFiles, WaveformSampleReadsWhole)
{
    // With no options, the sample holds a header, then a raw, a padded and a processed waveform,
    // then a multi-channel block, read in that order.
    LinuxFileSource lSource(write("waveforms"));
    EXPECT_FALSE(DiagnosticTestData::isUnsupportedVersion(lSource));
    // A supported version shows no message.
    EXPECT_TRUE(fMessages.calls().empty());
    const DiagnosticTestData lHeader(lSource);
    EXPECT_EQ(lHeader.testType(), DT_ECG);
    const RawWaveform lRaw(lSource);
    const PaddedRawWaveform lPadded(lSource);
    const Waveform lProcessed(lSource);
    ASSERT_TRUE(lSource.valid());
    MultipleChannelRawWaveform lChannels;
    // The channel block starts with its strategy code as an int, narrowed to unsigned char to pick
    // the strategy that fills lChannels.
    fFactory.internalCreateExplicitMultipleStrategy(static_cast<unsigned char>(lSource.readInt()), lChannels)
        ->read(lSource);
    ASSERT_TRUE(lSource.valid());
    // Nothing may be left, so every section was consumed in full.
    EXPECT_EQ(lSource.remaining(), 0u);
    EXPECT_EQ(lRaw.size(), 500);
    EXPECT_EQ(lPadded.startIndex(), 50);
    EXPECT_EQ(lProcessed.processingInfo().size(), 2);
    EXPECT_EQ(lChannels.nChannels(), 2);
    EXPECT_EQ(lChannels[1].size(), 120);
}

TEST_F(SampleFiles, HeaderSampleTakesTypeAndVersions)
{
    // A test version of 1.2 is refused; the one message shown names type 3 as Blood Pressure.
    LinuxFileSource lTooNew(write("header", "--type 3 --test-version 1.2"));
    EXPECT_TRUE(DiagnosticTestData::isUnsupportedVersion(lTooNew));
    ASSERT_EQ(fMessages.calls().size(), 1u);
    EXPECT_NE(fMessages.calls()[0].find("Blood Pressure"), std::string::npos);

    // A newer acquisition version alone is accepted, and type 1 reads back as DT_SPIROMETRY.
    LinuxFileSource lNewerProgram(write("header", "--type 1 --acquisition-version 3.0.0.1"));
    EXPECT_FALSE(DiagnosticTestData::isUnsupportedVersion(lNewerProgram));
    const DiagnosticTestData lHeader(lNewerProgram);
    EXPECT_EQ(lHeader.testType(), DT_SPIROMETRY);
    EXPECT_EQ(lHeader.acquisitionVersion().toString(), "3.0.0.1");
    EXPECT_TRUE(lHeader.patientParameters().isComplete());
    EXPECT_EQ(lNewerProgram.remaining(), 0u);
}

TEST_F(SampleFiles, SharedRecordingGivesBackItsLeads)
{
    const std::string lData = std::string(QUARN_SHARED_DATA_DIR) + "/ptb-s0010/s0010_re.dat";
    // The test is skipped, not failed, when the shared recording is absent.
    if (!fs::exists(lData))
        GTEST_SKIP() << "the shared recording is not here";
    // The recording's own bytes: twelve int16 leads interleaved.
    std::ifstream lIn(lData, std::ios::binary);
    // The file is read as int16 values: its size in bytes divided by 2, then by 12 leads per
    // frame, must give 38400 samples per lead.
    std::vector<std::int16_t> lFrames(fs::file_size(lData) / 2);
    lIn.read(reinterpret_cast<char*>(lFrames.data()), static_cast<std::streamsize>(lFrames.size() * 2));
    const int lLength = static_cast<int>(lFrames.size() / 12);
    ASSERT_EQ(lLength, 38400);

    // The path is single-quoted so it reaches the writer as one argument.
    LinuxFileSource lSource(write("ptb-leads", "--ptb '" + lData + "'"));
    const DiagnosticTestData lHeader(lSource);
    for (int l = 0; l < 12; ++l) {
        const PaddedRawWaveform lLead(lSource);
        ASSERT_TRUE(lSource.valid()) << "lead " << l;
        ASSERT_EQ(lLead.size(), lLength);
        EXPECT_EQ(lLead.samplingRate().value(), 1000.0f);
        EXPECT_EQ(lLead.startIndex(), 500);
        // With 38400 samples, the lead ends at 37899, mirroring the 500-sample start with one
        // sample more at the end.
        EXPECT_EQ(lLead.endIndex(), lLength - 501);
        int lDifferent = 0;
        for (int i = 0; i < lLength; ++i)
            lDifferent += lLead[i].value() != lFrames[static_cast<std::size_t>(i) * 12 + l];
        EXPECT_EQ(lDifferent, 0) << "lead " << l;
    }
    EXPECT_EQ(lSource.remaining(), 0u);
}

} // namespace
