#include "Common/Model/Assertion.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace quarn {

namespace {
std::atomic<AssertionHandler> gHandler{nullptr};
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
    const std::string lText = assertionText(pCondition, pFile, pLine);
    if (AssertionHandler lHandler = gHandler.load())
        lHandler(lText);
    std::fprintf(stderr, "%s\n", lText.c_str());
    std::abort();
}

void throwingAssertionHandler(const std::string& pMessage)
{
    throw AssertionFailure(pMessage);
}

} // namespace quarn
