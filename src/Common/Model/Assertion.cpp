/*
 * Every failed rule ends in one place. brokenRule throws when this thread has asked for throwing;
 * otherwise it passes the text to the installed handler, and if that handler returns, it prints
 * the text and aborts.
 */
#include "Common/Model/Assertion.h"
#include "Common/Model/WorkerAssertions.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace quarn {

namespace {
// Swapped atomically, so a handler installed from one thread is used by all threads.
std::atomic<AssertionHandler> gHandler{nullptr};
thread_local bool tThrowing = false;
}

AssertionHandler setAssertionHandler(AssertionHandler pHandler)
{
    return gHandler.exchange(pHandler);
}

std::string assertionText(const char* pCondition, const char* pFile, int pLine)
{
    return std::string("Assertion failed: ") + (pCondition ? pCondition : "") + ", file " +
           (pFile ? pFile : "") + ", line " + std::to_string(pLine);
}

void assertionFailed(const char* pCondition, const char* pFile, int pLine)
{
    brokenRule(assertionText(pCondition, pFile, pLine));
}

void brokenRule(const std::string& pText)
{
    if (tThrowing)
        throw AssertionFailure(pText);
    if (AssertionHandler lHandler = gHandler.load())
        lHandler(pText);
    std::fprintf(stderr, "%s\n", pText.c_str());
    std::abort();
}

ThrowingAssertionsOnThisThread::ThrowingAssertionsOnThisThread(bool pOn) : fBefore(tThrowing)
{
    // The OR keeps an outer scope's throwing on when an inner scope passes false; the destructor
    // then restores the saved state.
    tThrowing = tThrowing || pOn;
}

ThrowingAssertionsOnThisThread::~ThrowingAssertionsOnThisThread()
{
    tThrowing = fBefore;
}

void throwingAssertionHandler(const std::string& pMessage)
{
    throw AssertionFailure(pMessage);
}

} // namespace quarn
