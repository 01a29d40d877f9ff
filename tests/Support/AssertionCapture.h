#pragma once
// While alive, failed assertions throw quarn::AssertionFailure instead of
// ending the test program; the previous handler comes back afterwards.

#include "Common/Model/Assertion.h"

#include <functional>
#include <string>

namespace quarn {

class AssertionCapture {
public:
    AssertionCapture() : fPrevious(setAssertionHandler(&throwingAssertionHandler)) {}
    ~AssertionCapture() { setAssertionHandler(fPrevious); }
    AssertionCapture(const AssertionCapture&) = delete;
    AssertionCapture& operator=(const AssertionCapture&) = delete;

    // The full text of the assertion pAction fails, or "" when it fails none.
    static std::string messageOf(const std::function<void()>& pAction);

private:
    AssertionHandler fPrevious;
};

// "Assertion failed: <text>, file <file>" without the line number, to
// compare with what messageOf gives.
bool isAssertion(const std::string& pMessage, const std::string& pText, const std::string& pFile);

} // namespace quarn
