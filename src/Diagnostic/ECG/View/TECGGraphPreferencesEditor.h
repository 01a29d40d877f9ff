#pragma once
// Edits the look of one kind of ECG graph: paper speed, amplitude scale,
// calibration pulse and minor grid style. Embedded by the ECG preferences
// and hard-copy editors, which hear of every edit through OnChange; what the
// box sets in its own controls while loading is not an edit.

#include "Common/Model/Speed.h"
#include "Common/View/NotifyEvent.h"
#include "Common/View/TBox.h"

#include <vector>

class ECGGraphPreferences;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

class TECGGraphPreferencesEditor : public TBox {
    Q_OBJECT
public:
    explicit TECGGraphPreferencesEditor(QWidget* pOwner = nullptr, quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TECGGraphPreferencesEditor() override;

    QGroupBox* grpPreferences;
    QComboBox* cmbMinorGridStyle;
    QComboBox* cmbGraphingSpeed;
    QComboBox* cmbAmplitudeScale;
    QCheckBox* chkCalibrationPulse;
    QCheckBox* chkShowMeasured;
    QLabel* lblShowMeasured;
    QCheckBox* chk3SecondMarks;
    QLabel* lbl3SecondMarks;

    // The group shows the box's caption, as each owner titles its editor.
    void SetCaption(const QString& pCaption);

    // The flag is not used. A speed that no row shows (or one in an unknown
    // unit) leaves the speed list without a selection.
    void loadPreferences(const ECGGraphPreferences& pPreferences, bool pUnused = false);
    // Writes speed, scale, the three marks and the grid style; a list
    // without a selection writes what was loaded.
    void storePreferences(ECGGraphPreferences& pPreferences, bool pUnused = false) const;

    void cmbAmplitudeScaleChange(QObject* pSender);
    void preferencesChanged(QObject* pSender);

    NotifyEvent OnChange;

private:
    std::vector<double> fSpeeds{10.0, 25.0, 50.0};
    Speed fLoadedSpeed{25.0, 0};
    bool fBusy = false;
};
