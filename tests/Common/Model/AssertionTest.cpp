/*
 * Checks the assertion machinery. With the throwing handler installed, a failed check raises an
 * exception whose message names the condition, the file argument and the line, and a passing check
 * returns normally. Under the default handler, a failure ends the process with that same message.
 */
#include "Common/Model/Assertion.h"

#include <gtest/gtest.h>

namespace {

// Installs the throwing handler for one scope and then restores whichever handler was active
// before, so later tests run under the earlier handler again.
struct HandlerGuard {
    quarn::AssertionHandler fOld;
    HandlerGuard() : fOld(quarn::setAssertionHandler(&quarn::throwingAssertionHandler)) {}
    ~HandlerGuard() { quarn::setAssertionHandler(fOld); }
};

int checkedDivide(int a, int b)
{
    QUARN_ASSERT(b != 0, "b != 0", "Division");
    return a / b;
}

} // namespace

TEST(Assertion, FailedAssertionComposesConditionFileAndLine)
{
    HandlerGuard lGuard;
    try {
        checkedDivide(1, 0);
        FAIL() << "assertion did not fire";
    } catch (const quarn::AssertionFailure& e) {
        const std::string lText = e.what();
        // rfind at position 0 returns 0 only when the message starts with this prefix, so this is
        // a prefix check; the line number that follows it is left free.
        EXPECT_EQ(0u, lText.rfind("Assertion failed: b != 0, file Division, line ", 0)) << lText;
        EXPECT_NE(lText.back(), ' ');
    }
    EXPECT_EQ(5, checkedDivide(10, 2));
}

TEST(Assertion, DefaultHandlerEndsTheProgram)
{
    EXPECT_DEATH(quarn::assertionFailed("x", "File", 7), "Assertion failed: x, file File, line 7");
}
