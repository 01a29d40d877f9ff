#pragma once
// A form shown inside the main window's workspace: borderless, invisible
// until the child-window stack shows it, with the tool buttons the main tool
// bar shows while it is current.

#include "Common/View/ButtonDefinition.h"
#include "Common/View/TBaseForm.h"

#include <cstdint>
#include <functional>
#include <string>

class TBaseChildForm;

namespace quarn {

// Asks the main window to close the current child window. Names the window
// that asked, so a request from a window that is no longer current (or no
// longer exists) is ignored.
class CloseChildFormEvent : public QEvent {
public:
    explicit CloseChildFormEvent(TBaseChildForm* pForm);
    TBaseChildForm* form() const;

private:
    QPointer<TBaseChildForm> fForm;
};

class ChildStateChangedEvent : public QEvent {
public:
    explicit ChildStateChangedEvent(std::uint8_t pState)
        : QEvent(static_cast<QEvent::Type>(FormEvent::ChildStateChanged)), fState(pState) {}
    std::uint8_t state() const { return fState; }

private:
    std::uint8_t fState;
};

} // namespace quarn

using ButtonsChangedEvent = std::function<void(QObject* pSender, ButtonList& pButtons)>;
using FlagChangedEvent = std::function<void(bool)>;

class TBaseChildForm : public TBaseForm {
    Q_OBJECT
public:
    // A child of pOwner when it is a widget, otherwise of the main form.
    explicit TBaseChildForm(QWidget* pOwner);
    ~TBaseChildForm() override;

    virtual void initialise();
    virtual void requestClose();
    virtual std::string caption() const { return {}; }
    virtual void print() {}
    virtual void printPreview() {}
    virtual void setSizing(bool pSizing) { (void)pSizing; }
    virtual void closeButtonClick(QObject* pSender);

    void setButtonsChanged(ButtonsChangedEvent pEvent) { fButtonsChanged = std::move(pEvent); }
    void setButtonChanged(ButtonChangedEvent pEvent) { fButtonChanged = std::move(pEvent); }
    void publishButtons();

    // Caption and hint pass through the translation service.
    ButtonDefinition& addButton(const QString& pCaption, const QString& pHint, NotifyEvent pOnClick,
                                int pImageIndex, bool pEnabled, bool pSeparator);
    // Caption and hint are the tool-button texts of that number.
    ButtonDefinition& addButton(int pMessageNumber, int pImageIndex, NotifyEvent pOnClick, bool pEnabled,
                                bool pSeparator);
    ButtonDefinition& addSeparator();

    void setCanPrint(bool pCanPrint);
    void setCanPreview(bool pCanPreview);
    bool canPrint() const { return fCanPrint; }
    bool canPreview() const { return fCanPreview; }
    void setCanPrintChanged(FlagChangedEvent pEvent) { fCanPrintChanged = std::move(pEvent); }
    void setCanPreviewChanged(FlagChangedEvent pEvent) { fCanPreviewChanged = std::move(pEvent); }

    void setState(std::uint8_t pState);
    void setStateOne() { setState(1); }
    std::uint8_t state() const { return fState; }

    ButtonList& buttons() { return fButtons; }

    // Called by the child-window stack with the application as sender.
    NotifyEvent OnActivate;
    NotifyEvent OnDeactivate;
    // Asked by requestClose; closing is allowed when unset.
    std::function<bool()> OnCloseQuery;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    ButtonList fButtons;
    std::uint8_t fState = 0;
    ButtonsChangedEvent fButtonsChanged;
    ButtonChangedEvent fButtonChanged;
    FlagChangedEvent fCanPrintChanged;
    FlagChangedEvent fCanPreviewChanged;
    bool fCanPrint = false;
    bool fCanPreview = false;
};
