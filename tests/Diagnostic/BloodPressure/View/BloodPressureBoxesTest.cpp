// The blood pressure boxes driven as the user meets them (offscreen): the
// preferences editor, the analysis box with its statistics chart and the
// interpretation box.

#include "NibpViewSupport.h"

#include "Common/View/TChartCustom.h"
#include "Common/View/TColorComboBox.h"
#include "Common/View/TNumberEdit.h"
#include "Diagnostic/BloodPressure/Model/NIHNIBPReferenceModel.h"
#include "Diagnostic/BloodPressure/View/TBloodPressureAnalysis.h"
#include "Diagnostic/BloodPressure/View/TBloodPressureInterpretation.h"
#include "Diagnostic/BloodPressure/View/TBloodPressurePreferencesEditor.h"
#include "Platform/Chart/ChartAxis.h"
#include "Platform/Chart/ChartColor.h"
#include "Platform/Chart/ChartSeries.h"
#include "SupportQt/ImagePixels.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace quarn::nibp;
using quarn::darkPixels;

// Each test gets a fresh fixture, so `services` is built before, and destroyed after, every widget
// a test body or the derived analysis fixture creates: base members outlive derived members and
// test-body locals.
class BloodPressureBoxes : public ::testing::Test {
protected:
    ViewServices services;
};

// ---------------------------------------------------------------------------
// Preferences editor

TEST_F(BloodPressureBoxes, EditorStoresWhatItLoadedAndKeepsTheHiddenDisplayFlags)
{
    // Each value set here is checked again after the store below, so a field the editor drops on
    // the round trip fails the test; the colours left unset are compared with lLoaded's own
    // getters rather than fixed numbers.
    BloodPressurePreferences lLoaded;
    lLoaded.setDefaultModelIndex(1);
    lLoaded.setSystolicColour(clPurple);
    lLoaded.setPulseColour(clTeal);
    // Shown by the method combo as "Hybrid", as the check after loading expects.
    lLoaded.setMethod(BP_METHOD_HYBRID);
    lLoaded.setNumMeasurements(5);
    lLoaded.setShowPIPCurves(true);
    lLoaded.setShowAllPIPs(true);
    lLoaded.setOverrideAutoCalibration(true);
    lLoaded.setUseDefaultRestitution(false);
    lLoaded.setDetectMABPOnInitialInflation(false);
    lLoaded.setUseDefaultCuffInflation(true);

    TBloodPressurePreferencesEditor lEditor;
    lEditor.loadPreferences(lLoaded);
    // A load fills the controls without counting as a user change, so a freshly loaded editor can
    // be closed without a save prompt.
    EXPECT_FALSE(lEditor.isModified()) << "loading is not an edit";
    EXPECT_EQ(lEditor.comboRefModel->currentText(), "NIH");
    EXPECT_EQ(lEditor.cmbMethod->currentText(), "Hybrid");
    // The fitted-curve and normalised-PIP boxes are hidden and disabled, yet showPIPCurves and
    // showAllPIPs still come back true below: the editor has to carry these flags through
    // storePreferences without any visible control holding them.
    EXPECT_TRUE(lEditor.checkBoxShowFittedCurves->isHidden());
    EXPECT_TRUE(lEditor.checkBoxShowNormalisedPIPS->isHidden());
    EXPECT_FALSE(lEditor.checkBoxShowFittedCurves->isEnabled());
    EXPECT_TRUE(lEditor.LabelShowCurves->isHidden());

    BloodPressurePreferences lStored;
    // Stored into a fresh object, so any field the editor failed to write would keep the
    // constructor's value instead of the loaded one.
    lEditor.storePreferences(lStored);
    EXPECT_EQ(lStored.defaultModelIndex(), 1);
    EXPECT_EQ(lStored.systolicColour(), clPurple);
    EXPECT_EQ(lStored.diastolicColour(), lLoaded.diastolicColour());
    EXPECT_EQ(lStored.pulseColour(), clTeal);
    EXPECT_EQ(lStored.backgroundColour(), lLoaded.backgroundColour());
    EXPECT_EQ(lStored.graphLineColour(), lLoaded.graphLineColour());
    EXPECT_EQ(lStored.method(), BP_METHOD_HYBRID);
    EXPECT_EQ(lStored.numMeasurements(), 5);
    EXPECT_TRUE(lStored.showPIPCurves());
    EXPECT_TRUE(lStored.showAllPIPs());
    EXPECT_TRUE(lStored.overrideAutoCalibration());
    EXPECT_FALSE(lStored.useDefaultRestitution());
    EXPECT_FALSE(lStored.detectMABPOnInitialInflation());
    EXPECT_TRUE(lStored.useDefaultCuffInflation());
}

