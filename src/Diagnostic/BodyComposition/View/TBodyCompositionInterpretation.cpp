/*
 * Binds the remarks editor of TRemarksBox to a body composition record: setData shows its remarks
 * and storeData writes the edited text back.
 */
#include "Diagnostic/BodyComposition/View/TBodyCompositionInterpretation.h"

#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"

TBodyCompositionInterpretation::TBodyCompositionInterpretation(QWidget* pOwner, quarn::BoxStage pStage)
    : TRemarksBox(pOwner)
{
    resize(600, 400);
    buildRemarks(this, QStringLiteral("Remarks:"));
    formRead();
    completeCreation(pStage);
}

TBodyCompositionInterpretation::~TBodyCompositionInterpretation() { destroying(); }

void TBodyCompositionInterpretation::setData(BodyCompositionData* pData)
{
    fData = pData;
    // With no record the editor shows an empty text.
    showRemarks(fData ? fData->remarks() : std::string());
}

void TBodyCompositionInterpretation::storeData() { storeRemarks(fData); }
