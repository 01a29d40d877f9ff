// The ECG preference editors and the preferences dialog, driven offscreen as
// the user meets them.

#include "Common/View/TColorComboBox.h"
#include "Common/View/TNumberEdit.h"
#include "Diagnostic/ECG/Model/ECGPreferences.h"
#include "Diagnostic/ECG/View/ECGPreferencesProxies.h"
#include "Diagnostic/ECG/View/TECGGraphPreferencesEditor.h"
#include "Diagnostic/ECG/View/TECGHardCopyPreferencesEditor.h"
#include "Diagnostic/ECG/View/TECGPreferencesEditor.h"
#include "Diagnostic/ECG/View/TfrmECGPreferences.h"
#include "Support/AssertionCapture.h"
#include "Support/CoreFakes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>

namespace {

// Sets the row from code, not with the mouse. The editors still report it as a change, as the
// OnChange counts below show.
void choose(QComboBox& pList, int pRow)
{
    pList.setCurrentIndex(pRow);
}

// Brings a page to the front and lets its layout settle, as a click on its tab does.
void showPage(QTabWidget& pPages, QWidget* pPage)
{
    // Pending events are processed so that widgets on the page are laid out before they are
    // clicked or typed into.
    pPages.setCurrentWidget(pPage);
    QCoreApplication::processEvents();
}

// Space on the focused box, as the user ticks it from the keyboard.
void tick(QCheckBox& pBox)
{
    // The box must have focus for the Space key to reach it.
    pBox.setFocus();
    QTest::keyClick(&pBox, Qt::Key_Space);
}

void typeInto(TNumberEdit& pEdit, const QString& pText)
{
    // Selecting all first makes the typed keys replace the whole text.
    pEdit.setFocus();
    pEdit.selectAll();
    QTest::keyClicks(&pEdit, pText);
}

// Lengths are compared in millimetres whatever unit they were stored in.
double millimetres(const Length& pLength) { return pLength.convertToMillimetres(); }

// A length exactly as stored: value and unit.
std::pair<double, int> stored(const Length& pLength) { return {pLength.value(), pLength.unitIndex()}; }

// CoreFakes live for the whole of each test.
class ECGEditors : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
};

// A speed with a matching row selects that row. A speed with none leaves the row at -1 and is
// stored back unchanged.
TEST_F(ECGEditors, GraphEditorShowsTheListedSpeedsAndKeepsAnUnlistedOneAsLoaded)
{
    struct Case {
        Speed speed;
        int row;
        double storedMillimetresPerSecond;
    };
    const Case lCases[] = {
        {Speed(10.0, 0), 0, 10.0},
        {Speed(25.0, 0), 1, 25.0},
        {Speed(5.0, 1), 2, 50.0},  // 5 cm/s is the 50 mm/s row
        {Speed(12.5, 0), -1, 12.5}, // no row: stored as loaded
    };
    for (const Case& lCase : lCases) {
        // Each case gets a fresh editor, so one case's state cannot carry into the next.
        TECGGraphPreferencesEditor lEditor;
        ECGGraphPreferences lLoaded;
        lLoaded.setPaperSpeed(lCase.speed);
        lEditor.loadPreferences(lLoaded);
        EXPECT_EQ(lEditor.cmbGraphingSpeed->currentIndex(), lCase.row) << lCase.speed.value();
        ECGGraphPreferences lStored;
        lEditor.storePreferences(lStored);
        // The comparison is in mm/s, so 5 cm/s and 50 mm/s count as equal.
        EXPECT_DOUBLE_EQ(lStored.paperSpeed().convertToMillimetersPerSecond(), lCase.storedMillimetresPerSecond);
    }
}

