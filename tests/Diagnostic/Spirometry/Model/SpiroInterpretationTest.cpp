/*
 * Checks three spirometry interpretations, airway obstruction, chest restriction and
 * bronchodilator response, each turning measured trials and a reference model's predictions into a
 * diagnosis code and a list of comment texts. Trials are built from flow samples at a chosen rate,
 * so their volumes follow from the samples by adding each pair's mean flow times the step.
 * FakeSpiroReferenceModel supplies only the predictions a case sets. The codes are positions in
 * each class's diagnoses() list, which the last test pins down.
 */
#include "Diagnostic/Spirometry/Model/SpiroAirwayObstruction.h"
#include "Diagnostic/Spirometry/Model/SpiroBronchResponse.h"
#include "Diagnostic/Spirometry/Model/SpiroChestRestriction.h"
#include "Diagnostic/Spirometry/Model/ECCS1983SpiroReferenceModel.h"
#include "Diagnostic/Spirometry/Model/NullSpiroReferenceModel.h"
#include "Diagnostic/Spirometry/Model/SpiroWaveform.h"

#include "FakeSpiroReferenceModel.h"
#include "SpiroTestSupport.h"
#include "Support/CoreFakes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using quarn::spiro::FakeSpiroReferenceModel;
using quarn::spiro::patient;
using quarn::spiro::waveformOf;

// The patient is 40 on the test day, the age the ECCS predictions below are taken at.
const DateTime kTestDate(2003, 1, 10, 9, 0, 0);
const DateTime kBorn(1962, 2, 1, 0, 0, 0);

// n samples of one flow after a short peak at 10 Hz.
SpiroExpWaveform plateau(double pFlow, int pSamples, double pPeak)
{
    // The peak comes first, then pSamples equal flows, then a closing zero; at 10 Hz, plateau(1.0,
    // 60, 1.0) spans 6 s.
    std::vector<double> lValues{pPeak};
    lValues.insert(lValues.end(), static_cast<std::size_t>(pSamples), pFlow);
    lValues.push_back(0.0);
    return SpiroExpWaveform(waveformOf(lValues, 10.0f));
}

// Turns comment lists into std::string so gtest can compare them with literals and print the
// difference.
std::vector<std::string> texts(const std::vector<CharString>& pList)
{
    std::vector<std::string> lTexts;
    for (const CharString& lText : pList)
        lTexts.push_back(lText.toString());
    return lTexts;
}

class SpiroInterpretationTest : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
};

TEST_F(SpiroInterpretationTest, AirwayObstructionThresholds)
{
    // FEV1 0.3 l of FVC 0.4 l: O = 75 %.
    const SpiroExpWaveform lTrial(waveformOf({0, 1, 2, 1, 0}, 10.0f));
    const double lO = 75.0;
    struct Case {
        int gender;
        double deficit; // D = P - O in percentage points
        double r;       // FEV1 in percent of predicted
        int expected;
    };
    // The pairs bracket each bound per gender: D 17 is moderate for gender 0 but mild for gender
    // 1, and D 35 is severe for gender 0 but still moderate for gender 1 until D 37.
    const Case lCases[] = {
        {0, -0.5, 70, 1},  {1, -0.5, 70, 1}, // P < O
        {0, 4.0, 74, 2},   {0, 4.0, 76, 1},   {1, 4.0, 74, 2}, {1, 4.0, 76, 1},
        {1, 9.0, 80, 1},   {0, 9.0, 80, 3}, // 9.0 is below the women's mild bound only
        {1, 20.0, 80, 4},  {0, 20.0, 80, 4},  {1, 35.0, 80, 4}, {0, 35.0, 80, 5},
        {1, 37.0, 80, 5},  {0, 17.0, 80, 4},  {1, 17.0, 80, 3},
    };
    for (const Case& c : lCases) {
        FakeSpiroReferenceModel lModel;
        // Predicted FEV1 0.3 × 100 / r makes the measured FEV1 exactly r percent of it, and
        // predicted FVC sets the ratio P to O + deficit; for r 80 and deficit 9, FEV1 is 0.375,
        // FVC 0.375 × 100 / 84 ≈ 0.446 and P 84.
        lModel.fev1 = 0.3 * 100.0 / c.r;
        lModel.fvc = *lModel.fev1 * 100.0 / (lO + c.deficit);
        const SpiroAirwayObstruction lObstruction(&lModel, patient(c.gender, kBorn, 1.75), kTestDate, &lTrial,
                                                  nullptr);
        EXPECT_EQ(lObstruction.diagnosis(), c.expected) << c.gender << " D " << c.deficit << " R " << c.r;
    }
}

