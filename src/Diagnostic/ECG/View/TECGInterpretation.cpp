/*
 * Lays out the remarks editor on an inner panel and moves text between it and an ECGData record it
 * does not own. storeData writes into whichever record setData last gave.
 */
#include "Diagnostic/ECG/View/TECGInterpretation.h"

#include "Common/View/Translated.h"
#include "Diagnostic/ECG/Model/ECGData.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TECGInterpretation::TECGInterpretation(QWidget* pOwner, quarn::BoxStage pStage) : TRemarksBox(pOwner)
{
    setObjectName(QStringLiteral("ECGInterpretation"));
    resize(727, 465);
    SetBevelOuter(bvNone);
    auto* lOuter = new QVBoxLayout(this);
    lOuter->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    lOuter->addWidget(Panel1);
    buildRemarks(Panel1, quarn::translated("Remarks:"));
    edtRemarks->setObjectName(QStringLiteral("edtRemarks"));
    formRead();
    completeCreation(pStage);
}

TECGInterpretation::~TECGInterpretation() { destroying(); }

void TECGInterpretation::setData(ECGData* pData)
{
    fData = pData;
    // A null record shows empty remarks instead of keeping the previous text.
    showRemarks(fData ? fData->remarks() : std::string());
}

void TECGInterpretation::storeData() { storeRemarks(fData); }
