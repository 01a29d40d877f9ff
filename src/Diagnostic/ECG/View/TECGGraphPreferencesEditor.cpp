/*
 * Builds a group box with three lists (minor grid style, paper speed, amplitude scale) beside
 * three checkboxes, two of which are kept hidden. loadPreferences fills the controls with fBusy
 * set, so the signals they emit never reach OnChange; any later change calls preferencesChanged,
 * which reports the editor itself. The amplitude scale row also decides whether the calibration
 * pulse can be ticked. storePreferences reads the controls back, keeping the loaded speed when the
 * speed list has no row.
 */
#include "Diagnostic/ECG/View/TECGGraphPreferencesEditor.h"

#include "Common/View/Translated.h"
#include "Diagnostic/Common/Model/ChartTypes.h"
#include "Diagnostic/ECG/Model/ECGGraphPreferences.h"
#include "Diagnostic/ECG/View/ECGEditorLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace quarn::ecgview;
using quarn::translated;

TECGGraphPreferencesEditor::TECGGraphPreferencesEditor(QWidget* pOwner, quarn::BoxStage pStage)
    : TBox(pOwner, quarn::BoxStage::Base)
{
    setObjectName(QStringLiteral("ECGGraphPreferencesEditor"));
    resize(569, 103);
    SetBevelOuter(bvNone);
    auto* lOuter = new QVBoxLayout(this);
    lOuter->setContentsMargins(0, 0, 0, 0);
    grpPreferences = new QGroupBox(this);
    lOuter->addWidget(grpPreferences);
    auto* lGrid = new QGridLayout(grpPreferences);

    // Lists sit in grid columns 0 and 1 with the label first. Checkboxes use columns 2 and 3 with
    // the box first, and column 4 takes the spare width.
    const auto lList = [this, lGrid](int pRow, const char* pCaption) {
        auto* lCombo = new QComboBox(grpPreferences);
        auto* lLabel = new QLabel(translated(pCaption), grpPreferences);
        lLabel->setBuddy(lCombo);
        lGrid->addWidget(lLabel, pRow, 0);
        lGrid->addWidget(lCombo, pRow, 1);
        return lCombo;
    };
    cmbMinorGridStyle = lList(0, "Minor Grid Style:");
    cmbGraphingSpeed = lList(1, "Graphing Speed:");
    cmbAmplitudeScale = lList(2, "Amplitude scale:");

    const auto lCheck = [this, lGrid](int pRow, const char* pCaption, QLabel** pLabel) {
        auto* lBox = new QCheckBox(grpPreferences);
        auto* lLabel = new QLabel(translated(pCaption), grpPreferences);
        lLabel->setBuddy(lBox);
        lGrid->addWidget(lBox, pRow, 2);
        lGrid->addWidget(lLabel, pRow, 3);
        connect(lBox, &QCheckBox::toggled, this, [this, lBox](bool) { preferencesChanged(lBox); });
        if (pLabel)
            *pLabel = lLabel;
        return lBox;
    };
    chkCalibrationPulse = lCheck(0, "Calibration Pulse", nullptr);
    chkShowMeasured = lCheck(1, "Show Measured", &lblShowMeasured);
    chk3SecondMarks = lCheck(2, "3 second marks", &lbl3SecondMarks);
    // Show Measured and 3 second marks stay hidden with their labels, yet their values are still
    // loaded and stored.
    for (QWidget* lHidden : {static_cast<QWidget*>(chkShowMeasured), static_cast<QWidget*>(lblShowMeasured),
                             static_cast<QWidget*>(chk3SecondMarks), static_cast<QWidget*>(lbl3SecondMarks)})
        lHidden->setVisible(false);
    lGrid->setColumnStretch(4, 1);

    for (MinorGridTypeEnum lType : {mgtNone, mgtIntersections, mgtOnAxes, mgtLines})
        cmbMinorGridStyle->addItem(QString::fromStdString(minorGridTypeName(lType)));
    // These rows must stay in the order of fSpeeds, which loadPreferences and storePreferences
    // match by index.
    for (const char* lSpeed : {"10 mm/sec", "25 mm/sec", "50 mm/sec"})
        cmbGraphingSpeed->addItem(translated(lSpeed));
    for (const char* lScale : {"Standard (10mm/mV)", "Quarter standard (2.5mm/mV)", "Half standard (5mm/mV)",
                               "Double standard (20mm/mV)", "Auto-scale"})
        cmbAmplitudeScale->addItem(translated(lScale));
    // Every list starts with no selection and is connected only afterwards, so this emits nothing.
    // A store before any load writes the speed fLoadedSpeed starts with, 25.
    for (QComboBox* lCombo : {cmbMinorGridStyle, cmbGraphingSpeed, cmbAmplitudeScale})
        lCombo->setCurrentIndex(-1);

    connect(cmbMinorGridStyle, &QComboBox::currentIndexChanged, this, [this](int) { preferencesChanged(cmbMinorGridStyle); });
    connect(cmbGraphingSpeed, &QComboBox::currentIndexChanged, this, [this](int) { preferencesChanged(cmbGraphingSpeed); });
    connect(cmbAmplitudeScale, &QComboBox::currentIndexChanged, this,
            [this](int) { cmbAmplitudeScaleChange(cmbAmplitudeScale); });

    formRead();
    completeCreation(pStage);
}