TEST_F(BloodPressureBoxes, EditorKeepsWhatItsListsCannotShow)
{
    BloodPressurePreferences lLoaded;
    // Method code 7 and the colour below have no row in their lists, so both combos end with no
    // current row (index -1).
    lLoaded.setMethod(7);
    lLoaded.setDiastolicColour(static_cast<PenColorEnum>(0x123456)); // not a pen colour of the list
    TBloodPressurePreferencesEditor lEditor;
    lEditor.loadPreferences(lLoaded);
    EXPECT_EQ(lEditor.cmbMethod->currentIndex(), -1);
    EXPECT_EQ(lEditor.cmbDiastolic->currentIndex(), -1);

    BloodPressurePreferences lStored;
    lEditor.storePreferences(lStored);
    // Storing must not turn an empty selection into some list value; the raw code read at load is
    // written back unchanged.
    EXPECT_EQ(lStored.method(), 7) << "an unknown method code stays as read";
    EXPECT_EQ(lStored.diastolicColour(), static_cast<PenColorEnum>(0x123456)) << "a colour without a row stays";

    // So it does when the user picks another colour in its list.
    lEditor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lEditor));
    lEditor.cmbPulse->setFocus();
    // Down moves the pulse combo to its next row, a real edit; storing after it must still keep
    // the diastolic colour that had no row.
    QTest::keyClick(lEditor.cmbPulse, Qt::Key_Down);
    ASSERT_TRUE(lEditor.isModified());
    lEditor.storePreferences(lStored);
    EXPECT_NE(lStored.pulseColour(), lLoaded.pulseColour());
    EXPECT_EQ(lStored.diastolicColour(), static_cast<PenColorEnum>(0x123456));
}

TEST_F(BloodPressureBoxes, EditorRefusesFewerThanOneMeasurement)
{
    TBloodPressurePreferencesEditor lEditor;
    lEditor.loadPreferences(BloodPressurePreferences());
    // With "0" typed, the stored count is raised to 1 rather than kept at 0.
    lEditor.edtNumMeasurements->setText("0");
    BloodPressurePreferences lStored;
    lEditor.storePreferences(lStored);
    EXPECT_EQ(lStored.numMeasurements(), 1);
}

