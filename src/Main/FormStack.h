#pragma once
// The child windows of the main window's workspace, one current at a time.
// The current window fills the workspace; the one it replaces is hidden.

#include <cstdint>
#include <vector>

#include <QString>

class QWidget;
class TBaseChildForm;

using FormStackChanged = void (*)(void* pUserData, QWidget* pForm);

class FormStack {
public:
    FormStack(QWidget* pWorkspace, FormStackChanged pChanged, void* pUserData);
    ~FormStack();
    FormStack(const FormStack&) = delete;
    FormStack& operator=(const FormStack&) = delete;

    static FormStack& instance();
    static bool exists() { return fInstance != nullptr; }

    QWidget* workspace() const { return fWorkspace; }
    TBaseChildForm* current() const;
    int currentIndex() const { return fCurrent; }
    int count() const { return static_cast<int>(fForms.size()); }
    TBaseChildForm* at(int pIndex) const { return fForms.at(static_cast<std::size_t>(pIndex)); }

    void push(TBaseChildForm* pForm);
    void activate(int pIndex);
    void activateNext();
    void closeCurrent();
    // Closes the window only if it is (still) the current one.
    bool closeIfCurrent(TBaseChildForm* pForm);
    void closeAll();
    bool indexValid(int pIndex) const { return pIndex >= 0 && pIndex < count(); }

    // The window name for a tick count of the system clock (milliseconds).
    static QString nameForTick(std::uint32_t pTick);

private:
    void lockPainting();
    void unlockPainting();
    void notifyChanged();
    void closeAllForms(bool pProcessEvents);
    void closeCurrentNow();

    static FormStack* fInstance;
    std::vector<TBaseChildForm*> fForms;
    int fCurrent = -1;
    FormStackChanged fChanged;
    void* fUserData;
    QWidget* fWorkspace;
};
