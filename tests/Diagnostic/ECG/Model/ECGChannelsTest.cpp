/*
 * Checks the ECG channel tables and the captured-waveform container. It covers lead names and
 * chest classes by index, and how a capture fixes its rate from the first channel and refuses
 * mismatches. It also covers how the capture's byte form is read and written. Hand-written hex
 * records show that entries are read in any order but written in channel order. They also show
 * that a damaged record leaves the source invalid and the capture empty.
 */
#include "Diagnostic/ECG/Model/ECGCapturedWaveforms.h"
#include "Diagnostic/ECG/Model/ECGChannels.h"

#include "EcgModelSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

using namespace quarn::ecgtest;
using quarn::AssertionCapture;
using quarn::isAssertion;
using quarn::MemorySource;

namespace {

// Gives each test a fresh `EcgWorld` for the duration of its body.
class ECGChannels : public ::testing::Test {
protected:
    EcgWorld fWorld;
};

TEST_F(ECGChannels, LeadNamesInLeadOrderAndNothingOutside)
{
    // Twelve leads in enum order; indices 12 and −1 fall outside and give an empty name.
    const StringVector lNames = allChannelNames();
    EXPECT_EQ(lNames, (StringVector{"I", "II", "III", "aVR", "aVL", "aVF", "V1", "V2", "V3", "V4", "V5", "V6"}));
    EXPECT_EQ(channelName(ECG_V6), "V6");
    EXPECT_EQ(channelName(static_cast<ECGOutChannelEnum>(12)), "");
    EXPECT_EQ(channelName(static_cast<ECGOutChannelEnum>(-1)), "");
    // Asking outside the table does not disturb it.
    EXPECT_EQ(channelName(ECG_I), "I");
}

TEST_F(ECGChannels, ChestClassesOfInputsAndLeads)
{
    // Inputs 3 to 8 of the eleven are chest electrodes; of the twelve leads, 6 to 11 (V1 to V6)
    // are chest leads.
    for (int c = 0; c <= 10; ++c)
        EXPECT_EQ(isChestLead(static_cast<ECGInChannelEnum>(c)), c >= 3 && c <= 8) << c;
    for (int l = 0; l <= 11; ++l)
        EXPECT_EQ(isChestLead(static_cast<ECGOutChannelEnum>(l)), l >= 6) << l;
}

TEST_F(ECGChannels, FreshCaptureTakesTheFirstChannelsRate)
{
    // An empty capture reports rate −1 until a channel is added; the first channel's 250 Hz then
    // becomes the capture's rate.
    ECGCapturedWaveforms lCapture;
    EXPECT_TRUE(lCapture.isEmpty());
    EXPECT_EQ(lCapture.samplingRate().value(), -1.0f);
    lCapture.addChannel(ECG_IN_LEFT_ARM, whole({1, 2, 3}, 250.0f));
    EXPECT_FALSE(lCapture.isEmpty());
    EXPECT_EQ(lCapture.samplingRate().value(), 250.0f);
    EXPECT_EQ(lCapture.channel(ECG_IN_LEFT_ARM)[2].value(), 3);

    AssertionCapture lAssertions;
    // Each refusal is an assertion: a second rate, a channel added twice, reading a missing
    // channel, and writing a capture with no channels.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lCapture.addChannel(ECG_IN_LEFT_LEG, whole({1}, 500.0f)); }),
                            "data.samplingRate() == _samplingRate", "ECGCapturedWaveforms"));
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lCapture.addChannel(ECG_IN_LEFT_ARM, whole({1}, 250.0f)); }),
                            "!hasChannel(channelId)", "ECGCapturedWaveforms"));
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lCapture.channel(ECG_IN_CHEST_1); }),
                            "hasChannel(channelId)", "ECGCapturedWaveforms"));
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { bytesOf(ECGCapturedWaveforms()); }), "numChannels > 0",
                            "ECGCapturedWaveforms"));
}

TEST_F(ECGChannels, ChestChannelsAreDecidedByChannelThree)
{
    // Channel 3 alone decides. Having 3 counts even beside only limb channels, while 4 to 8
    // without it do not.
    EXPECT_FALSE(captureOf({{0, {1}}, {1, {1}}, {2, {1}}, {9, {1}}, {10, {1}}}).hasChestChannels());
    EXPECT_TRUE(captureOf({{0, {1}}, {3, {1}}, {9, {1}}}).hasChestChannels());
    EXPECT_FALSE(captureOf({{4, {1}}, {5, {1}}, {6, {1}}, {7, {1}}, {8, {1}}}).hasChestChannels());
}

// One capture entry: id, then a raw record of code 0 at 500 Hz, section and zero offset.
std::string entryHex(const std::string& pId, const std::string& pSamples, const std::string& pCount,
                     const std::string& pSection)
{
    // Only the id, samples, count and section vary; the rest of each entry is fixed. A test can
    // thus build valid entries and break one field at a time.
    return pId + " 00 00 00 00  01 00 00 00  00 00 FA 43  D3 07 03 00 05 00 0E 00 1E 00 0F 00  00 00 00 00 " + pCount +
           " " + pSamples + " " + pSection + " 00 00 00 00 00 00 00 00";
}