TEST_F(BloodPressureBoxes, DetectMABPAndDefaultInflationExcludeEachOther)
{
    TBloodPressurePreferencesEditor lEditor;
    BloodPressurePreferences lLoaded;
    lLoaded.setDetectMABPOnInitialInflation(false);
    lLoaded.setUseDefaultCuffInflation(false);
    lEditor.loadPreferences(lLoaded);
    // Sized, shown and switched to the capture tab so its checkboxes are on screen and clickable;
    // modified is cleared afterwards because switching tabs itself marks the editor modified.
    lEditor.resize(473, 289);
    lEditor.show();
    lEditor.PageControl1->setCurrentWidget(lEditor.TabSheetCapture);
    lEditor.clearModified();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lEditor));

    // Clicks 4 pixels from the left at mid-height, which lands on the check indicator rather than
    // only on the label text.
    const auto lClick = [](QCheckBox* pBox) { QTest::mouseClick(pBox, Qt::LeftButton, {}, QPoint(4, pBox->height() / 2)); };
    lClick(lEditor.chkBoxDefaultInflation);
    EXPECT_TRUE(lEditor.chkBoxDefaultInflation->isChecked());
    EXPECT_TRUE(lEditor.isModified());
    lClick(lEditor.CheckBoxDetectMABP);
    EXPECT_TRUE(lEditor.CheckBoxDetectMABP->isChecked());
    // Checking detect-MABP unchecks default inflation; the next click shows the rule holds the
    // other way round too.
    EXPECT_FALSE(lEditor.chkBoxDefaultInflation->isChecked()) << "checking one clears the other";
    lClick(lEditor.chkBoxDefaultInflation);
    EXPECT_TRUE(lEditor.chkBoxDefaultInflation->isChecked());
    EXPECT_FALSE(lEditor.CheckBoxDetectMABP->isChecked());
    // Clearing one leaves the other alone.
    lClick(lEditor.chkBoxDefaultInflation);
    // Both end unchecked: unchecking default inflation does not bring back detect-MABP, which the
    // click before had already cleared.
    EXPECT_FALSE(lEditor.chkBoxDefaultInflation->isChecked());
    EXPECT_FALSE(lEditor.CheckBoxDetectMABP->isChecked());
}

TEST_F(BloodPressureBoxes, SwitchingTheEditorsTabsMarksItModified)
{
    TBloodPressurePreferencesEditor lEditor;
    lEditor.loadPreferences(BloodPressurePreferences());
    // Hiding hides the tab page in PageControl1 rather than removing it, so indexOf still finds it
    // and isTabVisible reports false.
    lEditor.setCalibrationTabVisible(false);
    lEditor.setCaptureTabVisible(false);
    EXPECT_FALSE(lEditor.PageControl1->isTabVisible(lEditor.PageControl1->indexOf(lEditor.tabSheetCalibration)));
    EXPECT_FALSE(lEditor.PageControl1->isTabVisible(lEditor.PageControl1->indexOf(lEditor.TabSheetCapture)));
    lEditor.clearModified();
    // A plain tab change, with no value edited, still sets modified.
    lEditor.PageControl1->setCurrentWidget(lEditor.tabAnalysis);
    EXPECT_TRUE(lEditor.isModified());
}

// ---------------------------------------------------------------------------
// Analysis box

class BloodPressureAnalysisBox : public BloodPressureBoxes {
protected:
    // A fatal ASSERT here returns only from this helper, not from the calling test, which then
    // goes on with an unexposed box; the order is resize, show, wait, activate, give data, then
    // lay out the stats chart so bar rectangles have pixel geometry before any click or grab.
    void show(BloodPressureData& pData)
    {
        box.resize(900, 640);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.setActive(true);
        box.setData(&pData);
        // Lays the charts out as painting does.
        box.ChartStats->layoutForSize(box.ChartStats->size());
    }

    // Declared in the derived fixture, so it is destroyed before the base class's `services`.
    TBloodPressureAnalysis box;
};

