/*
 * Keeps the application main form in a QPointer, so it reads as null once that form is deleted,
 * and runs each form's after-first-show step through a posted event. The main form posts the event
 * to itself. Any other form first drains pending events, then posts to the main form naming
 * itself, and the main form's customEvent calls that form's afterFirstShow.
 */
#include "Common/View/TBaseForm.h"

#include "Common/Model/Assertion.h"

#include <QCoreApplication>
#include <QShowEvent>

namespace {
QPointer<TBaseForm> gMainForm;
}

namespace quarn {

FirstShowEvent::FirstShowEvent(TBaseForm* pForm)
    : QEvent(static_cast<QEvent::Type>(FormEvent::FirstShow)), fForm(pForm), fNamesForm(pForm != nullptr)
{
}

TBaseForm* FirstShowEvent::form() const
{
    return static_cast<TBaseForm*>(fForm.data());
}

} // namespace quarn

TBaseForm::TBaseForm(QWidget* pOwner, Qt::WindowFlags pFlags) : QDialog(pOwner, pFlags)
{
}

TBaseForm::~TBaseForm() = default;

void TBaseForm::enableControls(QWidget* pParent, bool pEnabled)
{
    QUARN_ASSERT(pParent, "pParent", "BaseForm");
    for (QWidget* lChild : pParent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        lChild->setEnabled(pEnabled);
}

void TBaseForm::afterFirstShow()
{
    fShown = true;
}

TBaseForm* TBaseForm::applicationMainForm()
{
    return gMainForm.data();
}

void TBaseForm::setApplicationMainForm(TBaseForm* pForm)
{
    gMainForm = pForm;
}

void TBaseForm::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    // Cleared before any work, so a show during processEvents below does not post a second step.
    if (fFirstShowPending) {
        fFirstShowPending = false;
        if (isMainForm()) {
            QCoreApplication::postEvent(this, new quarn::FirstShowEvent(nullptr));
        } else {
            // Let what was pending at the show run first, as the main window
            // runs this form's step from its own queue afterwards.
            QPointer<TBaseForm> lSelf(this);
            QCoreApplication::processEvents();
            // processEvents may have deleted this form, in which case nothing is posted.
            if (!lSelf)
                return;
            // Falls back to posting to itself when there is no main form or when this form is the
            // main form.
            if (TBaseForm* lMain = applicationMainForm(); lMain && lMain != this)
                QCoreApplication::postEvent(lMain, new quarn::FirstShowEvent(this));
            else
                QCoreApplication::postEvent(this, new quarn::FirstShowEvent(nullptr));
        }
    }
}

void TBaseForm::customEvent(QEvent* pEvent)
{
    if (pEvent->type() == static_cast<QEvent::Type>(quarn::FormEvent::FirstShow)) {
        auto* lEvent = static_cast<quarn::FirstShowEvent*>(pEvent);
        if (!lEvent->namesForm())
            afterFirstShow();
        else if (TBaseForm* lForm = lEvent->form())
            lForm->afterFirstShow();
        return;
    }
    QDialog::customEvent(pEvent);
}
