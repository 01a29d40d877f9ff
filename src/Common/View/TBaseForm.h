#pragma once
// Base of every window of the program. After its first show a form asks the
// main window (through a posted event) to run its after-first-show step, so
// the step runs once the window is on screen and pending events have settled.

#include <QDialog>
#include <QEvent>
#include <QPointer>

class TBaseForm;

namespace quarn {

// Event numbers of the program's own window messages.
enum class FormEvent : int {
    FirstShow = QEvent::User + 1,         // after-first-show of a named form
    CloseChildForm = QEvent::User + 100,  // close the current child window
    ChildStateChanged = QEvent::User + 101 // a child window changed its state; nobody acts on it
};

// Posted after a form's first show. Names its form by QPointer: a form that
// is deleted before the event arrives is simply skipped.
class FirstShowEvent : public QEvent {
public:
    explicit FirstShowEvent(TBaseForm* pForm);
    bool namesForm() const { return fNamesForm; }
    TBaseForm* form() const;

private:
    QPointer<QObject> fForm;
    bool fNamesForm;
};

} // namespace quarn

class TBaseForm : public QDialog {
    Q_OBJECT
public:
    explicit TBaseForm(QWidget* pOwner = nullptr, Qt::WindowFlags pFlags = {});
    ~TBaseForm() override;

    // Sets Enabled of every direct child widget of pParent.
    virtual void enableControls(QWidget* pParent, bool pEnabled);
    // Runs once after the first show; the base marks the form shown.
    virtual void afterFirstShow();
    virtual bool isMainForm() const { return false; }
    bool isShown() const { return fShown; }

    // Arms the after-first-show step again for the next show.
    void setFirstShowPending(bool pPending) { fFirstShowPending = pPending; }
    bool firstShowPending() const { return fFirstShowPending; }

    // The application's main form (the main window once it exists).
    static TBaseForm* applicationMainForm();
    static void setApplicationMainForm(TBaseForm* pForm);

protected:
    void showEvent(QShowEvent* pEvent) override;
    void customEvent(QEvent* pEvent) override;

private:
    bool fFirstShowPending = true;
    bool fShown = false;
};
