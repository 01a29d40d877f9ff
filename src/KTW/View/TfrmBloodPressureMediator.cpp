/*
 * Builds the blood pressure test window on top of the base window. The constructor creates the
 * preferences editor, the analysis box and the interpretation box, each parented to its page and
 * fitted to it by placeBox. It then passes all three boxes, the patient profile and the record to
 * a helper of the qBaseDiagnosticTestMediatorHelperGen type.
 */
#include "KTW/View/TfrmBloodPressureMediator.h"

#include "Common/View/Translated.h"
#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"
#include "Diagnostic/BloodPressure/View/TBloodPressureAnalysis.h"
#include "Diagnostic/BloodPressure/View/TBloodPressureInterpretation.h"
#include "Diagnostic/BloodPressure/View/TBloodPressurePreferencesEditor.h"
#include "KTW/View/qBaseDiagnosticTestMediatorHelperGen.h"

using BloodPressureMediatorHelper =
    qBaseDiagnosticTestMediatorHelperGen<BloodPressureData, BloodPressurePreferences, TBloodPressurePreferencesEditor,
                                         TBloodPressureAnalysis, TBloodPressureInterpretation>;

TfrmBloodPressureMediator::TfrmBloodPressureMediator(QWidget* pOwner, const BloodPressureData& pData)
    : TfrmBaseDiagnosticTestMediator(pOwner)
{
    setObjectName(QStringLiteral("frmBloodPressureMediator"));
    setWindowTitle(quarn::translated("Blood Pressure"));
    boxPreferencesEditor = new TBloodPressurePreferencesEditor(tabPreferences);
    boxPreferencesEditor->setObjectName(QStringLiteral("boxPreferencesEditor"));
    placeBox(tabPreferences, boxPreferencesEditor);
    boxAnalysis = new TBloodPressureAnalysis(tabAnalysis);
    boxAnalysis->setObjectName(QStringLiteral("boxAnalysis"));
    placeBox(tabAnalysis, boxAnalysis);
    boxInterpretation = new TBloodPressureInterpretation(tabInterpretation);
    boxInterpretation->setObjectName(QStringLiteral("boxInterpretation"));
    placeBox(tabInterpretation, boxInterpretation);
    // This call must come last, because the helper receives the pointers of the boxes made above.
    // setHelper is called only once per window.
    setHelper(new BloodPressureMediatorHelper(pData, patientProfile, boxPreferencesEditor, boxAnalysis,
                                              boxInterpretation));
}

TfrmBloodPressureMediator::~TfrmBloodPressureMediator() = default;
