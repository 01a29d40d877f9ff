#pragma once
// Messages on screen: modal boxes and the input box of the toolkit, status
// texts through the application's hint ("00:" for panel 0, "01:" for
// panel 1, read by the main window), the status window of the views, and
// the system beep. While a box is up, a busy cursor steps aside so the box
// can be clicked, and comes back afterwards.

#include "Common/Model/MessageTextBridge.h"

#include <functional>
#include <string>

class LinuxMessageTextBridge : public MessageTextBridge {
public:
    // What the views install: the main window's hint handler and the status
    // window. Without them hints are only kept (see lastHint) and the status
    // window is not drawn.
    using HintHandler = std::function<void(const std::string&)>;
    struct StatusWindow {
        std::function<void(const std::string&, StatusWindowListener*, bool, bool)> show;
        std::function<void()> hide;
        std::function<void()> clearText;
    };
    static void setHintHandler(HintHandler pHandler);
    static void setStatusWindow(StatusWindow pWindow);
    // The last application hint, "00:..." or "01:...".
    static const std::string& lastHint();

    // An error box with a text that is not a numbered message (a failure the
    // host reports in its own words).
    static void showErrorText(const std::string& pText);

    LinuxMessageTextBridge() = default;

    bool statusWindowShown() const { return fStatusWindowShown; }

protected:
    int doAsk(const std::string& pText, bool pWithCancel) override;
    int doInput(const std::string& pCaption, const std::string& pPrompt, std::string& pAnswer) override;
    void doShowStatus(const std::string& pText) override;
    void doClearStatus() override;
    void doShowStatus2(const std::string& pText) override;
    void doClearStatus2() override;
    void doShowError(const std::string& pText) override;
    void doShowWarning(const std::string& pText) override;
    void doShowInformation(const std::string& pText) override;
    void doShowCustom(const std::string& pText) override;
    void doShowStatusWindow(const std::string& pText, StatusWindowListener* pListener, bool pModal,
                            bool pProcessMessages) override;
    void doHideStatusWindow() override;
    void doBeep() override;

private:
    bool fStatusWindowShown = false;
};