TEST_F(SpiroInterpretationTest, AirwayObstructionPredictedRatioAndFEV3)
{
    const SpiroExpWaveform lTrial(waveformOf({0, 1, 2, 1, 0}, 10.0f));
    const PatientParameters lMan = patient(0, kBorn, 1.75);
    FakeSpiroReferenceModel lModel;
    lModel.fev1 = 0.3;
    lModel.fvc = 0.3; // P = 100 from the predicted values: D = 25
    // D 25 for gender 0 lands in the moderate class, code 4.
    EXPECT_EQ(SpiroAirwayObstruction(&lModel, lMan, kTestDate, &lTrial, nullptr).diagnosis(), 4);
    // The model's own ratio replaces it (as Schoenberg's does): D = 2, R = 100.
    lModel.fev1Percent = 77.0;
    EXPECT_EQ(SpiroAirwayObstruction(&lModel, lMan, kTestDate, &lTrial, nullptr).diagnosis(), 1);
    lModel.fev1Percent = 80.0; // D = 5 with FEV3: at or above 4.6 is suggested
    lModel.fev3 = 0.3;
    // At D 5 with a predicted FEV3 equal to the FEV1 the class is 2; lowering FEV3 so P3 falls
    // below O3 turns it back to normal.
    EXPECT_EQ(SpiroAirwayObstruction(&lModel, lMan, kTestDate, &lTrial, nullptr).diagnosis(), 2);
    lModel.fev3 = 0.2; // P3 = 67 < O3 = 75
    EXPECT_EQ(SpiroAirwayObstruction(&lModel, lMan, kTestDate, &lTrial, nullptr).diagnosis(), 1);

    // Without the predictions, the gender or any volume: "Unknown".
    const NullSpiroReferenceModel lNone;
    // Each of these cases returns 0, and the trial without flow also gives no comments.
    EXPECT_EQ(SpiroAirwayObstruction(&lNone, lMan, kTestDate, &lTrial, nullptr).diagnosis(), 0);
    const PatientParameters lNoGender = quarn::spiro::patientOf({kBorn, {}, 0, 75.0, 1.75});
    EXPECT_EQ(SpiroAirwayObstruction(&lModel, lNoGender, kTestDate, &lTrial, nullptr).diagnosis(), 0);
    const SpiroExpWaveform lNoFlow(waveformOf({0, 0}, 10.0f));
    EXPECT_EQ(SpiroAirwayObstruction(&lModel, lMan, kTestDate, &lNoFlow, nullptr).diagnosis(), 0);
    EXPECT_TRUE(SpiroAirwayObstruction(&lModel, lMan, kTestDate, &lNoFlow, nullptr).comments().empty());
    lModel.fev1Percent.reset();
    lModel.fev3.reset();
    // With the model's own ratio and FEV3 cleared, an FVC prediction of 0 leaves nothing to
    // compare.
    lModel.fvc = 0.0; // no predicted ratio
    EXPECT_EQ(SpiroAirwayObstruction(&lModel, lMan, kTestDate, &lTrial, nullptr).diagnosis(), 0);
}

TEST_F(SpiroInterpretationTest, AirwayObstructionComments)
{
    const PatientParameters lMan = patient(0, kBorn, 1.75);
    FakeSpiroReferenceModel lModel;
    lModel.fev1 = 0.1;
    lModel.fvc = 0.1; // P = 100: severe for the trials below
    const std::string lOrder = "Order pre- and post-bronchodilator spirometry (if not done) if clinically indicated";

    // Short, with a fast start, and an inspiration 1.25 times the FVC.
    const SpiroExpWaveform lShort(waveformOf({0, 1, 2, 1, 0}, 10.0f));
    const SpiroInspWaveform lDeep(waveformOf({0, -1, -3, -1, 0}, 10.0f));
    // The expected order is fixed: underestimation, air trapping, then the order text.
    EXPECT_EQ(texts(SpiroAirwayObstruction(&lModel, lMan, kTestDate, &lShort, &lDeep).comments()),
              (std::vector<std::string>{"Obstruction may be underestimated", "Air trapping may be present", lOrder}));
    // Six seconds at 1 l/s: FEV0.5 / FEV1 = 0.5 points at the upper airway.
    const SpiroExpWaveform lSlow = plateau(1.0, 60, 1.0);
    EXPECT_EQ(texts(SpiroAirwayObstruction(&lModel, lMan, kTestDate, &lSlow, nullptr).comments()),
              (std::vector<std::string>{"Upper airway obstruction suggested", lOrder}));
    lModel.fvc = 0.05; // P = 200 > O: normal, no comments
    lModel.fev1 = 0.1;
    lModel.fev1Percent = 10.0;
    // The model's ratio of 10 replaces the one from the volumes, yet the class stays normal.
    EXPECT_TRUE(SpiroAirwayObstruction(&lModel, lMan, kTestDate, &lSlow, nullptr).comments().empty());
}

