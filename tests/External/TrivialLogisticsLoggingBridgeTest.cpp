/*
 * Tests the file log behind LogisticsLoggingBridge: where the log file is placed, the line format
 * of errors, messages and test events, and what happens when the file cannot be created or
 * disappears. Each test sets the DataPath setting and puts in services whose program directory is
 * a temporary folder. It then creates the log and calls the static logError and logMessage
 * forwarders while that log exists. A fake clock fixes every timestamp.
 */
#include "External/LinuxFileDataProvider.h"
#include "External/LinuxSystemServicesBridge.h"
#include "External/TrivialLogisticsLoggingBridge.h"

#include "Common/Model/SystemMessages.h"
#include "QuarnVersion.h"
#include "ScopedSystemSettings.h"
#include "Support/FakeDateTimeBridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// Returns the whole file as bytes, or an empty string when the file cannot be opened.
std::string contentOf(const std::string& pPath)
{
    std::ifstream lIn(pPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(lIn), {});
}

// The real services with the program's directory chosen by the test.
class ServicesWithProgramDirectory : public LinuxSystemServicesBridge {
public:
    explicit ServicesWithProgramDirectory(std::string pDirectory) : fDirectory(std::move(pDirectory)) {}

protected:
    // Only the program's directory is replaced; every other service is the real one.
    std::string doApplicationPath() override { return fDirectory; }

private:
    std::string fDirectory;
};

// Exposes the log's own operations that have no static forwarder.
class LogUnderTest : public TrivialLogisticsLoggingBridge {
public:
    using TrivialLogisticsLoggingBridge::doAnyTestInProgress;
    using TrivialLogisticsLoggingBridge::doLogBodyCompositionCalibration;
    using TrivialLogisticsLoggingBridge::doLogBodyCompositionTest;
    using TrivialLogisticsLoggingBridge::doLogFileName;
    using TrivialLogisticsLoggingBridge::doLogOximetryTest;
    using TrivialLogisticsLoggingBridge::doMarkTestInProgress;
    using TrivialLogisticsLoggingBridge::TrivialLogisticsLoggingBridge;
};

class LogTest : public ::testing::Test {
protected:
    // The fixed clock makes every timestamp predictable, and both folders exist before each test
    // starts.
    LogTest() : fClock(DateTime(2026, 12, 13, 8, 40, 5))
    {
        std::filesystem::create_directories(root() + "/data");
        std::filesystem::create_directories(root() + "/program");
    }
    std::string root() const { return fDir.path().toStdString(); }
    // Builds the expected error line: the timestamp as day/month/year and time, the build version,
    // the error marker, the text and a CRLF ending.
    static std::string errorLine(const std::string& pText)
    {
        return "13/12/2026 08:40:05, App ver" QUARN_FILE_VERSION " : **** ERROR ----> " + pText + "\r\n";
    }

    QTemporaryDir fDir;
    quarn::ScopedSystemSettings fSettings;
    SystemMessages fMessages;
    quarn::FakeDateTimeBridge fClock;
};

TEST_F(LogTest, AnErrorBecomesOneLineInTheDataDirectoryOrBesideTheProgram)
{
    struct Case {
        const char* name;
        std::optional<std::string> dataPath;
        std::string expectedFile;
    };
    // The data directory is used with or without a trailing separator; when the setting is absent
    // or empty, the log goes beside the program instead.
    const Case lCases[] = {
        {"configured data directory", root() + "/data/", root() + "/data/Quarn.log"},
        {"configured without its separator", root() + "/data", root() + "/data/Quarn.log"},
        {"no data directory", std::nullopt, root() + "/program/Quarn.log"},
        {"empty data directory", std::string(), root() + "/program/Quarn.log"},
    };
    for (const Case& lCase : lCases) {
        SCOPED_TRACE(lCase.name);
        std::filesystem::remove(root() + "/data/Quarn.log");
        std::filesystem::remove(root() + "/program/Quarn.log");
        // Removing the settings file makes the absent case truly absent instead of keeping the
        // previous case's value.
        std::filesystem::remove(fSettings.iniFile());
        if (lCase.dataPath)
            fSettings.set("Settings", "DataPath", *lCase.dataPath);
        ServicesWithProgramDirectory lServices(root() + "/program/");
        // The provider points at a directory that no case expects, which shows that the log's
        // location comes from the settings and the services.
        LinuxFileDataProvider lProvider(root() + "/unused/");
        LogUnderTest lLog("Quarn.log");
        EXPECT_EQ(lLog.doLogFileName(), lCase.expectedFile);
        EXPECT_EQ(contentOf(lCase.expectedFile), "") << "created empty at start";
        LogisticsLoggingBridge::logError(CharString("a\r\nb"), 1);
        // Flag 1 logs the error; the CR and the LF each become a space, so "a\r\nb" gives two
        // spaces between the letters.
        EXPECT_EQ(contentOf(lCase.expectedFile), errorLine("a  b"));
    }
}

