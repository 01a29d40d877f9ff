/*
 * Checks the spirometry reference models against predictions worked out by hand. ECCS (1983) is
 * tested at a fixed test date, Schoenberg (1978) through its child, adult and ethnic-group
 * branches, and the null model is checked to predict nothing. Each model is also asked which
 * indices it can predict for incomplete profiles, and its predicted flow-volume curve is recorded
 * through a fake pixel context. Models are rebuilt from a tag read from bytes, cloned and written
 * back. The factory's name list, default and lookup are checked; it is a single registered
 * instance, so a second one, or static use without one, raises an assertion.
 */
#include "Diagnostic/Spirometry/Model/DefaultSpiroReferenceModelFactory.h"
#include "Diagnostic/Spirometry/Model/ECCS1983SpiroReferenceModel.h"
#include "Diagnostic/Spirometry/Model/NullSpiroReferenceModel.h"
#include "Diagnostic/Spirometry/Model/Schoenberg1978SpiroReferenceModel.h"
#include "Diagnostic/Spirometry/Model/SpiroPreferences.h"

#include "RecordingPixelContext.h"
#include "SpiroTestSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using quarn::spiro::patient;
using quarn::spiro::patientOf;

// Ages are taken at this date, not at the fakes' "today", so moving it shifts every expected value
// that depends on age.
const DateTime kTestDate(2003, 1, 10, 9, 0, 0);
// 40 years and 11 months at the test date.
const DateTime kBorn40(1962, 2, 1, 0, 0, 0);

class SpiroReferenceModelTest : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes; // "today" is 2003-03-05
    // Constructing it registers the one factory instance that the static factory calls need; the
    // Factory test shows that only one may exist at a time.
    DefaultSpiroReferenceModelFactory fFactory;
    quarn::AssertionCapture fCapture;
};

TEST_F(SpiroReferenceModelTest, EccsWorkedExamples)
{
    const ECCS1983SpiroReferenceModel lModel;
    const PatientParameters lMan = patient(0, kBorn40, 1.75);
    const PatientParameters lWoman = patient(1, kBorn40, 1.65);
    struct Case {
        const char* what;
        double man;
        double woman;
        // A plain function pointer: the captureless generic lambdas below convert to it, so one
        // table can pick each index's accessor and unit.
        double (*value)(const ECCS1983SpiroReferenceModel&, const PatientParameters&);
    };
    // Expected values are for a 40-year-old man of 1.75 m and a woman of 1.65 m. The woman's FIVC
    // is written as its equation: 4.66 × 1.65 − 0.026 × 40 − 3.28 = 3.369 l.
    const Case lCases[] = {
        {"FVC", 4.70, 3.3795, [](auto& m, auto& p) { return m.FVC(p, kTestDate).litres(); }},
        {"FIVC", 4.905, 4.66 * 1.65 - 0.026 * 40 - 3.28, [](auto& m, auto& p) { return m.FIVC(p, kTestDate).litres(); }},
        {"FEV1", 3.875, 2.9175, [](auto& m, auto& p) { return m.FEV1(p, kTestDate).litres(); }},
        {"PEFR", 9.175, 6.765, [](auto& m, auto& p) { return m.PEFR(p, kTestDate).litresPerSecond(); }},
        {"FEF25", 7.925, 5.913, [](auto& m, auto& p) { return m.FEF25(p, kTestDate).litresPerSecond(); }},
        {"FEF50", 5.0425, 4.2025, [](auto& m, auto& p) { return m.FEF50(p, kTestDate).litresPerSecond(); }},
        {"FEF75", 2.1875, 1.8425, [](auto& m, auto& p) { return m.FEF75(p, kTestDate).litresPerSecond(); }},
        {"RV", 1.9425, 1.6265, [](auto& m, auto& p) { return m.RV(p, kTestDate).litres(); }},
    };
    for (const Case& c : lCases) {
        EXPECT_NEAR(c.value(lModel, lMan), c.man, 1e-9) << c.what;
        EXPECT_NEAR(c.value(lModel, lWoman), c.woman, 1e-9) << c.what;
    }
    // ECCS offers no FEV1%, PIFR, FEV3 or FIF50. Asking for PIFR anyway raises an assertion naming
    // the call instead of returning a value.
    EXPECT_FALSE(lModel.hasFEV1Percent(lMan, kTestDate));
    EXPECT_FALSE(lModel.hasPIFR(lMan, kTestDate));
    EXPECT_FALSE(lModel.hasFEV3(lMan, kTestDate));
    EXPECT_FALSE(lModel.hasFIF50(lMan, kTestDate));
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lModel.PIFR(lMan, kTestDate); }),
                                   "SpiroReferenceModel::PIFR() called", "SpiroReferenceModel"));
}