TEST_F(BloodPressureAnalysisBox, ClickingTheThirdBarShowsTheThirdOfFiveMeasurements)
{
    // With five measurements the first is current after setData, hence "(1 of 5)" before any
    // click.
    const auto lData = recordOf(fileOfEnvelopes(risingEnvelopes(5)));
    ASSERT_TRUE(lData);
    ASSERT_EQ(lData->numMeasurements(), 5);
    show(*lData);
    EXPECT_EQ(box.ChartStats->bottomAxis().title(), "Measurements (1 of 5)");
    ASSERT_EQ(box.systolicBarGraph->count(), 5);
    ASSERT_EQ(box.pulseBarGraph->count(), 5);

    // barRect is zero-based, so index 2 is the third bar; its centre is clicked in ChartStats' own
    // coordinates, so barRect has to be in widget pixels.
    const QPoint lThird = box.systolicBarGraph->barRect(2).center().toPoint();
    QTest::mouseClick(box.ChartStats, Qt::LeftButton, {}, lThird);
    EXPECT_EQ(box.ChartStats->bottomAxis().title(), "Measurements (3 of 5)");
    EXPECT_EQ(box.currentIndex(), 2);

    // The cuff chart now draws the third measurement: its trace reaches the
    // cuff's largest calibrated pressure.
    ASSERT_GT(box.ChartCuffPressure->seriesCount(), 0);
    // The upper end of the trace's value range must equal the third measurement's cuff maximum,
    // proving the cuff chart changed along with the selection.
    double lLow = 0, lHigh = 0;
    ASSERT_TRUE(box.ChartCuffPressure->series(0)->valueRange(false, lLow, lHigh));
    EXPECT_DOUBLE_EQ(lHigh, lData->measurement(2).cuffPressureWaveform().maximum().value());

    // A click beside every bar changes nothing.
    QTest::mouseClick(box.ChartStats, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(box.currentIndex(), 2);
}

TEST_F(BloodPressureAnalysisBox, MeansBarsAndAxesComeFromTheRecord)
{
    const auto lData = recordOf(fileOfEnvelopes(risingEnvelopes(3)));
    ASSERT_TRUE(lData);
    show(*lData);
    ASSERT_TRUE(lData->hasMeanSystolicPressure());
    ASSERT_TRUE(lData->hasMeanDiastolicPressure());
    // Means are shown cut to whole mm/Hg by the int cast, e.g. 123.9 shows as "123"; the pulse
    // mean is printed as meanPulseRatePerMinute gives it.
    EXPECT_EQ(box.MeanSystolicValue->text().toStdString(),
              std::to_string(static_cast<int>(lData->meanSystolicPressure().convertToMmHg())));
    EXPECT_EQ(box.MeanDiastolicValue->text().toStdString(),
              std::to_string(static_cast<int>(lData->meanDiastolicPressure().convertToMmHg())));
    EXPECT_EQ(box.meanMABPValue->text().toStdString(),
              std::to_string(static_cast<int>(lData->meanMeanArterialPressure().convertToMmHg())));
    EXPECT_EQ(box.MeanPulseValue->text().toStdString(), std::to_string(lData->meanPulseRatePerMinute()));
    for (int i = 0; i < 3; ++i) {
        const BloodPressureMeasurement& lMeasurement = lData->measurement(i);
        // Bars are placed at x = 1, 2, 3: measurement i sits at i + 1.
        EXPECT_EQ(box.systolicBarGraph->x(i), i + 1);
        EXPECT_DOUBLE_EQ(box.systolicBarGraph->y(i), lMeasurement.systolicPressure().convertToMmHg());
        EXPECT_DOUBLE_EQ(box.diastolicBarGraph->y(i), lMeasurement.diastolicPressure().convertToMmHg());
        EXPECT_DOUBLE_EQ(box.MABPBarGraph->y(i), lMeasurement.meanArterialPressure().convertToMmHg());
        // The pulse bar is compared at float precision, so narrowing between the rate and the
        // bar's double value does not fail the check.
        EXPECT_FLOAT_EQ(static_cast<float>(box.pulseBarGraph->y(i)), lMeasurement.pulseRate().perMinute());
    }
    // Both axes leave 30% headroom over the record's largest value: a highest pressure of 150
    // mm/Hg gives a left axis maximum of 195.
    EXPECT_DOUBLE_EQ(box.ChartStats->leftAxis().maximum(), 1.3 * lData->maximumPressure().convertToMmHg());
    EXPECT_DOUBLE_EQ(box.ChartStats->rightAxis().maximum(), 1.3 * lData->maximumPulseRate().perMinute());
    // Bars of one measurement stand side by side, not over each other.
    EXPECT_LE(box.systolicBarGraph->barRect(0).right(), box.diastolicBarGraph->barRect(0).left() + 1e-9);
    EXPECT_LE(box.MABPBarGraph->barRect(0).right(), box.pulseBarGraph->barRect(0).left() + 1e-9);
    EXPECT_LT(box.pulseBarGraph->barRect(0).right(), box.systolicBarGraph->barRect(1).left());

    // Colours of the record's preferences.
    const BloodPressurePreferences& lPreferences = lData->preferences();
    // Series and label colours come from the record's preferences through colorFromRef, not from
    // fixed colours.
    EXPECT_EQ(box.systolicBarGraph->color(), quarn::colorFromRef(lPreferences.systolicColour()));
    EXPECT_EQ(box.pulseBarGraph->color(), quarn::colorFromRef(lPreferences.pulseColour()));
    EXPECT_EQ(box.MeanDiastolicValue->palette().color(QPalette::WindowText),
              quarn::colorFromRef(lPreferences.diastolicColour()));
    EXPECT_EQ(box.chartPulse->backColor(), quarn::colorFromRef(lPreferences.backgroundColour()));
}

TEST_F(BloodPressureAnalysisBox, TheTopAxisOfThePulseChartTellsTheCuffPressure)
{
    // fileOf() with no replacements is the single hand-laid measurement.
    const auto lData = recordOf(fileOf());
    ASSERT_TRUE(lData);
    show(*lData);
    // The hand-laid cuff fit is 170 - 10 t mm/Hg.
    EXPECT_EQ(box.chartPulse->topAxis().labelText(2.0), "150");
    EXPECT_EQ(box.chartPulse->topAxis().labelText(4.96), "120");
    EXPECT_EQ(box.chartPulse->topAxis().title(), "Cuff Pressure (mmHg)");
}

TEST_F(BloodPressureAnalysisBox, PulseBarsReadAgainstTheirOwnRightAxisAndEachMarkSitsOverItsBar)
{
    const auto lData = recordOf(fileOfEnvelopes(risingEnvelopes(3)));
    ASSERT_TRUE(lData);
    show(*lData);
    // The size check lets plotRect and axis pixel positions index the grabbed image directly.
    const QImage lImage = box.ChartStats->grab().toImage();
    ASSERT_EQ(lImage.size(), box.ChartStats->size());
    const QRect lPlot = box.ChartStats->plotRect();
    const quarn::ChartAxis& lRight = box.ChartStats->rightAxis();
    EXPECT_EQ(lRight.title(), "Pulse Rate (bpm)");

    // The right axis is drawn beside the plot: a tick and a label at every
    // value it lists, up to past the fastest pulse.
    const std::vector<double> lTicks = lRight.labelValues();
    ASSERT_GE(lTicks.size(), 3u);
    EXPECT_GE(lTicks.back(), lData->maximumPulseRate().perMinute());
    for (double v : lTicks) {
        const int y = lRight.valueToPixel(v);
        // A black pixel two to the right of the plot edge at the tick's height is the tick; more
        // than 3 dark pixels in the 30 by 11 box beyond the tick count as label text.
        EXPECT_EQ(QColor(lImage.pixel(lPlot.right() + 2, y)), QColor(Qt::black)) << "tick " << v;
        EXPECT_GT(darkPixels(lImage, QRect(lPlot.right() + lRight.tickLength() + 2, y - 5, 30, 11)), 3) << "label " << v;
    }

    const QColor lPulseColour = quarn::colorFromRef(lData->preferences().pulseColour());
    const QColor lMarkBackground = box.pulseBarGraph->marks().background;
    for (int i = 0; i < 3; ++i) {
        // The pulse bar ends (its outline) where the right axis holds its rate.
        const double lRate = lData->measurement(i).pulseRate().perMinute();
        const QRectF lBar = box.pulseBarGraph->barRect(i);
        const int x = static_cast<int>(lBar.center().x());
        // Starts two pixels above the plot bottom, inside the bar, and climbs while the pixel
        // above is still pulse colour; lTop ends at the highest fill pixel, so lTop - 1 is the
        // outline, read back through the right axis within 1.5 bpm.
        int lTop = lPlot.bottom() - 2;
        ASSERT_EQ(QColor(lImage.pixel(x, lTop)), lPulseColour) << i;
        while (lTop > lPlot.top() && QColor(lImage.pixel(x, lTop - 1)) == lPulseColour)
            --lTop;
        EXPECT_NEAR(lRight.pixelToValue(lTop - 1), lRate, 1.5) << "measurement " << i + 1;

        // Every bar's mark box is centred over that bar, just above its end.
        for (quarn::BarSeries* lSeries :
             {box.systolicBarGraph, box.diastolicBarGraph, box.MABPBarGraph, box.pulseBarGraph}) {
            const QRectF lOwn = lSeries->barRect(i);
            // The scan row lies the arrow length plus 4 pixels above the bar top; it runs from
            // half a bar width left of the bar to half a width right, e.g. a bar at 100 to 120 is
            // scanned over 90 to 130, and the midpoint of the mark background's first and last
            // pixels must sit within 1.5 pixels of the bar centre.
            const int y = static_cast<int>(lOwn.top()) - lSeries->marks().arrowLength - 4;
            int lFirst = -1, lLast = -1;
            for (int px = static_cast<int>(lOwn.left() - lOwn.width() / 2);
                 px <= static_cast<int>(lOwn.right() + lOwn.width() / 2); ++px)
                if (QColor(lImage.pixel(px, y)) == lMarkBackground) {
                    lFirst = lFirst < 0 ? px : lFirst;
                    lLast = px;
                }
            ASSERT_GE(lFirst, 0) << "measurement " << i + 1 << ", bar at " << lOwn.center().x();
            EXPECT_NEAR((lFirst + lLast) / 2.0, lOwn.center().x(), 1.5)
                << "measurement " << i + 1 << ", bar at " << lOwn.center().x();
        }
    }
}

TEST_F(BloodPressureAnalysisBox, ThePulseChartDrawsItsTopAxisOfCuffPressure)
{
    const auto lData = recordOf(fileOf());
    ASSERT_TRUE(lData);
    show(*lData);
    const QImage lImage = box.chartPulse->grab().toImage();
    const QRect lPlot = box.chartPulse->plotRect();
    const quarn::ChartAxis& lTop = box.chartPulse->topAxis();
    // Elapsed time along it, as on the bottom axis, labelled with the cuff pressure.
    EXPECT_EQ(lTop.valueToPixel(2.0), box.chartPulse->bottomAxis().valueToPixel(2.0));
    const std::vector<double> lTicks = lTop.labelValues();
    ASSERT_GE(lTicks.size(), 2u);
    // The label band height comes from the chart font's metrics; each label box is 21 pixels wide,
    // centred on its tick, and sits right above the tick and a 2-pixel gap.
    const double lFontHeight = QFontMetricsF(quarn::chartFont(lTop.labelsFont())).height();
    for (double v : lTicks) {
        const int x = lTop.valueToPixel(v);
        EXPECT_EQ(QColor(lImage.pixel(x, lPlot.top() - 2)), QColor(Qt::black)) << "tick " << v;
        EXPECT_FALSE(lTop.labelText(v).isEmpty()) << v;
        EXPECT_GT(darkPixels(lImage, QRect(x - 10, lPlot.top() - lTop.tickLength() - 2 - int(lFontHeight), 21,
                                           int(lFontHeight))),
                  3)
            << "label " << v;
    }
    // Its title above the labels.
    EXPECT_GT(darkPixels(lImage, QRect(lPlot.left(), 0, lPlot.width(),
                                       lPlot.top() - lTop.tickLength() - 2 - int(lFontHeight))),
              20);
}

TEST_F(BloodPressureAnalysisBox, ATestWithoutMeasurementsShowsEmptyMeans)
{
    // With no measurements the means are empty, there are no bars or cuff series, the title drops
    // "(n of m)", both axes still get a positive maximum, and a click in the middle keeps index 0.
    const auto lData = recordOf(fileWithoutMeasurements());
    ASSERT_TRUE(lData);
    show(*lData);
    for (QLabel* lValue : {box.MeanSystolicValue, box.MeanDiastolicValue, box.meanMABPValue, box.MeanPulseValue})
        EXPECT_TRUE(lValue->text().isEmpty()) << lValue->objectName().toStdString();
    EXPECT_EQ(box.systolicBarGraph->count(), 0);
    EXPECT_EQ(box.ChartCuffPressure->seriesCount(), 0);
    EXPECT_EQ(box.ChartStats->bottomAxis().title(), "Measurements");
    EXPECT_GT(box.ChartStats->leftAxis().maximum(), 0.0);
    EXPECT_GT(box.ChartStats->rightAxis().maximum(), 0.0);
    QTest::mouseClick(box.ChartStats, Qt::LeftButton, {}, box.ChartStats->rect().center());
    EXPECT_EQ(box.currentIndex(), 0);
}

TEST_F(BloodPressureAnalysisBox, AMeasurementWithoutDiastolicPressureHasAnEmptyMeanAndAZeroBar)
{
    // Only three oscillations after the peak: too few for a diastolic pressure.
    std::vector<Entry> lShort = referenceEntries();
    // Keeping entries 0 to 7 leaves the peak at index 4; the 69 level, crossed between 80 at index
    // 7 and 60 at index 8, is never reached because index 8 is cut.
    lShort.resize(8);
    const auto lData = recordOf(fileOfEnvelopes({lShort, lShort}));
    ASSERT_TRUE(lData);
    ASSERT_FALSE(lData->measurement(0).hasDiastolicPressure());
    ASSERT_TRUE(lData->measurement(0).hasSystolicPressure());
    show(*lData);
    EXPECT_TRUE(box.MeanDiastolicValue->text().isEmpty());
    EXPECT_FALSE(box.MeanSystolicValue->text().isEmpty());
    // A missing diastolic value is drawn as a zero-height bar, checked for both identical
    // measurements.
    EXPECT_EQ(box.diastolicBarGraph->y(0), 0.0);
    EXPECT_EQ(box.diastolicBarGraph->y(1), 0.0);
}

TEST_F(BloodPressureAnalysisBox, APulseRateThatCannotBeDeterminedShowsEmptyAndAZeroBar)
{
    // Every oscillation after the first excluded: no interval to count.
    std::vector<Entry> lExcluded = referenceEntries();
    // Starting at 1 leaves only entry 0 included.
    for (std::size_t i = 1; i < lExcluded.size(); ++i)
        lExcluded[i].excluded = true;
    const auto lData = recordOf(fileOfEnvelopes({lExcluded}));
    ASSERT_TRUE(lData);
    ASSERT_FALSE(lData->measurement(0).canDeterminePulseRate());
    show(*lData);
    EXPECT_TRUE(box.MeanPulseValue->text().isEmpty());
    EXPECT_EQ(box.pulseBarGraph->y(0), 0.0);
    EXPECT_GT(box.ChartStats->rightAxis().maximum(), 0.0);

    // Beside a measurement that has one, the mean is that one's.
    const auto lMixed = recordOf(fileOfEnvelopes({referenceEntries(), lExcluded}));
    ASSERT_TRUE(lMixed);
    show(*lMixed);
    EXPECT_EQ(box.MeanPulseValue->text().toStdString(), std::to_string(lMixed->meanPulseRatePerMinute()));
    EXPECT_EQ(box.pulseBarGraph->y(1), 0.0);
    EXPECT_GT(box.pulseBarGraph->y(0), 0.0);
}

// ---------------------------------------------------------------------------
// Interpretation box

TEST_F(BloodPressureBoxes, InterpretationStoresTheChosenModelAndClassification)
{
    // The replaced remarks piece holds two remarks, which the memo shows joined by a newline.
    const auto lData = recordOf(fileOfEnvelopes(risingEnvelopes(3), {{"remarks", "02 00 00 00 02 00 00 00 6F 6B "
                                                                                 "03 00 00 00 74 77 6F"}}));
    ASSERT_TRUE(lData);
    TBloodPressureInterpretation lBox;
    // setData fills every control from the record without marking the box modified.
    lBox.setData(lData.get());
    EXPECT_FALSE(lBox.isModified());
    EXPECT_EQ(lBox.comboBoxReferenceModel->currentText(), "WHO");
    EXPECT_EQ(lBox.comboBoxActualClassification->currentText(), "Normal Pressure");
    EXPECT_EQ(lBox.LabelClassification->text().toStdString(),
              lData->referenceModel().classification(*lData).toString());
    EXPECT_EQ(lBox.MemoRemarks->toPlainText(), "ok\ntwo");

    // Index 1 is the NIH model; picking it refreshes the suggested label, the
    // actual-classification choice and the recommendations from that model, while the record
    // itself is untouched until storeData.
    lBox.comboBoxReferenceModel->setCurrentIndex(1);
    EXPECT_TRUE(lBox.isModified());
    const CharString lSuggested = NIHNIBPReferenceModel().classification(*lData);
    EXPECT_EQ(lBox.LabelClassification->text().toStdString(), lSuggested.toString());
    EXPECT_EQ(lBox.comboBoxActualClassification->currentText().toStdString(), lSuggested.toString());
    EXPECT_EQ(lBox.MemoRecommendations->toPlainText().toStdString(),
              NIHNIBPReferenceModel().recommendations(*lData).toString());
    EXPECT_EQ(lData->referenceModel().name(), "WHO") << "the record changes when the page is left";

    lBox.comboBoxActualClassification->setCurrentIndex(lBox.comboBoxActualClassification->findText("High Normal"));
    lBox.MemoRemarks->setPlainText("changed");
    // storeData writes the model, the chosen classification and the remarks, replacing the two
    // remarks with the memo's single line, then clears modified.
    lBox.storeData();
    EXPECT_FALSE(lBox.isModified());
    EXPECT_EQ(lData->referenceModel().name(), "NIH");
    EXPECT_EQ(lData->actualClassification(), "High Normal");
    ASSERT_EQ(lData->remarks().size(), 1u);
    EXPECT_EQ(lData->remarks()[0], "changed");
}

TEST_F(BloodPressureBoxes, EditedRecommendationsMarkTheBoxButAreNotStored)
{
    const auto lData = recordOf(fileOfEnvelopes(risingEnvelopes(2)));
    ASSERT_TRUE(lData);
    TBloodPressureInterpretation lBox;
    lBox.setData(lData.get());
    // Recommendations are computed from the reference model; an edit marks the box modified, but
    // storeData keeps nothing of it and a new setData shows the computed text again.
    const std::string lComputed = lData->referenceModel().recommendations(*lData).toString();
    lBox.MemoRecommendations->setPlainText("my own advice");
    EXPECT_TRUE(lBox.isModified());
    lBox.storeData();
    EXPECT_EQ(lData->referenceModel().recommendations(*lData).toString(), lComputed);
    lBox.setData(lData.get());
    EXPECT_EQ(lBox.MemoRecommendations->toPlainText().toStdString(), lComputed);
}

TEST_F(BloodPressureBoxes, ATestWithoutMeasurementsIsClassifiedUnknown)
{
    const auto lData = recordOf(fileWithoutMeasurements());
    ASSERT_TRUE(lData);
    TBloodPressureInterpretation lBox;
    lBox.setData(lData.get());
    // Without measurements both models classify the record "Unknown", and the actual
    // classification follows that suggestion when the model changes.
    EXPECT_EQ(lBox.LabelClassification->text(), "Unknown");
    lBox.comboBoxReferenceModel->setCurrentIndex(1);
    EXPECT_EQ(lBox.LabelClassification->text(), "Unknown");
    EXPECT_EQ(lBox.comboBoxActualClassification->currentText(), "Unknown");
}

} // namespace