// Checks that the fields the editor holds survive a load and a store. Fields it does not hold stay
// as they were in the target.
TEST_F(ECGEditors, GraphEditorRoundTripsItsFieldsAndLeavesTheRestOfTheTarget)
{
    TECGGraphPreferencesEditor lEditor;
    ECGGraphPreferences lLoaded;
    lLoaded.setAmplitudeScale(ECG_SCALE_HALF_STANDARD);
    lLoaded.setCalibrationPulse(true);
    lLoaded.setThreeSecondMarks(true);
    lLoaded.setMinorGridType(mgtLines);
    lEditor.loadPreferences(lLoaded);
    EXPECT_EQ(lEditor.cmbAmplitudeScale->currentText(), "Half standard (5mm/mV)");
    EXPECT_EQ(lEditor.cmbMinorGridStyle->currentText(), "Lines");
    EXPECT_FALSE(lEditor.chkShowMeasured->isVisibleTo(&lEditor));
    EXPECT_FALSE(lEditor.chk3SecondMarks->isVisibleTo(&lEditor));

    // Line colour and trace width are not edited here, so the store must keep the target's navy
    // and 0.3 mm.
    ECGGraphPreferences lTarget;
    lTarget.setLineColour(clNavy);
    lTarget.setTraceWidth(Length(0.3, 2));
    lEditor.storePreferences(lTarget);
    EXPECT_EQ(lTarget.amplitudeScale(), ECG_SCALE_HALF_STANDARD);
    EXPECT_TRUE(lTarget.calibrationPulse());
    EXPECT_FALSE(lTarget.showMeasured());
    EXPECT_TRUE(lTarget.threeSecondMarks());
    EXPECT_EQ(lTarget.minorGridType(), mgtLines);
    EXPECT_EQ(lTarget.lineColour(), clNavy);
    EXPECT_DOUBLE_EQ(millimetres(lTarget.traceWidth()), 0.3);

    // Values no row shows are written back as they were read.
    ECGGraphPreferences lOdd;
    // Enum values with no row show index -1 and are stored back as the same raw numbers.
    lOdd.setAmplitudeScale(static_cast<ECGAmplitudeScaleEnum>(9));
    lOdd.setMinorGridType(static_cast<MinorGridTypeEnum>(-2));
    lEditor.loadPreferences(lOdd);
    EXPECT_EQ(lEditor.cmbAmplitudeScale->currentIndex(), -1);
    EXPECT_EQ(lEditor.cmbMinorGridStyle->currentIndex(), -1);
    ECGGraphPreferences lOddStored;
    lEditor.storePreferences(lOddStored);
    EXPECT_EQ(lOddStored.amplitudeScale(), 9);
    EXPECT_EQ(lOddStored.minorGridType(), -2);
}

// In the auto amplitude scale the calibration pulse box is disabled. Counts OnChange calls, whose
// sender must be the editor itself.
TEST_F(ECGEditors, AutoScaleTakesTheCalibrationPulseOutOfTheUsersHands)
{
    TECGGraphPreferencesEditor lEditor;
    int lChanges = 0;
    lEditor.OnChange = [&](QObject* pSender) {
        EXPECT_EQ(pSender, &lEditor);
        ++lChanges;
    };
    ECGGraphPreferences lAuto;
    lAuto.setAmplitudeScale(ECG_SCALE_AUTO);
    lEditor.loadPreferences(lAuto);
    EXPECT_FALSE(lEditor.chkCalibrationPulse->isEnabled());
    EXPECT_EQ(lChanges, 0) << "loading is no edit";

    // Choosing another scale enables the box and counts as one edit.
    choose(*lEditor.cmbAmplitudeScale, ECG_SCALE_DOUBLE_STANDARD);
    EXPECT_TRUE(lEditor.chkCalibrationPulse->isEnabled());
    EXPECT_EQ(lChanges, 1);
    // Going back to auto counts as a second edit. The load below adds none.
    choose(*lEditor.cmbAmplitudeScale, ECG_SCALE_AUTO);
    EXPECT_FALSE(lEditor.chkCalibrationPulse->isEnabled());
    lEditor.loadPreferences(ECGGraphPreferences());
    EXPECT_TRUE(lEditor.chkCalibrationPulse->isEnabled());
    EXPECT_EQ(lChanges, 2);
    // The editor must be shown for the mouse click to reach the box.
    lEditor.show();
    QTest::mouseClick(lEditor.chkCalibrationPulse, Qt::LeftButton);
    EXPECT_EQ(lChanges, 3);
}

