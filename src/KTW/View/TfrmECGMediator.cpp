/*
 * Sets up the ECG test window: three ECG boxes, each placed on its own tab page, then a helper
 * typed on the ECG data, preferences and box classes that receives the record, the patient profile
 * and the boxes.
 */
#include "KTW/View/TfrmECGMediator.h"

#include "Common/View/Translated.h"
#include "Diagnostic/ECG/Model/ECGData.h"
#include "Diagnostic/ECG/View/TECGAnalysis.h"
#include "Diagnostic/ECG/View/TECGInterpretation.h"
#include "Diagnostic/ECG/View/TECGPreferencesEditor.h"
#include "KTW/View/qBaseDiagnosticTestMediatorHelperGen.h"

using ECGMediatorHelper = qBaseDiagnosticTestMediatorHelperGen<ECGData, ECGPreferences, TECGPreferencesEditor,
                                                               TECGAnalysis, TECGInterpretation>;

TfrmECGMediator::TfrmECGMediator(QWidget* pOwner, const ECGData& pData) : TfrmBaseDiagnosticTestMediator(pOwner)
{
    setObjectName(QStringLiteral("frmECGMediator"));
    setWindowTitle(quarn::translated("ECG"));
    boxPreferencesEditor = new TECGPreferencesEditor(tabPreferences);
    boxPreferencesEditor->setObjectName(QStringLiteral("boxPreferencesEditor"));
    placeBox(tabPreferences, boxPreferencesEditor);
    boxAnalysis = new TECGAnalysis(tabAnalysis);
    boxAnalysis->setObjectName(QStringLiteral("boxAnalysis"));
    placeBox(tabAnalysis, boxAnalysis);
    boxInterpretation = new TECGInterpretation(tabInterpretation);
    boxInterpretation->setObjectName(QStringLiteral("boxInterpretation"));
    placeBox(tabInterpretation, boxInterpretation);
    // Comes last because the helper receives the boxes created above.
    setHelper(new ECGMediatorHelper(pData, patientProfile, boxPreferencesEditor, boxAnalysis, boxInterpretation));
}

TfrmECGMediator::~TfrmECGMediator() = default;

// Only the analysis box is told about sizing; the other two boxes are left untouched.
void TfrmECGMediator::setSizing(bool pSizing)
{
    boxAnalysis->setSizing(pSizing);
}
