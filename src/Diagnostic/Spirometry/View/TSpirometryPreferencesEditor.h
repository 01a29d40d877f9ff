#pragma once
// Edits one set of spirometry preferences: chart limits and colours, the
// calibration and capture colours, the capture method, the default reference
// model with its curve colour and peak-flow position, the restitution option
// and the printing options. Loading does not count as an edit. A model name
// or capture method the lists do not hold shows no selection and is stored
// back unchanged.

#include "Common/Model/CharString.h"
#include "Common/Model/DiagnosticTestsEnum.h"
#include "Common/View/TBox.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QTabWidget;
class SpiroPreferences;
class TColorComboBox;
class TMeasurementEdit;
class TNumberEdit;

class TSpirometryPreferencesEditor : public TBox {
    Q_OBJECT
public:
    explicit TSpirometryPreferencesEditor(QWidget* pOwner = nullptr,
                                          quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TSpirometryPreferencesEditor() override;

    QTabWidget* mainPageControl;
    QWidget* tabGeneral;
    QGroupBox* grpDisplayValues;
    TMeasurementEdit* measureFlowVolumeGraphMaxVolume;
    TMeasurementEdit* measureVolumeOffset;
    TMeasurementEdit* measureFlowVolumeGraphMinFlow;
    TMeasurementEdit* measureFlowVolumeGraphMaxFlow;
    QGroupBox* grpGeneral;
    TColorComboBox* cmbPreBronchColour;
    TColorComboBox* cmbPostBronchColour;
    TColorComboBox* cmbRealTime;
    TColorComboBox* cmbBackColour;
    QGroupBox* grpFlowVolume;
    TColorComboBox* cmbFVC;
    TColorComboBox* cmbFIVC;
    TColorComboBox* cmbFEV1;
    TColorComboBox* cmbPEFR;
    TColorComboBox* cmbPIFR;
    TColorComboBox* cmbFEF25;
    TColorComboBox* cmbFEF50;
    TColorComboBox* cmbFEF75;
    TColorComboBox* cmbFIF50;
    QWidget* TabSheetCalibration;
    TColorComboBox* cmbCalibrationGraphInspColour;
    TColorComboBox* cmbCalibrationGraphExpColour;
    TColorComboBox* cmbCalibrationGraphBackgroundColour;
    QWidget* TabSheetCapture;
    QComboBox* comboMethod;
    QWidget* Analysis;
    QComboBox* comboRefModel;
    TColorComboBox* cmbRefModelColour;
    TNumberEdit* edtRefModelPEF;
    QCheckBox* CheckBoxRestitution;
    QWidget* TabSheet1;
    TNumberEdit* edtGraphLineWidth;
    TNumberEdit* edtGraphGridLineWidth;
    TColorComboBox* cmbGraphGridLineColour;
    QCheckBox* chkShowBTPSInHardCopy;

    // The test type and the flag are not used.
    void loadPreferences(const SpiroPreferences& pPreferences, DiagnosticTestsEnum pTestType = DT_SPIROMETRY,
                         bool pUnused = false);
    void storePreferences(SpiroPreferences& pPreferences);
    bool isModified() const { return fModified; }
    void clearModified() { fModified = false; }
    void setActive(bool) {}
    void setCalibrationTabVisible(bool pVisible);
    void setCaptureTabVisible(bool pVisible);

    void preferencesChanged();

private:
    bool fModified = false;
    bool fBusy = false;
    // What the last load gave for the two lists, kept for a value they do not hold.
    CharString fLoadedModelName;
    std::int32_t fLoadedCaptureMethod = 0;
};
