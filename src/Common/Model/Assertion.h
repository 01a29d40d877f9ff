#pragma once
// Broken internal rules end the program in every build: the host shows
// "Assertion failed: <condition>, file <file>, line <line>" and stops.
// A bad test file must never reach an assertion; check input instead.

#include <stdexcept>
#include <string>

namespace quarn {

// Receives the composed assertion text. The program's handler shows it and
// ends the process; tests install one that throws AssertionFailure.
using AssertionHandler = void (*)(const std::string& pMessage);

// Installs a handler and returns the previous one (null = default: print to
// standard error and abort).
AssertionHandler setAssertionHandler(AssertionHandler pHandler);

std::string assertionText(const char* pCondition, const char* pFile, int pLine);

// Calls the handler; if it returns, the process aborts.
[[noreturn]] void assertionFailed(const char* pCondition, const char* pFile, int pLine);

// Thrown by the test handler so each assertion text can be checked.
class AssertionFailure : public std::logic_error {
public:
    explicit AssertionFailure(const std::string& pMessage) : std::logic_error(pMessage) {}
};

// The handler tests use: throws AssertionFailure with the composed text.
void throwingAssertionHandler(const std::string& pMessage);

} // namespace quarn

// QUARN_ASSERT(condition, "text shown", "File"): the text is the condition as
// the message shows it; the file name is the unit the message names.
#define QUARN_ASSERT(cond, text, file)                                  \
    do {                                                                \
        if (!(cond))                                                    \
            ::quarn::assertionFailed((text), (file), __LINE__);         \
    } while (0)
