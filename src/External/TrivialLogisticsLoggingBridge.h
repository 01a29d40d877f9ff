#pragma once
// The log: one line per entry, appended to a small text file that is open
// only while an entry is written, so other programs may read or move it in
// between. Where no log file can be made or opened the program runs on
// without one and entries are dropped.

#include "Common/Model/LogisticsLoggingBridge.h"
#include "Common/Model/MessageCategoryEnum.h"

#include <array>
#include <memory>
#include <string>

class FileSink;

class TrivialLogisticsLoggingBridge : public LogisticsLoggingBridge {
public:
    // The file lies in the configured data directory; without one in the
    // program's directory when writable, else in the user's state directory.
    explicit TrivialLogisticsLoggingBridge(const std::string& pLogFileName);
    ~TrivialLogisticsLoggingBridge() override;

    bool hasLogFile() const { return static_cast<bool>(_logFile); }
    bool testInProgress(int pIndex) const;

protected:
    void doMarkTestInProgress(DiagnosticTestsEnum pTestType) override;
    void doMarkTestEnded(DiagnosticTestsEnum pTestType) override;
    bool doAnyTestInProgress() override;
    void doLogAudiometryTest() override;
    void doLogStressECGTest() override;
    void doLogECGTest() override;
    void doLogSpirometryTest() override;
    void doLogBloodPressureTest() override;
    void doLogBodyCompositionTest() override;
    void doLogTympanometryTest() override;
    void doLogOximetryTest() override;
    void doLogBodyTemperatureTest() override;
    void doLogPatientMeasurementsTest() override;
    void doLogSpirometryCalibration() override;
    void doLogBloodPressureCalibration() override;
    void doLogBodyCompositionCalibration() override;
    void doLogTympanometryCalibration() override;
    void doLogBodyTemperatureCalibration() override;
    void doLogError(const CharString& pText, int pFlag) override;
    void doLogMessage(const CharString& pText) override;
    std::string doLogFileName() override;

private:
    static constexpr int FlagCount = 7;

    void writeEntry(const std::string& pText);
    // Writes the message's text and clears the flag; an index outside the
    // seven flags clears none.
    void logEvent(MessageCategoryEnum pCategory, int pNumber, int pFlag);
    void setFlag(int pIndex, bool pValue);

    std::string fLogPath;
    std::unique_ptr<FileSink> _logFile;
    std::array<bool, FlagCount> fInProgress{};
};
