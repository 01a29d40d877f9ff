// The body composition boxes, driven as the user meets them (offscreen).

#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionFiles.h"
#include "Diagnostic/BodyComposition/View/TBodyCompositionAnalysis.h"
#include "Diagnostic/BodyComposition/View/TBodyCompositionInterpretation.h"
#include "Diagnostic/BodyComposition/View/TBodyCompositionPreferencesEditor.h"
#include "Common/View/TChartCustom.h"
#include "Common/View/TColorComboBox.h"
#include "Common/View/TQorListView.h"
#include "Platform/Chart/ChartColor.h"
#include "Platform/Chart/ChartSeries.h"
#include "Support/CoreFakes.h"
#include "SupportQt/QtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using quarn::bodycomp::recordOf;
using quarn::bodycomp::RecordSpec;

// The list's rows as "label=value".
std::vector<std::string> rows(const TQorListView& pList)
{
    // Reads columns 0 and 1 of each top-level item in display order, so a test can check the whole
    // list against one vector; child items are not read.
    std::vector<std::string> lRows;
    for (int i = 0; i < pList.topLevelItemCount(); ++i)
        lRows.push_back((pList.topLevelItem(i)->text(0) + "=" + pList.topLevelItem(i)->text(1)).toStdString());
    return lRows;
}

// Each test gets fresh fakes; the imperial case switches units through fFakes.conventions.
class BodyCompositionBoxes : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
    Default_BodyCompReferenceModelFactory fModels;
};

TEST_F(BodyCompositionBoxes, AnalysisListsTheRecordInTheLocalesUnits)
{
    auto lData = recordOf(RecordSpec());
    // The expected rows are derived masses of the default RecordSpec, so they only make sense
    // after a successful recalculation.
    ASSERT_TRUE(lData->recalculate());
    TBodyCompositionAnalysis lBox;
    lBox.setData(lData.get());
    EXPECT_EQ(lBox.lvValues->headerItem()->text(0), "Description");
    EXPECT_EQ(lBox.lvValues->headerItem()->text(1), "Actual value");
    const std::vector<std::string> lMetric = rows(*lBox.lvValues);
    // There are eight rows in a fixed order; they agree with each other, since lean 63.61 + fat
    // 16.39 = 80.00 and 63.61 / 16.39 ≈ 3.88 is the ratio row.
    ASSERT_EQ(lMetric.size(), 8u);
    EXPECT_EQ(lMetric[0], "Total body mass=80.00 kilograms");
    EXPECT_EQ(lMetric[1], "Lean mass=63.61 kilograms");
    EXPECT_EQ(lMetric[2], "Fat mass=16.39 kilograms");
    EXPECT_EQ(lMetric[3], "Water content mass=45.52 kilograms");
    EXPECT_EQ(lMetric[4], "Lean : Fat ratio=3.88");
    EXPECT_EQ(lMetric[5], "BMI=24.7");
    EXPECT_EQ(lMetric[6], "BMR=1864 k.cal/day");
    EXPECT_EQ(lMetric[7], "Impedance=500.00 ohms");
    EXPECT_EQ(lBox.lvValues->columnWidth(1), 115);

    // An imperial locale shows the same record in pounds.
    fFakes.conventions.setImperial(true);
    // The list is rebuilt by calling setData again after the locale change; 80 kg × 2.20462 ≈
    // 176.37 lb and 45.52 kg ≈ 100.35 lb, while BMI stays 24.7 because it does not depend on the
    // display units.
    lBox.setData(lData.get());
    const std::vector<std::string> lImperial = rows(*lBox.lvValues);
    EXPECT_EQ(lImperial[0], "Total body mass=176.37 pounds");
    EXPECT_EQ(lImperial[3], "Water content mass=100.35 pounds");
    EXPECT_EQ(lImperial[5], "BMI=24.7");
}