TEST_F(SpiroReferenceModelTest, AgeIsTakenAtTheTestDateInWholeYears)
{
    const ECCS1983SpiroReferenceModel lModel;
    // 39 at the test date, 40 by "today": the test date counts.
    const PatientParameters lMan = patient(0, DateTime(1963, 2, 1, 0, 0, 0), 1.75);
    // Born 1963-02-01, the man is 39 on 2003-01-10 and 40 on 2003-03-05. The year less adds 0.026
    // l to the 4.70 l FVC, so the model must count whole years at the date it is given.
    EXPECT_NEAR(lModel.FVC(lMan, kTestDate).litres(), 4.70 + 0.026, 1e-9);
    EXPECT_NEAR(lModel.FVC(lMan, DateTime(2003, 3, 5, 0, 0, 0)).litres(), 4.70, 1e-9);
}

TEST_F(SpiroReferenceModelTest, MissingProfilePartsPredictNothing)
{
    const ECCS1983SpiroReferenceModel lEccs;
    const Schoenberg1978SpiroReferenceModel lSchoenberg;
    const NullSpiroReferenceModel lNone;
    struct Case {
        const char* what;
        quarn::spiro::Profile profile;
        bool eccs;
        bool schoenberg;
    };
    // ECCS needs a birth date, a height and a gender of 0 or 1. Schoenberg also needs a non-zero
    // weight and an ethnic group it accepts (4 and 7 fail), and it rejects a 6-year-old.
    const Case lCases[] = {
        {"complete", {kBorn40, 0, 0, 75.0, 1.75}, true, true},
        {"no height", {kBorn40, 0, 0, 75.0, {}}, false, false},
        {"no birth date", {{}, 0, 0, 75.0, 1.75}, false, false},
        {"no gender", {kBorn40, {}, 0, 75.0, 1.75}, false, false},
        {"no weight", {kBorn40, 0, 0, {}, 1.75}, true, false},
        {"no ethnic group", {kBorn40, 0, {}, 75.0, 1.75}, true, false},
        {"ethnic group 4", {kBorn40, 0, 4, 75.0, 1.75}, true, false},
        {"ethnic group 7", {kBorn40, 1, 7, 75.0, 1.75}, true, false},
        {"6 years old", {DateTime(1996, 6, 1, 0, 0, 0), 0, 0, 25.0, 1.20}, true, false},
        {"weight 0", {kBorn40, 0, 0, 0.0, 1.75}, true, false},
        {"unknown gender code", {kBorn40, 2, 0, 75.0, 1.75}, false, false},
    };
    for (const Case& c : lCases) {
        // Absent optionals are written as absent parts, so each gap reaches the models as a
        // missing field rather than as a default value.
        const PatientParameters lPatient = patientOf(c.profile);
        for (const SpiroReferenceModel* lModel : {static_cast<const SpiroReferenceModel*>(&lEccs),
                                                  static_cast<const SpiroReferenceModel*>(&lSchoenberg),
                                                  static_cast<const SpiroReferenceModel*>(&lNone)}) {
            // The null model is expected to predict nothing for every case.
            const bool lExpected = lModel == &lEccs ? c.eccs : lModel == &lSchoenberg ? c.schoenberg : false;
            EXPECT_EQ(lModel->hasFVC(lPatient, kTestDate), lExpected) << c.what << " " << lModel->name().c_str();
            EXPECT_EQ(lModel->hasFEV1(lPatient, kTestDate), lExpected) << c.what << " " << lModel->name().c_str();
            EXPECT_EQ(lModel->hasFEF75(lPatient, kTestDate), lExpected) << c.what << " " << lModel->name().c_str();
            // A fresh recording context per model and case, so an empty point list means this
            // model drew nothing.
            quarn::spiro::RecordingPixelContext lContext;
            lModel->plotPredictedCurve(lContext, lPatient, kTestDate, SpiroPreferences());
            // A curve is drawn exactly when the indices are predicted.
            EXPECT_EQ(lContext.points.empty(), !lExpected) << c.what << " " << lModel->name().c_str();
        }
    }
}

