/*
 * Builds and drives a captioned plain-text memo for remarks. buildRemarks lays out the label and
 * memo and connects each text change to edtRemarksChange, so it must run before any other method
 * touches edtRemarks. showRemarks fills the memo without counting as an edit, while a user's edit
 * sets fModified, which storeRemarks checks before copying remarksText into a record.
 */
#include "Common/View/TRemarksBox.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TRemarksBox::TRemarksBox(QWidget* pOwner) : TBox(pOwner, quarn::BoxStage::Base) {}

TRemarksBox::~TRemarksBox() = default;

void TRemarksBox::buildRemarks(QWidget* pParent, const QString& pCaption)
{
    auto* lLayout = new QVBoxLayout(pParent);
    lblRemarks = new QLabel(pCaption, pParent);
    edtRemarks = new QPlainTextEdit(pParent);
    edtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblRemarks->setBuddy(edtRemarks);
    lLayout->addWidget(lblRemarks);
    lLayout->addWidget(edtRemarks, 1);
    connect(edtRemarks, &QPlainTextEdit::textChanged, this, [this] { edtRemarksChange(edtRemarks); });
}

void TRemarksBox::showRemarks(const std::string& pRemarks)
{
    // fBusy stays set across setPlainText, so the textChanged it emits is not taken as a user
    // edit.
    fBusy = true;
    edtRemarks->setPlainText(QString::fromStdString(pRemarks));
    fBusy = false;
    fModified = false;
}

void TRemarksBox::edtRemarksChange(QObject*)
{
    if (!fBusy)
        fModified = true;
}

std::string TRemarksBox::remarksText() const
{
    return edtRemarks->toPlainText().toStdString();
}