// The hard-copy editor opens on its summary rhythm page. Widths are shown in hundredths of a
// millimetre, for example 0.05 mm as "5". All three printed graphs are stored with fixed print
// colours, and each graph keeps its own speed and scale.
TEST_F(ECGEditors, HardCopyEditorPrintsBlackOnWhiteWithTheEditedWidths)
{
    TECGHardCopyPreferencesEditor lEditor;
    EXPECT_EQ(lEditor.PageControl1->currentWidget(), lEditor.tabSummaryRhythm);
    ECGHardCopyPreferences lLoaded;
    ECGGraphPreferences lChannel = lLoaded.graphPreferences(0);
    lChannel.setMinorGridLineWidth(Length(0.05, 2));
    lChannel.setMajorGridLineWidth(Length(0.15, 2));
    lChannel.setTraceWidth(Length(0.2, 2));
    lChannel.setFrameWidth(Length(0.18, 2));
    // Yellow is loaded here, but every printed graph comes back with a white background.
    lChannel.setBackgroundColour(clYellow);
    lChannel.setPaperSpeed(Speed(50.0, 0));
    lLoaded.setGraphPreferences(0, lChannel);
    ECGGraphPreferences lSummary = lLoaded.graphPreferences(1);
    lSummary.setPaperSpeed(Speed(10.0, 0));
    lSummary.setAmplitudeScale(ECG_SCALE_QUARTER_STANDARD);
    lLoaded.setGraphPreferences(1, lSummary);
    lLoaded.setOutputFormat(ECG_FORMAT_PORTRAIT);
    lLoaded.setPrintLayout(ECGHardCopyPreferences::standardLayout(ECG_FORMAT_PORTRAIT));
    lLoaded.setSummaryRhythmChannel(ECG_AVF);
    lLoaded.setDetailRhythmChannel(ECG_V5);
    lLoaded.setPrintDetailRhythm(true);
    lEditor.loadPreferences(lLoaded);
    EXPECT_EQ(lEditor.edtMinorGridLineWidth->text(), "5");
    EXPECT_EQ(lEditor.edtMajorGridLineWidth->text(), "15");
    EXPECT_EQ(lEditor.edtTraceWidth->text(), "20");
    EXPECT_EQ(lEditor.edtFrameWidth->text(), "18");
    EXPECT_EQ(lEditor.cmbRhythmChannel->currentText(), "aVF");
    EXPECT_EQ(lEditor.cmbDetailRhythm->currentText(), "V5");
    EXPECT_EQ(lEditor.cmbOutputFormat->currentText(), "Portrait");

    ECGHardCopyPreferences lStored;
    lEditor.storePreferences(lStored);
    EXPECT_TRUE(lStored.printDetailRhythm());
    EXPECT_EQ(lStored.summaryRhythmChannel(), ECG_AVF);
    EXPECT_EQ(lStored.detailRhythmChannel(), ECG_V5);
    EXPECT_EQ(lStored.outputFormat(), ECG_FORMAT_PORTRAIT);
    EXPECT_TRUE(lStored.printLayout().isPortrait());
    // The widths were loaded on graph 0 only, yet all three printed graphs store them.
    for (int lGraph = 0; lGraph < 3; ++lGraph) {
        const ECGGraphPreferences& lPrinted = lStored.graphPreferences(lGraph);
        EXPECT_EQ(lPrinted.lineColour(), clBlack) << lGraph;
        EXPECT_EQ(lPrinted.backgroundColour(), clWhite) << lGraph;
        EXPECT_EQ(lPrinted.majorGridColour(), clBlack) << lGraph;
        EXPECT_EQ(lPrinted.minorGridColour(), clGray) << lGraph;
        EXPECT_NEAR(millimetres(lPrinted.minorGridLineWidth()), 0.05, 1e-12) << lGraph;
        EXPECT_NEAR(millimetres(lPrinted.majorGridLineWidth()), 0.15, 1e-12) << lGraph;
        EXPECT_NEAR(millimetres(lPrinted.traceWidth()), 0.2, 1e-12) << lGraph;
        EXPECT_NEAR(millimetres(lPrinted.frameWidth()), 0.18, 1e-12) << lGraph;
    }
    // The three printed graphs differ in what their own editors hold.
    EXPECT_DOUBLE_EQ(lStored.graphPreferences(0).paperSpeed().convertToMillimetersPerSecond(), 50.0);
    EXPECT_DOUBLE_EQ(lStored.graphPreferences(1).paperSpeed().convertToMillimetersPerSecond(), 10.0);
    EXPECT_EQ(lStored.graphPreferences(1).amplitudeScale(), ECG_SCALE_QUARTER_STANDARD);
    EXPECT_EQ(lStored.graphPreferences(2).amplitudeScale(), lLoaded.graphPreferences(2).amplitudeScale());
    EXPECT_EQ(lStored.graphPreferences(2).threeSecondMarks(), lLoaded.graphPreferences(2).threeSecondMarks());

    // A format outside the list comes back as read.
    lLoaded.setOutputFormat(static_cast<ECGOutputFormatEnum>(7));
    lEditor.loadPreferences(lLoaded);
    EXPECT_EQ(lEditor.cmbOutputFormat->currentIndex(), -1);
    ECGHardCopyPreferences lOdd;
    lEditor.storePreferences(lOdd);
    EXPECT_EQ(lOdd.outputFormat(), 7);
}

