/*
 * Edits blood pressure preferences on four tabs. loadPreferences copies a preferences object into
 * the controls, and storePreferences copies the controls back. Most change signals reach
 * preferencesChanged, which marks the editor modified unless fBusy shows the change came from the
 * code. The loaded model index and method are kept, so a list left without a selection stores what
 * was loaded. The inflation and MABP-detection boxes exclude each other through their own
 * handlers.
 */
#include "Diagnostic/BloodPressure/View/TBloodPressurePreferencesEditor.h"

#include "Common/View/TColorComboBox.h"
#include "Common/View/TNumberEdit.h"
#include "Diagnostic/BloodPressure/Model/BloodPressurePreferences.h"
#include "Diagnostic/BloodPressure/Model/NIBPReferenceModelFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TBloodPressurePreferencesEditor::TBloodPressurePreferencesEditor(QWidget* pOwner, quarn::BoxStage pStage)
    : TBox(pOwner, quarn::BoxStage::Base)
{
    resize(473, 289);
    SetBevelOuter(bvNone);
    auto* lOuter = new QVBoxLayout(this);
    lOuter->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    lOuter->addWidget(PageControl1);

    // Builder helpers. lGroup adds a titled group with a form layout to a page, and lForm recovers
    // that layout. lList, lColour and lCheck each create a control already wired to
    // preferencesChanged.
    const auto lGroup = [](QWidget* pPage, QLayout* pLayout, const char* pTitle) {
        auto* lBox = new QGroupBox(pTitle, pPage);
        new QFormLayout(lBox);
        pLayout->addWidget(lBox);
        return lBox;
    };
    // The static_cast is valid only for groups made by lGroup, which always own a QFormLayout.
    const auto lForm = [](QGroupBox* pGroup) { return static_cast<QFormLayout*>(pGroup->layout()); };
    const auto lList = [this, lForm](QGroupBox* pGroup, const char* pCaption) {
        auto* lCombo = new QComboBox(pGroup);
        lForm(pGroup)->addRow(pCaption, lCombo);
        connect(lCombo, &QComboBox::currentIndexChanged, this, [this, lCombo](int) { preferencesChanged(lCombo); });
        return lCombo;
    };
    const auto lColour = [this, lForm](QGroupBox* pGroup, const char* pCaption) {
        auto* lCombo = new TColorComboBox(pGroup);
        // Colours are loaded before the signal is connected, so filling this list never marks the
        // editor modified.
        lCombo->loadColors();
        lForm(pGroup)->addRow(pCaption, lCombo);
        connect(lCombo, &QComboBox::currentIndexChanged, this, [this, lCombo](int) { preferencesChanged(lCombo); });
        return lCombo;
    };
    const auto lCheck = [this](QWidget* pParent, const char* pCaption) {
        auto* lBox = new QCheckBox(pCaption, pParent);
        connect(lBox, &QCheckBox::toggled, this, [this, lBox](bool) { preferencesChanged(lBox); });
        return lBox;
    };

    tabGeneral = new QWidget(PageControl1);
    auto* lGeneral = new QVBoxLayout(tabGeneral);
    grpReferenceModel = lGroup(tabGeneral, lGeneral, "Reference model");
    comboRefModel = lList(grpReferenceModel, "Default:");
    grpGraphing = lGroup(tabGeneral, lGeneral, "Graphing");
    cmbSystolic = lColour(grpGraphing, "Systolic:");
    cmbDiastolic = lColour(grpGraphing, "Diastolic:");
    cmbMABP = lColour(grpGraphing, "Mean Arterial:");
    cmbPulse = lColour(grpGraphing, "Pulse:");
    cmbBackColour = lColour(grpGraphing, "Graph background:");
    cmbGraphLineColor = lColour(grpGraphing, "Graph Line Colour:");
    grpMeasurements = lGroup(tabGeneral, lGeneral, "Measurements");
    cmbMethod = lList(grpMeasurements, "Method:");
    // The item position is the stored method code. storePreferences writes currentIndex(), and
    // loadPreferences selects the code as an index, so this order must match the codes
    // isKnownMethod accepts.
    cmbMethod->addItems({"Tamrel", "Standard", "Hybrid", "Manometric Equivalent"});
    LabelShowPIPS = new QLabel("Show All PIPs:", grpMeasurements);
    checkBoxShowNormalisedPIPS = lCheck(grpMeasurements, "");
    lForm(grpMeasurements)->addRow(LabelShowPIPS, checkBoxShowNormalisedPIPS);
    LabelShowCurves = new QLabel("Show PIP Curves:", grpMeasurements);
    checkBoxShowFittedCurves = lCheck(grpMeasurements, "");
    lForm(grpMeasurements)->addRow(LabelShowCurves, checkBoxShowFittedCurves);
    lGeneral->addStretch();
    PageControl1->addTab(tabGeneral, "General");

    tabSheetCalibration = new QWidget(PageControl1);
    auto* lCalibration = new QVBoxLayout(tabSheetCalibration);
    chkBoxCalibration = lCheck(tabSheetCalibration, "Override auto-calibration");
    lCalibration->addWidget(chkBoxCalibration);
    lCalibration->addStretch();
    PageControl1->addTab(tabSheetCalibration, "Calibration");

    TabSheetCapture = new QWidget(PageControl1);
    auto* lCapture = new QVBoxLayout(TabSheetCapture);
    grpCuffInflation = new QGroupBox("Cuff Inflation", TabSheetCapture);
    auto* lInflation = new QVBoxLayout(grpCuffInflation);
    // Unlike the other boxes, this box and the MABP box below are not built with lCheck. Their own
    // handlers mark the editor modified and uncheck the other box.
    chkBoxDefaultInflation = new QCheckBox("Use default cuff inflation pressure", grpCuffInflation);
    lInflation->addWidget(chkBoxDefaultInflation);
    lCapture->addWidget(grpCuffInflation);
    grpCaptureMeasurements = lGroup(TabSheetCapture, lCapture, "Measurements");
    edtNumMeasurements = new TNumberEdit(grpCaptureMeasurements);
    edtNumMeasurements->SetDecimalPlaces(0);
    edtNumMeasurements->SetFormat("0");
    // Below one measurement the preferences refuse the number.
    edtNumMeasurements->SetMinIntegralValue(1);
    // The bound of 10 and the starting value of 3 apply only to the edit; storePreferences applies
    // its own clamp.
    edtNumMeasurements->SetMaxIntegralValue(10);
    edtNumMeasurements->SetFieldValue(3);
    lForm(grpCaptureMeasurements)->addRow("Number of measurements:", edtNumMeasurements);
    // TNumberEdit reports changes through its OnChange callback rather than a Qt signal.
    edtNumMeasurements->OnChange = [this](QObject* pSender) { preferencesChanged(pSender); };
    CheckBoxDetectMABP = new QCheckBox("Detect MABP on initial cuff inflation", grpCaptureMeasurements);
    lForm(grpCaptureMeasurements)->addRow(CheckBoxDetectMABP);
    lCapture->addStretch();
    PageControl1->addTab(TabSheetCapture, "Capture");
    connect(CheckBoxDetectMABP, &QCheckBox::toggled, this, [this](bool) { autoDetectMABPChanged(CheckBoxDetectMABP); });
    connect(chkBoxDefaultInflation, &QCheckBox::toggled, this,
            [this](bool) { defaultCuffPressureChanged(chkBoxDefaultInflation); });

    tabAnalysis = new QWidget(PageControl1);
    auto* lAnalysis = new QVBoxLayout(tabAnalysis);
    grpProcessingOptions = new QGroupBox("Processing Options", tabAnalysis);
    auto* lProcessing = new QVBoxLayout(grpProcessingOptions);
    CheckBoxRestitution = lCheck(grpProcessingOptions, "Use Default Restitution");
    lProcessing->addWidget(CheckBoxRestitution);
    lAnalysis->addWidget(grpProcessingOptions);
    lAnalysis->addStretch();
    PageControl1->addTab(tabAnalysis, "Analysis");

    // Switching tabs also goes through preferencesChanged, so it too marks the editor modified.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { preferencesChanged(PageControl1); });
    formRead();
    completeCreation(pStage);
    // Filling the lists above is not an edit.
    fModified = false;
}

