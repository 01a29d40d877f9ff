/*
 * Checks the statistics table built from a spirometry record. It covers the column layout for
 * best-only, all-trials and pre/post records, the row titles and units, and the formatting of
 * predicted, measured and percentage cells. Records come from a fixture file whose profile section
 * is replaced by a 40-year-old man of 1.75 m, so ECCS predicts an FVC of 4.70 l. Reference models
 * are swapped on the record to test missing and zero predictions.
 */
#include "Diagnostic/Spirometry/Model/SpiroStatsAssessment.h"

#include "Diagnostic/Spirometry/Model/DefaultSpiroReferenceModelFactory.h"
#include "Diagnostic/Spirometry/Model/NullSpiroReferenceModel.h"
#include "Diagnostic/Spirometry/Model/SpiroData.h"
#include "FakeSpiroReferenceModel.h"
#include "SpiroFileFixture.h"
#include "SpiroTestSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/CoreFakes.h"
#include "TrivialStorageFactory.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace quarn::spiro;
using Cells = std::vector<std::string>;

// The fakes, transform, storage and model factories must all exist while SpiroData reads and
// evaluates the file.
class SpiroStatsAssessmentTest : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
    SvdTransformFactory fTransforms;
    TrivialStorageFactory fStorage;
    DefaultSpiroReferenceModelFactory fModels;
    quarn::AssertionCapture fCapture;

    // The fixture file for a man of 1.75 m born 1962-02-01 (40 at the test date).
    std::unique_ptr<SpiroData> record(std::map<std::string, std::string> pReplaced = {})
    {
        quarn::MemorySink lProfile;
        patient(0, DateTime(1962, 2, 1, 0, 0, 0), 1.75).write(lProfile);
        // emplace keeps an entry already present, so a "profile" supplied by the caller wins over
        // this one.
        pReplaced.emplace("profile", quarn::hexOf(lProfile.bytes()));
        quarn::MemorySource lSource(fileOf(pReplaced));
        auto lData = std::make_unique<SpiroData>(lSource);
        // A record that fails to parse is reported here but is still returned.
        EXPECT_TRUE(lSource.valid());
        return lData;
    }
};

// Best expiration 0 3 5 3 0 at 100 Hz: FVC 0.11 l; the first 0 0 1 2 1 0 0: 0.04 l.
TEST_F(SpiroStatsAssessmentTest, PlainLayoutWithEccs)
{
    const auto lData = record();
    const SpiroStatsAssessment lStats(*lData, false);
    EXPECT_EQ(lStats.columnTitles(), (Cells{"Pred", "Best", "%Pred"}));
    // Rows are numbered from 1 to 9.
    ASSERT_EQ(lStats.numRows(), 9);
    const Cells lTitles = {"FVC", "FIVC", "FEV1", "FEV1%", "PEFR", "PIFR", "FEF25", "FEF50", "FEF75"};
    const Cells lUnits = {"[l]", "[l]", "[l]", "[%]", "[l/s]", "[l/s]", "[l/s]", "[l/s]", "[l/s]"};
    for (int lRow = 1; lRow <= 9; ++lRow) {
        EXPECT_EQ(lStats.rowTitle(lRow), lTitles[static_cast<std::size_t>(lRow - 1)]);
        EXPECT_EQ(lStats.rowUnits(lRow), lUnits[static_cast<std::size_t>(lRow - 1)]);
    }
    // Predicted 4.70 l in a field of 5, measured in a field of 6, the percentage with one decimal.
    EXPECT_EQ(lStats.rowInfo(1), (Cells{" 4.70", "  0.11", "  2.3"}));
    // Shown by magnitude, so the inspired 0.04 l reads as positive.
    EXPECT_EQ(lStats.rowInfo(2)[1], "  0.04"); // |FIVC|
    EXPECT_EQ(lStats.rowInfo(8)[0], " 5.04");  // FEF50 5.0425
    EXPECT_EQ(lStats.rowInfo(5)[1], "  5.00");
    // ECCS has no PIFR prediction, so the predicted and percentage cells are both empty.
    EXPECT_EQ(lStats.rowInfo(6), (Cells{"", "  2.00", ""})); // PIFR: no prediction
    // ECCS has no FEV1%: only the measured cell.
    const Cells lRatio = lStats.rowInfo(4);
    EXPECT_EQ(lRatio[0], "");
    EXPECT_FALSE(lRatio[1].empty());
    EXPECT_EQ(lRatio[2], "");
}

