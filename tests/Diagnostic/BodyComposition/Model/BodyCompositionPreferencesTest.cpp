/*
 * Checks the stream form of BodyCompositionPreferencesData against a fixed hex image of new
 * defaults, along with the optional extension at its end, the mapping between model ids and names,
 * and copying. Each test runs with CoreFakes in place, whose clock sets the stamp that new
 * preferences write. An old stream is made from the default image by replacing its last three
 * bytes with a single 0, as recordFile does for specs without the extension.
 */
#include "Diagnostic/BodyComposition/Model/BodyCompositionPreferencesData.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using quarn::bytesOf;

// New preferences made at the fakes' 2003-03-05 14:30:15.
const std::string kDefaultPreferences =
    "D3 07 03 00 05 00 0E 00 1E 00 0F 00"
    // fat red, lean navy, water blue, bone/muscle yellow
    "  FF 00 00 00 00 00 80 00 00 00 FF 00 FF FF 00 00"
    // actual black, safe area white, predicted high red, predicted low blue
    "  00 00 00 00 FF FF FF 00 FF 00 00 00 00 00 FF 00"
    // trends: fat red, water blue, lean white, predicted low black, predicted high silver
    "  FF 00 00 00 00 00 FF 00 FF FF FF 00 00 00 00 00 C0 C0 C0 00"
    // both flags set, models 1, 1, 1, extension with the override clear
    "  01 01 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00";

class Preferences : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
};

TEST_F(Preferences, NewPreferencesWriteTheDefaultsAndReadBack)
{
    const BodyCompositionPreferencesData lNew;
    quarn::MemorySink lSink;
    lNew.write(lSink);
    // Hex strings are compared so that a mismatch shows which bytes differ.
    EXPECT_EQ(quarn::hexOf(lSink.bytes()), quarn::hexOf(bytesOf(kDefaultPreferences)));

    quarn::MemorySource lSource(lSink.bytes());
    const BodyCompositionPreferencesData lRead(lSource);
    ASSERT_TRUE(lSource.valid());
    // Nothing left over means reading consumes exactly what write produced.
    EXPECT_EQ(lSource.remaining(), 0u);
    EXPECT_EQ(lRead.trendsPredictedHighColour(), clLightGray);
    EXPECT_TRUE(lRead.hasExtension());
    EXPECT_FALSE(lRead.overrideAutoCalibration());
    EXPECT_FALSE(lRead.editingDefaults());
    EXPECT_EQ(lRead.leanBodyMassModelName().toString(), "Segal (1988)");
    EXPECT_EQ(lRead.totalBodyWaterModelName().toString(), "Kushner (1986)");
    EXPECT_EQ(lRead.basalMetabolicRateModelName().toString(), "Harris-Benedict (1919)");
}