// Printed widths of any size come back as loaded when the user edits
// something else: a 1.5 mm trace once showed "15" and came back as 0.15 mm.
// A width the user types is stored as typed, hundredths of a millimetre.
TEST_F(ECGEditors, HardCopyWidthsRoundTripWhateverTheirSize)
{
    TECGHardCopyPreferencesEditor lEditor;
    lEditor.resize(600, 420);
    lEditor.show();
    showPage(*lEditor.PageControl1, lEditor.tabHardCopyOverview);
    struct Widths {
        Length minor, major, trace, frame;
        QStringList shown;
    };
    const Widths lCases[] = {
        {Length(0.05, 2), Length(0.15, 2), Length(1.5, 2), Length(12.0, 2), {"5", "15", "150", "1200"}},
        // Metres, a fraction of a hundredth, none at all.
        {Length(0.0015, 0), Length(0.125, 2), Length(0.0, 2), Length(250.0, 2), {"150", "13", "0", "25000"}},
    };
    TNumberEdit* const lEdits[] = {lEditor.edtMinorGridLineWidth, lEditor.edtMajorGridLineWidth, lEditor.edtTraceWidth,
                                   lEditor.edtFrameWidth};
    for (const Widths& lCase : lCases) {
        SCOPED_TRACE(lCase.shown.join(' ').toStdString());
        ECGHardCopyPreferences lLoaded;
        ECGGraphPreferences lChannel = lLoaded.graphPreferences(0);
        lChannel.setMinorGridLineWidth(lCase.minor);
        lChannel.setMajorGridLineWidth(lCase.major);
        lChannel.setTraceWidth(lCase.trace);
        lChannel.setFrameWidth(lCase.frame);
        lLoaded.setGraphPreferences(0, lChannel);
        lEditor.loadPreferences(lLoaded);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(lEdits[i]->text().toStdString(), lCase.shown[i].toStdString()) << i;

        // Ticking another box makes this a real edit, so the widths are stored as the editor holds
        // them.
        tick(*lEditor.chkPrintDetailRhythm);
        ECGHardCopyPreferences lStored;
        lEditor.storePreferences(lStored);
        // Confirms that the tick really changed the detail rhythm flag.
        ASSERT_NE(lStored.printDetailRhythm(), lLoaded.printDetailRhythm());
        for (int lGraph = 0; lGraph < 3; ++lGraph) {
            const ECGGraphPreferences& lPrinted = lStored.graphPreferences(lGraph);
            // stored() compares value and unit, so 0.0015 m must not come back as 1.5 mm.
            EXPECT_EQ(stored(lPrinted.minorGridLineWidth()), stored(lCase.minor)) << lGraph;
            EXPECT_EQ(stored(lPrinted.majorGridLineWidth()), stored(lCase.major)) << lGraph;
            EXPECT_EQ(stored(lPrinted.traceWidth()), stored(lCase.trace)) << lGraph;
            EXPECT_EQ(stored(lPrinted.frameWidth()), stored(lCase.frame)) << lGraph;
        }
    }

    // Typed text is read as hundredths of a millimetre: "150" gives 1.5 mm and "7" gives 0.07 mm.
    typeInto(*lEditor.edtTraceWidth, "150");
    typeInto(*lEditor.edtMajorGridLineWidth, "7");
    lEditor.edtMinorGridLineWidth->setFocus(); // leaves the major width
    EXPECT_EQ(lEditor.edtTraceWidth->text().toStdString(), "150");
    ECGHardCopyPreferences lTyped;
    lEditor.storePreferences(lTyped);
    EXPECT_NEAR(millimetres(lTyped.graphPreferences(1).traceWidth()), 1.5, 1e-12);
    EXPECT_NEAR(millimetres(lTyped.graphPreferences(1).majorGridLineWidth()), 0.07, 1e-12);
    // The minor width was not typed, so it keeps the metres loaded in the last case.
    EXPECT_EQ(stored(lTyped.graphPreferences(1).minorGridLineWidth()), stored(Length(0.0015, 0)));
}

// OnChange must name the control that changed. For a change inside the nested detail rhythm
// editor, the sender is that editor box, not its combo.
TEST_F(ECGEditors, HardCopyEditorNamesTheControlThatChanged)
{
    TECGHardCopyPreferencesEditor lEditor;
    lEditor.show();
    std::vector<QObject*> lSenders;
    lEditor.OnChange = [&](QObject* pSender) { lSenders.push_back(pSender); };
    lEditor.loadPreferences(ECGHardCopyPreferences());
    EXPECT_TRUE(lSenders.empty());
    choose(*lEditor.cmbRhythmChannel, ECG_V3);
    choose(*lEditor.boxHardCopyDetailRhythmPreferencesEditor->cmbMinorGridStyle, mgtOnAxes);
    // The overview page must be in front before its trace width edit can take typed keys.
    showPage(*lEditor.PageControl1, lEditor.tabHardCopyOverview);
    typeInto(*lEditor.edtTraceWidth, "3");
    ASSERT_EQ(lSenders.size(), 3u);
    EXPECT_EQ(lSenders[0], lEditor.cmbRhythmChannel);
    EXPECT_EQ(lSenders[1], lEditor.boxHardCopyDetailRhythmPreferencesEditor);
    EXPECT_EQ(lSenders[2], lEditor.edtTraceWidth);
}

