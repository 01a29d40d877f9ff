/*
 * Keeps the workspace's child windows in an ordered vector with one current index, showing only
 * the current window. push inserts just after the current window and activates it; closing removes
 * the current window and activates its successor, else its predecessor, else leaves the stack
 * empty. Each change runs with workspace painting switched off and ends by calling the changed
 * callback. One FormStack exists at a time, reached through instance().
 */
#include "Main/FormStack.h"

#include "Common/Model/Assertion.h"
#include "Common/View/TBaseChildForm.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPointer>

#include <chrono>

FormStack* FormStack::fInstance = nullptr;

FormStack::FormStack(QWidget* pWorkspace, FormStackChanged pChanged, void* pUserData)
    : fChanged(pChanged), fUserData(pUserData), fWorkspace(pWorkspace)
{
    QUARN_ASSERT(fInstance == nullptr, "fInstance == NULL", "FormStack");
    fInstance = this;
}

FormStack::~FormStack()
{
    // The main window is being destroyed: no events may run into it now.
    closeAllForms(false);
    fInstance = nullptr;
}

FormStack& FormStack::instance()
{
    QUARN_ASSERT(fInstance, "fInstance", "FormStack");
    return *fInstance;
}

TBaseChildForm* FormStack::current() const
{
    return indexValid(fCurrent) ? fForms[static_cast<std::size_t>(fCurrent)] : nullptr;
}

// Ticks below 2^31 give "Name" and the number; higher ticks give "Name_" and the distance to 2^32,
// so 0xFFFFFFFF gives "Name_1".
QString FormStack::nameForTick(std::uint32_t pTick)
{
    if (pTick < 0x80000000u)
        return QStringLiteral("Name") + QString::number(pTick);
    return QStringLiteral("Name_") + QString::number(static_cast<std::uint64_t>(0x100000000ull - pTick));
}

void FormStack::push(TBaseChildForm* pForm)
{
    // On an empty stack fCurrent is -1, so the window goes in at index 0; otherwise just after the
    // current one, which activateNext then selects.
    fForms.insert(fForms.begin() + (fCurrent + 1), pForm);

    // The millisecond count is cut to 32 bits and wraps after about 49.7 days; the suffix loop
    // also catches a clash with a living window.
    const auto lTick = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count());
    QString lName = nameForTick(lTick);
    // Two windows pushed within one millisecond still get distinct names.
    for (int lSuffix = 1; fWorkspace && fWorkspace->findChild<QWidget*>(lName, Qt::FindDirectChildrenOnly);
         ++lSuffix)
        lName = nameForTick(lTick) + QLatin1Char('_') + QString::number(lSuffix);
    pForm->setObjectName(lName);

    // Without a layout the window gets the workspace's current size once; with one, the layout
    // sizes it.
    pForm->setParent(fWorkspace, Qt::Widget);
    pForm->setVisible(false);
    if (fWorkspace && fWorkspace->layout())
        fWorkspace->layout()->addWidget(pForm);
    else if (fWorkspace)
        pForm->setGeometry(fWorkspace->rect());
    pForm->initialise();
    activateNext();
}

void FormStack::activate(int pIndex)
{
    lockPainting();
    if (TBaseChildForm* lOld = current()) {
        if (!lOld->isHidden() && lOld->isShown())
            lOld->hide();
        if (lOld->OnDeactivate)
            lOld->OnDeactivate(QCoreApplication::instance());
    }
    fCurrent = pIndex;
    TBaseChildForm* lForm = fForms[static_cast<std::size_t>(pIndex)];
    lForm->publishButtons();
    QCoreApplication::processEvents();
    lForm->show();
    if (lForm->OnActivate)
        lForm->OnActivate(QCoreApplication::instance());
    lForm->setFocus();
    notifyChanged();
    unlockPainting();
}

void FormStack::activateNext()
{
    if (indexValid(fCurrent + 1))
        activate(fCurrent + 1);
}

void FormStack::closeCurrent()
{
    QCoreApplication::processEvents();
    closeCurrentNow();
}

bool FormStack::closeIfCurrent(TBaseChildForm* pForm)
{
    // Pending events may close or replace the window meanwhile (a second
    // request for the same window among them): look again afterwards.
    const QPointer<TBaseChildForm> lForm(pForm);
    QCoreApplication::processEvents();
    if (!lForm || lForm.data() != current())
        return false;
    closeCurrentNow();
    return true;
}

void FormStack::closeCurrentNow()
{
    lockPainting();
    if (TBaseChildForm* lForm = current()) {
        if (lForm->OnDeactivate)
            lForm->OnDeactivate(QCoreApplication::instance());
        // After erase fCurrent points at the former successor; for [A, B, C] with C current, index
        // 2 and 3 are invalid, so B at index 1 is activated.
        fForms.erase(fForms.begin() + fCurrent);
        delete lForm;
    }
    if (indexValid(fCurrent))
        activate(fCurrent);
    else if (indexValid(fCurrent + 1))
        activate(fCurrent + 1);
    else if (indexValid(fCurrent - 1))
        activate(fCurrent - 1);
    else {
        fCurrent = -1;
        notifyChanged();
    }
    unlockPainting();
    QCoreApplication::processEvents();
}

void FormStack::closeAll()
{
    closeAllForms(true);
}

void FormStack::closeAllForms(bool pProcessEvents)
{
    lockPainting();
    // Every window gets its deactivate callback before it is deleted, the current one as well as
    // hidden ones.
    for (TBaseChildForm*& lForm : fForms) {
        if (lForm->OnDeactivate)
            lForm->OnDeactivate(QCoreApplication::instance());
        delete lForm;
        lForm = nullptr;
    }
    fForms.clear();
    fCurrent = -1;
    notifyChanged();
    unlockPainting();
    if (pProcessEvents)
        QCoreApplication::processEvents();
}

// Not counted: an activate nested in closeCurrentNow switches painting back on when it returns,
// before the outer unlock.
void FormStack::lockPainting()
{
    if (fWorkspace)
        fWorkspace->setUpdatesEnabled(false);
}

void FormStack::unlockPainting()
{
    if (fWorkspace)
        fWorkspace->setUpdatesEnabled(true);
}

void FormStack::notifyChanged()
{
    // The callback receives the application main form, not the current child window.
    if (fChanged)
        fChanged(fUserData, TBaseForm::applicationMainForm());
}
