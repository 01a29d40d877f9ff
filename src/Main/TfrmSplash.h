#pragma once
// The picture shown while the program starts, with the product version.

#include "Common/View/TBaseForm.h"

class QLabel;

class TfrmSplash : public TBaseForm {
    Q_OBJECT
public:
    TfrmSplash();
    void FormShow();

    QLabel* imgMain;
    QLabel* lblProductVersionNumber;

protected:
    void showEvent(QShowEvent* pEvent) override;
};

// The splash window while it exists, else null.
extern TfrmSplash* frmSplash;
