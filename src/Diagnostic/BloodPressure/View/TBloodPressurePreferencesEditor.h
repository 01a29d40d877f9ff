#pragma once
// Edits blood pressure preferences: the default classification model, the
// graph colours, the pressure method, the acquisition options and the
// restitution choice. The two display flags are kept as loaded: their check
// boxes are hidden. "Detect MABP on initial cuff inflation" and "Use default
// cuff inflation pressure" exclude each other.

#include "Common/Model/DiagnosticTestsEnum.h"
#include "Common/View/TBox.h"

class BloodPressurePreferences;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class TColorComboBox;
class TNumberEdit;

class TBloodPressurePreferencesEditor : public TBox {
    Q_OBJECT
public:
    explicit TBloodPressurePreferencesEditor(QWidget* pOwner = nullptr,
                                             quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TBloodPressurePreferencesEditor() override;

    QTabWidget* PageControl1;
    QWidget* tabGeneral;
    QGroupBox* grpReferenceModel;
    QComboBox* comboRefModel;
    QGroupBox* grpGraphing;
    TColorComboBox* cmbSystolic;
    TColorComboBox* cmbDiastolic;
    TColorComboBox* cmbMABP;
    TColorComboBox* cmbPulse;
    TColorComboBox* cmbBackColour;
    TColorComboBox* cmbGraphLineColor;
    QGroupBox* grpMeasurements;
    QComboBox* cmbMethod;
    QLabel* LabelShowPIPS;
    QCheckBox* checkBoxShowNormalisedPIPS;
    QLabel* LabelShowCurves;
    QCheckBox* checkBoxShowFittedCurves;
    QWidget* tabSheetCalibration;
    QCheckBox* chkBoxCalibration;
    QWidget* TabSheetCapture;
    QGroupBox* grpCuffInflation;
    QCheckBox* chkBoxDefaultInflation;
    QGroupBox* grpCaptureMeasurements;
    TNumberEdit* edtNumMeasurements;
    QCheckBox* CheckBoxDetectMABP;
    QWidget* tabAnalysis;
    QGroupBox* grpProcessingOptions;
    QCheckBox* CheckBoxRestitution;

    // Fills the controls; the test type and the flag are not used. Leaves the
    // modified flag as it is.
    void loadPreferences(const BloodPressurePreferences& pPreferences, DiagnosticTestsEnum pTestType = DT_BLOOD_PRESSURE,
                         bool pUnused = false);
    // Writes every control into the given preferences. A number of
    // measurements below one is stored as one; a model or method the lists
    // lack stays as loaded.
    void storePreferences(BloodPressurePreferences& pPreferences);
    bool isModified() const { return fModified; }
    void clearModified() { fModified = false; }
    void setActive(bool) {}
    void setCalibrationTabVisible(bool pVisible);
    void setCaptureTabVisible(bool pVisible);

    void preferencesChanged(QObject* pSender);
    void autoDetectMABPChanged(QObject* pSender);
    void defaultCuffPressureChanged(QObject* pSender);

private:
    bool fModified = false;
    // Set while the box changes its own controls.
    bool fBusy = false;
    int fLoadedModelIndex = 0;
    int fLoadedMethod = 3;
};
