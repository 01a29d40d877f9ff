/*
 * Turns a failed assertion inside an action into its message text, and matches such text against a
 * condition and file.
 */
#include "Support/AssertionCapture.h"

namespace quarn {

std::string AssertionCapture::messageOf(const std::function<void()>& pAction)
{
    AssertionCapture lCapture;
    try {
        pAction();
    } catch (const AssertionFailure& e) {
        return e.what();
    }
    return {};
}

bool isAssertion(const std::string& pMessage, const std::string& pText, const std::string& pFile)
{
    const std::string lPrefix = "Assertion failed: " + pText + ", file " + pFile + ", line ";
    // Text must follow the prefix, so a message ending at ", line " does not match.
    return pMessage.compare(0, lPrefix.size(), lPrefix) == 0 && pMessage.size() > lPrefix.size();
}

} // namespace quarn
