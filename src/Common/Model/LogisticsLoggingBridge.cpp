/*
 * Holds the single registered log, reached through static calls that flatten each text to one line
 * and pass it to the implementation. The test-tracking hooks have empty defaults.
 */
#include "Common/Model/LogisticsLoggingBridge.h"

#include "Common/Model/Assertion.h"

LogisticsLoggingBridge* LogisticsLoggingBridge::_instance = nullptr;

LogisticsLoggingBridge::LogisticsLoggingBridge()
{
    QUARN_ASSERT(!_instance, "!_instance", "LogisticsLoggingBridge.cpp");
    _instance = this;
}

LogisticsLoggingBridge::~LogisticsLoggingBridge()
{
    // Clears the registration unconditionally, so exists() turns false once any instance is
    // destroyed.
    _instance = nullptr;
}

void LogisticsLoggingBridge::doMarkTestInProgress(DiagnosticTestsEnum) {}

void LogisticsLoggingBridge::doMarkTestEnded(DiagnosticTestsEnum) {}

bool LogisticsLoggingBridge::doAnyTestInProgress()
{
    return false;
}

CharString LogisticsLoggingBridge::oneLine(const CharString& pText)
{
    CharString lLine(pText);
    // "a\r\nb" becomes "a  b" because each break character turns into its own blank.
    lLine.replaceChar('\n', ' ');
    lLine.replaceChar('\r', ' ');
    return lLine;
}

void LogisticsLoggingBridge::logError(const CharString& pText, int pFlag)
{
    QUARN_ASSERT(_instance, "_instance", "LogisticsLoggingBridge.cpp");
    _instance->doLogError(oneLine(pText), pFlag);
}

void LogisticsLoggingBridge::logMessage(const CharString& pText)
{
    QUARN_ASSERT(_instance, "_instance", "LogisticsLoggingBridge.cpp");
    _instance->doLogMessage(oneLine(pText));
}
