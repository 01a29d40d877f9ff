/*
 * Builds a five-tab editor (General, Calibration, Capture, Analysis and Printing) from local
 * factories that create a control, place it in a form-layout group and connect its change notice
 * to preferencesChanged. loadPreferences copies a SpiroPreferences into the controls with fBusy
 * raised, so loading does not itself set the modified flag, and storePreferences copies the
 * controls back. The reference-model and capture-method lists remember the loaded values. A value
 * a list does not hold is shown with no selection and written back unchanged. The owner reads
 * isModified to decide whether to store, and clearModified resets it.
 */
#include "Diagnostic/Spirometry/View/TSpirometryPreferencesEditor.h"

#include "Common/Model/Flow.h"
#include "Common/Model/Volume.h"
#include "Common/View/TColorComboBox.h"
#include "Common/View/TMeasurementEdit.h"
#include "Common/View/TNumberEdit.h"
#include "Diagnostic/Spirometry/Model/SpiroPreferences.h"
#include "Diagnostic/Spirometry/Model/SpiroReferenceModelFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

// The base starts at the Base stage; the requested stage reaches completeCreation only after all
// tabs are built and formRead has run.
TSpirometryPreferencesEditor::TSpirometryPreferencesEditor(QWidget* pOwner, quarn::BoxStage pStage)
    : TBox(pOwner, quarn::BoxStage::Base)
{
    resize(472, 350);
    SetBevelOuter(bvNone);
    auto* lOuter = new QVBoxLayout(this);
    lOuter->setContentsMargins(0, 0, 0, 0);
    mainPageControl = new QTabWidget(this);
    lOuter->addWidget(mainPageControl);

    // Each group gets a QFormLayout, so lRow's static_cast of layout() is valid only for groups
    // made here. GroupBoxRestitution and GroupBox2 use a QVBoxLayout and never go through lRow.
    const auto lGroup = [](QWidget* pPage, QLayout* pLayout, const char* pTitle) {
        auto* lBox = new QGroupBox(QString::fromLatin1(pTitle), pPage);
        new QFormLayout(lBox);
        pLayout->addWidget(lBox);
        return lBox;
    };
    const auto lRow = [](QGroupBox* pGroup, const char* pCaption, QWidget* pControl) {
        static_cast<QFormLayout*>(pGroup->layout())->addRow(QString::fromLatin1(pCaption), pControl);
    };
    // loadColors fills the list before the connect, so filling it is not reported as a change.
    const auto lColour = [this, lRow](QGroupBox* pGroup, const char* pCaption) {
        auto* lList = new TColorComboBox(pGroup);
        lList->loadColors();
        lRow(pGroup, pCaption, lList);
        connect(lList, &QComboBox::currentIndexChanged, this, [this](int) { preferencesChanged(); });
        return lList;
    };
    // The minimum and maximum go to the edit as given.
    const auto lMeasure = [this, lRow](QGroupBox* pGroup, const char* pCaption, int pMin, int pMax) {
        auto* lEdit = new TMeasurementEdit(pGroup);
        lEdit->SetMinValue(pMin);
        lEdit->SetMaxValue(pMax);
        // One line high: the edit's scroll box would otherwise take what the page has spare.
        lEdit->setFixedHeight(24);
        lRow(pGroup, pCaption, lEdit);
        // TMeasurementEdit reports changes through its OnChange callback, not a Qt signal, so the
        // hook is a plain assignment.
        lEdit->OnChange = [this](QObject*) { preferencesChanged(); };
        return lEdit;
    };
    // The limits apply to the integral part; pPlaces and pFormat set how the value is shown.
    const auto lNumber = [this](QWidget* pParent, unsigned short pPlaces, const char* pFormat, double pMin,
                                double pMax) {
        auto* lEdit = new TNumberEdit(pParent);
        lEdit->SetDecimalPlaces(pPlaces);
        lEdit->SetFormat(QString::fromLatin1(pFormat));
        lEdit->SetMinIntegralValue(pMin);
        lEdit->SetMaxIntegralValue(pMax);
        lEdit->OnChange = [this](QObject*) { preferencesChanged(); };
        return lEdit;
    };
    const auto lCheck = [this](QWidget* pParent, const char* pCaption) {
        auto* lBox = new QCheckBox(QString::fromLatin1(pCaption), pParent);
        connect(lBox, &QCheckBox::toggled, this, [this](bool) { preferencesChanged(); });
        return lBox;
    };

    tabGeneral = new QWidget(mainPageControl);
    // The left column holds the axis limits and the graph colours, and the right column the
    // measurement colours. Each column ends in a stretch, so the groups sit at the top.
    auto* lGeneral = new QHBoxLayout(tabGeneral);
    auto* lGeneralLeft = new QVBoxLayout;
    lGeneral->addLayout(lGeneralLeft);
    grpDisplayValues = lGroup(tabGeneral, lGeneralLeft, "Flow/Volume graph axis limits");
    // Volume 4000 to 12000, minimum flow -15000 to -5000, maximum flow 5000 to 15000; the volume
    // offset is given a range of 0 to 0.
    measureFlowVolumeGraphMaxVolume = lMeasure(grpDisplayValues, "Volume axis max:", 4000, 12000);
    measureVolumeOffset = lMeasure(grpDisplayValues, "Volume offset:", 0, 0);
    measureFlowVolumeGraphMinFlow = lMeasure(grpDisplayValues, "Flow axis min:", -15000, -5000);
    measureFlowVolumeGraphMaxFlow = lMeasure(grpDisplayValues, "Flow axis max:", 5000, 15000);
    grpGeneral = lGroup(tabGeneral, lGeneralLeft, "Flow/Volume graph colours");
    cmbPreBronchColour = lColour(grpGeneral, "Pre-bronch:");
    cmbPostBronchColour = lColour(grpGeneral, "Post-bronch:");
    cmbRealTime = lColour(grpGeneral, "Capture graph:");
    cmbBackColour = lColour(grpGeneral, "Graph background:");
    lGeneralLeft->addStretch();
    auto* lGeneralRight = new QVBoxLayout;
    lGeneral->addLayout(lGeneralRight);
    grpFlowVolume = lGroup(tabGeneral, lGeneralRight, "Flow/Volume measurement colours");
    cmbFVC = lColour(grpFlowVolume, "FVC:");
    cmbFIVC = lColour(grpFlowVolume, "FIVC:");
    cmbFEV1 = lColour(grpFlowVolume, "FEV1:");
    cmbPEFR = lColour(grpFlowVolume, "PEFR:");
    cmbPIFR = lColour(grpFlowVolume, "PIFR:");
    cmbFEF25 = lColour(grpFlowVolume, "FEF25:");
    cmbFEF50 = lColour(grpFlowVolume, "FEF50:");
    cmbFEF75 = lColour(grpFlowVolume, "FEF75:");
    cmbFIF50 = lColour(grpFlowVolume, "FIF50:");
    lGeneralRight->addStretch();
    mainPageControl->addTab(tabGeneral, QStringLiteral("General"));

    TabSheetCalibration = new QWidget(mainPageControl);
    auto* lCalibration = new QVBoxLayout(TabSheetCalibration);
    QGroupBox* GroupBox1 = lGroup(TabSheetCalibration, lCalibration, "Calibration graph colours");
    cmbCalibrationGraphInspColour = lColour(GroupBox1, "Inspiratory:");
    cmbCalibrationGraphExpColour = lColour(GroupBox1, "Expiratory:");
    cmbCalibrationGraphBackgroundColour = lColour(GroupBox1, "Graph background:");
    lCalibration->addStretch();
    mainPageControl->addTab(TabSheetCalibration, QStringLiteral("Calibration"));

    TabSheetCapture = new QWidget(mainPageControl);
    auto* lCapture = new QVBoxLayout(TabSheetCapture);
    QGroupBox* GroupBox3 = lGroup(TabSheetCapture, lCapture, "Capture Method");
    comboMethod = new QComboBox(GroupBox3);
    lRow(GroupBox3, "Method:", comboMethod);
    // Names are added in list order, so a combo index is the capture-method number that
    // loadPreferences and storePreferences use.
    for (const std::string& lName : SpiroPreferences::captureMethodNames())
        comboMethod->addItem(QString::fromStdString(lName));
    connect(comboMethod, &QComboBox::currentIndexChanged, this, [this](int) { preferencesChanged(); });
    lCapture->addStretch();
    mainPageControl->addTab(TabSheetCapture, QStringLiteral("Capture"));

    Analysis = new QWidget(mainPageControl);
    auto* lAnalysis = new QVBoxLayout(Analysis);
    QGroupBox* grpReferenceModel = lGroup(Analysis, lAnalysis, "Reference model");
    // Left empty here; loadPreferences rebuilds the list from the factory on every load.
    comboRefModel = new QComboBox(grpReferenceModel);
    lRow(grpReferenceModel, "Default:", comboRefModel);
    connect(comboRefModel, &QComboBox::currentIndexChanged, this, [this](int) { preferencesChanged(); });
    cmbRefModelColour = lColour(grpReferenceModel, "Graph colour:");
    auto* lPef = new QWidget(grpReferenceModel);
    auto* lPefLayout = new QHBoxLayout(lPef);
    lPefLayout->setContentsMargins(0, 0, 0, 0);
    // One decimal place, with an integral part from 2 to 50, and a "%" label beside the edit.
    edtRefModelPEF = lNumber(lPef, 1, "0.0", 2, 50);
    lPefLayout->addWidget(edtRefModelPEF);
    lPefLayout->addWidget(new QLabel(QStringLiteral("%"), lPef));
    lRow(grpReferenceModel, "% of FVC at which Reference Model PEF occurs:", lPef);
    auto* GroupBoxRestitution = new QGroupBox(QStringLiteral("Processing Options"), Analysis);
    auto* lRestitution = new QVBoxLayout(GroupBoxRestitution);
    CheckBoxRestitution = lCheck(GroupBoxRestitution, "Use Default Restitution");
    lRestitution->addWidget(CheckBoxRestitution);
    lAnalysis->addWidget(GroupBoxRestitution);
    lAnalysis->addStretch();
    mainPageControl->addTab(Analysis, QStringLiteral("Analysis"));

    TabSheet1 = new QWidget(mainPageControl);
    auto* lPrinting = new QVBoxLayout(TabSheet1);
    QGroupBox* IvGroupBox1 = lGroup(TabSheet1, lPrinting, "Flow/Volume graph printing");
    // Whole numbers from 0 to 30; storePreferences truncates them to unsigned values.
    edtGraphLineWidth = lNumber(IvGroupBox1, 0, "0", 0, 30);
    lRow(IvGroupBox1, "Line width:", edtGraphLineWidth);
    edtGraphGridLineWidth = lNumber(IvGroupBox1, 0, "0", 0, 30);
    lRow(IvGroupBox1, "Grid line width:", edtGraphGridLineWidth);
    cmbGraphGridLineColour = lColour(IvGroupBox1, "Grid colour:");
    auto* GroupBox2 = new QGroupBox(QStringLiteral("BTPS Conversions"), TabSheet1);
    auto* lBTPS = new QVBoxLayout(GroupBox2);
    chkShowBTPSInHardCopy = lCheck(GroupBox2, "Show in hardcopy");
    lBTPS->addWidget(chkShowBTPSInHardCopy);
    lPrinting->addWidget(GroupBox2);
    lPrinting->addStretch();
    mainPageControl->addTab(TabSheet1, QStringLiteral("Printing"));
    // The General tab is the one shown first.
    mainPageControl->setCurrentWidget(tabGeneral);

    formRead();
    completeCreation(pStage);
}