TBloodPressurePreferencesEditor::~TBloodPressurePreferencesEditor() { destroying(); }

void TBloodPressurePreferencesEditor::preferencesChanged(QObject*)
{
    if (!fBusy)
        fModified = true;
}

// Checking detection unchecks the default-inflation box; unchecking it changes nothing else. fBusy
// makes defaultCuffPressureChanged return at once when that toggle arrives.
void TBloodPressurePreferencesEditor::autoDetectMABPChanged(QObject*)
{
    if (fBusy)
        return;
    fModified = true;
    fBusy = true;
    if (CheckBoxDetectMABP->isChecked())
        chkBoxDefaultInflation->setChecked(false);
    fBusy = false;
}

// Mirror of autoDetectMABPChanged: when the user checks either box, the other is unchecked.
void TBloodPressurePreferencesEditor::defaultCuffPressureChanged(QObject*)
{
    if (fBusy)
        return;
    fModified = true;
    fBusy = true;
    if (chkBoxDefaultInflation->isChecked())
        CheckBoxDetectMABP->setChecked(false);
    fBusy = false;
}

// A hidden tab keeps its controls, and storePreferences still reads them.
void TBloodPressurePreferencesEditor::setCalibrationTabVisible(bool pVisible)
{
    PageControl1->setTabVisible(PageControl1->indexOf(tabSheetCalibration), pVisible);
}

void TBloodPressurePreferencesEditor::setCaptureTabVisible(bool pVisible)
{
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetCapture), pVisible);
}

