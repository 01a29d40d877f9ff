#include "Diagnostic/ECG/View/TECGInterpretation.h"

#include "Common/View/Translated.h"
#include "Diagnostic/ECG/Model/ECGData.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TECGInterpretation::TECGInterpretation(QWidget* pOwner, quarn::BoxStage pStage) : TBox(pOwner, quarn::BoxStage::Base)
{
    setObjectName(QStringLiteral("ECGInterpretation"));
    resize(727, 465);
    SetBevelOuter(bvNone);
    auto* lOuter = new QVBoxLayout(this);
    lOuter->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    lOuter->addWidget(Panel1);
    auto* lLayout = new QVBoxLayout(Panel1);
    lblRemarks = new QLabel(quarn::translated("Remarks:"), Panel1);
    edtRemarks = new QPlainTextEdit(Panel1);
    edtRemarks->setObjectName(QStringLiteral("edtRemarks"));
    edtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblRemarks->setBuddy(edtRemarks);
    lLayout->addWidget(lblRemarks);
    lLayout->addWidget(edtRemarks, 1);
    connect(edtRemarks, &QPlainTextEdit::textChanged, this, [this] { edtRemarksChange(edtRemarks); });
    formRead();
    completeCreation(pStage);
}

TECGInterpretation::~TECGInterpretation() { destroying(); }

void TECGInterpretation::setData(ECGData* pData)
{
    fData = pData;
    edtRemarks->setPlainText(fData ? QString::fromStdString(fData->remarks()) : QString());
    // The edit's change event has just set the flag.
    fModified = false;
}

void TECGInterpretation::edtRemarksChange(QObject*)
{
    fModified = true;
}

void TECGInterpretation::storeData()
{
    if (!fModified || !fData)
        return;
    fData->setRemarks(edtRemarks->toPlainText().toStdString());
    fModified = false;
}
