/*
 * Implements the static message operations declared in the header. Each one fetches the single
 * registered bridge, builds the text from the category and number, and hands it to the matching
 * do-operation. Text is built in three steps: look up the raw message, translate it, then replace
 * the placeholders with the arguments in one pass. Only one bridge may be alive at a time, and
 * every static call made while none is alive fails the assertion in instance().
 */
#include "Common/Model/MessageTextBridge.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/LocalizationBridge.h"
#include "Common/Model/LogisticsLoggingBridge.h"
#include "Common/Model/SystemMessages.h"

// Set by the constructor and cleared by the destructor; while it is null, every static operation
// fails its assertion.
MessageTextBridge* MessageTextBridge::fInstance = nullptr;

MessageTextBridge::MessageTextBridge()
{
    // A second bridge would replace the first one without notice, so constructing one while
    // another is alive is a broken rule.
    QUARN_ASSERT(fInstance == nullptr, "fInstance == NULL", "MessageTextBridge.cpp");
    fInstance = this;
}

MessageTextBridge::~MessageTextBridge()
{
    fInstance = nullptr;
}

MessageTextBridge& MessageTextBridge::instance()
{
    // Precondition of every static operation: a platform bridge must already be constructed and
    // not yet destroyed.
    QUARN_ASSERT(fInstance, "fInstance", "MessageTextBridge.cpp");
    return *fInstance;
}

namespace {

// Placeholder digits: "%1".."%9", then "%a".."%t" for arguments 10 to 29.
int placeholderIndex(char pDigit)
{
    // '3' gives 3, 'a' gives 10 and 't' gives 29; any other character, '0' and capitals included,
    // gives 0, which composeText treats as plain text.
    if (pDigit >= '1' && pDigit <= '9')
        return pDigit - '0';
    if (pDigit >= 'a' && pDigit <= 't')
        return pDigit - 'a' + 10;
    return 0;
}

} // namespace

std::string MessageTextBridge::composeText(MessageCategoryEnum pCategory, int pNumber,
                                           const StringVector& pArguments)
{
    const CharString lMessage = SystemMessages::message(pCategory, pNumber);
    // An empty lookup means the category and number name no message, which is treated as a broken
    // rule.
    QUARN_ASSERT(lMessage.len(), "lMessage.len()", "MessageTextBridge.cpp");
    const std::string lTranslated = LocalizationBridge::translate(lMessage.toString());

    // One pass: an argument's own text is never searched for placeholders,
    // so a "%2" inside a file's version string stays as it is.
    std::string lResult;
    lResult.reserve(lTranslated.size());
    for (std::size_t i = 0; i < lTranslated.size(); ++i) {
        const char lChar = lTranslated[i];
        // A '%' in the last position has no character after it, so it is copied as it is.
        if (lChar == '%' && i + 1 < lTranslated.size()) {
            const int lIndex = placeholderIndex(lTranslated[i + 1]);
            // With two arguments, "%2" becomes pArguments[1], while "%3" (index 3, above 2) is
            // copied unchanged as both of its characters.
            if (lIndex > 0 && static_cast<std::size_t>(lIndex) <= pArguments.size()) {
                lResult += pArguments[static_cast<std::size_t>(lIndex) - 1];
                // Skips the placeholder character, which has already been consumed together with
                // the '%'.
                ++i;
                continue;
            }
        }
        lResult += lChar;
    }
    return lResult;
}

int MessageTextBridge::ask(MessageCategoryEnum pCategory, int pNumber, const StringVector& pArguments,
                           bool pWithCancel)
{
    MessageTextBridge& lBridge = instance();
    return lBridge.doAsk(composeText(pCategory, pNumber, pArguments), pWithCancel);
}

void MessageTextBridge::showStatus(MessageCategoryEnum pCategory, int pNumber,
                                   const StringVector& pArguments)
{
    MessageTextBridge& lBridge = instance();
    lBridge.doShowStatus(composeText(pCategory, pNumber, pArguments));
}

void MessageTextBridge::showError(MessageCategoryEnum pCategory, int pNumber,
                                  const StringVector& pArguments, bool pLogIt)
{
    MessageTextBridge& lBridge = instance();
    const std::string lText = composeText(pCategory, pNumber, pArguments);
    // The text that goes to the log is the same composed text that the box shows.
    if (pLogIt)
        LogisticsLoggingBridge::logError(CharString(lText), 1);
    lBridge.doShowError(lText);
}

CharString MessageTextBridge::text(MessageCategoryEnum pCategory, int pNumber,
                                   const StringVector& pArguments)
{
    // Called only for its assertion: text is not composed unless a bridge is registered, even
    // though no do-operation runs.
    instance();
    return CharString(composeText(pCategory, pNumber, pArguments));
}

void MessageTextBridge::showWarning(MessageCategoryEnum pCategory, int pNumber,
                                    const StringVector& pArguments)
{
    MessageTextBridge& lBridge = instance();
    lBridge.doShowWarning(composeText(pCategory, pNumber, pArguments));
}

void MessageTextBridge::showStatusWindow(MessageCategoryEnum pCategory, int pNumber,
                                         StatusWindowListener* pListener,
                                         const StringVector& pArguments, bool pModal,
                                         bool pProcessMessages)
{
    MessageTextBridge& lBridge = instance();
    lBridge.doShowStatusWindow(composeText(pCategory, pNumber, pArguments), pListener, pModal,
                               pProcessMessages);
}

void MessageTextBridge::hideStatusWindow()
{
    // Passes no text: the platform closes whatever status window it has open.
    instance().doHideStatusWindow();
}

void MessageTextBridge::clearStatus2()
{
    instance().doClearStatus2();
}
