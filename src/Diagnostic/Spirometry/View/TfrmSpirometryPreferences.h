#pragma once
// The "Spirometry preferences" dialog: edits the default spirometry
// preferences held by the preferences proxy, and saves them only through OK.

#include "Common/View/TBaseForm.h"

class QPushButton;
class TSpirometryPreferencesEditor;

class TfrmSpirometryPreferences : public TBaseForm {
    Q_OBJECT
public:
    // The test type is accepted and not used.
    explicit TfrmSpirometryPreferences(QWidget* pOwner = nullptr, int pTestType = 1);

    TSpirometryPreferencesEditor* preferencesEditor;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void FormCreate();
    void btnOKClick();
};
