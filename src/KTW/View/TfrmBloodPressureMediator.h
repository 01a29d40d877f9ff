#pragma once
// The test window of a blood pressure test: the base test window with the
// blood pressure boxes on its pages.

#include "KTW/View/TfrmBaseDiagnosticTestMediator.h"

class BloodPressureData;
class TBloodPressureAnalysis;
class TBloodPressureInterpretation;
class TBloodPressurePreferencesEditor;

class TfrmBloodPressureMediator : public TfrmBaseDiagnosticTestMediator {
    Q_OBJECT
public:
    // The window works on its own copy of the record.
    TfrmBloodPressureMediator(QWidget* pOwner, const BloodPressureData& pData);
    ~TfrmBloodPressureMediator() override;

    TBloodPressurePreferencesEditor* boxPreferencesEditor;
    TBloodPressureAnalysis* boxAnalysis;
    TBloodPressureInterpretation* boxInterpretation;
};
