/*
 * Shows one shared status dialog holding a centred, read-only message and a Cancel button.
 * showStatusWindow creates the dialog on first use, sets its text and listener, and shows it
 * either modally or not. The listener is told when the dialog first shows and when Cancel is
 * pressed, and hideStatusWindow ends the dialog with result 1. setStatusWindowText needs the
 * window to exist already, which showStatusWindow ensures before calling it.
 */
#include "Common/View/TfrmStatusWindow.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/MessageTextBridge.h"
#include "Common/Model/StatusWindowListener.h"

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmStatusWindow* frmStatusWindow = nullptr;

TfrmStatusWindow::TfrmStatusWindow(QWidget* pOwner) : TBaseForm(pOwner)
{
    setWindowTitle(QStringLiteral("Current status"));
    // CustomizeWindowHint with only WindowTitleHint leaves a title bar without the close and
    // system buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(373, 174);
    setCursor(Qt::WaitCursor);

    grpMessage = new QGroupBox(this);
    grpMessage->setObjectName(QStringLiteral("grpMessage"));
    grpMessage->setGeometry(8, 8, 357, 129);
    grpMessage->setCursor(Qt::WaitCursor);

    edtStatus = new QPlainTextEdit(grpMessage);
    edtStatus->setObjectName(QStringLiteral("edtStatus"));
    edtStatus->setGeometry(8, 16, 341, 105);
    edtStatus->setReadOnly(true);
    edtStatus->setFrameShape(QFrame::NoFrame);
    edtStatus->setFocusPolicy(Qt::NoFocus);
    edtStatus->viewport()->setCursor(Qt::WaitCursor);
    // Base is painted with the Button colour so the read-only text sits on the dialog's own face
    // colour.
    QPalette lPalette = edtStatus->palette();
    lPalette.setColor(QPalette::Base, lPalette.color(QPalette::Button));
    edtStatus->setPalette(lPalette);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(149, 144, 75, 25);
    btnCancel->setCursor(Qt::ArrowCursor);
    btnCancel->setDefault(true);
    // The listener is told first, and the dialog closes whether or not there is a listener.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        btnCancelClick();
        done(2); // modal result cancel
    });
    btnCancel->setFocus();
}

void TfrmStatusWindow::afterFirstShow()
{
    // repaint paints at once, before windowShown is called; Cancel is shown only when this show
    // was given a listener.
    repaint();
    if (fListener) {
        fListener->windowShown();
        btnCancel->setVisible(true);
    } else {
        btnCancel->setVisible(false);
    }
}

void TfrmStatusWindow::btnCancelClick()
{
    if (fListener)
        fListener->cancelPressed();
}

void TfrmStatusWindow::reject()
{
    // Escape or a close request does nothing while Cancel is hidden or disabled; otherwise it
    // takes the same path as a click, ending with done(2).
    if (btnCancel->isVisibleTo(this) && btnCancel->isEnabled())
        btnCancel->click();
}

void showStatusWindow(const std::string& pText, StatusWindowListener* pListener, bool pModal, bool pProcessMessages)
{
    if (!frmStatusWindow) {
        // Created without a parent on first use and reused for every later show.
        frmStatusWindow = new TfrmStatusWindow(nullptr);
        // Lives as long as the application object.
        qAddPostRoutine([] {
            delete frmStatusWindow;
            frmStatusWindow = nullptr;
        });
    }
    setStatusWindowText(pText);
    frmStatusWindow->setListener(pListener);
    frmStatusWindow->setFirstShowPending(true);
    // exec blocks in a nested event loop until done is called by Cancel, reject or
    // hideStatusWindow; the non-modal path returns at once, optionally after one processEvents
    // pass.
    if (pModal) {
        frmStatusWindow->exec();
    } else {
        frmStatusWindow->show();
        if (pProcessMessages)
            QCoreApplication::processEvents();
    }
}

void setStatusWindowText(const std::string& pText)
{
    QUARN_ASSERT(frmStatusWindow, "frmStatusWindow", "StatusWindow");
    QString lText = QString::fromStdString(pText);
    // Carriage returns alone break lines in the message texts.
    lText.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Updates are suspended while the whole text is replaced, so the edit does not repaint part
    // way.
    frmStatusWindow->edtStatus->setUpdatesEnabled(false);
    frmStatusWindow->edtStatus->setPlainText(lText);
    frmStatusWindow->edtStatus->setUpdatesEnabled(true);
    // Centring is applied after each new text by selecting the whole document and merging the
    // alignment into every block.
    QTextCursor lCursor = frmStatusWindow->edtStatus->textCursor();
    QTextBlockFormat lFormat;
    lFormat.setAlignment(Qt::AlignHCenter);
    lCursor.select(QTextCursor::Document);
    lCursor.mergeBlockFormat(lFormat);
}

void hideStatusWindow()
{
    // Nothing to hide before the first show.
    if (!frmStatusWindow)
        return;
    // Hides the window, sets modal result OK and ends a modal show.
    frmStatusWindow->done(1);
}
