/*
 * These tests cover how ECGPreferences and its graph and hard-copy parts read and write their
 * records. Records are built from preferencesBaseHex, optionally followed by the trailing
 * extension chain, then patched at fixed byte offsets: 49 is the rhythm graph record, graph
 * records are 104 bytes apart, and offsets counted from the end land in the base's tail. Every
 * reading test asserts that the source stays valid and is fully consumed, and most write the
 * object back and compare the bytes exactly. Other tests check which graph types share one object,
 * the assertion messages for unknown graph types or formats, and the channel order in which
 * standard print layouts pop.
 */
#include "Diagnostic/ECG/Model/ECGPreferences.h"

#include "EcgFixtures.h"
#include "EcgModelSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

using namespace quarn::ecgtest;
using quarn::AssertionCapture;
using quarn::isAssertion;
using quarn::MemorySink;
using quarn::MemorySource;

namespace {

class ECGPreferencesRecord : public ::testing::Test {
protected:
    // Each test gets its own EcgWorld, so locale changes such as the imperial setting stay within
    // one test.
    EcgWorld fWorld;
};

// Takes the stack by value, so the caller's layout is untouched. It returns channels top first,
// the order in which a consumer popping the stack would print them.
std::vector<int> popped(std::stack<ECGOutChannelEnum> pStack)
{
    std::vector<int> lOrder;
    while (!pStack.empty()) {
        lOrder.push_back(pStack.top());
        pStack.pop();
    }
    return lOrder;
}

TEST_F(ECGPreferencesRecord, DefaultsWriteTheHandWrittenRecord)
{
    MemorySink lGraph;
    ECGGraphPreferences().write(lGraph);
    EXPECT_EQ(quarn::hexOf(lGraph.bytes()), quarn::hexOf(quarn::bytesOf(kDefaultGraphHex)));
    // A default ECGPreferences writes the base record followed by the full extension chain, never
    // a shortened chain.
    EXPECT_EQ(bytesOf(ECGPreferences()), quarn::bytesOf(preferencesBaseHex() + " " + kFullChainHex));
}

TEST_F(ECGPreferencesRecord, HandWrittenRecordReadsEveryFieldAndWritesBack)
{
    // A stamp of its own, capture times in other units, tiled, no beep, a
    // blue recording colour, the rhythm graph at 50 mm/s double scale,
    // oversampling on, heartbeat V5, detrend off, smooth on, record on.
    std::string lHex = preferencesBaseHex();
    const Bytes lBase = quarn::bytesOf(lHex);
    Bytes lFile = lBase;
    const Bytes lStamp = quarn::bytesOf("D4 07 06 00 07 00 08 00 09 00 0A 00");
    // The stamp replaces the first twelve bytes of the record, and the reader reports it as year
    // 2004.
    std::copy(lStamp.begin(), lStamp.end(), lFile.begin());
    lFile[20] = 0x01;                                    // normal capture unit: milliseconds
    lFile[36] = 0x00;                                    // tiled
    lFile[40] = 0x00;                                    // no beep
    lFile[41] = 0x00, lFile[43] = 0xFF;                  // recording colour 0xFF0000
    lFile[49 + 6] = 0x49;                                // rhythm graph speed 50
    lFile[49 + 12] = 0x03;                               // rhythm graph double standard
    // The offsets from the end are taken before the chain is appended below, so they index into
    // the base record's tail.
    lFile[lFile.size() - 10] = 0x01;                     // oversample
    lFile[lFile.size() - 5] = 0x0A;                      // heartbeat V5
    const Bytes lChain = quarn::bytesOf("01 00 01 01 01 01 00");
    lFile.insert(lFile.end(), lChain.begin(), lChain.end());

    MemorySource lSource(lFile);
    const ECGPreferences lRead(lSource);
    ASSERT_TRUE(lSource.valid());
    // The position must equal the file size, which shows the reader consumed the whole seven-byte
    // chain and not just its first byte.
    EXPECT_EQ(lSource.position(), lFile.size());
    EXPECT_EQ(lRead.timestamp().year(), 2004);
    EXPECT_EQ(lRead.normalCaptureTime().unitIndex(), 1);
    EXPECT_EQ(lRead.stressCaptureTime().convertToSeconds(), 10.0);
    EXPECT_EQ(lRead.displayFormat(), ECG_DISPLAY_TILED);
    EXPECT_FALSE(lRead.beepOnBeat());
    EXPECT_EQ(lRead.recordingColour(), clBlue);
    EXPECT_EQ(lRead.rhythmStripChannelColour(), clGray);
    EXPECT_EQ(lRead.rhythmGraphPreferences().convertToMillimetersPerSecond(), 50.0);
    EXPECT_EQ(lRead.rhythmGraphPreferences().amplitudeScale(), ECG_SCALE_DOUBLE_STANDARD);
    EXPECT_EQ(lRead.channelGraphPreferences().backgroundColour(), clLightGray);
    EXPECT_EQ(lRead.hardCopyPreferences().outputFormat(), ECG_FORMAT_LANDSCAPE_3X4);
    EXPECT_EQ(lRead.hardCopyPreferences().graphPreferences(2).traceWidth().convertToMillimetres(), 0.2);
    EXPECT_TRUE(lRead.filterPowerNoise());
    EXPECT_TRUE(lRead.oversample());
    EXPECT_EQ(lRead.defaultRhythmChannel(), ECG_V1);
    EXPECT_EQ(lRead.heartbeatChannel(), ECG_V5);
    EXPECT_TRUE(lRead.useDefaultRestitution());
    EXPECT_FALSE(lRead.detrend());
    EXPECT_TRUE(lRead.smooth());
    EXPECT_TRUE(lRead.recordBloodPressure());

    EXPECT_EQ(bytesOf(lRead), lFile);
    // A copy-constructed object must write the same bytes, so copying keeps every field, including
    // the extension values.
    EXPECT_EQ(bytesOf(ECGPreferences(lRead)), lFile);
}

TEST_F(ECGPreferencesRecord, MissingExtensionsTakeTheirDefaultsAndAreWrittenInFull)
{
    // A shorter chain is accepted. Values it lacks default to detrend on, smooth on and record
    // off, and the write always emits all seven bytes. For example, "01 00 00" reads detrend off,
    // keeps smooth at its default of on, and is written as "01 00 01 01 01 00 00".
    const struct {
        const char* chain;
        bool detrend, smooth, record;
        const char* written;
    } kCases[] = {
        {"00", true, true, false, "01 01 01 01 01 00 00"},
        {"01 00 00", false, true, false, "01 00 01 01 01 00 00"},
        {"01 00 01 00 00", false, false, false, "01 00 01 00 01 00 00"},
        {"01 01 01 01 01 01 00", true, true, true, "01 01 01 01 01 01 00"},
    };
    for (const auto& lCase : kCases) {
        const Bytes lFile = quarn::bytesOf(preferencesBaseHex() + " " + lCase.chain);
        MemorySource lSource(lFile);
        const ECGPreferences lRead(lSource);
        ASSERT_TRUE(lSource.valid()) << lCase.chain;
        EXPECT_EQ(lSource.position(), lFile.size()) << lCase.chain;
        EXPECT_EQ(lRead.detrend(), lCase.detrend) << lCase.chain;
        EXPECT_EQ(lRead.smooth(), lCase.smooth) << lCase.chain;
        EXPECT_EQ(lRead.recordBloodPressure(), lCase.record) << lCase.chain;
        EXPECT_EQ(bytesOf(lRead), quarn::bytesOf(preferencesBaseHex() + " " + lCase.written)) << lCase.chain;
    }
}

// Capture and analysis rhythm resolve to one object, and capture and analysis channel to another,
// while PQRST has its own. Setting one type of a shared pair therefore changes the other. The
// hard-copy detail rhythm type maps to hard-copy graph 2 only.
TEST_F(ECGPreferencesRecord, GraphTypesShareTheirObjects)
{
    ECGPreferences lPreferences;
    EXPECT_EQ(&lPreferences.graphPreferences(ECG_CAPTURE_RHYTHM), &lPreferences.graphPreferences(ECG_ANALYSIS_RHYTHM));
    EXPECT_EQ(&lPreferences.graphPreferences(ECG_CAPTURE_CHANNEL), &lPreferences.graphPreferences(ECG_ANALYSIS_CHANNEL));
    EXPECT_NE(&lPreferences.graphPreferences(ECG_PQRST), &lPreferences.graphPreferences(ECG_ANALYSIS_CHANNEL));
    ECGGraphPreferences lRed;
    lRed.setLineColour(clRed);
    lPreferences.setGraphPreferences(ECG_ANALYSIS_RHYTHM, lRed);
    EXPECT_EQ(lPreferences.graphPreferences(ECG_CAPTURE_RHYTHM).lineColour(), clRed);
    EXPECT_EQ(lPreferences.rhythmGraphPreferences().lineColour(), clRed);
    lPreferences.setGraphPreferences(ECG_HARDCOPY_DETAIL_RHYTHM, lRed);
    EXPECT_EQ(lPreferences.hardCopyPreferences().graphPreferences(2).lineColour(), clRed);
    EXPECT_EQ(lPreferences.hardCopyPreferences().graphPreferences(1).lineColour(), clBlack);
    // By default only hard-copy graph 1 draws three-second marks.
    EXPECT_TRUE(lPreferences.hardCopyPreferences().graphPreferences(1).threeSecondMarks());
    EXPECT_FALSE(lPreferences.hardCopyPreferences().graphPreferences(0).threeSecondMarks());

    // While lAssertions lives, assertions are captured as messages rather than stopping the test.
    // Graph type 8 and hard-copy graph index 3 are one past the accepted ranges.
    AssertionCapture lAssertions;
    const auto lEight = static_cast<ECGGraphTypeEnum>(8);
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lPreferences.graphPreferences(lEight); }),
                            "Unknown ECG Graph Type", "ECGPreferences"));
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lPreferences.setGraphPreferences(lEight, lRed); }),
                            "Unknown ECG Graph Type", "ECGPreferences"));
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lPreferences.hardCopyPreferences().graphPreferences(3); }),
                            "Unknown Hardcopy graph type", "ECGHardCopyPreferences"));
}

