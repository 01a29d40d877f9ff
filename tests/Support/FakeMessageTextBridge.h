#pragma once
// Records every message instead of showing it: "showError: <text>" and so
// on, in the journal it was given (or its own). Questions get fAnswer.

#include "Common/Model/MessageTextBridge.h"
#include "Support/CallJournal.h"

namespace quarn {

class FakeMessageTextBridge : public MessageTextBridge {
public:
    explicit FakeMessageTextBridge(CallJournal* pJournal = nullptr)
        : fJournal(pJournal ? pJournal : &fOwnJournal) {}
    ~FakeMessageTextBridge() override { fJournal->add("~MessageTextBridge"); }

    const std::vector<std::string>& calls() const { return fJournal->entries(); }

    int fAnswer = ANSWER_YES;         // returned by questions
    std::string fInputAnswer;         // written by the text input
    StatusWindowListener* fListener = nullptr; // last listener passed

protected:
    int doAsk(const std::string& pText, bool pWithCancel) override;
    int doInput(const std::string& pCaption, const std::string& pPrompt, std::string& pAnswer) override;
    void doShowStatus(const std::string& pText) override { add("showStatus", pText); }
    void doClearStatus() override { add("clearStatus", ""); }
    void doShowStatus2(const std::string& pText) override { add("showStatus2", pText); }
    void doClearStatus2() override { add("clearStatus2", ""); }
    void doShowError(const std::string& pText) override { add("showError", pText); }
    void doShowWarning(const std::string& pText) override { add("showWarning", pText); }
    void doShowInformation(const std::string& pText) override { add("showInformation", pText); }
    void doShowCustom(const std::string& pText) override { add("showCustom", pText); }
    void doShowStatusWindow(const std::string& pText, StatusWindowListener* pListener, bool pModal,
                            bool pProcessMessages) override;
    void doHideStatusWindow() override { add("hideStatusWindow", ""); }
    void doBeep() override { add("beep", ""); }

private:
    void add(const std::string& pOperation, const std::string& pText);

    CallJournal fOwnJournal;
    CallJournal* fJournal;
};

} // namespace quarn
