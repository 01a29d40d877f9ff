#pragma once
// The log. Entries are single lines: line breaks in a text become blanks
// before the implementation sees it.

#include "Common/Model/CharString.h"
#include "Common/Model/DiagnosticTestsEnum.h"

#include <string>

class LogisticsLoggingBridge {
public:
    LogisticsLoggingBridge();
    virtual ~LogisticsLoggingBridge();
    LogisticsLoggingBridge(const LogisticsLoggingBridge&) = delete;
    LogisticsLoggingBridge& operator=(const LogisticsLoggingBridge&) = delete;

    // The implementation writes an error line for a non-zero flag.
    static void logError(const CharString& pText, int pFlag);
    static void logMessage(const CharString& pText);
    // Whether a log has been set up (services made before it cannot log).
    static bool exists() { return _instance != nullptr; }

protected:
    virtual void doMarkTestInProgress(DiagnosticTestsEnum pTestType);
    virtual void doMarkTestEnded(DiagnosticTestsEnum pTestType);
    virtual bool doAnyTestInProgress();
    virtual void doLogAudiometryTest() = 0;
    virtual void doLogStressECGTest() = 0;
    virtual void doLogECGTest() = 0;
    virtual void doLogSpirometryTest() = 0;
    virtual void doLogBloodPressureTest() = 0;
    virtual void doLogBodyCompositionTest() = 0;
    virtual void doLogTympanometryTest() = 0;
    virtual void doLogOximetryTest() = 0;
    virtual void doLogBodyTemperatureTest() = 0;
    virtual void doLogPatientMeasurementsTest() = 0;
    virtual void doLogSpirometryCalibration() = 0;
    virtual void doLogBloodPressureCalibration() = 0;
    virtual void doLogBodyCompositionCalibration() = 0;
    virtual void doLogTympanometryCalibration() = 0;
    virtual void doLogBodyTemperatureCalibration() = 0;
    virtual void doLogError(const CharString& pText, int pFlag) = 0;
    virtual void doLogMessage(const CharString& pText) = 0;
    virtual std::string doLogFileName() = 0;

private:
    // Every line feed, then every carriage return, becomes one blank.
    static CharString oneLine(const CharString& pText);

    static LogisticsLoggingBridge* _instance;
};