// Each case gives a capture time in seconds, the list text it should show, and whether the custom
// edit is enabled and with what text.
struct CaptureCase {
    double seconds;
    QString shown;
    bool customEnabled;
    QString customText;
};

// Listed times select their row. Any other time selects "Custom value" and fills the custom edit.
// 0 s also shows "Custom value" but leaves the edit disabled at "0". Every time stores back
// unchanged.
TEST_F(ECGEditors, CaptureTimesOutsideTheListAreCustomValues)
{
    const CaptureCase lCases[] = {
        {10.0, "10 seconds", false, "0"},
        {4.0, "4 seconds", false, "0"},
        {15.0, "Custom value", true, "15"},
        {0.0, "Custom value", false, "0"}, // the list's last entry is 0: nothing filled in
    };
    for (const CaptureCase& lCase : lCases) {
        TECGPreferencesEditor lEditor;
        ECGPreferences lLoaded;
        lLoaded.setNormalCaptureTime(Period(lCase.seconds, 0));
        lLoaded.setStressCaptureTime(Period(lCase.seconds, 0));
        lEditor.loadPreferences(lLoaded, DT_ECG);
        // The normal and stress capture controls are checked the same way.
        for (auto [lList, lCustom] : {std::pair{lEditor.cmbNormalCaptureRecordingTime, lEditor.edtNormalCaptureRecordingTimeUserDefined},
                                      std::pair{lEditor.cmbStressCaptureRecordingTime, lEditor.edtStressCaptureRecordingTimeUserDefined}}) {
            EXPECT_EQ(lList->currentText(), lCase.shown) << lCase.seconds;
            EXPECT_EQ(lCustom->isEnabled(), lCase.customEnabled) << lCase.seconds;
            EXPECT_EQ(lCustom->text(), lCase.customText) << lCase.seconds;
        }
        EXPECT_FALSE(lEditor.isModified()) << "loading is no edit";
        ECGPreferences lStored;
        lEditor.storePreferences(lStored);
        EXPECT_DOUBLE_EQ(lStored.normalCaptureTime().convertToSeconds(), lCase.seconds);
        EXPECT_DOUBLE_EQ(lStored.stressCaptureTime().convertToSeconds(), lCase.seconds);
    }
}

// Choosing row 3 enables the normal custom edit only and marks the editor modified. The typed 42 s
// is stored while stress keeps its default 10 s.
TEST_F(ECGEditors, ChoosingACustomCaptureTimeOpensItsEditAndCountsAsAnEdit)
{
    TECGPreferencesEditor lEditor;
    lEditor.show();
    lEditor.loadPreferences(ECGPreferences(), DT_ECG);
    ASSERT_FALSE(lEditor.edtNormalCaptureRecordingTimeUserDefined->isEnabled());
    showPage(*lEditor.pageMain, lEditor.tabECGCapture);
    choose(*lEditor.cmbNormalCaptureRecordingTime, 3);
    EXPECT_TRUE(lEditor.edtNormalCaptureRecordingTimeUserDefined->isEnabled());
    EXPECT_FALSE(lEditor.edtStressCaptureRecordingTimeUserDefined->isEnabled());
    EXPECT_TRUE(lEditor.isModified());
    typeInto(*lEditor.edtNormalCaptureRecordingTimeUserDefined, "42");
    ECGPreferences lStored;
    lEditor.storePreferences(lStored);
    EXPECT_DOUBLE_EQ(lStored.normalCaptureTime().convertToSeconds(), 42.0);
    EXPECT_DOUBLE_EQ(lStored.stressCaptureTime().convertToSeconds(), 10.0);
    // clearModified() resets the flag, and row 1 closes the custom edit again.
    lEditor.clearModified();
    EXPECT_FALSE(lEditor.isModified());
    choose(*lEditor.cmbNormalCaptureRecordingTime, 1);
    EXPECT_FALSE(lEditor.edtNormalCaptureRecordingTimeUserDefined->isEnabled());
}

