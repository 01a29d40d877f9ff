#pragma once
// The "ECG Preferences" dialog: edits the default preferences of the resting
// (test type 0) or the stress ECG (5), kept by their proxies (see
// ECGPreferencesProxies.h). OK stores edited preferences; Cancel nothing.

#include "Common/View/TBaseForm.h"

class QPushButton;
class TECGPreferencesEditor;

class TfrmECGPreferences : public TBaseForm {
    Q_OBJECT
public:
    // Any other test type than 0 or 5 is a broken call (assertion).
    TfrmECGPreferences(QWidget* pOwner, int pTestType);
    ~TfrmECGPreferences() override;

    TECGPreferencesEditor* preferencesEditor;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void FormCreate(QObject* pSender) { (void)pSender; }
    void btnOKClick(QObject* pSender);

private:
    int _ecgTestType;
};
