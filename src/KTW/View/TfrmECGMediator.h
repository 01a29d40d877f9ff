#pragma once
// The test window of an ECG test: the ECG preferences editor, the leads on
// ECG paper and the remarks on the window's pages. The lead graphs lay
// themselves out once when the main window has been sized, not at every step.

#include "KTW/View/TfrmBaseDiagnosticTestMediator.h"

class ECGData;
class TECGAnalysis;
class TECGInterpretation;
class TECGPreferencesEditor;

class TfrmECGMediator : public TfrmBaseDiagnosticTestMediator {
    Q_OBJECT
public:
    TfrmECGMediator(QWidget* pOwner, const ECGData& pData);
    ~TfrmECGMediator() override;

    TECGPreferencesEditor* boxPreferencesEditor;
    TECGAnalysis* boxAnalysis;
    TECGInterpretation* boxInterpretation;

    void setSizing(bool pSizing) override;
};
