/*
 * Sets up the body composition test window. It names and titles the window and creates the
 * preferences editor, analysis and interpretation boxes, each parented to and placed on its own
 * tab page. It then hands the record, the patient profile and the three boxes to a helper built
 * from the generic mediator helper template, typed on the body composition data, preferences and
 * box classes.
 */
#include "KTW/View/TfrmBodyCompositionMediator.h"

#include "Common/View/Translated.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/BodyComposition/View/TBodyCompositionAnalysis.h"
#include "Diagnostic/BodyComposition/View/TBodyCompositionInterpretation.h"
#include "Diagnostic/BodyComposition/View/TBodyCompositionPreferencesEditor.h"
#include "KTW/View/qBaseDiagnosticTestMediatorHelperGen.h"

using BodyCompositionMediatorHelper =
    qBaseDiagnosticTestMediatorHelperGen<BodyCompositionData, BodyCompositionPreferencesData,
                                         TBodyCompositionPreferencesEditor, TBodyCompositionAnalysis,
                                         TBodyCompositionInterpretation>;

TfrmBodyCompositionMediator::TfrmBodyCompositionMediator(QWidget* pOwner, const BodyCompositionData& pData)
    : TfrmBaseDiagnosticTestMediator(pOwner)
{
    setObjectName(QStringLiteral("frmBodyCompositionMediator"));
    setWindowTitle(quarn::translated("Body Composition"));
    boxPreferencesEditor = new TBodyCompositionPreferencesEditor(tabPreferences);
    boxPreferencesEditor->setObjectName(QStringLiteral("boxPreferencesEditor"));
    placeBox(tabPreferences, boxPreferencesEditor);
    boxAnalysis = new TBodyCompositionAnalysis(tabAnalysis);
    boxAnalysis->setObjectName(QStringLiteral("boxAnalysis"));
    placeBox(tabAnalysis, boxAnalysis);
    boxInterpretation = new TBodyCompositionInterpretation(tabInterpretation);
    boxInterpretation->setObjectName(QStringLiteral("boxInterpretation"));
    placeBox(tabInterpretation, boxInterpretation);
    // The helper is given the three boxes, so they must already be created and placed on their
    // pages before this call.
    setHelper(new BodyCompositionMediatorHelper(pData, patientProfile, boxPreferencesEditor, boxAnalysis,
                                                boxInterpretation));
}

TfrmBodyCompositionMediator::~TfrmBodyCompositionMediator() = default;
