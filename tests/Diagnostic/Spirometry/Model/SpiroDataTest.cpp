/*
 * Tests SpiroData, the whole spirometry record: reading a hand-written file, calibrating its
 * trials, the best trial indices, post-bronchodilator trials, interpretation through a reference
 * model, copies, a recorded restitution transform, and the refusal of damaged or cut-short files.
 * fileOf builds the file's bytes from named pieces and takes replacements for some pieces by name.
 * Most tests that read a file also check through written() that writing gives back the same bytes.
 * The fixture holds the fakes, the transform and storage factories, the default reference model
 * factory and an assertion capture for each test.
 */
#include "Diagnostic/Spirometry/Model/SpiroData.h"

#include "Diagnostic/Spirometry/Model/DefaultSpiroReferenceModelFactory.h"
#include "Diagnostic/Spirometry/Model/NullSpiroReferenceModel.h"
#include "Diagnostic/Spirometry/Model/SpiroAirwayObstruction.h"
#include "Diagnostic/Spirometry/Model/SpiroBronchResponse.h"
#include "Diagnostic/Spirometry/Model/SpiroChestRestriction.h"
#include "SpiroTestSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "SpiroFileFixture.h"
#include "TrivialStorageFactory.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace quarn::spiro;

class SpiroDataTest : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
    quarn::spiro::SvdTransformFactory fTransforms;
    quarn::spiro::TrivialStorageFactory fStorage;
    DefaultSpiroReferenceModelFactory fModels;
    quarn::AssertionCapture fCapture;

    // Writes the record into a fresh sink and returns the bytes, for byte-for-byte comparison with
    // the file that was read.
    static Bytes written(SpiroData& pData)
    {
        quarn::MemorySink lSink;
        pData.write(lSink);
        return lSink.bytes();
    }
};

TEST_F(SpiroDataTest, HandWrittenFileReadsCalibratesAndWritesBackByteForByte)
{
    const Bytes lFile = fileOf();
    quarn::MemorySource lSource(lFile);
    SpiroData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lSource.remaining(), 0u);
    EXPECT_EQ(lData.testType(), DT_SPIROMETRY);
    EXPECT_EQ(lData.spiroFrequency().value(), 100.0f);
    EXPECT_EQ(lData.referenceModel().name(), "ECCS (1983)");
    EXPECT_EQ(lData.bestInsp(), 0);
    // Index 1 is the second expiratory trial, so bestExpWave below is the second of the two waves.
    EXPECT_EQ(lData.bestExp(), 1);
    ASSERT_EQ(lData.remarks().size(), 1u);
    EXPECT_EQ(lData.remarks()[0], "ok");
    EXPECT_EQ(lData.actualChestRestriction(), 1);
    EXPECT_FALSE(lData.peakFlowOnly());
    EXPECT_FALSE(lData.hasPostBronchoWaves());
    EXPECT_FALSE(lData.hasRecordedTransform());
    EXPECT_TRUE(lData.valid());
    EXPECT_TRUE(lData.isWritable());

    // The section of interest, less the trial's zero offset, over 100, between two zero samples.
    ASSERT_EQ(lData.expSpiroWaves().size(), 2u);
    const std::vector<double> lFirst = {0, 0, 1, 2, 1, 0, 0};
    const std::vector<double> lSecond = {0, 3, 5, 3, 0};
    ASSERT_EQ(lData.expSpiroWaves()[0].size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(lData.expSpiroWaves()[0][i].value(), lFirst[static_cast<std::size_t>(i)], 1e-12) << i;
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(lData.bestExpWave()[i].value(), lSecond[static_cast<std::size_t>(i)], 1e-12) << i;
    // Inspiratory values come out negative, as the post test's PIF of −3 also shows.
    EXPECT_NEAR(lData.bestInspWave().FIVC().litres(), -0.04, 1e-12);
    EXPECT_EQ(lData.bestExpWave().samplingRate().value(), 100.0f);

    // Calibrating used the trials' zero offsets on a copy: the stored calibration is written as read.
    EXPECT_EQ(lData.calibration().expiratoryTransform().zeroOffset(), 0.0);
    EXPECT_EQ(written(lData), lFile);

    // A copy writes the same bytes.
    SpiroData lCopy(lData);
    EXPECT_EQ(written(lCopy), lFile);
}

TEST_F(SpiroDataTest, PostSection)
{
    const Bytes lFile = fileOf({{"post", kPostSection}});
    quarn::MemorySource lSource(lFile);
    SpiroData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    ASSERT_TRUE(lData.hasPostBronchoWaves());
    EXPECT_EQ(lData.bestPostExp(), 0);
    EXPECT_NEAR(lData.bestPostExpWave().PEF().litresPerSecond(), 6.0, 1e-12);
    EXPECT_NEAR(lData.bestPostInspWave().PIF().litresPerSecond(), -3.0, 1e-12);
    EXPECT_EQ(written(lData), lFile);

    // The copy is made inside the lambda, so lData is unchanged; after the best post expiration is
    // set to −1, asking for it raises the hasPostBronchoWaves() assertion.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] {
                                       SpiroData lCopy(lData);
                                       lCopy.setBestPostExp(-1);
                                       lCopy.bestPostExp();
                                   }),
                                   "hasPostBronchoWaves()", "SpiroData"));
}