TEST_F(SpiroReferenceModelTest, SchoenbergEquationsAndBranches)
{
    const Schoenberg1978SpiroReferenceModel lModel;
    const PatientParameters lMan = patient(0, kBorn40, 1.75, 75.0, 0);
    // White adult man aged 40, 175 cm, 75 kg; the next check pins the hand-written equation itself
    // to a known figure of about 4.74 l.
    const double lManFVC = 1.946 * std::log(40.0) + 0.0005674 * 175 * 75 - 4.907 - 0.0009916 * 40 * 75 -
                           0.000356 * 75 * 75;
    EXPECT_NEAR(lModel.FVC(lMan, kTestDate).litres(), lManFVC, 1e-9);
    EXPECT_NEAR(lManFVC, 4.74, 0.01);

    // A white boy of 10, 140 cm, 32 kg.
    const PatientParameters lBoy = patient(0, DateTime(1992, 6, 1, 0, 0, 0), 1.40, 32.0, 0);
    // Height over the cube root of weight, one term of the exponentiated children's FVC equation;
    // for 140 cm and 32 kg this gives about 2.17 l.
    const double lK = 140.0 / std::pow(32.0, 1.0 / 3.0);
    const double lBoyFVC = std::exp(11.249 * std::log(140.0) - 35.691 + 0.00045415 * 10 * 32 -
                                    2.8237 * std::log(32.0) - 0.21144 * lK - 0.000035056 * 140 * 32);
    EXPECT_NEAR(lModel.FVC(lBoy, kTestDate).litres(), lBoyFVC, 1e-9);
    EXPECT_NEAR(lBoyFVC, 2.17, 0.01);

    // Ethnic groups 0 to 2 share the white equations; 3 has its own.
    const PatientParameters lAsian = patient(0, kBorn40, 1.75, 75.0, 1);
    const PatientParameters lColoured = patient(0, kBorn40, 1.75, 75.0, 2);
    const PatientParameters lBlack = patient(0, kBorn40, 1.75, 75.0, 3);
    // Groups 1 and 2 must give exactly the values of group 0, hence EXPECT_EQ rather than a
    // tolerance.
    for (const PatientParameters* p : {&lAsian, &lColoured}) {
        EXPECT_EQ(lModel.FVC(*p, kTestDate).litres(), lModel.FVC(lMan, kTestDate).litres());
        EXPECT_EQ(lModel.FEV1Percent(*p, kTestDate).value(), lModel.FEV1Percent(lMan, kTestDate).value());
    }
    EXPECT_NEAR(lModel.FEV1Percent(lBlack, kTestDate).value(),
                0.8238 * 75 + 308.4 - 65.42 * std::log(75.0) - 0.002403 * 40 * 75, 1e-3);
    // 1600 is the age squared (40²).
    EXPECT_NEAR(lModel.FEV1(lBlack, kTestDate).litres(),
                0.06692 * 175 - 8.407 + 0.1826 * 40 - 0.0009733 * 40 * 175 - 0.0004025 * 1600, 1e-9);

    // Adults from 18 (men) and 15 (women): the FEV1% equations tell the branches apart.
    const auto lAt = [&](int pGender, int pYears, double pMetres, double pKilograms) {
        // Birth on 1 June of 2002 − pYears makes the whole age at 2003-01-10 exactly pYears.
        return lModel.FEV1Percent(
            patient(pGender, DateTime(static_cast<short>(2002 - pYears), 6, 1, 0, 0, 0), pMetres, pKilograms, 0),
            kTestDate);
    };
    const double lH = 170.0;
    const double lW = 60.0;
    // At 17 a man is still on the youth equation; at 18 he is on the adult one, where 324 is 18².
    // Women switch at 15, and at 14 they use the logarithm of weight alone.
    EXPECT_NEAR(lAt(0, 17, 1.70, 60.0).value(), 154.3 - 0.4859 * lH - 4.2 * 17 + 0.03369 * 17 * lH - 0.0106 * 17 * lW,
                1e-3);
    EXPECT_NEAR(lAt(0, 18, 1.70, 60.0).value(),
                0.6249 * lH + 25.58 + 0.005532 * 324 + 0.002723 * lW * lW + 0.007422 * 18 * lW -
                    0.006719 * 18 * lH - 0.004345 * lH * lW,
                1e-3);
    EXPECT_NEAR(lAt(1, 14, 1.70, 60.0).value(), 119.5 - 7.834 * std::log(lW), 1e-3);
    EXPECT_NEAR(lAt(1, 15, 1.70, 60.0).value(),
                0.1815 * lH + 110.3 + 0.007434 * 15 * lW - 11.19 * std::log(15.0) - 0.002409 * 15 * lH -
                    0.002046 * lH * lW,
                1e-3);
    // Schoenberg predicts neither FEF25 nor FIVC.
    EXPECT_FALSE(lModel.hasFEF25(lMan, kTestDate));
    EXPECT_FALSE(lModel.hasFIVC(lMan, kTestDate));
}