TEST_F(ECGPreferencesRecord, MillimetresPerMillivolt)
{
    // Scales 0 to 3 map to 10, 2.5, 5 and 20 mm/mV. Scale 4 and the out-of-range values -1 and 9
    // all give 10.
    const std::pair<int, double> kScales[] = {{0, 10.0}, {1, 2.5}, {2, 5.0}, {3, 20.0}, {4, 10.0}, {-1, 10.0}, {9, 10.0}};
    for (const auto& [lScale, lMm] : kScales)
        EXPECT_EQ(mmPerMilliVolt(static_cast<ECGAmplitudeScaleEnum>(lScale)), lMm) << lScale;
}

TEST_F(ECGPreferencesRecord, ImperialLocaleKeepsWidthsAtZeroAndHalfRangeInMillimetres)
{
    // With the imperial setting, the default trace width uses unit 3. After a write and read, the
    // trace and frame widths come back as zero and the half range as 20 mm.
    fWorld.core.conventions.setImperial(true);
    const ECGGraphPreferences lDefault;
    EXPECT_EQ(lDefault.traceWidth().unitIndex(), 3);
    MemorySink lSink;
    lDefault.write(lSink);
    MemorySource lSource(lSink.bytes());
    const ECGGraphPreferences lRead(lSource);
    EXPECT_EQ(lRead.traceWidth().value(), 0.0);
    EXPECT_EQ(lRead.frameWidth().convertToMillimetres(), 0.0);
    EXPECT_EQ(lRead.verticalHalfRange().convertToMillimetres(), 20.0);
    // Written as millimetres, which is unit 2.
    EXPECT_EQ(lSink.bytes()[lSink.bytes().size() - 49 + 8], 2);
}

