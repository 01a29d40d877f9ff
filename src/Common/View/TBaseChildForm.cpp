/*
 * Connects a child window to the main window: close requests and state changes are posted as
 * events to the main form, and tool buttons and the print and preview flags reach it through
 * callbacks set on the form. Buttons sit in a deque in tool-bar order, each indexed by its
 * position.
 */
#include "Common/View/TBaseChildForm.h"

#include "Common/Model/LocalizationBridge.h"
#include "Common/Model/MessageTextBridge.h"
#include "Common/Model/SystemMessages.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace quarn {

CloseChildFormEvent::CloseChildFormEvent(TBaseChildForm* pForm)
    : QEvent(static_cast<QEvent::Type>(FormEvent::CloseChildForm)), fForm(pForm)
{
}

TBaseChildForm* CloseChildFormEvent::form() const
{
    // Null when the form was deleted before the event was handled.
    return fForm.data();
}

} // namespace quarn

namespace {

QWidget* parentFor(QWidget* pOwner)
{
    return pOwner ? pOwner : TBaseForm::applicationMainForm();
}

QString translated(const QString& pText)
{
    return QString::fromStdString(LocalizationBridge::translate(pText.toStdString()));
}

QString messageText(MessageCategoryEnum pCategory, int pNumber)
{
    return QString::fromStdString(SystemMessages::message(pCategory, pNumber).toString());
}

} // namespace

TBaseChildForm::TBaseChildForm(QWidget* pOwner) : TBaseForm(parentFor(pOwner))
{
    // A dialog by birth; made a plain child of its parent here.
    setWindowFlags(Qt::Widget);
    setVisible(false);
    move(0, 0);
}

TBaseChildForm::~TBaseChildForm() = default;

void TBaseChildForm::initialise()
{
    setCanPrint(false);
    setCanPreview(false);
}

void TBaseChildForm::requestClose()
{
    // The second status text is cleared even when the close is then refused.
    MessageTextBridge::clearStatus2();
    if (OnCloseQuery && !OnCloseQuery())
        return;
    // Posted rather than closed here, so the close runs after the current handler returns; without
    // a main form the request is dropped.
    if (TBaseForm* lMain = applicationMainForm())
        QCoreApplication::postEvent(lMain, new quarn::CloseChildFormEvent(this));
}

void TBaseChildForm::closeButtonClick(QObject*)
{
    requestClose();
}

void TBaseChildForm::publishButtons()
{
    // publishButtons must run after setButtonChanged and after the last addButton: buttons added
    // later get no change event until it runs again.
    for (ButtonDefinition& lDefinition : fButtons)
        lDefinition.setChangedEvent(fButtonChanged);
    if (fButtonsChanged)
        fButtonsChanged(this, fButtons);
}

ButtonDefinition& TBaseChildForm::addButton(const QString& pCaption, const QString& pHint, NotifyEvent pOnClick,
                                            int pImageIndex, bool pEnabled, bool pSeparator)
{
    // The index is the list size before insertion, so the first button is 0 and each button's
    // index is its tool-bar position.
    fButtons.emplace_back(translated(pCaption), translated(pHint), std::move(pOnClick), pImageIndex, pEnabled,
                          pSeparator ? 1 : 0, static_cast<int>(fButtons.size()));
    return fButtons.back();
}

ButtonDefinition& TBaseChildForm::addButton(int pMessageNumber, int pImageIndex, NotifyEvent pOnClick,
                                            bool pEnabled, bool pSeparator)
{
    fButtons.emplace_back(messageText(MSG_BUTTON_CAPTION, pMessageNumber),
                          messageText(MSG_BUTTON_HINT, pMessageNumber), std::move(pOnClick), pImageIndex, pEnabled,
                          pSeparator ? 1 : 0, static_cast<int>(fButtons.size()));
    return fButtons.back();
}

ButtonDefinition& TBaseChildForm::addSeparator()
{
    return addButton(21, -1, NotifyEvent(), true, true);
}

void TBaseChildForm::setCanPrint(bool pCanPrint)
{
    fCanPrint = pCanPrint;
    if (fCanPrintChanged)
        fCanPrintChanged(pCanPrint);
}

void TBaseChildForm::setCanPreview(bool pCanPreview)
{
    fCanPreview = pCanPreview;
    if (fCanPreviewChanged)
        fCanPreviewChanged(pCanPreview);
}

void TBaseChildForm::setState(std::uint8_t pState)
{
    // An unchanged state posts nothing, so the main window hears only real changes.
    if (pState == fState)
        return;
    fState = pState;
    if (TBaseForm* lMain = applicationMainForm())
        QCoreApplication::postEvent(lMain, new quarn::ChildStateChangedEvent(pState));
}

void TBaseChildForm::keyPressEvent(QKeyEvent* pEvent)
{
    // A child window is part of the main window: Escape must not hide it.
    if (pEvent->key() == Qt::Key_Escape) {
        // Ignored so the dialog base never sees the key, and the event goes on to the parent
        // instead of hiding this window.
        pEvent->ignore();
        return;
    }
    TBaseForm::keyPressEvent(pEvent);
}
