// The body composition hard copy, built from records written field by field.

#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionFiles.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"
#include "KTW/View/TfrmBodyCompositionHardCopy.h"
#include "Platform/Chart/ChartSeries.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySource.h"
#include "SupportQt/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using quarn::bodycomp::recordOf;
using quarn::bodycomp::RecordSpec;

// Each test builds a record, optionally edits it, and hands it to prepared(); the fixture's fake
// clock and model factory live for the whole test, so every form in a test sees the same date and
// reference models.
class BodyCompositionHardCopy : public ::testing::Test {
protected:
    // The report run once, as printing runs it.
    std::unique_ptr<TfrmBodyCompositionHardCopy> prepared(const BodyCompositionData& pData)
    {
        // The EXPECT form of the check is used because gtest's ASSERT macros only work in
        // functions returning void, so a failed prepare is reported while the form is still
        // returned for the caller's checks.
        auto lForm = std::make_unique<TfrmBodyCompositionHardCopy>(nullptr, pData);
        EXPECT_TRUE(lForm->QRMain.prepare());
        return lForm;
    }

    // Printed years after the test.
    quarn::CoreFakes fFakes{false, DateTime(2026, 12, 14, 10, 0, 0)};
    Default_BodyCompReferenceModelFactory fModels;
};

TEST_F(BodyCompositionHardCopy, OnePageWithTheValuesTheModelsAndTheNorms)
{
    // The default spec must recalculate before printing, because the hard copy reads the derived
    // masses, not only the stored ones.
    auto lData = recordOf(RecordSpec());
    ASSERT_TRUE(lData->recalculate());
    auto lForm = prepared(*lData);
    ASSERT_EQ(lForm->QRMain.pageCount(), 1);
    EXPECT_EQ(lForm->windowTitle(), QStringLiteral("Body Composition Test"));
    EXPECT_EQ(lForm->lblReportTitle->caption(), QStringLiteral("Body Composition"));
    // Shares are of the 80.00 kg total: 63.61 / 80 = 79.5%, 16.39 / 80 = 20.5%, and 63.61 / 16.39
    // = 3.88 for the ratio line.
    EXPECT_EQ(lForm->edtLean->caption(), QStringLiteral("63.61 kilograms; 79.5%"));
    EXPECT_EQ(lForm->edtFat->caption(), QStringLiteral("16.39 kilograms; 20.5%"));
    EXPECT_EQ(lForm->edtWaterContent->caption(), QStringLiteral("45.52 kilograms; 56.9%"));
    EXPECT_EQ(lForm->edtLeanFatRatio->caption(), QStringLiteral("3.88 : 1"));
    EXPECT_EQ(lForm->edtBMI->caption(), QStringLiteral("24.7"));
    EXPECT_EQ(lForm->edtBMM->caption(), QStringLiteral("1864 k.cal/day"));
    EXPECT_EQ(lForm->edtImpedance->caption(), QStringLiteral("500.00 ohms"));
    EXPECT_EQ(lForm->edtLBM_Model->caption(), QStringLiteral("Segal (1988)"));
    EXPECT_EQ(lForm->edtTBW_Model->caption(), QStringLiteral("Kushner (1986)"));
    EXPECT_EQ(lForm->edtBMR_Model->caption(), QStringLiteral("Harris-Benedict (1919)"));
    // Age at the test date, 5 March 2003, not today's.
    EXPECT_EQ(lForm->edtAge->caption().left(2), QStringLiteral("30"));

    // Page 0 holds the fixed norm tables and their source line as well as the record's values, so
    // their text is searched for directly.
    const QString lPage = lForm->QRMain.pageText(0);
    for (const char* lText : {"Lean : Fat ratio", "Basal Metabolic Rate Ref. Model", "Percentage Fat",
                              "Waist-hip-ratio", "32 and higher", "> 1.10", "Adapted from Principles and labs"})
        EXPECT_TRUE(lPage.contains(QString::fromLatin1(lText))) << lText;
}