TEST_F(SpiroInterpretationTest, ChestRestrictionThresholds)
{
    const ECCS1983SpiroReferenceModel lEccs; // a man of 1.75 m and 40: predicted FVC 4.70 l
    const PatientParameters lMan = patient(0, kBorn, 1.75);
    struct Case {
        double fvc;
        int expected;
    };
    // Deficits from 4.70: 3.50 leaves 1.20 (mild), 3.65 leaves 1.05 (normal), 2.70 leaves 2.00
    // (moderate), 1.80 leaves 2.90 (severe).
    for (const Case c : {Case{3.50, 2}, Case{3.65, 1}, Case{2.70, 3}, Case{1.80, 4}}) {
        // {v, v} at 1 Hz holds exactly v litres.
        const SpiroExpWaveform lTrial(waveformOf({c.fvc, c.fvc}, 1.0f));
        EXPECT_EQ(SpiroChestRestriction(&lEccs, lMan, kTestDate, &lTrial, nullptr).diagnosis(), c.expected) << c.fvc;
    }
    // A bound itself falls into the higher class (a trial of no volume gives X = the prediction).
    const SpiroExpWaveform lNothing(waveformOf({0, 0}, 1.0f));
    struct Bound {
        int gender;
        double x;
        int expected;
    };
    // Gender 0 bounds are 1.12, 1.96 and 2.8, gender 1 bounds 0.68, 1.19 and 1.7; 0.67 just below
    // a bound stays normal, 1.20 just above one stays moderate.
    for (const Bound b : {Bound{0, 1.12, 2}, Bound{0, 1.96, 3}, Bound{0, 2.8, 4}, Bound{1, 0.68, 2},
                          Bound{1, 1.19, 3}, Bound{1, 1.7, 4}, Bound{1, 0.67, 1}, Bound{1, 1.20, 3}}) {
        FakeSpiroReferenceModel lModel;
        lModel.fvc = b.x;
        EXPECT_EQ(SpiroChestRestriction(&lModel, patient(b.gender, kBorn, 1.7), kTestDate, &lNothing, nullptr)
                      .diagnosis(),
                  b.expected)
            << b.gender << " " << b.x;
    }
    // FIVC only: needs the inspiratory trial, measured by magnitude.
    FakeSpiroReferenceModel lInspiratory;
    lInspiratory.fivc = 4.0;
    // {-2.5, -2.5} at 1 Hz holds 2.5 l by magnitude, so X = 4.0 - 2.5 = 1.5, mild for gender 0.
    const SpiroInspWaveform lInspiration(waveformOf({-2.5, -2.5}, 1.0f));
    EXPECT_EQ(SpiroChestRestriction(&lInspiratory, lMan, kTestDate, &lNothing, &lInspiration).diagnosis(), 2);
    // Without an inspiratory trial, or without a gender, the FIVC model gives 0.
    EXPECT_EQ(SpiroChestRestriction(&lInspiratory, lMan, kTestDate, &lNothing, nullptr).diagnosis(), 0);
    EXPECT_EQ(SpiroChestRestriction(&lInspiratory, quarn::spiro::patientOf({kBorn, {}, 0, 75.0, 1.75}), kTestDate,
                                    &lNothing, &lInspiration)
                  .diagnosis(),
              0);
}

TEST_F(SpiroInterpretationTest, ChestRestrictionComments)
{
    FakeSpiroReferenceModel lModel;
    lModel.fvc = 8.0;
    const PatientParameters lMan = patient(0, kBorn, 1.75);
    const std::string lOrder = "Order lung volumes and DLco if clinically indicated";
    const std::string lShort = "Probably normal spirometry. Short exhalation time may hide mild obstruction";
    const std::string lLow = "Low FEV(0.5) suggests poor initial effort";
    // 2.5 s at an even flow: FEV0.5 / FVC = 0.2.
    const SpiroExpWaveform lEven = plateau(2.0, 24, 2.0);
    EXPECT_EQ(texts(SpiroChestRestriction(&lModel, lMan, kTestDate, &lEven, nullptr).comments()),
              (std::vector<std::string>{lOrder, lShort, lLow}));
    // 2.5 s emptying fast: FEV0.5 / FVC above 0.56.
    std::vector<double> lFast;
    // 26 samples, each e^(-1/3) times the one before, so most of the volume is out within the
    // first half second.
    for (int i = 0; i <= 25; ++i)
        lFast.push_back(6.0 * std::exp(-i / 3.0));
    const SpiroExpWaveform lQuick(waveformOf(lFast, 10.0f));
    EXPECT_EQ(texts(SpiroChestRestriction(&lModel, lMan, kTestDate, &lQuick, nullptr).comments()),
              (std::vector<std::string>{lOrder, lShort}));
    // A predicted FVC of 0.5 leaves no restriction, and so no comments.
    lModel.fvc = 0.5;
    EXPECT_TRUE(SpiroChestRestriction(&lModel, lMan, kTestDate, &lQuick, nullptr).comments().empty());
}