TEST_F(SpiroReferenceModelTest, PredictedCurves)
{
    const PatientParameters lMan = patient(0, kBorn40, 1.75, 75.0, 0);
    SpiroPreferences lPreferences;
    // Puts the peak at 10 % of FVC, so for 4.70 l the peak point lies at 0.47 l.
    lPreferences.setPefPosition(Percentage(10.0f));

    quarn::spiro::RecordingPixelContext lEccs;
    ECCS1983SpiroReferenceModel().plotPredictedCurve(lEccs, lMan, kTestDate, lPreferences);
    ASSERT_EQ(lEccs.points.size(), 6u);
    // Volume on x and flow on y: the origin, then PEFR at 10 % of FVC, then FEF25, FEF50 and FEF75
    // at 1.175, 2.35 and 3.525 l, then zero flow at 4.70 l.
    const std::pair<double, double> lExpected[] = {{0, 0},          {0.47, 9.175},     {1.175, 7.925},
                                                   {2.35, 5.0425}, {3.525, 2.1875}, {4.70, 0}};
    for (int i = 0; i < 6; ++i) {
        // The looser tolerance on x allows for the percentage being held as a float.
        EXPECT_NEAR(lEccs.points[i].first, lExpected[i].first, 1e-6) << i;
        EXPECT_NEAR(lEccs.points[i].second, lExpected[i].second, 1e-9) << i;
    }
    // The points are added between a repaint switch off and on, with one addPoint call per point.
    EXPECT_EQ(lEccs.calls.front(), "disableRepaint");
    EXPECT_EQ(lEccs.calls.back(), "enableRepaint");
    EXPECT_EQ(std::count(lEccs.calls.begin(), lEccs.calls.end(), "addPoint"), 6);

    const Schoenberg1978SpiroReferenceModel lModel;
    quarn::spiro::RecordingPixelContext lSchoenberg;
    lModel.plotPredictedCurve(lSchoenberg, lMan, kTestDate, lPreferences);
    // One point fewer than ECCS, matching the missing FEF25. Halving FVC is exact in double, so
    // those points compare with EXPECT_EQ.
    ASSERT_EQ(lSchoenberg.points.size(), 5u);
    const double lFVC = lModel.FVC(lMan, kTestDate).litres();
    EXPECT_NEAR(lSchoenberg.points[1].first, 0.1 * lFVC, 1e-6);
    EXPECT_EQ(lSchoenberg.points[2].first, 0.5 * lFVC);
    EXPECT_EQ(lSchoenberg.points[2].second, lModel.FEF50(lMan, kTestDate).litresPerSecond());
    EXPECT_EQ(lSchoenberg.points[4], std::make_pair(lFVC, 0.0));

    quarn::spiro::RecordingPixelContext lNone;
    NullSpiroReferenceModel().plotPredictedCurve(lNone, lMan, kTestDate, lPreferences);
    // The null model skips even the repaint bracket and leaves the context untouched.
    EXPECT_TRUE(lNone.calls.empty()); // not even a repaint switch
}

