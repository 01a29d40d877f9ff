/*
 * Builds a four-page tabbed editor for ECGPreferences and copies values both ways. loadPreferences
 * pushes a preferences object into the lists, check boxes, graph editors and the printing box, and
 * storePreferences reads them back into a caller's object. The change signal of each control, and
 * the OnChange of each nested editor, ends in preferencesChanged, which sets fModified unless
 * fBusy is up. fBusy is raised for the whole constructor and the whole of loadPreferences, so
 * changes the box makes to its own controls then do not count. The capture-time lists pair with
 * fCaptureTimes by row and keep the loaded Period for rows they cannot show.
 */
#include "Diagnostic/ECG/View/TECGPreferencesEditor.h"

#include "Common/View/TColorComboBox.h"
#include "Common/View/TNumberEdit.h"
#include "Common/View/Translated.h"
#include "Diagnostic/ECG/Model/ECGPreferences.h"
#include "Diagnostic/ECG/View/ECGEditorLists.h"
#include "Diagnostic/ECG/View/ECGEditorPages.h"
#include "Diagnostic/ECG/View/TECGGraphPreferencesEditor.h"
#include "Diagnostic/ECG/View/TECGHardCopyPreferencesEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

using namespace quarn::ecgview;

namespace {

using quarn::translated;

} // namespace