TSpirometryPreferencesEditor::~TSpirometryPreferencesEditor() { destroying(); }

void TSpirometryPreferencesEditor::preferencesChanged()
{
    if (!fBusy)
        fModified = true;
}

void TSpirometryPreferencesEditor::setCalibrationTabVisible(bool pVisible)
{
    // indexOf looks the tab up at call time, so hiding one tab does not shift the index used for
    // the other.
    mainPageControl->setTabVisible(mainPageControl->indexOf(TabSheetCalibration), pVisible);
}

void TSpirometryPreferencesEditor::setCaptureTabVisible(bool pVisible)
{
    mainPageControl->setTabVisible(mainPageControl->indexOf(TabSheetCapture), pVisible);
}

// Clearing and refilling the combo fires currentIndexChanged, but fBusy is already set, so no edit
// is recorded. Names are compared as strings; if the stored name appears twice, the later entry is
// selected, and with no match the index stays -1.
void TSpirometryPreferencesEditor::loadPreferences(const SpiroPreferences& P, DiagnosticTestsEnum, bool)
{
    fBusy = true;
    comboRefModel->clear();
    int lSelected = -1;
    for (const CharString& lName : SpiroReferenceModelFactory::names()) {
        comboRefModel->addItem(QString::fromStdString(lName.toString()));
        if (lName.toString() == P.referenceModelName().toString())
            lSelected = comboRefModel->count() - 1;
    }
    comboRefModel->setCurrentIndex(lSelected);
    // Kept so storePreferences can write back a name the list did not show.
    fLoadedModelName = P.referenceModelName();
    const std::int32_t lMethod = P.captureMethod();
    // A method outside the list, for example 7 with three names, shows no selection, but
    // fLoadedCaptureMethod still holds 7.
    comboMethod->setCurrentIndex(lMethod >= 0 && lMethod < comboMethod->count() ? lMethod : -1);
    fLoadedCaptureMethod = lMethod;
    cmbPreBronchColour->setSelectedColor(P.preBronchColour());
    cmbPostBronchColour->setSelectedColor(P.postBronchColour());
    cmbRefModelColour->setSelectedColor(P.referenceModelColour());
    cmbBackColour->setSelectedColor(P.graphBackgroundColour());
    cmbRealTime->setSelectedColor(P.captureGraphColour());
    cmbFEF25->setSelectedColor(P.fef25Colour());
    cmbFEF50->setSelectedColor(P.fef50Colour());
    cmbFEF75->setSelectedColor(P.fef75Colour());
    cmbFIF50->setSelectedColor(P.fif50Colour());
    cmbPEFR->setSelectedColor(P.pefrColour());
    cmbPIFR->setSelectedColor(P.pifrColour());
    cmbFEV1->setSelectedColor(P.fev1Colour());
    cmbFVC->setSelectedColor(P.fvcColour());
    cmbFIVC->setSelectedColor(P.fivcColour());
    cmbCalibrationGraphInspColour->setSelectedColor(P.calibrationInspColour());
    cmbCalibrationGraphExpColour->setSelectedColor(P.calibrationExpColour());
    cmbCalibrationGraphBackgroundColour->setSelectedColor(P.calibrationBackgroundColour());
    chkShowBTPSInHardCopy->setChecked(P.showBTPSInHardCopy());
    edtGraphLineWidth->SetFieldValue(P.graphLineWidth());
    edtGraphGridLineWidth->SetFieldValue(P.gridLineWidth());
    cmbGraphGridLineColour->setSelectedColor(P.gridColour());
    measureFlowVolumeGraphMaxVolume->setMeasurement(P.maxVolume());
    measureFlowVolumeGraphMinFlow->setMeasurement(P.minFlow());
    measureFlowVolumeGraphMaxFlow->setMeasurement(P.maxFlow());
    measureVolumeOffset->setMeasurement(P.volumeOffset());
    // The peak-flow position is shown as its percentage value.
    edtRefModelPEF->SetFieldValue(P.pefPosition().value());
    CheckBoxRestitution->setChecked(P.useDefaultRestitution());
    // fModified is left as it was; only clearModified resets it.
    fBusy = false;
}