TEST_F(SpiroStatsAssessmentTest, AllTrialsLayout)
{
    const auto lData = record();
    const SpiroStatsAssessment lStats(*lData, true);
    EXPECT_EQ(lStats.columnTitles(),
              (Cells{"Pred", "Trial1", "Trial2", "Trial3", "Trial4", "Trial5", "Best", "%Pred"}));
    // Trials fill in recorded order in a width of 5, and Trial3 to Trial5 stay empty for a record
    // of two trials.
    EXPECT_EQ(lStats.rowInfo(1), (Cells{" 4.70", " 0.04", " 0.11", "", "", "", "  0.11", "  2.3"}));
    EXPECT_EQ(lStats.rowInfo(6), (Cells{"", " 2.00", "", "", "", "", "  2.00", ""}));
}

TEST_F(SpiroStatsAssessmentTest, PostLayoutWhateverTheFlag)
{
    const auto lData = record({{"post", kPostSection}});
    for (bool lFlag : {false, true}) {
        // A post section forces the pre/post layout whatever the flag says.
        const SpiroStatsAssessment lStats(*lData, lFlag);
        EXPECT_EQ(lStats.columnTitles(), (Cells{"Pred", "Pre", "%Pred", "Post", "%Pred", "%Change"}));
        // Post expiration 0 2 6 2 0: 0.10 l, 9.1 % below the pre value.
        EXPECT_EQ(lStats.rowInfo(1), (Cells{" 4.70", "  0.11", "  2.3", "  0.10", "  2.1", " -9.1"}));
    }
    auto lNone = record({{"post", kPostSection}});
    lNone->setReferenceModel(NullSpiroReferenceModel());
    const SpiroStatsAssessment lStats(*lNone, false);
    // Without predictions the %Pred cells are empty, and so is %Change.
    EXPECT_EQ(lStats.rowInfo(1), (Cells{"", "  0.11", "", "  0.10", "", ""}));
}

TEST_F(SpiroStatsAssessmentTest, WithoutInspirationAndWithZeroDivisors)
{
    // An inspiration count of zero removes the inspiratory rows.
    const auto lData = record({{"inspiration", "00 00 00 00"}, {"best", "FF FF FF FF 01 00 00 00"}});
    const SpiroStatsAssessment lStats(*lData, false);
    // FIVC and PIFR drop out and the rows renumber: FEV1 becomes row 2 and FEF75 row 7.
    ASSERT_EQ(lStats.numRows(), 7);
    EXPECT_EQ(lStats.rowTitle(2), "FEV1");
    EXPECT_EQ(lStats.rowUnits(2), "[l]");
    EXPECT_EQ(lStats.rowTitle(7), "FEF75");
    // Row 8 no longer exists and row 0 never does; both raise assertions.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lStats.rowInfo(8); }),
                                   "SpiroStatsAssessment::rowInfo() unknown stat", "SpiroStatsAssessment"));
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lStats.rowTitle(0); }),
                                   "SpiroStatsAssessment::rowTitle() unknown stat", "SpiroStatsAssessment"));

    // A prediction of 0: the percentage is left empty, not "inf".
    FakeSpiroReferenceModel lZero;
    lZero.fvc = 0.0;
    lData->setReferenceModel(lZero);
    // A predicted FVC of 0 still prints as 0.00, while the percentage stays blank.
    EXPECT_EQ(SpiroStatsAssessment(*lData, false).rowInfo(1), (Cells{" 0.00", "  0.11", ""}));
}

} // namespace