TEST_F(BodyCompositionBoxes, PiesTakeThePreferencesColoursAndTurnAtHalf)
{
    auto lData = recordOf(RecordSpec());
    ASSERT_TRUE(lData->recalculate());
    TBodyCompositionAnalysis lBox;
    lBox.setData(lData.get());
    // lFat keeps referring to the box's series object, and the checks after the second setData
    // reuse it.
    quarn::PieSeries& lFat = *lBox.seriesBodyComposition;
    ASSERT_EQ(lFat.count(), 2);
    EXPECT_EQ(lFat.label(0), "Fat");
    EXPECT_DOUBLE_EQ(lFat.y(0), lData->fatMass().value());
    EXPECT_EQ(lFat.ownPointColor(0), quarn::colorFromRef(clRed));
    EXPECT_EQ(lFat.label(1), "Lean");
    EXPECT_EQ(lFat.ownPointColor(1), quarn::colorFromRef(clNavy));
    // Fat is 16.39 / 80 ≈ 20.5 % of the weight, below half, so the pie turns to 135; rfind(..., 0)
    // == 0 checks only that the mark text starts with this prefix.
    EXPECT_EQ(lFat.rotationAngle(), 135);
    EXPECT_EQ(lFat.markText(0).toStdString().rfind("Fat 20.5 %", 0), 0u) << lFat.markText(0).toStdString();
    quarn::PieSeries& lWater = *lBox.seriesWaterContent;
    ASSERT_EQ(lWater.count(), 2);
    EXPECT_EQ(lWater.label(1), "Bone+Muscle");
    // Water is 45.52 / 80 × 100 ≈ 56.9 %, so it is above half.
    EXPECT_NEAR(lWater.y(0), 45.52 / 80 * 100, 0.01);
    EXPECT_EQ(lWater.rotationAngle(), 270) << "water above half";

    // Equal fat and lean: half the weight is fat.
    RecordSpec lHalf;
    // Fat is exactly 35 / 70 = 50 % and turns to 270, so half counts as above; water is 30 / 70 ≈
    // 42.9 % and turns to 135.
    lHalf.storedWeight = 70.0;
    lHalf.storedLean = 35.0;
    lHalf.storedFat = 35.0;
    lHalf.storedWater = 30.0;
    auto lEqual = recordOf(lHalf);
    lBox.setData(lEqual.get());
    EXPECT_EQ(lFat.rotationAngle(), 270);
    EXPECT_EQ(lWater.rotationAngle(), 135) << "water below half";

    // A new colour reaches the slice once the preferences change.
    BodyCompositionPreferencesData lPrefs = lData->preferences();
    // The new colour is stored in the record's preferences; the box only picks it up through
    // setData followed by preferencesChanged.
    lPrefs.setBcChartFatColour(clLime);
    lData->setPreferences(lPrefs);
    lBox.setData(lData.get());
    lBox.preferencesChanged();
    EXPECT_EQ(lFat.ownPointColor(0), quarn::colorFromRef(clLime));
}

TEST_F(BodyCompositionBoxes, FatPieOfMassesStoredInTwoUnitsAgreesWithTheirShares)
{
    // No recalculate here; the masses stored in two units still give the same 16.39 kg fat row and
    // the 20.5 / 79.5 split seen with the default record.
    auto lData = recordOf(quarn::bodycomp::mixedUnitsSpec());
    TBodyCompositionAnalysis lBox;
    lBox.setData(lData.get());
    EXPECT_EQ(rows(*lBox.lvValues)[2], "Fat mass=16.39 kilograms");
    const quarn::PieSeries& lFat = *lBox.seriesBodyComposition;
    ASSERT_EQ(lFat.count(), 2);
    EXPECT_EQ(lFat.markText(0), QStringLiteral("Fat 20.5 %"));
    EXPECT_EQ(lFat.markText(1), QStringLiteral("Lean 79.5 %"));
    EXPECT_EQ(lFat.rotationAngle(), 135);
}