// Fills the controls under fBusy, so the signals it triggers neither mark the editor modified nor
// run the exclusion handlers; the test type and the flag are not used.
void TBloodPressurePreferencesEditor::loadPreferences(const BloodPressurePreferences& pPreferences, DiagnosticTestsEnum,
                                                      bool)
{
    fBusy = true;
    comboRefModel->clear();
    // Item i is the factory's i-th name, so the default index refers to that position in
    // NIBPReferenceModelFactory::names().
    for (const CharString& lName : NIBPReferenceModelFactory::names())
        comboRefModel->addItem(QString::fromStdString(lName.toString()));
    // An index the list does not hold leaves it without a selection.
    const int lModel = pPreferences.defaultModelIndex();
    // Kept so storePreferences can write them back when their lists have no selection.
    fLoadedModelIndex = lModel;
    fLoadedMethod = pPreferences.method();
    comboRefModel->setCurrentIndex(lModel >= 0 && lModel < comboRefModel->count() ? lModel : -1);
    // A method the list does not hold leaves it without a selection.
    cmbMethod->setCurrentIndex(BloodPressurePreferences::isKnownMethod(pPreferences.method()) ? pPreferences.method()
                                                                                              : -1);
    cmbSystolic->setSelectedColor(pPreferences.systolicColour());
    cmbDiastolic->setSelectedColor(pPreferences.diastolicColour());
    cmbMABP->setSelectedColor(pPreferences.meanArterialColour());
    cmbPulse->setSelectedColor(pPreferences.pulseColour());
    cmbBackColour->setSelectedColor(pPreferences.backgroundColour());
    cmbGraphLineColor->setSelectedColor(pPreferences.graphLineColour());
    edtNumMeasurements->SetFieldValue(pPreferences.numMeasurements());
    CheckBoxDetectMABP->setChecked(pPreferences.detectMABPOnInitialInflation());
    checkBoxShowFittedCurves->setChecked(pPreferences.showPIPCurves());
    checkBoxShowNormalisedPIPS->setChecked(pPreferences.showAllPIPs());
    // The display flags travel with the preferences but are not the user's to change here.
    for (QWidget* lControl : std::initializer_list<QWidget*>{LabelShowCurves, LabelShowPIPS, checkBoxShowFittedCurves,
                                                              checkBoxShowNormalisedPIPS})
        lControl->setVisible(false);
    // Hidden and disabled, yet storePreferences still writes their loaded states back.
    checkBoxShowFittedCurves->setEnabled(false);
    checkBoxShowNormalisedPIPS->setEnabled(false);
    chkBoxCalibration->setChecked(pPreferences.overrideAutoCalibration());
    chkBoxDefaultInflation->setChecked(pPreferences.useDefaultCuffInflation());
    CheckBoxRestitution->setChecked(pPreferences.useDefaultRestitution());
    fBusy = false;
}

void TBloodPressurePreferencesEditor::storePreferences(BloodPressurePreferences& pPreferences)
{
    // Example: with three names and a stored index of 5, the list had no selection after loading,
    // so 5 is written back unchanged.
    pPreferences.setDefaultModelIndex(comboRefModel->currentIndex() >= 0 ? comboRefModel->currentIndex()
                                                                         : fLoadedModelIndex);
    pPreferences.setSystolicColour(cmbSystolic->getSelectedColor());
    pPreferences.setDiastolicColour(cmbDiastolic->getSelectedColor());
    pPreferences.setMeanArterialColour(cmbMABP->getSelectedColor());
    pPreferences.setPulseColour(cmbPulse->getSelectedColor());
    pPreferences.setBackgroundColour(cmbBackColour->getSelectedColor());
    pPreferences.setGraphLineColour(cmbGraphLineColor->getSelectedColor());
    // Truncated and clamped: 3.7 stores 3, zero or a negative value stores 1, and anything above a
    // million stores 1000000. A NaN fails the >= test and stores 1.
    const double lCount = std::trunc(edtNumMeasurements->Value());
    pPreferences.setNumMeasurements(lCount >= 1 ? static_cast<std::int32_t>(std::min(lCount, 1.0e6)) : 1);
    pPreferences.setDetectMABPOnInitialInflation(CheckBoxDetectMABP->isChecked());
    pPreferences.setShowPIPCurves(checkBoxShowFittedCurves->isChecked());
    pPreferences.setShowAllPIPs(checkBoxShowNormalisedPIPS->isChecked());
    pPreferences.setOverrideAutoCalibration(chkBoxCalibration->isChecked());
    pPreferences.setUseDefaultCuffInflation(chkBoxDefaultInflation->isChecked());
    // Without a selection (a method code the list lacks) the loaded code stays.
    pPreferences.setMethod(cmbMethod->currentIndex() >= 0 ? cmbMethod->currentIndex() : fLoadedMethod);
    pPreferences.setUseDefaultRestitution(CheckBoxRestitution->isChecked());
}