TEST_F(ECGPreferencesRecord, StandardLayoutsPopInPrintOrder)
{
    // Each standard format has a fixed orientation, grid and pop order. For format 2 (4 columns by
    // 3 rows) the order steps by 3: 0, 3, 6, 9, then 1, 4, and so on. For format 3 (2 by 6) it
    // alternates between the two halves: 0, 6, 1, 7.
    const struct {
        int format, portrait, columns, rows;
        std::vector<int> order;
    } kLayouts[] = {
        {0, 1, 1, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {1, 0, 3, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {2, 0, 4, 3, {0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8, 11}},
        {3, 0, 2, 6, {0, 6, 1, 7, 2, 8, 3, 9, 4, 10, 5, 11}},
    };
    for (const auto& lLayout : kLayouts) {
        const ECGPrintLayout lStandard = ECGHardCopyPreferences::standardLayout(static_cast<ECGOutputFormatEnum>(lLayout.format));
        EXPECT_EQ(lStandard.isPortrait(), lLayout.portrait) << lLayout.format;
        EXPECT_EQ(lStandard.columns(), lLayout.columns) << lLayout.format;
        EXPECT_EQ(lStandard.rows(), lLayout.rows) << lLayout.format;
        EXPECT_EQ(popped(lStandard.channels()), lLayout.order) << lLayout.format;
    }
    // A default-constructed layout is landscape, with no columns and an empty channel stack.
    const ECGPrintLayout lEmpty;
    EXPECT_EQ(lEmpty.isPortrait(), 0);
    EXPECT_EQ(lEmpty.columns(), 0);
    EXPECT_TRUE(lEmpty.channels().empty());
    AssertionCapture lAssertions;
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([] {
                                // Format 4 is outside the four standard formats and triggers the
                                // assertion.
                                ECGHardCopyPreferences::standardLayout(static_cast<ECGOutputFormatEnum>(4));
                            }),
                            "Not a standard ECG Output format", "ECGHardCopyPreferences"));
}