// Loads preferences that differ from the defaults on every page, then stores them back. The rhythm
// strip takes the General page's background, line and major grid colours, although black was
// loaded for its background. Its paper speed stays 25 mm/s while the channel graphs use 50 mm/s.
TEST_F(ECGEditors, PreferencesRoundTripThroughEveryPage)
{
    ECGPreferences lLoaded;
    lLoaded.setDisplayFormat(ECG_DISPLAY_TILED);
    lLoaded.setBeepOnBeat(false);
    lLoaded.setRecordingColour(clTeal);
    lLoaded.setRhythmStripChannelColour(clAqua);
    ECGGraphPreferences lChannel = lLoaded.channelGraphPreferences();
    lChannel.setBackgroundColour(clWhite);
    lChannel.setLineColour(clNavy);
    lChannel.setMajorGridColour(clRed);
    lChannel.setPaperSpeed(Speed(50.0, 0));
    lLoaded.setChannelGraphPreferences(lChannel);
    ECGGraphPreferences lRhythm = lLoaded.rhythmGraphPreferences();
    lRhythm.setBackgroundColour(clBlack);
    lRhythm.setAmplitudeScale(ECG_SCALE_AUTO);
    lLoaded.setRhythmGraphPreferences(lRhythm);
    ECGGraphPreferences lPQRST = lLoaded.graphPreferences(ECG_PQRST);
    lPQRST.setBackgroundColour(clYellow);
    lPQRST.setLineColour(clGreen);
    lPQRST.setMajorGridColour(clMaroon);
    lPQRST.setMinorGridColour(clOlive);
    lPQRST.setMinorGridType(mgtIntersections);
    lLoaded.setGraphPreferences(ECG_PQRST, lPQRST);
    lLoaded.hardCopyPreferences().setSummaryRhythmChannel(ECG_III);
    lLoaded.setFilterPowerNoise(false);
    lLoaded.setOversample(true);
    lLoaded.setUseDefaultRestitution(false);
    lLoaded.setDetrend(false);
    lLoaded.setSmooth(false);
    lLoaded.setDefaultRhythmChannel(ECG_V4);
    lLoaded.setHeartbeatChannel(ECG_AVL);

    TECGPreferencesEditor lEditor;
    // A new editor opens on the General page.
    EXPECT_EQ(lEditor.pageMain->currentWidget(), lEditor.tabGeneral);
    lEditor.loadPreferences(lLoaded, DT_ECG);
    EXPECT_EQ(lEditor.cmbGraphDisplayFormat->currentText(), "Tiled (3x4)");
    EXPECT_EQ(lEditor.cmbDefaultRhythm->currentText(), "V4");
    EXPECT_EQ(lEditor.cmbHeartbeat->currentText(), "aVL");
    EXPECT_EQ(lEditor.boxCaptureRhythmPreferencesEditor->grpPreferences->title(), "Rhythm Strip Display Options");

    ECGPreferences lStored;
    lEditor.storePreferences(lStored);
    EXPECT_EQ(lStored.displayFormat(), ECG_DISPLAY_TILED);
    EXPECT_FALSE(lStored.beepOnBeat());
    EXPECT_EQ(lStored.recordingColour(), clTeal);
    EXPECT_EQ(lStored.rhythmStripChannelColour(), clAqua);
    // The rhythm strip takes the General page's colours, the rest its own editor's.
    for (const ECGGraphPreferences* lGraph : {&lStored.channelGraphPreferences(), &lStored.rhythmGraphPreferences()}) {
        EXPECT_EQ(lGraph->backgroundColour(), clWhite);
        EXPECT_EQ(lGraph->lineColour(), clNavy);
        EXPECT_EQ(lGraph->majorGridColour(), clRed);
    }
    EXPECT_DOUBLE_EQ(lStored.channelGraphPreferences().paperSpeed().convertToMillimetersPerSecond(), 50.0);
    EXPECT_DOUBLE_EQ(lStored.rhythmGraphPreferences().paperSpeed().convertToMillimetersPerSecond(), 25.0);
    EXPECT_EQ(lStored.rhythmGraphPreferences().amplitudeScale(), ECG_SCALE_AUTO);
    const ECGGraphPreferences& lStoredPQRST = lStored.graphPreferences(ECG_PQRST);
    EXPECT_EQ(lStoredPQRST.backgroundColour(), clYellow);
    EXPECT_EQ(lStoredPQRST.lineColour(), clGreen);
    EXPECT_EQ(lStoredPQRST.majorGridColour(), clMaroon);
    EXPECT_EQ(lStoredPQRST.minorGridColour(), clOlive);
    EXPECT_EQ(lStoredPQRST.minorGridType(), mgtIntersections);
    EXPECT_EQ(lStored.hardCopyPreferences().summaryRhythmChannel(), ECG_III);
    EXPECT_FALSE(lStored.filterPowerNoise());
    EXPECT_TRUE(lStored.oversample());
    EXPECT_FALSE(lStored.useDefaultRestitution());
    EXPECT_FALSE(lStored.detrend());
    EXPECT_FALSE(lStored.smooth());
    EXPECT_EQ(lStored.defaultRhythmChannel(), ECG_V4);
    EXPECT_EQ(lStored.heartbeatChannel(), ECG_AVL);
}

