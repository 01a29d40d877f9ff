#pragma once
// Edits a whole ECG preferences object: the General page (display format,
// colours, the channel and rhythm graphs, the rhythm and heartbeat leads),
// Capture (capture times, recording colour, the blood-pressure switch of a
// stress test), Analysis (the processing switches and the PQRST graph) and
// Printing. Any edit sets the modified flag; what the box sets in its own
// controls while loading does not.

#include "Common/Model/DiagnosticTestsEnum.h"
#include "Common/Model/Period.h"
#include "Common/View/TBox.h"

#include <vector>

class ECGPreferences;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QTabWidget;
class TColorComboBox;
class TECGGraphPreferencesEditor;
class TECGHardCopyPreferencesEditor;
class TNumberEdit;

class TECGPreferencesEditor : public TBox {
    Q_OBJECT
public:
    explicit TECGPreferencesEditor(QWidget* pOwner = nullptr, quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TECGPreferencesEditor() override;

    QTabWidget* pageMain;
    QWidget* tabGeneral;
    QComboBox* cmbGraphDisplayFormat;
    TColorComboBox* cmbBackgroundColour;
    TColorComboBox* cmbLineColour;
    TColorComboBox* cmbGridLineColour;
    TColorComboBox* cmbRhythmStripChannelColour;
    TECGGraphPreferencesEditor* boxCaptureChannelPreferencesEditor;
    TECGGraphPreferencesEditor* boxCaptureRhythmPreferencesEditor;
    QComboBox* cmbDefaultRhythm;
    QComboBox* cmbHeartbeat;
    QWidget* tabECGCapture;
    QGroupBox* grpRecordingTime;
    QComboBox* cmbNormalCaptureRecordingTime;
    QComboBox* cmbStressCaptureRecordingTime;
    TNumberEdit* edtNormalCaptureRecordingTimeUserDefined;
    TNumberEdit* edtStressCaptureRecordingTimeUserDefined;
    TColorComboBox* cmbRecordingColour;
    QCheckBox* chkBeepOnBeat;
    QGroupBox* goupBoxNIBP;
    QCheckBox* chkBoxCaptureNIBP;
    QWidget* PQ;
    QCheckBox* chkFilterPowerNoise;
    QCheckBox* chkOversample;
    QCheckBox* CheckBoxRestitution;
    QCheckBox* chkDetrend;
    QCheckBox* chkSmooth;
    TColorComboBox* cmbPQRSTLineColour;
    TColorComboBox* cmbPQRSTBackgroundColour;
    TColorComboBox* cmbPQRSTMajorGridColour;
    TColorComboBox* cmbPQRSTMinorGridColour;
    TECGGraphPreferencesEditor* boxMeasurementsPreferencesEditor;
    QWidget* tabHardCopy;
    TECGHardCopyPreferencesEditor* ECGHardCopyPreferencesEditor;

    // The test type decides whether the blood-pressure group shows (stress
    // ECG only); the flag is not used. The modified flag is left as it is.
    void loadPreferences(const ECGPreferences& pPreferences, DiagnosticTestsEnum pTestType, bool pUnused = false);
    // Writes the controls into pPreferences (normally a fresh object); what
    // the editor does not show keeps the value pPreferences had. A list
    // without a selection, an unknown colour among them, writes what was loaded.
    void storePreferences(ECGPreferences& pPreferences) const;
    bool isModified() const { return fModified; }
    void clearModified() { fModified = false; }
    void setActive(bool) {}
    // There is no calibration page.
    void setCalibrationTabVisible(bool) {}
    void setCaptureTabVisible(bool pVisible);

    void cmbNormalCaptureRecordingTimeChange(QObject* pSender);
    void cmbStressCaptureRecordingTimeChange(QObject* pSender);
    void preferencesChanged(QObject* pSender);

private:
    void loadCaptureTime(QComboBox& pList, TNumberEdit& pCustom, const Period& pTime, Period& pLoaded);
    Period storedCaptureTime(const QComboBox& pList, TNumberEdit& pCustom, const Period& pLoaded) const;

    bool fModified = false;
    std::vector<double> fCaptureTimes{4.0, 10.0, 20.0, 0.0};
    Period fLoadedNormalCaptureTime{10.0, 0};
    Period fLoadedStressCaptureTime{10.0, 0};
    bool fBusy = false;
};