TEST_F(BodyCompositionBoxes, AnalysisOfAZeroWeightShowsColumnsOnly)
{
    RecordSpec lSpec;
    lSpec.weight = 0.0; // so a recalculation is refused too
    auto lData = recordOf(lSpec);
    TBodyCompositionAnalysis lBox;
    lBox.setData(lData.get());
    // A zero weight leaves the two header columns but no rows and empty pies, and a later
    // patientDetailsChanged adds none and does not mark the box modified.
    EXPECT_EQ(lBox.lvValues->columnCount(), 2);
    EXPECT_EQ(lBox.lvValues->topLevelItemCount(), 0);
    EXPECT_EQ(lBox.seriesBodyComposition->count(), 0);
    EXPECT_EQ(lBox.seriesWaterContent->count(), 0);
    lBox.patientDetailsChanged();
    EXPECT_EQ(lBox.lvValues->topLevelItemCount(), 0);
    EXPECT_FALSE(lBox.isModified());
}

TEST_F(BodyCompositionBoxes, PieChartsShareThePanelHeight)
{
    auto lData = recordOf(RecordSpec());
    TBodyCompositionAnalysis lBox;
    lBox.setData(lData.get());
    // The box is shown and the test waits briefly so that layout runs; before that the panel and
    // chart heights are not final.
    lBox.resize(800, 700);
    lBox.show();
    QTest::qWait(20);
    // The integer half of the panel height; the body chart takes the top half and the water chart
    // starts at that y.
    const int lHalf = lBox.pnlPieCharts->height() / 2;
    EXPECT_GT(lHalf, 0);
    EXPECT_EQ(lBox.chartBodyComposition->height(), lHalf);
    EXPECT_EQ(lBox.chartWaterContent->height(), lHalf);
    EXPECT_EQ(lBox.chartWaterContent->y(), lHalf);
}

TEST_F(BodyCompositionBoxes, TypedRemarksAreStoredOnlyWhenTyped)
{
    auto lData = recordOf(RecordSpec());
    TBodyCompositionInterpretation lBox;
    lBox.setData(lData.get());
    EXPECT_EQ(lBox.edtRemarks->toPlainText(), "Fasted since 08:00");
    EXPECT_FALSE(lBox.isModified());
    // Storing an unedited box writes back the same text.
    lBox.storeData();
    EXPECT_EQ(lData->remarks(), "Fasted since 08:00");

    // Showing the box and focusing the editor lets the simulated keys reach it; typed text marks
    // the box modified but reaches the record only at storeData, which also clears the flag.
    lBox.show();
    lBox.edtRemarks->setFocus();
    lBox.edtRemarks->moveCursor(QTextCursor::End);
    QTest::keyClicks(lBox.edtRemarks, "; no fever");
    EXPECT_TRUE(lBox.isModified());
    EXPECT_EQ(lData->remarks(), "Fasted since 08:00");
    lBox.storeData();
    EXPECT_FALSE(lBox.isModified());
    EXPECT_EQ(lData->remarks(), "Fasted since 08:00; no fever");
}

TEST_F(BodyCompositionBoxes, EditorLoadsWithoutCountingAsAnEdit)
{
    // A fresh editor opens on the analysis preferences tab.
    TBodyCompositionPreferencesEditor lEditor;
    EXPECT_EQ(lEditor.pagePreferences->currentWidget(), lEditor.tabAnalysisPreferences);
    BodyCompositionPreferencesData lPrefs;
    lPrefs.setShowLeanSplit(false);
    lPrefs.setWcChartWaterColour(clTeal);
    // Filling the controls from loaded preferences must not count as a user edit.
    lEditor.loadPreferences(lPrefs, DT_BODY_COMPOSITION, false);
    EXPECT_FALSE(lEditor.isModified());
    // Only one lean-body-mass model is listed, and it is selected; the stored id for that entry is
    // 1.
    ASSERT_EQ(lEditor.cmbLeanBodyMass->count(), 1);
    EXPECT_EQ(lEditor.cmbLeanBodyMass->itemText(0), "Segal (1988)");
    EXPECT_EQ(lEditor.cmbLeanBodyMass->currentIndex(), 0);
    EXPECT_EQ(lEditor.cmbTotalBodyWater->currentText(), "Kushner (1986)");
    EXPECT_EQ(lEditor.cmbTotalBodyWater->count(), 1);
    EXPECT_EQ(lEditor.cmbBasalMassMetabolism->currentText(), "Harris-Benedict (1919)");
    EXPECT_EQ(lEditor.cmbWCChartWaterColour->getSelectedColor(), clTeal);
    EXPECT_FALSE(lEditor.chkShowLeanSplit->isChecked());

    // Storing what was loaded gives the same preferences.
    BodyCompositionPreferencesData lStored;
    // lStored is a fresh object, so every value checked (including trendsPredictedHighColour,
    // never set in lPrefs) must come from the editor's controls.
    lEditor.storePreferences(lStored);
    EXPECT_FALSE(lStored.showLeanSplit());
    EXPECT_EQ(lStored.wcChartWaterColour(), clTeal);
    EXPECT_EQ(lStored.leanBodyMassModelId(), 1);
    EXPECT_EQ(lStored.trendsPredictedHighColour(), clLightGray);
}