TEST_F(SpiroInterpretationTest, BronchodilatorResponse)
{
    // A 4k peak, 29 samples of 2k and a zero at 10 Hz (3.1 s), so every volume scales with k; the
    // pre FVC is 0.3 + 28 × 0.2 + 0.1 = 6.0 l.
    const auto lScaled = [](double k) {
        std::vector<double> lValues{4.0 * k};
        for (int i = 0; i < 29; ++i)
            lValues.push_back(2.0 * k);
        lValues.push_back(0.0);
        return SpiroExpWaveform(waveformOf(lValues, 10.0f));
    };
    const SpiroExpWaveform lPre = lScaled(1.0);
    struct Case {
        double factor;
        int expected;
    };
    // Factors from 1.25 down give codes 0 to 3; a fall (0.8) counts as not improved.
    for (const Case c : {Case{1.25, 0}, Case{1.13, 1}, Case{1.06, 2}, Case{1.0, 3}, Case{0.8, 3}})
        EXPECT_EQ(SpiroBronchResponse(lPre, lScaled(c.factor)).diagnosis(), c.expected) << c.factor;

    // FVC 1.30 times the pre value after the first second, in the same time: counted.
    std::vector<double> lLater{4.0};
    lLater.insert(lLater.end(), 9, 2.0);
    lLater.insert(lLater.end(), 20, 2.9);
    lLater.push_back(0.0);
    const SpiroExpWaveform lMore(waveformOf(lLater, 10.0f));
    ASSERT_NEAR(lMore.FVC().litres() / lPre.FVC().litres(), 1.30, 1e-9);
    ASSERT_LT(lMore.FEV1().litres() / lPre.FEV1().litres(), 1.05);
    EXPECT_EQ(SpiroBronchResponse(lPre, lMore).diagnosis(), 0);
    // The same FVC gain exhaled 1.2 times as long: not counted.
    std::vector<double> lLonger{4.0};
    // FVC 0.3 + 28 × 0.2 + 0.25 + 5 × 0.3 + 0.15 = 7.8 l again, but over 37 samples (3.6 s)
    // against 31 (3.0 s).
    lLonger.insert(lLonger.end(), 29, 2.0);
    lLonger.insert(lLonger.end(), 6, 3.0);
    lLonger.push_back(0.0);
    const SpiroExpWaveform lLong(waveformOf(lLonger, 10.0f));
    ASSERT_NEAR(lLong.FVC().litres() / lPre.FVC().litres(), 1.30, 1e-9);
    EXPECT_EQ(SpiroBronchResponse(lPre, lLong).diagnosis(), 3);

    // A pre trial without flow: FEV0.5 and FEV1 ratios are 1000.
    const SpiroExpWaveform lNothing(waveformOf({0, 0}, 10.0f));
    EXPECT_EQ(SpiroBronchResponse(lNothing, lPre).diagnosis(), 0);

    // Markedly improved gives no comments; an unchanged trial gives the two texts below.
    EXPECT_TRUE(SpiroBronchResponse(lPre, lScaled(1.25)).comments().empty());
    EXPECT_EQ(texts(SpiroBronchResponse(lPre, lPre).comments()),
              (std::vector<std::string>{"Current bronchodilator treatment may reduce the response to the "
                                        "bronchodilator given in the laboratory",
                                        "Clinical improvement following bronchodilator therapy may occur in the "
                                        "absence of spirometric improvement"}));
}

TEST_F(SpiroInterpretationTest, ClassTexts)
{
    // The list positions are the codes diagnosis() returned above, so 0 is "Unknown" for the first
    // two classes and "Markedly Improved" for the third.
    EXPECT_EQ(texts(SpiroAirwayObstruction::diagnoses()),
              (std::vector<std::string>{"Unknown", "Normal", "Obstruction Suggested", "Mild Obstruction",
                                        "Moderate Obstruction", "Severe Obstruction"}));
    EXPECT_EQ(texts(SpiroChestRestriction::diagnoses()),
              (std::vector<std::string>{"Unknown", "Normal", "Mild Restriction", "Moderate Restriction",
                                        "Severe Restriction"}));
    EXPECT_EQ(texts(SpiroBronchResponse::diagnoses()),
              (std::vector<std::string>{"Markedly Improved", "Improved", "Not Clearly Improved", "Not Improved"}));
}

} // namespace
