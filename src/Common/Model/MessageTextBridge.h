/*
 * Declares the bridge as an abstract singleton. A platform class derives from it, implements every
 * pure do-operation and is constructed once; callers then use only the public static operations,
 * which go through the private instance() and composeText. Copying is deleted, so the registered
 * pointer stays the only reference to the bridge.
 */
#pragma once
// The one way a numbered message reaches the user. The static operations
// compose the text (translated, then the arguments filled in) and hand it to
// the platform's implementation of the do-operations.

#include "Common/Model/CharString.h"
#include "Common/Model/MessageCategoryEnum.h"
#include "Common/Model/StringVector.h"

#include <string>

// Only declared here: the listener is passed through as a pointer and never used by the bridge
// itself.
class StatusWindowListener;

class MessageTextBridge {
public:
    // Answers of questions; the text input adds INPUT_OK.
    enum { ANSWER_YES = 0, ANSWER_NO = 1, ANSWER_CANCEL = 2, INPUT_OK = 3 };

    // Registers this object as the single instance and asserts if one is already registered.
    MessageTextBridge();
    // Virtual, so deleting a platform bridge through a base pointer still runs the destructor that
    // unregisters it.
    virtual ~MessageTextBridge();
    MessageTextBridge(const MessageTextBridge&) = delete;
    MessageTextBridge& operator=(const MessageTextBridge&) = delete;

    // Returns doAsk's answer unchanged; pWithCancel is passed on as well.
    static int ask(MessageCategoryEnum pCategory, int pNumber,
                   const StringVector& pArguments = StringVector(), bool pWithCancel = false);
    static void showStatus(MessageCategoryEnum pCategory, int pNumber,
                           const StringVector& pArguments = StringVector());
    // With pLogIt the composed text goes to the log before the box shows.
    static void showError(MessageCategoryEnum pCategory, int pNumber,
                          const StringVector& pArguments = StringVector(), bool pLogIt = false);
    // Composes the text without showing anything, but still requires a registered bridge.
    static CharString text(MessageCategoryEnum pCategory, int pNumber,
                           const StringVector& pArguments = StringVector());
    static void showWarning(MessageCategoryEnum pCategory, int pNumber,
                            const StringVector& pArguments = StringVector());
    // The listener and both flags reach doShowStatusWindow untouched; only the text is composed
    // here.
    static void showStatusWindow(MessageCategoryEnum pCategory, int pNumber,
                                 StatusWindowListener* pListener = nullptr,
                                 const StringVector& pArguments = StringVector(), bool pModal = false,
                                 bool pProcessMessages = false);
    static void hideStatusWindow();
    static void clearStatus2();

protected:
    virtual int doAsk(const std::string& pText, bool pWithCancel) = 0;
    // pAnswer is an out-parameter that the implementation fills in.
    virtual int doInput(const std::string& pCaption, const std::string& pPrompt,
                        std::string& pAnswer) = 0;
    virtual void doShowStatus(const std::string& pText) = 0;
    virtual void doClearStatus() = 0;
    virtual void doShowStatus2(const std::string& pText) = 0;
    virtual void doClearStatus2() = 0;
    virtual void doShowError(const std::string& pText) = 0;
    virtual void doShowWarning(const std::string& pText) = 0;
    virtual void doShowInformation(const std::string& pText) = 0;
    virtual void doShowCustom(const std::string& pText) = 0;
    virtual void doShowStatusWindow(const std::string& pText, StatusWindowListener* pListener,
                                    bool pModal, bool pProcessMessages) = 0;
    virtual void doHideStatusWindow() = 0;
    virtual void doBeep() = 0;

private:
    // Asserts when no bridge is registered.
    static MessageTextBridge& instance();
    static std::string composeText(MessageCategoryEnum pCategory, int pNumber,
                                   const StringVector& pArguments);

    static MessageTextBridge* fInstance;
};