// The base is built at its Base stage, and completeCreation(pStage) runs only after every control
// exists.
TECGPreferencesEditor::TECGPreferencesEditor(QWidget* pOwner, quarn::BoxStage pStage)
    : TBox(pOwner, quarn::BoxStage::Base)
{
    // Filling the lists raises their change events: no edit.
    fBusy = true;
    setObjectName(QStringLiteral("ECGPreferencesEditor"));
    resize(577, 469);
    SetBevelOuter(bvNone);
    auto* lOuter = new QVBoxLayout(this);
    lOuter->setContentsMargins(0, 0, 0, 0);
    pageMain = new QTabWidget(this);
    pageMain->setObjectName(QStringLiteral("pageMain"));
    lOuter->addWidget(pageMain);

    // Each helper below adds one row to a group's form layout and wires the new control's change
    // signal to preferencesChanged, with that control as sender, so one guard covers them all.
    const auto lList = [this](QGroupBox* pGroup, const char* pCaption) {
        auto* lCombo = new QComboBox(pGroup);
        formOf(pGroup)->addRow(translated(pCaption), lCombo);
        connect(lCombo, &QComboBox::currentIndexChanged, this, [this, lCombo](int) { preferencesChanged(lCombo); });
        return lCombo;
    };
    const auto lColour = [this](QGroupBox* pGroup, const char* pCaption) {
        auto* lCombo = new TColorComboBox(pGroup);
        formOf(pGroup)->addRow(translated(pCaption), lCombo);
        connect(lCombo, &QComboBox::currentIndexChanged, this, [this, lCombo](int) { preferencesChanged(lCombo); });
        return lCombo;
    };
    const auto lCheck = [this](QGroupBox* pGroup, const char* pCaption) {
        auto* lBox = new QCheckBox(translated(pCaption), pGroup);
        formOf(pGroup)->addRow(lBox);
        connect(lBox, &QCheckBox::toggled, this, [this, lBox](bool) { preferencesChanged(lBox); });
        return lBox;
    };
    // Graph editors go straight into the page's own layout rather than a group form, and forward
    // their OnChange to the same guard.
    const auto lGraph = [this](QWidget* pPage, const char* pName, const char* pCaption) {
        auto* lEditor = new TECGGraphPreferencesEditor(pPage);
        lEditor->setObjectName(QString::fromLatin1(pName));
        lEditor->SetCaption(translated(pCaption));
        lEditor->OnChange = [this](QObject* pSender) { preferencesChanged(pSender); };
        pPage->layout()->addWidget(lEditor);
        return lEditor;
    };
    // Captures lList by value, so a lead list gets the same row and wiring as any other list;
    // filling it afterwards raises change signals that fBusy absorbs.
    const auto lLeads = [lList](QGroupBox* pGroup, const char* pCaption) {
        QComboBox* lCombo = lList(pGroup, pCaption);
        fillLeadList(lCombo);
        return lCombo;
    };
    // The custom capture time is a whole number of seconds from 1 to 180, at most three
    // characters, and starts disabled; the capture list's handler enables it only for its last
    // row.
    const auto lCustomTime = [this](QGroupBox* pGroup) {
        auto* lEdit = new TNumberEdit(pGroup);
        lEdit->SetFormat(QStringLiteral("0"));
        lEdit->SetDecimalPlaces(0);
        lEdit->SetMaxFractionalValue(0);
        lEdit->SetMinIntegralValue(1);
        lEdit->SetMaxIntegralValue(180);
        lEdit->setMaxLength(3);
        lEdit->setMaximumWidth(60);
        lEdit->setEnabled(false);
        lEdit->OnChange = [this](QObject* pSender) { preferencesChanged(pSender); };
        auto* lRow = new QWidget(pGroup);
        auto* lLayout = new QHBoxLayout(lRow);
        lLayout->setContentsMargins(0, 0, 0, 0);
        lLayout->addWidget(lEdit);
        lLayout->addWidget(new QLabel(translated("seconds"), lRow));
        lLayout->addStretch();
        formOf(pGroup)->addRow(translated("Custom value:"), lRow);
        return lEdit;
    };

    // General
    tabGeneral = addEditorPage(pageMain, "tabGeneral", "General");
    QGroupBox* lGraphing = addFormGroup(tabGeneral, "Graphing options");
    cmbGraphDisplayFormat = lList(lGraphing, "Graph display format:");
    cmbGraphDisplayFormat->addItem(translated("Tiled (3x4)"));
    cmbGraphDisplayFormat->addItem(translated("Stacked (6x2)"));
    // Adding the first item selects row 0; resetting to -1 leaves no row chosen until
    // loadPreferences picks one. The row order must follow ECGDisplayFormatEnum, since
    // storePreferences casts the row straight to that enum.
    cmbGraphDisplayFormat->setCurrentIndex(-1);
    cmbBackgroundColour = lColour(lGraphing, "Background colour:");
    cmbLineColour = lColour(lGraphing, "Line and text colour:");
    cmbGridLineColour = lColour(lGraphing, "Grid line colour:");
    cmbRhythmStripChannelColour = lColour(lGraphing, "Rhythm strip selection colour:");
    boxCaptureChannelPreferencesEditor = lGraph(tabGeneral, "boxCaptureChannelPreferencesEditor", " Channel Display Options");
    boxCaptureRhythmPreferencesEditor = lGraph(tabGeneral, "boxCaptureRhythmPreferencesEditor", "Rhythm Strip Display Options");
    QGroupBox* lChannels = addFormGroup(tabGeneral, "Channel Preferences");
    // Lead rows are cast straight to ECGOutChannelEnum on store, so the order fillLeadList uses
    // must match that enum.
    cmbDefaultRhythm = lLeads(lChannels, "Default Rhythm Strip");
    cmbHeartbeat = lLeads(lChannels, "Heartbeat Channel");
    // The cast assumes addEditorPage gave the page a QVBoxLayout; the trailing stretch takes the
    // spare height below the groups.
    static_cast<QVBoxLayout*>(tabGeneral->layout())->addStretch();

    // Capture
    tabECGCapture = addEditorPage(pageMain, "tabECGCapture", "Capture");
    grpRecordingTime = addFormGroup(tabECGCapture, "Capture Options");
    grpRecordingTime->setObjectName(QStringLiteral("grpRecordingTime"));
    // The four rows line up with fCaptureTimes: 4, 10 and 20 seconds, then the custom row, whose
    // 0.0 entry storedCaptureTime never returns. The handler is connected only after the list is
    // filled and cleared, so it first fires once both the list member and its custom edit exist.
    const auto lCaptureList = [this](const char* pCaption, const std::function<void()>& pHandler) {
        auto* lCombo = new QComboBox(grpRecordingTime);
        for (const char* lItem : {"4 seconds", "10 seconds", "20 seconds", "Custom value"})
            lCombo->addItem(translated(lItem));
        lCombo->setCurrentIndex(-1);
        formOf(grpRecordingTime)->addRow(translated(pCaption), lCombo);
        connect(lCombo, &QComboBox::currentIndexChanged, this, [pHandler](int) { pHandler(); });
        return lCombo;
    };
    cmbNormalCaptureRecordingTime =
        lCaptureList("Normal capture:", [this] { cmbNormalCaptureRecordingTimeChange(cmbNormalCaptureRecordingTime); });
    edtNormalCaptureRecordingTimeUserDefined = lCustomTime(grpRecordingTime);
    cmbStressCaptureRecordingTime =
        lCaptureList("Stress capture:", [this] { cmbStressCaptureRecordingTimeChange(cmbStressCaptureRecordingTime); });
    edtStressCaptureRecordingTimeUserDefined = lCustomTime(grpRecordingTime);
    cmbRecordingColour = lColour(grpRecordingTime, "Recording colour:");
    chkBeepOnBeat = lCheck(grpRecordingTime, "Beep on beat");
    goupBoxNIBP = addFormGroup(tabECGCapture, "Blood Pressure");
    goupBoxNIBP->setObjectName(QStringLiteral("goupBoxNIBP"));
    chkBoxCaptureNIBP = lCheck(goupBoxNIBP, "Record blood pressure after each stress period");
    static_cast<QVBoxLayout*>(tabECGCapture->layout())->addStretch();

    // Analysis
    PQ = addEditorPage(pageMain, "PQ", "Analysis");
    QGroupBox* lProcessing = addFormGroup(PQ, "Processing Options");
    chkFilterPowerNoise = lCheck(lProcessing, "Filter Power Noise");
    chkOversample = lCheck(lProcessing, "Oversample");
    CheckBoxRestitution = lCheck(lProcessing, "Use Default Restitution");
    chkDetrend = lCheck(lProcessing, "Detrend");
    chkSmooth = lCheck(lProcessing, "Smooth");
    QGroupBox* lPQRST = addFormGroup(PQ, "Graphing options");
    cmbPQRSTLineColour = lColour(lPQRST, "Line and text colour:");
    cmbPQRSTBackgroundColour = lColour(lPQRST, "Background colour:");
    cmbPQRSTMajorGridColour = lColour(lPQRST, "Major grid colour:");
    cmbPQRSTMinorGridColour = lColour(lPQRST, "Minor grid colour:");
    boxMeasurementsPreferencesEditor = lGraph(PQ, "boxMeasurementsPreferencesEditor", "PQRST Display Options");
    static_cast<QVBoxLayout*>(PQ->layout())->addStretch();

    // Printing
    tabHardCopy = addEditorPage(pageMain, "tabHardCopy", "Printing");
    // The printing page is a whole nested editor, and its OnChange feeds the same guard as the
    // controls here.
    ECGHardCopyPreferencesEditor = new TECGHardCopyPreferencesEditor(tabHardCopy);
    ECGHardCopyPreferencesEditor->setObjectName(QStringLiteral("ECGHardCopyPreferencesEditor"));
    ECGHardCopyPreferencesEditor->OnChange = [this](QObject* pSender) { preferencesChanged(pSender); };
    tabHardCopy->layout()->addWidget(ECGHardCopyPreferencesEditor);

    formRead();
    completeCreation(pStage);
    // Makes General the open page once creation is complete.
    pageMain->setCurrentWidget(tabGeneral);
    // Only from here on do control signals mark the editor modified.
    fBusy = false;
}