// Reading format 03 builds the 2-by-6 layout, so the second channel popped is ECG_V1.
// setOutputFormat alone leaves the layout as it was, here still 2 columns. A write and read
// rebuilds the layout from the written format, and setPrintLayout replaces it directly.
TEST_F(ECGPreferencesRecord, LayoutFollowsTheFormatOnlyWhenReadOrSet)
{
    const Bytes lSixByTwo = quarn::bytesOf(hardCopyHex("03"));
    MemorySource lSource(lSixByTwo);
    ECGHardCopyPreferences lRead(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lSource.position(), lSixByTwo.size());
    EXPECT_EQ(lRead.printLayout().columns(), 2);
    EXPECT_EQ(lRead.printLayout().rows(), 6);
    EXPECT_EQ(popped(lRead.printLayout().channels())[1], ECG_V1);
    quarn::MemorySink lSink;
    lRead.write(lSink);
    EXPECT_EQ(lSink.bytes(), lSixByTwo);

    lRead.setOutputFormat(ECG_FORMAT_PORTRAIT);
    EXPECT_EQ(lRead.printLayout().columns(), 2);
    quarn::MemorySink lPortrait;
    lRead.write(lPortrait);
    MemorySource lBack(lPortrait.bytes());
    EXPECT_EQ(ECGHardCopyPreferences(lBack).printLayout().isPortrait(), 1);
    lRead.setPrintLayout(ECGHardCopyPreferences::standardLayout(ECG_FORMAT_PORTRAIT));
    EXPECT_EQ(lRead.printLayout().rows(), 12);

    // A consumer pops its own copy.
    std::stack<ECGOutChannelEnum> lMine = lRead.printLayout().channels();
    while (!lMine.empty())
        lMine.pop();
    // channels() hands out a copy of the stack, so emptying that copy leaves all 12 stored
    // channels in place.
    EXPECT_EQ(lRead.printLayout().channels().size(), 12u);
}

TEST_F(ECGPreferencesRecord, ValuesOutsideTheirListsAreKeptForSaveAs)
{
    // Output format 7, amplitude scale 9, minor grid 5, paper speed 0 in
    // unit 6, display format 4, heartbeat lead 12.
    Bytes lFile = quarn::bytesOf(preferencesBaseHex() + " " + kFullChainHex);
    const std::size_t lGraph = 49;
    // These bytes set the rhythm graph's paper speed to 0 in unit 6. The amplitude scale and minor
    // grid follow, at offsets 12 and 19 into the same graph record.
    lFile[lGraph + 6] = 0x00, lFile[lGraph + 7] = 0x00, lFile[lGraph + 8] = 0x06;
    lFile[lGraph + 12] = 0x09;
    lFile[lGraph + 19] = 0x05;
    lFile[36] = 0x04;
    // The hard-copy record starts after three 104-byte graph records that follow offset 49.
    const std::size_t lHardCopy = 49 + 3 * 104;
    lFile[lHardCopy] = 0x07;
    // The chain is already appended here, so 7 is skipped before counting 5 back into the base's
    // tail.
    lFile[lFile.size() - 7 - 5] = 0x0C;
    MemorySource lSource(lFile);
    const ECGPreferences lRead(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lRead.hardCopyPreferences().outputFormat(), 7);
    // The layout is the default format's.
    EXPECT_EQ(lRead.hardCopyPreferences().printLayout().columns(), 4);
    EXPECT_EQ(lRead.rhythmGraphPreferences().amplitudeScale(), 9);
    EXPECT_EQ(mmPerMilliVolt(lRead.rhythmGraphPreferences().amplitudeScale()), 10.0);
    EXPECT_EQ(lRead.rhythmGraphPreferences().minorGridType(), 5);
    // The graph keeps scale 9 and minor grid 5 but reports itself as not valid. The scale still
    // maps to the fallback of 10 mm/mV.
    EXPECT_FALSE(lRead.rhythmGraphPreferences().valid());
    EXPECT_EQ(lRead.displayFormat(), 4);
    EXPECT_EQ(lRead.heartbeatChannel(), 12);
    // Every out-of-list value written back must reproduce the patched file exactly.
    EXPECT_EQ(bytesOf(lRead), lFile);
}

} // namespace
