/*
 * Builds a fixed-size mail dialog with an editable recipient box, a subject line and a message
 * memo, whose values are read through getters after it closes. OK stays disabled until the
 * recipient text is non-empty, checked again on every change of that text. Recipients added later
 * are merged into the list and sorted without losing what the user has typed. Showing the dialog
 * puts the focus on the recipient box, and the message getter ends every memo line with a carriage
 * return and line feed.
 */
#include "Main/TfrmSelectRecipient.h"

#include "Common/View/LabelColumn.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmSelectRecipient::TfrmSelectRecipient(QWidget* pOwner)
    : TBaseForm(pOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::WindowContextHelpButtonHint)
{
    setWindowTitle(QStringLiteral("Select email Recipient"));
    setFixedSize(508, 392);

    Label2 = new QLabel(QStringLiteral("To:"), this);
    Label2->setGeometry(12, 14, 50, 16);
    cmbRecipient = new QComboBox(this);
    cmbRecipient->setObjectName(QStringLiteral("cmbRecipient"));
    cmbRecipient->setGeometry(60, 10, 437, 22);
    cmbRecipient->setEditable(true);
    // With NoInsert, pressing Enter does not add the typed text to the list, so the list holds
    // only what addRecipients gave it.
    cmbRecipient->setInsertPolicy(QComboBox::NoInsert);
    connect(cmbRecipient, &QComboBox::currentTextChanged, this, [this] { cmbRecipientChange(); });

    Label3 = new QLabel(QStringLiteral("Subject:"), this);
    Label3->setGeometry(12, 44, 50, 16);
    edtSubject = new QLineEdit(this);
    edtSubject->setObjectName(QStringLiteral("edtSubject"));
    edtSubject->setGeometry(60, 40, 437, 22);
    // The subject is limited to 255 characters.
    edtSubject->setMaxLength(255);
    // The fields keep their right edge and start clear of the wider label.
    const int lLeft = quarn::fitLabelColumn({Label2, Label3}, cmbRecipient->x());
    // Each field keeps its right edge: if the column came back as 70, the recipient box, whose
    // right edge is 60 + 437 - 1 = 496, becomes x 70 with width 496 + 1 - 70 = 427.
    for (QWidget* lField : std::initializer_list<QWidget*>{cmbRecipient, edtSubject})
        lField->setGeometry(lLeft, lField->y(), lField->geometry().right() + 1 - lLeft, lField->height());

    Label1 = new QLabel(QStringLiteral("Message"), this);
    Label1->setGeometry(12, 72, 80, 16);
    memMessage = new QPlainTextEdit(this);
    memMessage->setObjectName(QStringLiteral("memMessage"));
    memMessage->setGeometry(12, 90, 485, 256);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(336, 356, 75, 25);
    btnOK->setDefault(true);
    btnOK->setEnabled(false);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(422, 356, 75, 25);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Tab goes memo, OK, Cancel, subject, recipient, and from there back round to the memo.
    setTabOrder(memMessage, btnOK);
    setTabOrder(btnOK, btnCancel);
    setTabOrder(btnCancel, edtSubject);
    setTabOrder(edtSubject, cmbRecipient);
}

void TfrmSelectRecipient::showEvent(QShowEvent* pEvent)
{
    // Focus is set before the base class handles the show.
    FormShow();
    TBaseForm::showEvent(pEvent);
}

void TfrmSelectRecipient::FormShow()
{
    cmbRecipient->setFocus();
}

void TfrmSelectRecipient::cmbRecipientChange()
{
    btnOK->setEnabled(!cmbRecipient->currentText().isEmpty());
}

void TfrmSelectRecipient::addRecipients(const QStringList& pRecipients)
{
    // addItems on an empty box makes the first item current and so replaces the typed text; saving
    // it here lets it be put back after sorting.
    const QString lTyped = cmbRecipient->currentText();
    cmbRecipient->addItems(pRecipients);
    // The list of choices is kept sorted.
    cmbRecipient->model()->sort(0);
    cmbRecipient->setEditText(lTyped);
}

QString TfrmSelectRecipient::recipient() const
{
    return cmbRecipient->currentText();
}

QString TfrmSelectRecipient::subject() const
{
    return edtSubject->text();
}

QString TfrmSelectRecipient::message() const
{
    QString lText;
    const QStringList lLines = memMessage->toPlainText().split(QLatin1Char('\n'));
    // Without this check an empty memo would split into one empty line and give a lone "\r\n";
    // with it, the result is an empty string.
    if (memMessage->toPlainText().isEmpty())
        return lText;
    // "a\nb" gives "a\r\nb\r\n": every line, the last included, gets the ending.
    for (const QString& lLine : lLines)
        lText += lLine + QStringLiteral("\r\n");
    return lText;
}
