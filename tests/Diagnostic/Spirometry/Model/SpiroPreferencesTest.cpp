/*
 * Checks that SpiroPreferences writes and reads the exact byte layout kDefaults spells out,
 * including the optional extension chain at its end. It also checks that the setters grow that
 * chain when it is absent, that copies stay independent, and that equal pre and post colours are
 * refused with one error message. Bytes are written to a MemorySink and read back from a
 * MemorySource, whose valid() and remaining() show whether a read failed or left bytes unread.
 */
#include "Diagnostic/Spirometry/Model/SpiroPreferences.h"

#include "Common/Model/SystemMessages.h"
#include "Diagnostic/Spirometry/Model/DefaultSpiroReferenceModelFactory.h"
#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

namespace {

class SpiroPreferencesTest : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
    DefaultSpiroReferenceModelFactory fModels;

    // Writes into a memory sink, so the result compares byte for byte with the hex strings.
    static std::vector<std::uint8_t> bytesOf(const SpiroPreferences& pPreferences)
    {
        quarn::MemorySink lSink;
        pPreferences.write(lSink);
        return lSink.bytes();
    }
};

// The default preferences as a file carries them, written out by hand.
const char* const kDefaults =
    "00 00 FF 00  FF 00 00 00  00 00 00 00"       // blue, red, black
    "0B 00 00 00 45 43 43 53 20 28 31 39 38 33 29" // "ECCS (1983)"
    "00 00 00 00  C0 C0 C0 00  00 00 80 00  00 FF FF 00  00 FF 00 00  00 00 FF 00"
    "FF 00 00 00  FF FF 00 00  80 00 80 00  80 00 00 00  00 80 00 00"
    "FF 00 00 00  00 00 FF 00  C0 C0 C0 00"
    "00 00 00 00 00 00 20 40 00 00 00 00"          // 8 l
    "00 00 00 00 00 00 18 40 00 00 00 00"          // 6 l
    "00 00 00 00 00 00 2A 40 00 00 00 00"          // 13 l/s
    "00 00 00 00 00 00 22 C0 00 00 00 00"          // -9 l/s
    "00 00 40 41"                                  // 12 %
    "01 00 00 00  00 00 00 00  00 00 00 00  01"    // widths, grid black, BTPS shown
    "01 01 01 00 00 00 00 00";                     // extension 1 (flag 1), extension 2 (method 0), closed

TEST_F(SpiroPreferencesTest, DefaultsAsStored)
{
    const SpiroPreferences lDefaults;
    EXPECT_EQ(lDefaults.referenceModelName(), "ECCS (1983)");
    // Writing, reading and writing again must give the same bytes, and the read must use up the
    // whole source.
    EXPECT_EQ(bytesOf(lDefaults), quarn::bytesOf(kDefaults));

    quarn::MemorySource lSource(quarn::bytesOf(kDefaults));
    const SpiroPreferences lRead(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lSource.remaining(), 0u);
    EXPECT_EQ(lRead.fef25Colour(), clYellow);
    EXPECT_EQ(lRead.calibrationBackgroundColour(), clLightGray);
    EXPECT_EQ(lRead.minFlow().value(), -9.0);
    EXPECT_EQ(lRead.pefPosition().value(), 12.0f);
    EXPECT_TRUE(lRead.useDefaultRestitution());
    EXPECT_EQ(lRead.captureMethod(), 0);
    EXPECT_EQ(bytesOf(lRead), quarn::bytesOf(kDefaults));
}

TEST_F(SpiroPreferencesTest, ExtensionChainDefaultsAndSetters)
{
    // Swaps the eight extension bytes for a single 0, so the chain closes at once.
    auto lWithout = quarn::bytesOf(kDefaults);
    lWithout.resize(lWithout.size() - 8);
    lWithout.push_back(0);
    quarn::MemorySource lSource(lWithout);
    SpiroPreferences lOld(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_FALSE(lOld.hasExtension());
    EXPECT_TRUE(lOld.useDefaultRestitution());
    EXPECT_EQ(lOld.captureMethod(), 0);
    EXPECT_EQ(bytesOf(lOld), lWithout); // written back without extension

    // Extension 1 without extension 2.
    auto lHalf = quarn::bytesOf(kDefaults);
    lHalf.resize(lHalf.size() - 8);
    for (std::uint8_t b : {1, 0, 0})
        lHalf.push_back(b);
    quarn::MemorySource lHalfSource(lHalf);
    const SpiroPreferences lHalfRead(lHalfSource);
    ASSERT_TRUE(lHalfSource.valid());
    EXPECT_FALSE(lHalfRead.useDefaultRestitution());
    EXPECT_EQ(lHalfRead.captureMethod(), 0);
    EXPECT_EQ(bytesOf(lHalfRead), lHalf);

    SpiroPreferences lSet(lOld);
    // On a copy without extensions the setter adds the chain, and restitution keeps its default of
    // true.
    lSet.setCaptureMethod(2);
    EXPECT_TRUE(lSet.useDefaultRestitution());
    EXPECT_EQ(lSet.captureMethod(), 2);
    lSet.setUseDefaultRestitution(false);
    EXPECT_FALSE(lSet.useDefaultRestitution());
    EXPECT_EQ(lSet.captureMethod(), 2);
    const auto lBytes = bytesOf(lSet);
    // The last eight bytes now carry both setter values.
    EXPECT_EQ(quarn::hexOf({lBytes.end() - 8, lBytes.end()}), "01 00 01 02 00 00 00 00");
    // Copies are deep: changing the copy leaves the source's chain alone.
    SpiroPreferences lCopy(lSet);
    lCopy.setCaptureMethod(1);
    EXPECT_EQ(lSet.captureMethod(), 2);
    EXPECT_FALSE(lOld.hasExtension());

    EXPECT_EQ(SpiroPreferences::captureMethodNames(),
              (StringVector{"Standard Method", "Peak Flow Method", "Simple Method"}));
}

TEST_F(SpiroPreferencesTest, EqualTrialColoursAreRefusedWithAMessage)
{
    SystemMessages lTable;
    // The fake bridge records each message call as text, so the test can count and read them.
    quarn::FakeMessageTextBridge lMessages;
    SpiroPreferences lPreferences;
    EXPECT_TRUE(lPreferences.isValid());
    EXPECT_TRUE(lMessages.calls().empty());
    lPreferences.setPostBronchColour(lPreferences.preBronchColour());
    EXPECT_FALSE(lPreferences.isValid());
    // isValid reports the refusal itself: exactly one showError, and none from the earlier valid
    // check.
    ASSERT_EQ(lMessages.calls().size(), 1u);
    EXPECT_EQ(lMessages.calls()[0],
              "showError: The pre-bronchial and post-bronchial graph colours cannot be the same colour");
}

TEST_F(SpiroPreferencesTest, CutShortIsInvalid)
{
    auto lShort = quarn::bytesOf(kDefaults);
    // Cut three bytes short, the read fails and the source reports invalid.
    lShort.resize(lShort.size() - 3);
    quarn::MemorySource lSource(lShort);
    const SpiroPreferences lRead(lSource);
    EXPECT_FALSE(lSource.valid());
}

} // namespace
