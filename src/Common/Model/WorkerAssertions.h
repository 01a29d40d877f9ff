#pragma once
// Broken rules met on worker threads. The host's assertion handler may show
// a box, which only the thread that started the work may do: a worker's
// assertion throws instead, and that thread reports it.

#include <string>

namespace quarn {

// What assertionFailed does, with the text already composed.
[[noreturn]] void brokenRule(const std::string& pText);

// While one lives (and pOn holds), an assertion on this thread throws
// AssertionFailure instead of reaching the handler.
class ThrowingAssertionsOnThisThread {
public:
    explicit ThrowingAssertionsOnThisThread(bool pOn);
    ~ThrowingAssertionsOnThisThread();
    ThrowingAssertionsOnThisThread(const ThrowingAssertionsOnThisThread&) = delete;
    ThrowingAssertionsOnThisThread& operator=(const ThrowingAssertionsOnThisThread&) = delete;

private:
    bool fBefore;
};

} // namespace quarn
