#pragma once
// The test window of a spirometry test: the spirometry preferences editor,
// analysis and interpretation boxes on the base window's pages.

#include "Diagnostic/Spirometry/Model/SpiroData.h"
#include "Diagnostic/Spirometry/Model/SpiroPreferences.h"
#include "Diagnostic/Spirometry/View/TSpirometryAnalysis.h"
#include "Diagnostic/Spirometry/View/TSpirometryInterpretation.h"
#include "Diagnostic/Spirometry/View/TSpirometryPreferencesEditor.h"
#include "KTW/View/TfrmBaseDiagnosticTestMediator.h"
#include "KTW/View/qBaseDiagnosticTestMediatorHelperGen.h"

using SpiroMediatorHelper = qBaseDiagnosticTestMediatorHelperGen<SpiroData, SpiroPreferences, TSpirometryPreferencesEditor,
                                                                 TSpirometryAnalysis, TSpirometryInterpretation>;

class TfrmSpirometryMediator : public TfrmBaseDiagnosticTestMediator {
    Q_OBJECT
public:
    TfrmSpirometryMediator(QWidget* pOwner, const SpiroData& pData);

    TSpirometryPreferencesEditor* boxPreferencesEditor;
    TSpirometryAnalysis* boxAnalysis;
    TSpirometryInterpretation* boxInterpretation;

    // The window's copy of the record, with the edits made in it.
    SpiroData* record() const;
};
