/*
 * Shows messages, questions and input through Qt dialogs, and passes status texts and the status
 * window to callbacks set from outside. The hint handler, the status-window callbacks and the last
 * hint live in function-local statics shared by every instance, while fStatusWindowShown belongs
 * to each instance. Status texts carry the prefix "00:" for the first line or "01:" for the
 * second. Every dialog runs modally over the active window with busy cursors lifted while it is
 * shown.
 */
#include "External/LinuxMessageTextBridge.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A function-local static, built on first use and shared by all instances.
LinuxMessageTextBridge::HintHandler& hintHandler()
{
    static LinuxMessageTextBridge::HintHandler lHandler;
    return lHandler;
}

LinuxMessageTextBridge::StatusWindow& statusWindow()
{
    static LinuxMessageTextBridge::StatusWindow lWindow;
    return lWindow;
}

std::string& lastHintText()
{
    static std::string lHint;
    return lHint;
}

void setHint(const std::string& pHint)
{
    // Stored even when no handler is set, so lastHint still reports it.
    lastHintText() = pHint;
    // An empty handler skips the call.
    if (hintHandler())
        hintHandler()(pHint);
}

QString toQt(const std::string& pText)
{
    return QString::fromStdString(pText);
}

QString caption()
{
    return QApplication::applicationDisplayName();
}

// Takes every busy cursor away for the scope and puts them back after it; a
// mouse filter that waits for the hourglass steps aside with it.
class BusyCursorAside {
public:
    // Pops the override-cursor stack until it is empty, saving the cursors from the top down.
    BusyCursorAside()
    {
        while (QGuiApplication::overrideCursor()) {
            fCursors.push_back(*QGuiApplication::overrideCursor());
            QGuiApplication::restoreOverrideCursor();
        }
    }
    ~BusyCursorAside()
    {
        // Restored in reverse order, so the cursor that was on top ends up on top again.
        for (auto lCursor = fCursors.rbegin(); lCursor != fCursors.rend(); ++lCursor)
            QGuiApplication::setOverrideCursor(*lCursor);
    }
    BusyCursorAside(const BusyCursorAside&) = delete;
    BusyCursorAside& operator=(const BusyCursorAside&) = delete;

private:
    std::vector<QCursor> fCursors;
};

// Escape and closing the window answer with no button: the toolkit would
// take them for No on a box without Cancel.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        // Ends the dialog through reject() instead of letting the box pick a button.
        if (pEvent->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(pEvent);
    }
    // Skips QMessageBox's close handling and uses QDialog's directly.
    void closeEvent(QCloseEvent* pEvent) override { QDialog::closeEvent(pEvent); }
};

int showBox(QMessageBox::Icon pIcon, const std::string& pText, QMessageBox::StandardButtons pButtons)
{
    BusyCursorAside lAside;
    MessageBox lBox(pIcon, caption(), toQt(pText), pButtons, QApplication::activeWindow());
    return lBox.exec();
}

} // namespace

void LinuxMessageTextBridge::setHintHandler(HintHandler pHandler)
{
    hintHandler() = std::move(pHandler);
}

void LinuxMessageTextBridge::setStatusWindow(StatusWindow pWindow)
{
    statusWindow() = std::move(pWindow);
}

void LinuxMessageTextBridge::showErrorText(const std::string& pText)
{
    showBox(QMessageBox::Critical, pText, QMessageBox::Ok);
}

const std::string& LinuxMessageTextBridge::lastHint()
{
    return lastHintText();
}

int LinuxMessageTextBridge::doAsk(const std::string& pText, bool pWithCancel)
{
    QMessageBox::StandardButtons lButtons = QMessageBox::Yes | QMessageBox::No;
    if (pWithCancel)
        lButtons |= QMessageBox::Cancel;
    // Any answer other than Yes or No is treated as Cancel.
    const int lAnswer = showBox(QMessageBox::Question, pText, lButtons);
    if (lAnswer == QMessageBox::Yes)
        return ANSWER_YES;
    if (lAnswer == QMessageBox::No)
        return ANSWER_NO;
    return ANSWER_CANCEL;
}

int LinuxMessageTextBridge::doInput(const std::string& pCaption, const std::string& pPrompt, std::string& pAnswer)
{
    BusyCursorAside lAside;
    QInputDialog lDialog(QApplication::activeWindow());
    lDialog.setWindowTitle(toQt(pCaption));
    lDialog.setLabelText(toQt(pPrompt));
    lDialog.setTextValue(QString());
    // A rejected dialog and an empty answer both leave pAnswer empty and return ANSWER_CANCEL.
    pAnswer = lDialog.exec() == QDialog::Accepted ? lDialog.textValue().toStdString() : std::string();
    return pAnswer.empty() ? ANSWER_CANCEL : INPUT_OK;
}

void LinuxMessageTextBridge::doShowStatus(const std::string& pText)
{
    setHint("00:" + pText);
}

void LinuxMessageTextBridge::doClearStatus()
{
    setHint("00:");
}

void LinuxMessageTextBridge::doShowStatus2(const std::string& pText)
{
    setHint("01:" + pText);
}

void LinuxMessageTextBridge::doClearStatus2()
{
    // Clears the window's text only while this bridge has the window shown.
    if (fStatusWindowShown && statusWindow().clearText)
        statusWindow().clearText();
    setHint("01:");
}

void LinuxMessageTextBridge::doShowError(const std::string& pText)
{
    showBox(QMessageBox::Critical, pText, QMessageBox::Ok);
}

void LinuxMessageTextBridge::doShowWarning(const std::string& pText)
{
    showBox(QMessageBox::Warning, pText, QMessageBox::Ok);
}

void LinuxMessageTextBridge::doShowInformation(const std::string& pText)
{
    showBox(QMessageBox::Information, pText, QMessageBox::Ok);
}

void LinuxMessageTextBridge::doShowCustom(const std::string& pText)
{
    showBox(QMessageBox::NoIcon, pText, QMessageBox::Ok);
}

void LinuxMessageTextBridge::doShowStatusWindow(const std::string& pText, StatusWindowListener* pListener,
                                                bool pModal, bool pProcessMessages)
{
    // Set even without a show callback, so a later hide still resets it.
    fStatusWindowShown = true;
    if (statusWindow().show)
        statusWindow().show(pText, pListener, pModal, pProcessMessages);
}

void LinuxMessageTextBridge::doHideStatusWindow()
{
    // A hide without a matching show does nothing.
    if (!fStatusWindowShown)
        return;
    if (statusWindow().hide)
        statusWindow().hide();
    fStatusWindowShown = false;
}

void LinuxMessageTextBridge::doBeep()
{
    QApplication::beep();
}