TEST_F(LogTest, EntriesAppendToWhatTheFileHeldAndErrorsWithoutTheFlagWriteNothing)
{
    fSettings.set("Settings", "DataPath", root() + "/data/");
    std::ofstream(root() + "/data/Quarn.log", std::ios::binary) << "earlier run\r\n";
    ServicesWithProgramDirectory lServices(root() + "/program/");
    LinuxFileDataProvider lProvider(root() + "/data/");
    LogUnderTest lLog("Quarn.log");
    // Flag 0 writes nothing.
    LogisticsLoggingBridge::logError(CharString("not logged"), 0);
    LogisticsLoggingBridge::logError(CharString("first"), 1);
    // A message carries no error marker, and its newline becomes a space.
    LogisticsLoggingBridge::logMessage(CharString("plain\ntext"));
    EXPECT_EQ(contentOf(root() + "/data/Quarn.log"),
              "earlier run\r\n" + errorLine("first") + "13/12/2026 08:40:05, App ver" QUARN_FILE_VERSION " : plain text\r\n");
}

TEST_F(LogTest, WithoutAWritableDirectoryTheProgramRunsOnWithoutALog)
{
    fSettings.set("Settings", "DataPath", root() + "/no/such/dir/");
    ServicesWithProgramDirectory lServices(root() + "/program/");
    LinuxFileDataProvider lProvider(root() + "/data/");
    LogUnderTest lLog("Quarn.log");
    // The configured directory does not exist and is not created, so the log has no file and an
    // empty name, and errors are dropped.
    EXPECT_FALSE(lLog.hasLogFile());
    EXPECT_EQ(lLog.doLogFileName(), "");
    LogisticsLoggingBridge::logError(CharString("dropped"), 1);
    EXPECT_FALSE(std::filesystem::exists(root() + "/no"));
}

TEST_F(LogTest, AnEntryIsDroppedWhenTheFileWasRemovedBetweenEntries)
{
    fSettings.set("Settings", "DataPath", root() + "/data/");
    ServicesWithProgramDirectory lServices(root() + "/program/");
    LinuxFileDataProvider lProvider(root() + "/data/");
    LogUnderTest lLog("Quarn.log");
    // The file is removed after the log has opened it; later entries are lost, and the file is not
    // created again.
    std::filesystem::remove(root() + "/data/Quarn.log");
    LogisticsLoggingBridge::logError(CharString("lost"), 1);
    EXPECT_FALSE(std::filesystem::exists(root() + "/data/Quarn.log")) << "reopening never creates the file";
    LogisticsLoggingBridge::logError(CharString("also lost"), 1);
}

TEST_F(LogTest, EventsWriteTheirMessageAndClearTheirFlag)
{
    fSettings.set("Settings", "DataPath", root() + "/data/");
    ServicesWithProgramDirectory lServices(root() + "/program/");
    LinuxFileDataProvider lProvider(root() + "/data/");
    LogUnderTest lLog("Quarn.log");
    // Marks body composition as in progress; each event below writes one line, and only some of
    // them clear a flag.
    lLog.doMarkTestInProgress(DT_BODY_COMPOSITION);
    lLog.doLogBodyCompositionCalibration();
    EXPECT_TRUE(lLog.doAnyTestInProgress()) << "a calibration changes no flag";
    lLog.doLogOximetryTest();
    EXPECT_TRUE(lLog.testInProgress(2)) << "the oximetry event addresses no flag of the seven";
    lLog.doLogBodyCompositionTest();
    // The body-composition test event clears the flag marked above, leaving none set.
    EXPECT_FALSE(lLog.doAnyTestInProgress());
    lLog.doMarkTestInProgress(static_cast<DiagnosticTestsEnum>(-3)); // outside the flags: ignored
    EXPECT_FALSE(lLog.doAnyTestInProgress());
    const std::string lPrefix = "13/12/2026 08:40:05, App ver" QUARN_FILE_VERSION " : ";
    EXPECT_EQ(contentOf(root() + "/data/Quarn.log"),
              lPrefix + "Bio-impedance calibrated\r\n" + lPrefix + "Oxymmetry Test performed\r\n" + lPrefix
                  + "Body Composition Test performed\r\n");
}

} // namespace