TEST_F(SpiroDataTest, InterpretationFollowsTheModel)
{
    quarn::MemorySource lSource(fileOf({{"post", kPostSection}}));
    SpiroData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    // With the null model every obstruction and restriction class becomes 0, replacing the class 1
    // read from the file.
    lData.setReferenceModel(NullSpiroReferenceModel());
    EXPECT_EQ(lData.referenceModel().name(), "None");
    EXPECT_EQ(lData.suggestedAirwayObstruction(), 0);
    EXPECT_EQ(lData.actualAirwayObstruction(), 0);
    EXPECT_EQ(lData.suggestedChestRestriction(), 0);
    EXPECT_EQ(lData.actualChestRestriction(), 0);
    // With post trials the response is stored too: post PEF 6 against 5, FEV1 ratio well above 1.25.
    const std::unique_ptr<SpiroBronchResponse> lResponse(lData.bronchResponse());
    EXPECT_EQ(lData.suggestedBronchResponse(), lResponse->diagnosis());
    EXPECT_EQ(lData.actualBronchResponse(), lResponse->diagnosis());

    // Without post trials the response classes keep their values.
    quarn::MemorySource lPreSource(fileOf({{"classes", "01 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00"
                                                       "01 00 00 00 01 00 00 00"}}));
    SpiroData lPre(lPreSource);
    ASSERT_TRUE(lPreSource.valid());
    lPre.setReferenceModel(NullSpiroReferenceModel());
    EXPECT_EQ(lPre.actualAirwayObstruction(), 0);
    // The response class 2 read from the classes piece is kept, because there are no post trials
    // to derive it from.
    EXPECT_EQ(lPre.suggestedBronchResponse(), 2);
    const std::unique_ptr<SpiroAirwayObstruction> lObstruction(lPre.airwayObstruction());
    EXPECT_EQ(lObstruction->diagnosis(), 0);
}

TEST_F(SpiroDataTest, CopiesKeepTheirCalibratedTrials)
{
    quarn::MemorySource lSource(fileOf());
    const SpiroData lData(lSource);
    SpiroData lCopy(lData);
    SpiroPreferences lPreferences = lCopy.preferences();
    lPreferences.setUseDefaultRestitution(false);
    lCopy.setPreferences(lPreferences);
    // The file has no recorded transform, so turning default restitution off leaves the calibrated
    // samples as they were.
    EXPECT_EQ(lCopy.expSpiroWaves()[1][2].value(), lData.expSpiroWaves()[1][2].value());
    // A record without expiratory trials is not valid, and interpreting it changes nothing.
    lCopy.setExpWaves({});
    lCopy.setExpSpiroWaves({});
    EXPECT_FALSE(lCopy.valid());
    EXPECT_FALSE(lCopy.isWritable());
    // Interpreting an invalid record changes no stored class.
    lCopy.interpret();
    EXPECT_EQ(lCopy.actualAirwayObstruction(), lData.actualAirwayObstruction());
    // peakFlowOnly needs both the empty set and the index -1.
    lCopy.setInspWaves({});
    EXPECT_FALSE(lCopy.peakFlowOnly());
    lCopy.setBestInsp(-1);
    EXPECT_TRUE(lCopy.peakFlowOnly());
}

