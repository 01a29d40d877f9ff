/*
 * Records dialog requests in a journal and answers them with canned values that the test sets.
 */
#include "Support/FakeMessageTextBridge.h"

namespace quarn {

void FakeMessageTextBridge::add(const std::string& pOperation, const std::string& pText)
{
    // Empty text records just the operation, e.g. "ask" rather than "ask: ".
    fJournal->add(pText.empty() ? pOperation : pOperation + ": " + pText);
}

int FakeMessageTextBridge::doAsk(const std::string& pText, bool pWithCancel)
{
    add(pWithCancel ? "ask with cancel" : "ask", pText);
    return fAnswer;
}

int FakeMessageTextBridge::doInput(const std::string& pCaption, const std::string& pPrompt,
                                   std::string& pAnswer)
{
    add("input", pCaption + " / " + pPrompt);
    pAnswer = fInputAnswer;
    // An empty canned answer reads as the user cancelling.
    return pAnswer.empty() ? ANSWER_CANCEL : INPUT_OK;
}

void FakeMessageTextBridge::doShowStatusWindow(const std::string& pText, StatusWindowListener* pListener,
                                               bool pModal, bool pProcessMessages)
{
    // Only the latest listener is kept; each call overwrites the previous one.
    fListener = pListener;
    add(std::string("showStatusWindow") + (pModal ? " modal" : "") +
            (pProcessMessages ? " processing" : ""),
        pText);
}

} // namespace quarn