TEST_F(BodyCompositionBoxes, EditorCountsTheUsersClicksAndKeepsAnUnlistedModel)
{
    TBodyCompositionPreferencesEditor lEditor;
    lEditor.setCalibrationTabVisible(false);
    lEditor.show();
    EXPECT_FALSE(lEditor.pagePreferences->isTabVisible(lEditor.pagePreferences->indexOf(lEditor.TabSheetCalibration)));
    BodyCompositionPreferencesData lLukaski;
    // Model id 2 has no entry in the list, so the combo shows no selection (index -1).
    lLukaski.setLeanBodyMassModelId(2);
    lLukaski.setTrendsWaterColour(static_cast<PenColorEnum>(0x123456)); // no row of the list
    lEditor.loadPreferences(lLukaski, DT_BODY_COMPOSITION, false);
    EXPECT_EQ(lEditor.cmbLeanBodyMass->currentIndex(), -1);
    EXPECT_FALSE(lEditor.isModified());

    lEditor.pagePreferences->setCurrentWidget(lEditor.tabTrending);
    // Clicking 5 pixels in from the left, halfway down, lands on the check box and toggles the
    // loaded value, so false is stored afterwards.
    QTest::mouseClick(lEditor.chkShowLeanSplit, Qt::LeftButton, {}, QPoint(5, lEditor.chkShowLeanSplit->height() / 2));
    EXPECT_TRUE(lEditor.isModified());
    BodyCompositionPreferencesData lStored;
    lEditor.storePreferences(lStored);
    EXPECT_FALSE(lStored.showLeanSplit());
    EXPECT_EQ(lStored.leanBodyMassModelId(), 2) << "no entry selected keeps the loaded model";
    // clearModified only resets the flag and leaves the controls as they are.
    lEditor.clearModified();
    EXPECT_FALSE(lEditor.isModified());

    // Choosing a colour is an edit too; the colour no row shows stays.
    lEditor.pagePreferences->setCurrentWidget(lEditor.tabAnalysisPreferences);
    lEditor.cmbBCChartFatColour->setFocus();
    // Key_Down moves the focused colour combo to another row, which counts as an edit and changes
    // the stored fat colour.
    QTest::keyClick(lEditor.cmbBCChartFatColour, Qt::Key_Down);
    EXPECT_TRUE(lEditor.isModified());
    EXPECT_EQ(lEditor.cmbTrendsWaterColour->currentIndex(), -1);
    lEditor.storePreferences(lStored);
    EXPECT_NE(lStored.bcChartFatColour(), lLukaski.bcChartFatColour());
    // With no row selected in the combo, the loaded colour value is stored unchanged.
    EXPECT_EQ(lStored.trendsWaterColour(), static_cast<PenColorEnum>(0x123456));

    // Editing defaults lists the model under its plain name too.
    BodyCompositionPreferencesData lDefaults;
    // With editing defaults set, the list still holds the single model under the same name.
    lDefaults.setEditingDefaults(true);
    lEditor.loadPreferences(lDefaults, DT_BODY_COMPOSITION, false);
    ASSERT_EQ(lEditor.cmbLeanBodyMass->count(), 1);
    EXPECT_EQ(lEditor.cmbLeanBodyMass->currentText(), "Segal (1988)");
}

} // namespace