TEST_F(SpiroDataTest, RecordedTransformRestoresTheTrialsUnlessTurnedOff)
{
    // A FIR filter averaging two samples (code 2, 2 coefficients, delay 0), then the closing byte.
    const std::string lExtension = "01 02 00 00 00 02 00 00 00 00 00 00 00"
                                   "00 00 00 00 00 00 E0 3F 00 00 00 00 00 00 E0 3F 00";
    const Bytes lFile = fileOf({{"extension", lExtension}});
    quarn::MemorySource lSource(lFile);
    SpiroData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_TRUE(lData.hasRecordedTransform());
    // Section 1 to 3 of 2048 2348 2548 2348 2048, each averaged with the sample before.
    const std::vector<double> lExpected = {0, 1.5, 4, 4, 0};
    ASSERT_EQ(lData.bestExpWave().size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(lData.bestExpWave()[i].value(), lExpected[static_cast<std::size_t>(i)], 1e-12) << i;
    EXPECT_EQ(written(lData), lFile);

    // Preferences that turn the recorded restitution off: the section as it is.
    std::string lPreferences = pieces()[4].second;
    // The fifth piece is the preferences, going by the replacement name used below; only its end
    // is changed.
    lPreferences.replace(lPreferences.size() - 5, 5, "01 01 00 00");
    const Bytes lOffFile = fileOf({{"extension", lExtension}, {"preferences", lPreferences}});
    quarn::MemorySource lOffSource(lOffFile);
    SpiroData lOff(lOffSource);
    ASSERT_TRUE(lOffSource.valid());
    EXPECT_FALSE(lOff.preferences().useDefaultRestitution());
    // Without restitution, sample 1 is the plain section value 3.
    EXPECT_NEAR(lOff.bestExpWave()[1].value(), 3.0, 1e-12);
    EXPECT_EQ(written(lOff), lOffFile);
}

TEST_F(SpiroDataTest, DamagedFilesAreRefused)
{
    const std::string lBadTransform = "01 00 00 00 01 00 00 00 00 00 00 00 00 00 F0 3F 00 00 00 00"
                                      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    // Each case replaces named pieces of the valid file. For kPostSection the replace calls swap
    // four hex bytes with their spaces, 11 characters: from character 12 this is bytes 5 to 8, and
    // from character 24 bytes 9 to 12.
    const std::map<std::string, std::map<std::string, std::string>> lCases = {
        {"another test type", {{"type", "00 00 00 00"}}},
        {"best expiration beyond its set", {{"best", "00 00 00 00 02 00 00 00"}}},
        {"no best expiration", {{"best", "00 00 00 00 FF FF FF FF"}}},
        {"no best inspiration of recorded ones", {{"best", "FF FF FF FF 01 00 00 00"}}},
        {"negative best inspiration", {{"best", "FE FF FF FF 01 00 00 00"}}},
        {"unknown model tag", {{"model", "03 00 00 00"}}},
        {"obstruction class 6", {{"classes", "06 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00"}}},
        {"response class -1", {{"classes", "01 00 00 00 01 00 00 00 FF FF FF FF 00 00 00 00 01 00 00 00 01 00 00 00"}}},
        {"remark count beyond the file", {{"remarks", "FF FF FF 0F 02 00 00 00 6F 6B"}}},
        {"negative remark count", {{"remarks", "FF FF FF FF"}}},
        {"trial count beyond the file", {{"inspiration", "FF FF FF 7F"}}},
        {"no expiratory trials", {{"expiration", "00 00 00 00"}, {"best", "00 00 00 00 00 00 00 00"}}},
        {"processed trials that do not match", {{"processed", "01 00 00 00 00 00 00 00 00 00 00 00"}}},
        {"post section with one empty set",
         {{"post", "01 00 00 00 FF FF FF FF FF FF FF FF 00 00 00 00 01 00 00 00" +
                       trial("00 08 C8 08 58 0A C8 08 00 08", 5, "01 00 00 00 03 00 00 00") + "00 00 00 00"}}},
        {"post best beyond its set",
         {{"post", std::string(kPostSection).replace(12, 11, "05 00 00 00")}}},
        // Writing would drop post trials that have no best trial.
        {"post trials without a best inspiration",
         {{"post", std::string(kPostSection).replace(12, 11, "FF FF FF FF")}}},
        {"post trials without a best expiration",
         {{"post", std::string(kPostSection).replace(24, 11, "FF FF FF FF")}}},
        {"no post trials but a best one",
         {{"post", "01 00 00 00 00 00 00 00 FF FF FF FF 00 00 00 00 00 00 00 00 00 00 00 00"}}},
        {"unknown recorded transform", {{"extension", "01 63 00 00 00 00"}}},
        {"recorded transform that cannot restore trials",
         {{"extension", "01 15 00 00 00"
                            "01 00 00 00 01 00 00 00 00 00 00 00 00 00 F0 3F 00 00 00 00 01 00 00 00 01 00 00 00"
                            "01 00 00 00 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 00 00"}}},
        {"calibration of order 0", {{"inspiratory transform", lBadTransform}}},
        {"conversion by humidity without it",
         {{"conversion", "00 00 00 00 00 00 34 40 00 00 00 00 00 00 00 00 00 00 34 40 00 00 00 00"
                         "00 00 00 00 00 C0 87 40 00 00 00 00 04 00 00 00 00 00 00 00 00"}}},
        {"trial at 0 Hz",
         {{"inspiration", "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 D3 07 01 00 0A 00 09 00 00 00 00 00"
                          "00 00 00 00 01 00 00 00 00 08 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 A0 40"}}},
        {"zero offset not a number",
         {{"inspiration", "01 00 00 00" + trial("00 08 9C 07 38 07 9C 07 00 08", 5, "01 00 00 00 03 00 00 00",
                                                "00 00 00 00 00 00 F8 7F")}}},
    };
    for (const auto& [lWhat, lReplaced] : lCases) {
        quarn::MemorySource lSource(fileOf(lReplaced));
        const SpiroData lData(lSource);
        // Only the source's state is checked; a refused file may still construct a SpiroData.
        EXPECT_FALSE(lSource.valid()) << lWhat;
    }
    // Cut short anywhere.
    const Bytes lFile = fileOf();
    // Every strict prefix of the valid file, including the empty one, must be refused, so running
    // out of bytes has to be caught at and inside every field.
    for (std::size_t lLength = 0; lLength < lFile.size(); ++lLength) {
        quarn::MemorySource lSource(Bytes(lFile.begin(), lFile.begin() + static_cast<std::ptrdiff_t>(lLength)));
        const SpiroData lData(lSource);
        EXPECT_FALSE(lSource.valid()) << lLength;
    }
}

} // namespace