TEST_F(BodyCompositionHardCopy, PiesPrintWhiteAndGreyWhateverThePreferencesSay)
{
    auto lData = recordOf(RecordSpec());
    ASSERT_TRUE(lData->recalculate());
    // preferences() gives a copy here, so the colours only reach the record through
    // setPreferences.
    BodyCompositionPreferencesData lColours = lData->preferences();
    lColours.setBcChartFatColour(clLime);
    lColours.setWcChartWaterColour(clTeal);
    lData->setPreferences(lColours);
    auto lForm = prepared(*lData);
    const quarn::PieSeries& lFat = *lForm->seriesBodyComposition;
    const quarn::PieSeries& lWater = *lForm->seriesWaterContent;
    ASSERT_EQ(lFat.count(), 2);
    ASSERT_EQ(lWater.count(), 2);
    EXPECT_EQ(lFat.label(0), "Fat");
    // The fat slice is white and the lean slice grey even though lime and teal were just set.
    EXPECT_EQ(lFat.ownPointColor(0), QColor(Qt::white));
    EXPECT_EQ(lFat.label(1), "Lean");
    EXPECT_EQ(lFat.ownPointColor(1), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(lWater.label(0), "Water");
    EXPECT_EQ(lWater.ownPointColor(0), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(lWater.label(1), "Bone and Muscle");
    EXPECT_EQ(lWater.ownPointColor(1), QColor(Qt::white));
    // With 20.5% fat the fat pie starts at 135 degrees.
    EXPECT_EQ(lFat.rotationAngle(), 135);
}

TEST_F(BodyCompositionHardCopy, WaterChartTurnsAtThirtyFivePercent)
{
    struct Case {
        double water;
        int angle;
    };
    // With a weight of 100 the stored water equals its percentage; 35.0 and 60.0 both give 330 and
    // 34.9 gives 90, so the turn happens at 35% inclusive.
    for (const Case& lCase : {Case{35.0, 330}, Case{34.9, 90}, Case{60.0, 330}}) {
        RecordSpec lSpec;
        lSpec.storedWeight = 100.0;
        lSpec.storedLean = 50.0;
        lSpec.storedFat = 50.0;
        lSpec.storedWater = lCase.water;
        auto lForm = prepared(*recordOf(lSpec));
        EXPECT_EQ(lForm->seriesWaterContent->rotationAngle(), lCase.angle) << lCase.water;
        // 50 of 100 kg is fat, giving a rotation of 270 rather than the 135 seen at 20.5%.
        EXPECT_EQ(lForm->seriesBodyComposition->rotationAngle(), 270) << "half the weight is fat";
    }
}

TEST_F(BodyCompositionHardCopy, SharesCompareMassesInOneUnitAndAZeroWeightPrintsNone)
{
    // The weight in kilograms, the lean mass in pounds.
    RecordSpec lMixed;
    lMixed.storedWeight = 80.0;
    lMixed.storedLean = 140.0;
    lMixed.storedFat = 16.5;
    lMixed.storedWater = 45.0;
    quarn::bodycomp::RecordFile lFile = quarn::bodycomp::recordFile(lMixed);
    // Setting the byte 8 past the lean field stores that mass in pounds; 140 lb is about 63.50 kg,
    // and 63.50 / 80 gives 79.4%, so the share is only right if the mass is converted first.
    lFile.bytes[lFile.at["lean"] + 8] = 1;
    quarn::MemorySource lSource(lFile.bytes);
    // The record is read straight from the edited bytes and is not recalculated, so the stored
    // masses and their units are the ones printed.
    const BodyCompositionData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    auto lForm = prepared(lData);
    const QString lLean = lForm->edtLean->caption();
    EXPECT_TRUE(lLean.endsWith(QStringLiteral("; 79.4%"))) << lLean.toStdString();

    RecordSpec lZero;
    lZero.storedWeight = 0.0;
    lZero.storedLean = 10.0;
    lZero.storedFat = 5.0;
    lZero.storedWater = 7.0;
    // A zero weight would make every share a division by zero; the labels must then carry no
    // percentage and no infinity, and the fat pie keeps the 135 degree rotation.
    auto lNone = prepared(*recordOf(lZero));
    for (const quarn::ReportLabel* lLabel : {lNone->edtLean, lNone->edtFat, lNone->edtWaterContent}) {
        EXPECT_FALSE(lLabel->caption().contains(QLatin1Char('%'))) << lLabel->caption().toStdString();
        EXPECT_FALSE(lLabel->caption().contains(QStringLiteral("inf"))) << lLabel->caption().toStdString();
    }
    EXPECT_EQ(lNone->seriesBodyComposition->rotationAngle(), 135);
}

TEST_F(BodyCompositionHardCopy, FatPieOfMassesStoredInTwoUnitsAgreesWithThePrintedShares)
{
    // The mixed-unit spec must print the same shares as the default record, and the pie's mark
    // texts must match those printed shares.
    auto lForm = prepared(*recordOf(quarn::bodycomp::mixedUnitsSpec()));
    EXPECT_EQ(lForm->edtFat->caption(), QStringLiteral("16.39 kilograms; 20.5%"));
    EXPECT_EQ(lForm->edtLean->caption(), QStringLiteral("63.61 kilograms; 79.5%"));
    const quarn::PieSeries& lFat = *lForm->seriesBodyComposition;
    ASSERT_EQ(lFat.count(), 2);
    EXPECT_EQ(lFat.markText(0), QStringLiteral("Fat 20.5%"));
    EXPECT_EQ(lFat.markText(1), QStringLiteral("Lean 79.5%"));
    EXPECT_EQ(lFat.rotationAngle(), 135);
}

TEST_F(BodyCompositionHardCopy, LeanModelTwoPrintsItsName)
{
    RecordSpec lSpec;
    // Selecting lean model id 2 replaces the default Segal name on the model line.
    lSpec.leanBodyMassModelId = 2;
    auto lForm = prepared(*recordOf(lSpec));
    EXPECT_EQ(lForm->edtLBM_Model->caption(), QStringLiteral("Modified Lukaski (1987)"));
}

} // namespace