TEST_F(SpiroReferenceModelTest, TagsAndNames)
{
    // Indexed by the stored tag: 0 None, 1 ECCS, 2 Schoenberg.
    const char* const lNames[] = {"None", "ECCS (1983)", "Schoenberg (1978)"};
    for (int lTag = 0; lTag < 3; ++lTag) {
        // The tag as four bytes with its value in the first; write must reproduce them exactly.
        const auto lBytes = quarn::bytesOf("0" + std::to_string(lTag) + " 00 00 00");
        quarn::MemorySource lSource(lBytes);
        std::unique_ptr<SpiroReferenceModel> lModel(SpiroReferenceModel::createFrom(lSource));
        ASSERT_NE(lModel, nullptr);
        EXPECT_EQ(lModel->name(), lNames[lTag]);
        std::unique_ptr<SpiroReferenceModel> lClone(lModel->clone());
        EXPECT_EQ(lClone->name(), lNames[lTag]);
        const SpiroReferenceModel& lCloned = *lClone;
        const SpiroReferenceModel& lOriginal = *lModel;
        // The clone keeps the dynamic type, not just the name.
        EXPECT_EQ(typeid(lCloned), typeid(lOriginal));
        quarn::MemorySink lSink;
        lClone->write(lSink);
        EXPECT_EQ(lSink.bytes(), lBytes);
    }
    // An unknown tag, all-ones bytes and a truncated two-byte input each yield no model and leave
    // the source invalid.
    for (const char* lHex : {"03 00 00 00", "FF FF FF FF", "01 00"}) {
        quarn::MemorySource lSource(quarn::bytesOf(lHex));
        std::unique_ptr<SpiroReferenceModel> lModel(SpiroReferenceModel::createFrom(lSource));
        EXPECT_EQ(lModel, nullptr) << lHex;
        EXPECT_FALSE(lSource.valid()) << lHex;
    }
}

TEST_F(SpiroReferenceModelTest, Factory)
{
    // Listing order, not tag order: ECCS first and the default, None last.
    const std::vector<CharString> lNames = SpiroReferenceModelFactory::names();
    ASSERT_EQ(lNames.size(), 3u);
    EXPECT_EQ(lNames[0], "ECCS (1983)");
    EXPECT_EQ(lNames[1], "Schoenberg (1978)");
    EXPECT_EQ(lNames[2], "None");
    EXPECT_EQ(SpiroReferenceModelFactory::defaultModelName(), "ECCS (1983)");
    for (const CharString& lName : lNames) {
        EXPECT_TRUE(fFactory.existsP(lName));
        std::unique_ptr<SpiroReferenceModel> lModel(SpiroReferenceModelFactory::model(lName));
        EXPECT_EQ(lModel->name(), lName);
    }
    // Lookup is exact: a different case, a missing space, a trailing space and the empty name all
    // fail.
    for (const char* lOther : {"", "eccs (1983)", "ECCS(1983)", "ECCS (1983) ", "none"})
        EXPECT_FALSE(fFactory.existsP(CharString(lOther))) << lOther;
    // Asking for an unknown model fails a precondition rather than returning null.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([] { SpiroReferenceModelFactory::model("x"); }),
                                   "existsP(modelName)", "DefaultSpiroReferenceModelFactory"));
    // A second factory next to fFactory breaks the single-instance rule.
    EXPECT_TRUE(quarn::isAssertion(
        quarn::AssertionCapture::messageOf([] { DefaultSpiroReferenceModelFactory lSecond; }), "!fInstance",
        "SpiroReferenceModelFactory"));
}

// There is no fixture here, so no factory exists and even names() asserts.
TEST(SpiroReferenceModelFactoryTest, StaticOperationsNeedTheInstance)
{
    quarn::AssertionCapture lCapture;
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([] { SpiroReferenceModelFactory::names(); }),
                                   "fInstance", "SpiroReferenceModelFactory"));
}

} // namespace