// A colour no row lists shows index -1 and is stored back unchanged. It is stored in the channel
// background, in the rhythm background that follows it, and in the recording colour. Untouched
// fields such as the line colour stay black.
TEST_F(ECGEditors, AColourNoRowShowsIsKeptNotTurnedBlack)
{
    const auto lOdd = static_cast<PenColorEnum>(0x123456);
    ECGPreferences lLoaded;
    ECGGraphPreferences lChannel = lLoaded.channelGraphPreferences();
    lChannel.setBackgroundColour(lOdd);
    lLoaded.setChannelGraphPreferences(lChannel);
    lLoaded.setRecordingColour(lOdd);
    TECGPreferencesEditor lEditor;
    lEditor.loadPreferences(lLoaded, DT_ECG);
    EXPECT_EQ(lEditor.cmbBackgroundColour->currentIndex(), -1);
    EXPECT_EQ(lEditor.cmbRecordingColour->currentIndex(), -1);
    ECGPreferences lStored;
    lEditor.storePreferences(lStored);
    EXPECT_EQ(lStored.channelGraphPreferences().backgroundColour(), lOdd);
    EXPECT_EQ(lStored.rhythmGraphPreferences().backgroundColour(), lOdd);
    EXPECT_EQ(lStored.recordingColour(), lOdd);
    EXPECT_EQ(lStored.channelGraphPreferences().lineColour(), clBlack);
}

TEST_F(ECGEditors, EveryUserEditCountsTheLineWidthsAndTheBloodPressureSwitchToo)
{
    TECGPreferencesEditor lEditor;
    lEditor.resize(700, 560);
    lEditor.show();
    // Each edit starts from freshly loaded stress-test defaults with the modified flag cleared.
    // Any single edit must set it again.
    const auto lEditAndCheck = [&](const char* pWhat, const std::function<void()>& pEdit) {
        lEditor.loadPreferences(ECGPreferences(), DT_STRESS_ECG);
        lEditor.clearModified();
        pEdit();
        EXPECT_TRUE(lEditor.isModified()) << pWhat;
    };
    // Edits inside the nested hard-copy editor also count for the outer editor.
    TECGHardCopyPreferencesEditor& lHardCopy = *lEditor.ECGHardCopyPreferencesEditor;
    lEditAndCheck("trace width", [&] {
        showPage(*lEditor.pageMain, lEditor.tabHardCopy);
        showPage(*lHardCopy.PageControl1, lHardCopy.tabHardCopyOverview);
        typeInto(*lHardCopy.edtTraceWidth, "25");
    });
    lEditAndCheck("record blood pressure", [&] {
        showPage(*lEditor.pageMain, lEditor.tabECGCapture);
        tick(*lEditor.chkBoxCaptureNIBP);
    });
    lEditAndCheck("background colour", [&] {
        showPage(*lEditor.pageMain, lEditor.tabGeneral);
        choose(*lEditor.cmbBackgroundColour, 3);
    });
    lEditAndCheck("smooth", [&] {
        showPage(*lEditor.pageMain, lEditor.PQ);
        tick(*lEditor.chkSmooth);
    });
    lEditAndCheck("PQRST grid style", [&] { choose(*lEditor.boxMeasurementsPreferencesEditor->cmbMinorGridStyle, 2); });
    lEditAndCheck("printed rhythm channel", [&] { choose(*lHardCopy.cmbRhythmChannel, 4); });
}

// The blood pressure group is shown and stored only for a stress test. For a resting test it is
// hidden and the target's value is left as it was, true or false.
TEST_F(ECGEditors, TheBloodPressureGroupBelongsToTheStressTest)
{
    TECGPreferencesEditor lEditor;
    ECGPreferences lLoaded;
    lLoaded.setRecordBloodPressure(true);
    lEditor.loadPreferences(lLoaded, DT_STRESS_ECG);
    EXPECT_FALSE(lEditor.goupBoxNIBP->isHidden());
    EXPECT_TRUE(lEditor.chkBoxCaptureNIBP->isChecked());
    // Unticking in code is enough: the store clears a target that was true.
    lEditor.chkBoxCaptureNIBP->setChecked(false);
    ECGPreferences lStress;
    lStress.setRecordBloodPressure(true);
    lEditor.storePreferences(lStress);
    EXPECT_FALSE(lStress.recordBloodPressure());

    // A resting test hides it and leaves the target's value alone.
    lEditor.loadPreferences(lLoaded, DT_ECG);
    EXPECT_TRUE(lEditor.goupBoxNIBP->isHidden());
    for (bool lTarget : {false, true}) {
        ECGPreferences lResting;
        lResting.setRecordBloodPressure(lTarget);
        lEditor.storePreferences(lResting);
        EXPECT_EQ(lResting.recordBloodPressure(), lTarget);
    }

    // setCaptureTabVisible() shows or hides the capture tab without removing it.
    lEditor.setCaptureTabVisible(false);
    EXPECT_FALSE(lEditor.pageMain->isTabVisible(lEditor.pageMain->indexOf(lEditor.tabECGCapture)));
    lEditor.setCaptureTabVisible(true);
    EXPECT_TRUE(lEditor.pageMain->isTabVisible(lEditor.pageMain->indexOf(lEditor.tabECGCapture)));
}