TECGPreferencesEditor::~TECGPreferencesEditor() { destroying(); }

void TECGPreferencesEditor::setCaptureTabVisible(bool pVisible)
{
    // Hides the Capture tab by its index without removing it, so its controls still load and
    // store.
    pageMain->setTabVisible(pageMain->indexOf(tabECGCapture), pVisible);
}

void TECGPreferencesEditor::loadCaptureTime(QComboBox& pList, TNumberEdit& pCustom, const Period& pTime,
                                            Period& pLoaded)
{
    // The read value is kept whatever the list shows, so storedCaptureTime can hand it back
    // untouched when no row is chosen.
    pLoaded = pTime;
    const double lSeconds = pTime.convertToSeconds();
    if (!std::isfinite(lSeconds)) {
        // A unit this program does not know: shown as nothing, kept as read.
        pList.setCurrentIndex(-1);
        pCustom.setEnabled(false);
        return;
    }
    // Exact match against the table: 10.0 seconds selects row 1 and disables the edit, while 45
    // seconds matches nothing and falls through to the custom row.
    for (std::size_t i = 0; i < fCaptureTimes.size(); ++i) {
        if (fCaptureTimes[i] == lSeconds) {
            pList.setCurrentIndex(static_cast<int>(i));
            // setCurrentIndex raises no signal when the row is already current, so the edit's
            // enabled state is set here rather than left to the list's handler.
            pCustom.setEnabled(false);
            return;
        }
    }
    // Any other finite time selects the last row and shows its seconds in the custom edit, so 45
    // seconds shows as 45 with the edit enabled.
    pList.setCurrentIndex(pList.count() - 1);
    pCustom.SetFieldValue(lSeconds);
    pCustom.setEnabled(true);
}

