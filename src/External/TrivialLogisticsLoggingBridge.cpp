/*
 * Writes log entries for the logging bridge's calls and tracks which of seven tests are running.
 * The constructor picks the directory and makes the file once; each entry then reopens it, writes
 * one stamped line and closes it. Test flags are set by doMarkTestInProgress, cleared by
 * doMarkTestEnded or by the matching test's log call, and read by doAnyTestInProgress.
 */
#include "External/TrivialLogisticsLoggingBridge.h"

#include "Common/Model/DateTimeBridge.h"
#include "Common/Model/FileDataProvider.h"
#include "Common/Model/FileSink.h"
#include "Common/Model/SystemConfiguration.h"
#include "Common/Model/SystemMessages.h"
#include "Common/Model/SystemServicesBridge.h"
#include "External/LogLocation.h"

TrivialLogisticsLoggingBridge::TrivialLogisticsLoggingBridge(const std::string& pLogFileName)
{
    // The configured data path is used only when the DataPath setting is non-empty; otherwise
    // logDirectory gets an empty path and chooses from the program's path.
    const bool lConfigured = !SystemServicesBridge::readSetting("Settings", "DataPath").empty();
    const std::string lDirectory =
        quarn::logDirectory(lConfigured ? SystemConfiguration::dataPath() : std::string(),
                            SystemServicesBridge::applicationPath());
    // Without a directory or a sink, both _logFile and fLogPath stay empty, so entries are dropped
    // and doLogFileName returns an empty name.
    if (lDirectory.empty())
        return;
    _logFile = FileDataProvider::createSink(lDirectory, pLogFileName);
    if (!_logFile)
        return;
    // Closed right after it is made, so the file is open only inside writeEntry.
    _logFile->close();
    fLogPath = lDirectory + pLogFileName;
}

TrivialLogisticsLoggingBridge::~TrivialLogisticsLoggingBridge() = default;

bool TrivialLogisticsLoggingBridge::testInProgress(int pIndex) const
{
    // An index outside the seven flags reads as not in progress instead of reaching past the
    // array.
    return pIndex >= 0 && pIndex < FlagCount && fInProgress[static_cast<std::size_t>(pIndex)];
}

void TrivialLogisticsLoggingBridge::setFlag(int pIndex, bool pValue)
{
    if (pIndex >= 0 && pIndex < FlagCount)
        fInProgress[static_cast<std::size_t>(pIndex)] = pValue;
}

void TrivialLogisticsLoggingBridge::doMarkTestInProgress(DiagnosticTestsEnum pTestType)
{
    // The enum value is the flag index; setFlag ignores values of 7 or more.
    setFlag(pTestType, true);
}

void TrivialLogisticsLoggingBridge::doMarkTestEnded(DiagnosticTestsEnum pTestType)
{
    setFlag(pTestType, false);
}

bool TrivialLogisticsLoggingBridge::doAnyTestInProgress()
{
    for (bool lFlag : fInProgress)
        if (lFlag)
            return true;
    return false;
}

void TrivialLogisticsLoggingBridge::logEvent(MessageCategoryEnum pCategory, int pNumber, int pFlag)
{
    writeEntry(SystemMessages::message(pCategory, pNumber).toString());
    setFlag(pFlag, false);
}

namespace {
constexpr int NoFlag = -1;
}

void TrivialLogisticsLoggingBridge::doLogAudiometryTest() { logEvent(MSG_AUDIOMETRY, 2, 6); }
// Stress ECG and ECG both clear flag 0.
void TrivialLogisticsLoggingBridge::doLogStressECGTest() { logEvent(MSG_ECG, 8, 0); }
void TrivialLogisticsLoggingBridge::doLogECGTest() { logEvent(MSG_ECG, 1, 0); }
void TrivialLogisticsLoggingBridge::doLogSpirometryTest() { logEvent(MSG_SPIROMETRY, 2, 1); }
void TrivialLogisticsLoggingBridge::doLogBloodPressureTest() { logEvent(MSG_BLOOD_PRESSURE, 2, 3); }
void TrivialLogisticsLoggingBridge::doLogBodyCompositionTest() { logEvent(MSG_BODY_COMPOSITION, 5, 2); }
// These three address places beyond the seven flags: they clear none.
void TrivialLogisticsLoggingBridge::doLogTympanometryTest() { logEvent(MSG_TYMPANOMETRY, 2, 11); }
void TrivialLogisticsLoggingBridge::doLogOximetryTest() { logEvent(MSG_OXIMETRY, 1, 9); }
void TrivialLogisticsLoggingBridge::doLogBodyTemperatureTest() { logEvent(MSG_BODY_TEMPERATURE, 2, 7); }
void TrivialLogisticsLoggingBridge::doLogPatientMeasurementsTest() { logEvent(MSG_PATIENT_MEASUREMENTS, 1, 4); }
// Calibrations pass NoFlag, -1, which setFlag ignores, so no test flag changes.
void TrivialLogisticsLoggingBridge::doLogSpirometryCalibration() { logEvent(MSG_SPIROMETRY, 1, NoFlag); }
void TrivialLogisticsLoggingBridge::doLogBloodPressureCalibration() { logEvent(MSG_BLOOD_PRESSURE, 1, NoFlag); }
void TrivialLogisticsLoggingBridge::doLogBodyCompositionCalibration() { logEvent(MSG_BODY_COMPOSITION, 4, NoFlag); }
void TrivialLogisticsLoggingBridge::doLogTympanometryCalibration() { logEvent(MSG_TYMPANOMETRY, 1, NoFlag); }
void TrivialLogisticsLoggingBridge::doLogBodyTemperatureCalibration() { logEvent(MSG_BODY_TEMPERATURE, 1, NoFlag); }

void TrivialLogisticsLoggingBridge::doLogError(const CharString& pText, int pFlag)
{
    // A zero pFlag drops the error without writing anything.
    if (pFlag)
        writeEntry("**** ERROR ----> " + pText.toString());
}

void TrivialLogisticsLoggingBridge::doLogMessage(const CharString& pText)
{
    writeEntry(pText.toString());
}

std::string TrivialLogisticsLoggingBridge::doLogFileName()
{
    return fLogPath;
}

void TrivialLogisticsLoggingBridge::writeEntry(const std::string& pText)
{
    if (!_logFile)
        return;
    // A log that cannot be reopened (moved, locked, full disk) loses the entry quietly.
    if (_logFile->open()) {
        // Each line is the timestamp, ", App ver", the program's file version, " : ", the text and
        // a CRLF ending.
        const std::string lLine = DateTimeBridge::format(DateTimeBridge::now(), "dd/mm/yyyy hh:mm:ss") + ", App ver"
            + SystemServicesBridge::fileVersion() + " : " + pText + "\r\n";
        _logFile->writeString(lLine, false);
    }
    // Closed whether or not the open succeeded, so the file never stays open between entries.
    _logFile->close();
}