TEST_F(ECGChannels, HandWrittenCaptureReadsInAnyOrderAndWritesInChannelOrder)
{
    // The entries are stored as channels 10, 0, 1, each with its own samples and section.
    const std::string lTen = entryHex("0A 00 00 00", "05 00 FB FF", "02 00 00 00", "00 00 00 00 01 00 00 00");
    const std::string lZero = entryHex("00 00 00 00", "10 00 20 00 30 00", "03 00 00 00", "01 00 00 00 02 00 00 00");
    const std::string lOne = entryHex("01 00 00 00", "07 00", "01 00 00 00", "00 00 00 00 00 00 00 00");
    const Bytes lStored = quarn::bytesOf("03 00 00 00 " + lTen + " " + lZero + " " + lOne);
    MemorySource lSource(lStored);
    // Reading must consume every byte. The section stored for channel 0 shows up as its start and
    // end indices.
    const ECGCapturedWaveforms lCapture(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lSource.position(), lStored.size());
    EXPECT_EQ(lCapture.samplingRate().value(), 500.0f);
    EXPECT_EQ(lCapture.channel(ECG_IN_REFERENCE_2)[1].value(), -5);
    EXPECT_EQ(lCapture.channel(ECG_IN_LEFT_LEG).startIndex(), 1);
    EXPECT_EQ(lCapture.channel(ECG_IN_LEFT_LEG).endIndex(), 2);
    EXPECT_EQ(lCapture.channel(ECG_IN_LEFT_ARM)[0].value(), 7);

    // Written back, the entries come out sorted as 0, 1, 10.
    EXPECT_EQ(bytesOf(lCapture), quarn::bytesOf("03 00 00 00 " + lZero + " " + lOne + " " + lTen));
    // A copy is its own map over the same samples.
    ECGCapturedWaveforms lCopy(lCapture);
    lCopy.addChannel(ECG_IN_REFERENCE_1, whole({0, 0}));
    EXPECT_FALSE(lCapture.hasChannel(ECG_IN_REFERENCE_1));
    // Copying and writing again gives the same bytes.
    EXPECT_EQ(bytesOf(ECGCapturedWaveforms(lCapture)), bytesOf(lCapture));
}

TEST_F(ECGChannels, DamagedCapturesAreRefusedAndLeaveNothing)
{
    const std::string lAt500 = entryHex("00 00 00 00", "01 00", "01 00 00 00", "00 00 00 00 00 00 00 00");
    const std::string lAt250 = "01 00 00 00  00 00 00 00  01 00 00 00  00 00 7A 43  D3 07 03 00 05 00 0E 00 1E 00 0F 00"
                               "  00 00 00 00 01 00 00 00 01 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00";
    // Each case breaks one rule: channel count, id range, duplicates, mixed rates, section bounds,
    // storage code or length.
    const struct {
        const char* what;
        std::string hex;
    } kCases[] = {
        {"no channels", "00 00 00 00"},
        {"negative count", "FF FF FF FF " + lAt500},
        {"more channels than exist", "0C 00 00 00 " + lAt500},
        {"count beyond the entries", "02 00 00 00 " + lAt500},
        {"id 11", "01 00 00 00 " + entryHex("0B 00 00 00", "01 00", "01 00 00 00", "00 00 00 00 00 00 00 00")},
        {"negative id", "01 00 00 00 " + entryHex("FF FF FF FF", "01 00", "01 00 00 00", "00 00 00 00 00 00 00 00")},
        {"id twice", "02 00 00 00 " + lAt500 + " " + lAt500},
        {"two rates", "02 00 00 00 " + lAt500 + " " + lAt250},
        {"section past the samples",
         "01 00 00 00 " + entryHex("00 00 00 00", "01 00", "01 00 00 00", "00 00 00 00 01 00 00 00")},
        {"section backwards",
         "01 00 00 00 " + entryHex("00 00 00 00", "01 00 02 00", "02 00 00 00", "01 00 00 00 00 00 00 00")},
        {"unknown storage code", "01 00 00 00 00 00 00 00  00 00 00 00  01 00 00 00  00 00 FA 43"
                                 "  D3 07 03 00 05 00 0E 00 1E 00 0F 00  07 00 00 00 01 00 00 00 01 00"},
        {"truncated", "01 00 00 00 00 00 00 00 00 00"},
    };
    // Whatever the fault, reading leaves the source invalid and the capture empty, so no channel
    // read before the fault survives.
    for (const auto& lCase : kCases) {
        MemorySource lSource(quarn::bytesOf(lCase.hex));
        const ECGCapturedWaveforms lCapture(lSource);
        EXPECT_FALSE(lSource.valid()) << lCase.what;
        EXPECT_TRUE(lCapture.isEmpty()) << lCase.what;
    }
}

} // namespace