Period TECGPreferencesEditor::storedCaptureTime(const QComboBox& pList, TNumberEdit& pCustom,
                                                const Period& pLoaded) const
{
    // Row -1 returns the loaded period unchanged, which keeps a unit this program cannot show. The
    // last row reads the custom edit, so typing 45 gives 45 seconds. Any other row takes its table
    // entry, so row 2 gives 20 seconds.
    const int lRow = pList.currentIndex();
    if (lRow < 0)
        return pLoaded;
    if (lRow == pList.count() - 1)
        return Period(pCustom.GetFieldValue(), 0);
    return Period(fCaptureTimes[static_cast<std::size_t>(lRow)], 0);
}

void TECGPreferencesEditor::loadPreferences(const ECGPreferences& pPreferences, DiagnosticTestsEnum pTestType, bool)
{
    // Every control set below raises change signals, and fBusy keeps them from marking the editor
    // modified; the capture lists' handlers still enable or disable their custom edits.
    fBusy = true;
    loadCaptureTime(*cmbNormalCaptureRecordingTime, *edtNormalCaptureRecordingTimeUserDefined,
                    pPreferences.normalCaptureTime(), fLoadedNormalCaptureTime);
    loadCaptureTime(*cmbStressCaptureRecordingTime, *edtStressCaptureRecordingTimeUserDefined,
                    pPreferences.stressCaptureTime(), fLoadedStressCaptureTime);
    // The enum value is used as the row index, matching the item order set up in the constructor.
    selectRow(*cmbGraphDisplayFormat, pPreferences.displayFormat());
    chkBeepOnBeat->setChecked(pPreferences.beepOnBeat());

    // The General page's three colours come from the capture-channel graph, and its grid colour
    // comes from that graph's major grid.
    const ECGGraphPreferences& lChannel = pPreferences.graphPreferences(ECG_CAPTURE_CHANNEL);
    selectColour(*cmbBackgroundColour, lChannel.backgroundColour());
    selectColour(*cmbLineColour, lChannel.lineColour());
    selectColour(*cmbGridLineColour, lChannel.majorGridColour());
    selectColour(*cmbRhythmStripChannelColour, pPreferences.rhythmStripChannelColour());
    selectColour(*cmbRecordingColour, pPreferences.recordingColour());

    boxCaptureChannelPreferencesEditor->loadPreferences(pPreferences.channelGraphPreferences());
    boxCaptureRhythmPreferencesEditor->loadPreferences(pPreferences.rhythmGraphPreferences());

    const ECGGraphPreferences& lPQRST = pPreferences.graphPreferences(ECG_PQRST);
    boxMeasurementsPreferencesEditor->loadPreferences(lPQRST);
    selectColour(*cmbPQRSTBackgroundColour, lPQRST.backgroundColour());
    selectColour(*cmbPQRSTLineColour, lPQRST.lineColour());
    selectColour(*cmbPQRSTMajorGridColour, lPQRST.majorGridColour());
    selectColour(*cmbPQRSTMinorGridColour, lPQRST.minorGridColour());

    ECGHardCopyPreferencesEditor->loadPreferences(pPreferences.hardCopyPreferences());

    chkFilterPowerNoise->setChecked(pPreferences.filterPowerNoise());
    chkOversample->setChecked(pPreferences.oversample());
    CheckBoxRestitution->setChecked(pPreferences.useDefaultRestitution());
    chkDetrend->setChecked(pPreferences.detrend());
    chkSmooth->setChecked(pPreferences.smooth());

    selectRow(*cmbDefaultRhythm, pPreferences.defaultRhythmChannel());
    selectRow(*cmbHeartbeat, pPreferences.heartbeatChannel());

    // Only a stress ECG shows the blood-pressure group and loads its switch; for other tests the
    // check box keeps its last state, and storePreferences skips it.
    const bool lStress = pTestType == DT_STRESS_ECG;
    goupBoxNIBP->setVisible(lStress);
    if (lStress)
        chkBoxCaptureNIBP->setChecked(pPreferences.recordBloodPressure());
    fBusy = false;
}

