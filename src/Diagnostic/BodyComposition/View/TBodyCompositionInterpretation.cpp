#include "Diagnostic/BodyComposition/View/TBodyCompositionInterpretation.h"

#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TBodyCompositionInterpretation::TBodyCompositionInterpretation(QWidget* pOwner, quarn::BoxStage pStage)
    : TBox(pOwner, quarn::BoxStage::Base)
{
    resize(600, 400);
    auto* lLayout = new QVBoxLayout(this);
    lblRemarks = new QLabel("Remarks:", this);
    edtRemarks = new QPlainTextEdit(this);
    edtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblRemarks->setBuddy(edtRemarks);
    lLayout->addWidget(lblRemarks);
    lLayout->addWidget(edtRemarks, 1);
    connect(edtRemarks, &QPlainTextEdit::textChanged, this, [this] { edtRemarksChange(edtRemarks); });
    formRead();
    completeCreation(pStage);
}

TBodyCompositionInterpretation::~TBodyCompositionInterpretation() { destroying(); }

void TBodyCompositionInterpretation::setData(BodyCompositionData* pData)
{
    fData = pData;
    fBusy = true;
    edtRemarks->setPlainText(fData ? QString::fromStdString(fData->remarks()) : QString());
    fBusy = false;
    fModified = false;
}

void TBodyCompositionInterpretation::edtRemarksChange(QObject*)
{
    if (!fBusy)
        fModified = true;
}

void TBodyCompositionInterpretation::storeData()
{
    if (!fModified || !fData)
        return;
    fData->setRemarks(edtRemarks->toPlainText().toStdString());
    fModified = false;
}