void TSpirometryPreferencesEditor::storePreferences(SpiroPreferences& P)
{
    // A name or method the lists do not hold was shown without a selection:
    // the stored value stays.
    P.setReferenceModelName(comboRefModel->currentIndex() >= 0
                                ? CharString(comboRefModel->currentText().toStdString())
                                : fLoadedModelName);
    P.setCaptureMethod(comboMethod->currentIndex() >= 0 ? comboMethod->currentIndex() : fLoadedCaptureMethod);
    P.setPreBronchColour(cmbPreBronchColour->getSelectedColor());
    P.setPostBronchColour(cmbPostBronchColour->getSelectedColor());
    P.setReferenceModelColour(cmbRefModelColour->getSelectedColor());
    P.setGraphBackgroundColour(cmbBackColour->getSelectedColor());
    P.setCaptureGraphColour(cmbRealTime->getSelectedColor());
    P.setFef25Colour(cmbFEF25->getSelectedColor());
    P.setFef50Colour(cmbFEF50->getSelectedColor());
    P.setFef75Colour(cmbFEF75->getSelectedColor());
    P.setFif50Colour(cmbFIF50->getSelectedColor());
    P.setPefrColour(cmbPEFR->getSelectedColor());
    P.setPifrColour(cmbPIFR->getSelectedColor());
    P.setFev1Colour(cmbFEV1->getSelectedColor());
    P.setFvcColour(cmbFVC->getSelectedColor());
    P.setFivcColour(cmbFIVC->getSelectedColor());
    P.setCalibrationInspColour(cmbCalibrationGraphInspColour->getSelectedColor());
    P.setCalibrationExpColour(cmbCalibrationGraphExpColour->getSelectedColor());
    P.setCalibrationBackgroundColour(cmbCalibrationGraphBackgroundColour->getSelectedColor());
    P.setShowBTPSInHardCopy(chkShowBTPSInHardCopy->isChecked());
    // The value is truncated and floored at 0 before the unsigned cast: 2.7 gives 2, and -1 gives
    // 0.
    P.setGraphLineWidth(std::uint32_t(std::max(0.0, std::trunc(edtGraphLineWidth->GetFieldValue()))));
    P.setGridLineWidth(std::uint32_t(std::max(0.0, std::trunc(edtGraphGridLineWidth->GetFieldValue()))));
    P.setGridColour(cmbGraphGridLineColour->getSelectedColor());
    P.setMaxVolume(measureFlowVolumeGraphMaxVolume->getVolume());
    P.setMinFlow(measureFlowVolumeGraphMinFlow->getFlow());
    P.setMaxFlow(measureFlowVolumeGraphMaxFlow->getFlow());
    P.setVolumeOffset(measureVolumeOffset->getVolume());
    // Passed through float into a Percentage.
    P.setPefPosition(Percentage(float(edtRefModelPEF->GetFieldValue())));
    // The method set above is read before the restitution flag and set again after it, so the
    // stored method is the one chosen here whatever the restitution setter does.
    const std::int32_t lMethod = P.captureMethod();
    P.setUseDefaultRestitution(CheckBoxRestitution->isChecked());
    P.setCaptureMethod(lMethod);
}
