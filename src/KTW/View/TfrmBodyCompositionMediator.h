#pragma once
// The test window of a body composition test: the base test window with the
// body composition boxes on its pages.

#include "KTW/View/TfrmBaseDiagnosticTestMediator.h"

class BodyCompositionData;
class TBodyCompositionAnalysis;
class TBodyCompositionInterpretation;
class TBodyCompositionPreferencesEditor;

class TfrmBodyCompositionMediator : public TfrmBaseDiagnosticTestMediator {
    Q_OBJECT
public:
    // The window works on its own copy of the record.
    TfrmBodyCompositionMediator(QWidget* pOwner, const BodyCompositionData& pData);
    ~TfrmBodyCompositionMediator() override;

    TBodyCompositionPreferencesEditor* boxPreferencesEditor;
    TBodyCompositionAnalysis* boxAnalysis;
    TBodyCompositionInterpretation* boxInterpretation;
};