TEST_F(Preferences, OldStreamWithoutExtensionGainsOneWhenTheFlagIsSet)
{
    Bytes lOld = bytesOf(kDefaultPreferences);
    lOld.resize(lOld.size() - 3);
    lOld.push_back(0);
    quarn::MemorySource lSource(lOld);
    BodyCompositionPreferencesData lRead(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_FALSE(lRead.hasExtension());
    EXPECT_FALSE(lRead.overrideAutoCalibration());
    quarn::MemorySink lSame;
    // Writing an unextended read gives back the old bytes, so the absence of the extension
    // survives a round trip.
    lRead.write(lSame);
    EXPECT_EQ(lSame.bytes(), lOld);

    lRead.setOverrideAutoCalibration(true);
    EXPECT_TRUE(lRead.overrideAutoCalibration());
    quarn::MemorySink lWithFlag;
    lRead.write(lWithFlag);
    // Turning the flag on gives the record an extension: the final 0 becomes 1, 1, 0 and every
    // earlier byte stays the same.
    Bytes lExpected(lOld.begin(), lOld.end() - 1);
    for (std::uint8_t lByte : {1, 1, 0})
        lExpected.push_back(lByte);
    EXPECT_EQ(lWithFlag.bytes(), lExpected);
}

TEST_F(Preferences, ModelNamesByIdAndIdsByName)
{
    BodyCompositionPreferencesData lPrefs;
    const std::vector<std::pair<int, std::string>> lLean = {
        {0, "Default"}, {1, "Segal (1988)"}, {2, "Modified Lukaski (1987)"}, {3, "Null Model"}, {-1, "Null Model"}};
    // Ids outside the known range, such as 3 and -1, are named Null Model.
    for (const auto& [lId, lName] : lLean) {
        lPrefs.setLeanBodyMassModelId(lId);
        EXPECT_EQ(lPrefs.leanBodyMassModelName().toString(), lName) << lId;
    }

    // Only the model's own name sets its id; anything else leaves it.
    Bytes lZeroIds = bytesOf(kDefaultPreferences);
    // Zeroing these two bytes gives id 0 for the water and metabolic rate models, as the checks
    // below show.
    lZeroIds[70] = 0;
    lZeroIds[74] = 0;
    quarn::MemorySource lZero(lZeroIds);
    BodyCompositionPreferencesData lNull(lZero);
    ASSERT_TRUE(lZero.valid());
    EXPECT_EQ(lNull.totalBodyWaterModelName().toString(), "Null Model");
    EXPECT_EQ(lNull.basalMetabolicRateModelName().toString(), "Null Model");
    // None of the Null Model or Default names, a case or spacing variant, or empty text changes
    // the water model's id from 0.
    for (const char* lOther : {"Null Model", "Default", "kushner (1986)", "Kushner (1986) ", ""})
        lNull.setTotalBodyWaterModelName(CharString(lOther));
    // Another model's name, given to the metabolic rate setter, leaves that id at 0 as well.
    lNull.setBasalMetabolicRateModelName(CharString("Kushner (1986)"));
    EXPECT_EQ(lNull.totalBodyWaterModelId(), 0);
    EXPECT_EQ(lNull.basalMetabolicRateModelId(), 0);
    lNull.setTotalBodyWaterModelName(CharString("Kushner (1986)"));
    lNull.setBasalMetabolicRateModelName(CharString("Harris-Benedict (1919)"));
    EXPECT_EQ(lNull.totalBodyWaterModelId(), 1);
    EXPECT_EQ(lNull.basalMetabolicRateModelId(), 1);

    const std::vector<RefObj> lModels = BodyCompositionPreferencesData::leanBodyMassModels();
    // The list holds only the two real models, without Default or Null Model.
    ASSERT_EQ(lModels.size(), 2u);
    EXPECT_EQ(lModels[0].name.toString(), "Segal (1988)");
    EXPECT_EQ(lModels[0].id, 1);
    EXPECT_EQ(lModels[1].name.toString(), "Modified Lukaski (1987)");
    EXPECT_EQ(lModels[1].id, 2);
}

TEST_F(Preferences, CopyKeepsEveryMemberAndOwnsItsExtension)
{
    BodyCompositionPreferencesData lPrefs;
    lPrefs.setEditingDefaults(true);
    lPrefs.setOverrideAutoCalibration(true);
    lPrefs.setWcBoneMuscleColour(clTeal);
    lPrefs.setShowLeanSplit(false);
    BodyCompositionPreferencesData lCopy(lPrefs);
    EXPECT_TRUE(lCopy.editingDefaults());
    EXPECT_TRUE(lCopy.overrideAutoCalibration());
    EXPECT_EQ(lCopy.wcBoneMuscleColour(), clTeal);
    EXPECT_FALSE(lCopy.showLeanSplit());
    // Clearing the flag on the copy leaves the original's flag set, so the copy does not share the
    // original's extension.
    lCopy.setOverrideAutoCalibration(false);
    EXPECT_TRUE(lPrefs.overrideAutoCalibration());
    EXPECT_TRUE(lPrefs.isValid());
}

} // namespace
