#pragma once
// Asks for the mail's recipient, subject and message.

#include "Common/View/TBaseForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfrmSelectRecipient : public TBaseForm {
    Q_OBJECT
public:
    explicit TfrmSelectRecipient(QWidget* pOwner);

    void FormShow();
    void cmbRecipientChange();
    void addRecipients(const QStringList& pRecipients);
    QString recipient() const;
    QString subject() const;
    // The memo's lines, each followed by a carriage return and a line feed.
    QString message() const;

    QLabel* Label2;
    QComboBox* cmbRecipient;
    QLabel* Label3;
    QLineEdit* edtSubject;
    QLabel* Label1;
    QPlainTextEdit* memMessage;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* pEvent) override;
};