TECGGraphPreferencesEditor::~TECGGraphPreferencesEditor() { destroying(); }

void TECGGraphPreferencesEditor::SetCaption(const QString& pCaption)
{
    TBox::SetCaption(pCaption);
    grpPreferences->setTitle(pCaption);
}

void TECGGraphPreferencesEditor::loadPreferences(const ECGGraphPreferences& pPreferences, bool)
{
    fBusy = true;
    // The loaded speed is kept so storePreferences can write it back untouched when no row
    // matches.
    fLoadedSpeed = pPreferences.paperSpeed();
    int lSpeedRow = -1;
    if (fLoadedSpeed.valid()) {
        const double lMillimetres = fLoadedSpeed.convertToMillimetersPerSecond();
        // Matches exactly in millimetres per second against fSpeeds. 25 mm/s selects row 1, while
        // 12.5 mm/s or an invalid speed leaves row -1, an empty list.
        for (std::size_t i = 0; i < fSpeeds.size() && lSpeedRow < 0; ++i)
            if (fSpeeds[i] == lMillimetres)
                lSpeedRow = static_cast<int>(i);
    }
    cmbGraphingSpeed->setCurrentIndex(lSpeedRow);
    selectRow(*cmbAmplitudeScale, pPreferences.amplitudeScale());
    chkCalibrationPulse->setChecked(pPreferences.calibrationPulse());
    chkShowMeasured->setChecked(pPreferences.showMeasured());
    chk3SecondMarks->setChecked(pPreferences.threeSecondMarks());
    selectRow(*cmbMinorGridStyle, pPreferences.minorGridType());
    // With auto-scale loaded, the calibration pulse box is disabled, though its value is still
    // loaded and stored.
    chkCalibrationPulse->setEnabled(pPreferences.amplitudeScale() != ECG_SCALE_AUTO);
    fBusy = false;
}

void TECGGraphPreferencesEditor::storePreferences(ECGGraphPreferences& pPreferences, bool) const
{
    // A row in range writes its fSpeeds value. Row -1 writes the loaded speed back unchanged,
    // keeping a speed the list cannot show.
    const int lSpeedRow = cmbGraphingSpeed->currentIndex();
    if (lSpeedRow >= 0 && lSpeedRow < static_cast<int>(fSpeeds.size()))
        pPreferences.setPaperSpeed(Speed(fSpeeds[static_cast<std::size_t>(lSpeedRow)], 0));
    else
        pPreferences.setPaperSpeed(fLoadedSpeed);
    pPreferences.setAmplitudeScale(static_cast<ECGAmplitudeScaleEnum>(rowOrLoaded(*cmbAmplitudeScale)));
    pPreferences.setCalibrationPulse(chkCalibrationPulse->isChecked());
    pPreferences.setShowMeasured(chkShowMeasured->isChecked());
    pPreferences.setThreeSecondMarks(chk3SecondMarks->isChecked());
    pPreferences.setMinorGridType(static_cast<MinorGridTypeEnum>(rowOrLoaded(*cmbMinorGridStyle)));
}

void TECGGraphPreferencesEditor::cmbAmplitudeScaleChange(QObject* pSender)
{
    // Compares the row index with ECG_SCALE_AUTO directly, which holds only while the rows follow
    // ECGAmplitudeScaleEnum order.
    chkCalibrationPulse->setEnabled(cmbAmplitudeScale->currentIndex() != ECG_SCALE_AUTO);
    preferencesChanged(pSender);
}

void TECGGraphPreferencesEditor::preferencesChanged(QObject*)
{
    // Reports the editor, not the control that changed; nothing is sent while loading.
    if (!fBusy && OnChange)
        OnChange(this);
}