void TECGPreferencesEditor::storePreferences(ECGPreferences& pPreferences) const
{
    pPreferences.setNormalCaptureTime(storedCaptureTime(*cmbNormalCaptureRecordingTime,
                                                        *edtNormalCaptureRecordingTimeUserDefined,
                                                        fLoadedNormalCaptureTime));
    pPreferences.setStressCaptureTime(storedCaptureTime(*cmbStressCaptureRecordingTime,
                                                        *edtStressCaptureRecordingTimeUserDefined,
                                                        fLoadedStressCaptureTime));
    pPreferences.setDisplayFormat(static_cast<ECGDisplayFormatEnum>(rowOrLoaded(*cmbGraphDisplayFormat)));
    pPreferences.setBeepOnBeat(chkBeepOnBeat->isChecked());
    pPreferences.setRecordingColour(colourOrLoaded(*cmbRecordingColour));
    pPreferences.setRhythmStripChannelColour(colourOrLoaded(*cmbRhythmStripChannelColour));

    // The channel and rhythm graphs share the General page's colours.
    ECGGraphPreferences lCapture;
    lCapture.setBackgroundColour(colourOrLoaded(*cmbBackgroundColour));
    lCapture.setLineColour(colourOrLoaded(*cmbLineColour));
    lCapture.setMajorGridColour(colourOrLoaded(*cmbGridLineColour));
    // One lCapture object goes through both graph editors in turn, so the rhythm graph starts from
    // the General colours plus whatever the channel editor wrote into it.
    boxCaptureChannelPreferencesEditor->storePreferences(lCapture);
    pPreferences.setChannelGraphPreferences(lCapture);
    boxCaptureRhythmPreferencesEditor->storePreferences(lCapture);
    pPreferences.setRhythmGraphPreferences(lCapture);

    // The PQRST graph takes all four of its colours from the Analysis page, the minor grid
    // included, while lCapture gets no minor grid colour here.
    ECGGraphPreferences lPQRST;
    lPQRST.setBackgroundColour(colourOrLoaded(*cmbPQRSTBackgroundColour));
    lPQRST.setLineColour(colourOrLoaded(*cmbPQRSTLineColour));
    lPQRST.setMajorGridColour(colourOrLoaded(*cmbPQRSTMajorGridColour));
    lPQRST.setMinorGridColour(colourOrLoaded(*cmbPQRSTMinorGridColour));
    boxMeasurementsPreferencesEditor->storePreferences(lPQRST);
    pPreferences.setGraphPreferences(ECG_PQRST, lPQRST);

    // A fresh object goes through the printing editor, which writes what it loaded for any list
    // left without a selection.
    ECGHardCopyPreferences lHardCopy;
    ECGHardCopyPreferencesEditor->storePreferences(lHardCopy);
    pPreferences.setHardCopyPreferences(lHardCopy);

    pPreferences.setFilterPowerNoise(chkFilterPowerNoise->isChecked());
    pPreferences.setOversample(chkOversample->isChecked());
    pPreferences.setUseDefaultRestitution(CheckBoxRestitution->isChecked());
    pPreferences.setDetrend(chkDetrend->isChecked());
    pPreferences.setSmooth(chkSmooth->isChecked());

    pPreferences.setDefaultRhythmChannel(static_cast<ECGOutChannelEnum>(rowOrLoaded(*cmbDefaultRhythm)));
    pPreferences.setHeartbeatChannel(static_cast<ECGOutChannelEnum>(rowOrLoaded(*cmbHeartbeat)));

    // isHidden reflects only the setVisible call in loadPreferences, not whether the dialog is on
    // screen, so the switch is written for stress tests only and other tests keep the value
    // pPreferences had.
    if (!goupBoxNIBP->isHidden())
        pPreferences.setRecordBloodPressure(chkBoxCaptureNIBP->isChecked());
}

void TECGPreferencesEditor::cmbNormalCaptureRecordingTimeChange(QObject* pSender)
{
    // The custom edit is enabled only on the last row, so no selection (-1) or a fixed time leaves
    // it disabled. This also runs during loading, where preferencesChanged then ignores the
    // change.
    edtNormalCaptureRecordingTimeUserDefined->setEnabled(cmbNormalCaptureRecordingTime->currentIndex() ==
                                                         cmbNormalCaptureRecordingTime->count() - 1);
    preferencesChanged(pSender);
}

void TECGPreferencesEditor::cmbStressCaptureRecordingTimeChange(QObject* pSender)
{
    // Same rule as the normal-capture list, applied to the stress list.
    edtStressCaptureRecordingTimeUserDefined->setEnabled(cmbStressCaptureRecordingTime->currentIndex() ==
                                                         cmbStressCaptureRecordingTime->count() - 1);
    preferencesChanged(pSender);
}

void TECGPreferencesEditor::preferencesChanged(QObject*)
{
    // The sender is ignored, and fModified stays set until clearModified.
    if (!fBusy)
        fModified = true;
}