// Proxies that count their stores.
template <class Proxy>
class CountingProxy : public Proxy {
public:
    explicit CountingProxy(const ECGPreferences& pStored) : fStored(pStored) {}
    int stores = 0;
    std::optional<ECGPreferences> lastStored;

protected:
    bool doLoad() override
    {
        this->cache(fStored);
        return true;
    }
    bool doStore() override
    {
        ++stores;
        lastStored = *this->cached();
        return true;
    }

private:
    ECGPreferences fStored;
};

// The resting proxy holds default preferences. The stress proxy holds blood pressure on and rhythm
// lead V2, built in the constructor body and then emplaced.
class ECGPreferencesDialog : public ECGEditors {
protected:
    ECGPreferencesDialog()
    {
        ECGPreferences lStress;
        lStress.setRecordBloodPressure(true);
        lStress.setDefaultRhythmChannel(ECG_V2);
        fStress.emplace(lStress);
    }
    CountingProxy<ECGPreferencesProxy> fResting{ECGPreferences()};
    std::optional<CountingProxy<StressECGPreferencesProxy>> fStress;
};

// Three dialogs are opened in turn. A resting dialog closed with OK after no edit stores nothing.
// A stress dialog shows the stress proxy's V2, and a tick stores once with blood pressure off and
// leaves the resting proxy untouched. An edit followed by Cancel stores nothing.
TEST_F(ECGPreferencesDialog, OKStoresOnlyEditedDefaultsOfItsTestType)
{
    {
        TfrmECGPreferences lDialog(nullptr, DT_ECG);
        EXPECT_EQ(lDialog.windowTitle(), "ECG Preferences");
        EXPECT_TRUE(lDialog.preferencesEditor->goupBoxNIBP->isHidden());
        lDialog.show();
        QTest::mouseClick(lDialog.btnOK, Qt::LeftButton);
        EXPECT_EQ(lDialog.result(), QDialog::Accepted);
        EXPECT_EQ(fResting.stores, 0) << "nothing edited, nothing stored";
    }
    {
        TfrmECGPreferences lDialog(nullptr, DT_STRESS_ECG);
        EXPECT_FALSE(lDialog.preferencesEditor->goupBoxNIBP->isHidden());
        EXPECT_EQ(lDialog.preferencesEditor->cmbDefaultRhythm->currentText(), "V2");
        lDialog.show();
        showPage(*lDialog.preferencesEditor->pageMain, lDialog.preferencesEditor->tabECGCapture);
        tick(*lDialog.preferencesEditor->chkBoxCaptureNIBP);
        QTest::mouseClick(lDialog.btnOK, Qt::LeftButton);
        ASSERT_EQ(fStress->stores, 1);
        EXPECT_FALSE(fStress->lastStored->recordBloodPressure());
        EXPECT_EQ(fStress->lastStored->defaultRhythmChannel(), ECG_V2);
        // After OK the stored value is what StressECGPreferencesProxy::value() returns.
        EXPECT_FALSE(StressECGPreferencesProxy::value().recordBloodPressure());
        EXPECT_EQ(fResting.stores, 0);
    }
    {
        TfrmECGPreferences lDialog(nullptr, DT_ECG);
        lDialog.show();
        choose(*lDialog.preferencesEditor->cmbHeartbeat, ECG_V6);
        QTest::mouseClick(lDialog.btnCancel, Qt::LeftButton);
        EXPECT_EQ(lDialog.result(), QDialog::Rejected);
        EXPECT_EQ(fResting.stores, 0);
    }
}

// Building the dialog for any other test type raises an assertion. Its message names the test-type
// condition.
TEST_F(ECGPreferencesDialog, OnlyTheTwoECGTestTypesHaveADialog)
{
    quarn::AssertionCapture lAssertions;
    const std::string lMessage =
        quarn::AssertionCapture::messageOf([] { TfrmECGPreferences lDialog(nullptr, DT_SPIROMETRY); });
    EXPECT_NE(lMessage.find("(_ecgTestType==STRESS_ECG)||(_ecgTestType==ECG)"), std::string::npos) << lMessage;
}

} // namespace
