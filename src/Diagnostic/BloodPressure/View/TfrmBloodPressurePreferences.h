#pragma once
// The "Blood Pressure Preferences" dialog: edits the user's default blood
// pressure preferences with the editor box the test window shows. The
// defaults come from, and go back to, the registered default-preferences
// proxy of BloodPressurePreferences (PreferencesProxyGen), which must exist
// before the dialog is made.

#include "Common/Model/DiagnosticTestsEnum.h"
#include "Common/View/TBaseForm.h"

class QPushButton;
class TBloodPressurePreferencesEditor;

class TfrmBloodPressurePreferences : public TBaseForm {
    Q_OBJECT
public:
    // The test type is not used.
    explicit TfrmBloodPressurePreferences(QWidget* pOwner, int pTestType = DT_BLOOD_PRESSURE);
    ~TfrmBloodPressurePreferences() override;

    TBloodPressurePreferencesEditor* preferencesEditor;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void FormCreate(QObject* pSender);
    // Valid edited preferences become the stored defaults and the dialog
    // closes; invalid ones (after the message) keep it open.
    void btnOKClick(QObject* pSender);
};
