#pragma once
// A small dialog that keeps a progress text on screen, with a Cancel button
// shown only when a listener wants to hear about it.

#include "Common/View/TBaseForm.h"

#include <string>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class StatusWindowListener;

class TfrmStatusWindow : public TBaseForm {
    Q_OBJECT
public:
    explicit TfrmStatusWindow(QWidget* pOwner = nullptr);

    void afterFirstShow() override;
    void btnCancelClick();

    void setListener(StatusWindowListener* pListener) { fListener = pListener; }
    StatusWindowListener* listener() const { return fListener; }

    QGroupBox* grpMessage;
    QPlainTextEdit* edtStatus;
    QPushButton* btnCancel;

protected:
    // Escape and closing act as the Cancel button, and only while it shows.
    void reject() override;

private:
    StatusWindowListener* fListener = nullptr;
};

// The one status window; null until the first show.
extern TfrmStatusWindow* frmStatusWindow;

void showStatusWindow(const std::string& pText, StatusWindowListener* pListener, bool pModal, bool pProcessMessages);
void setStatusWindowText(const std::string& pText);
void hideStatusWindow();
