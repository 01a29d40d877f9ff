#pragma once
// The dialog that edits the user's default body composition preferences with
// the same editor box the test window shows. The defaults come from, and go
// back to, the registered default-preferences proxy of
// BodyCompositionPreferencesData (PreferencesProxyGen), which must exist
// before the dialog is made.

#include "Common/Model/DiagnosticTestsEnum.h"
#include "Common/View/TBaseForm.h"

class QPushButton;
class TBodyCompositionPreferencesEditor;

class TfrmBodyCompositionPreferences : public TBaseForm {
    Q_OBJECT
public:
    // The test type is not used; every test type's dialog is made alike.
    explicit TfrmBodyCompositionPreferences(QWidget* pOwner, int pTestType = DT_BODY_COMPOSITION);
    ~TfrmBodyCompositionPreferences() override;

    TBodyCompositionPreferencesEditor* preferencesEditor;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void FormCreate(QObject* pSender);
    // Edited preferences become the stored defaults; then the dialog closes.
    void btnOKClick(QObject* pSender);
};
