/*
 * Checks LinuxSystemServicesBridge and LinuxFileDataProvider against real files.
 * quarn::ScopedSystemSettings gives each settings test its own directory and ini file path, which
 * starts empty. ServicesUnderTest and ProviderUnderTest only lift protected operations into public
 * view. The rest goes through the static forwarders of SystemServicesBridge and FileDataProvider,
 * which answer from the bridge alive at the call. Wait cursors are made through a static factory
 * that a test may replace and must reset before its captured locals end.
 */
#include "External/LinuxFileDataProvider.h"
#include "External/LinuxFileSink.h"
#include "External/LinuxSystemServicesBridge.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/HourGlass.h"
#include "Support/FakeLogisticsLoggingBridge.h"
#include "QuarnVersion.h"
#include "ScopedSystemSettings.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Reaches the protected operations that have no static forwarder.
class ServicesUnderTest : public LinuxSystemServicesBridge {
public:
    using LinuxSystemServicesBridge::doMachineIdentifier;
    using LinuxSystemServicesBridge::doTempFileName;
    using LinuxSystemServicesBridge::doWriteSetting;
};

TEST(LinuxSystemServicesBridgeTest, ReadingSettingsCreatesNothing)
{
    quarn::ScopedSystemSettings lSettings;
    ServicesUnderTest lBridge;
    // A missing file gives an empty value, and the read must not create the file.
    EXPECT_EQ(SystemServicesBridge::readSetting("Settings", "DataPath"), "");
    EXPECT_FALSE(std::filesystem::exists(lSettings.iniFile()));
    EXPECT_TRUE(std::filesystem::is_empty(lSettings.directory()));
}

TEST(LinuxSystemServicesBridgeTest, ReadsTheSystemIniFileByGroupAndKey)
{
    quarn::ScopedSystemSettings lSettings;
    // The ini file lies in this subdirectory of the settings directory, as the path in the
    // write-failure test shows.
    std::filesystem::create_directories(lSettings.directory() + "/Tamrel");
    // Written by an administrator's editor, not by us.
    std::ofstream(lSettings.iniFile()) << "[Settings]\nDataPath=/srv/quarn/data,old/\nOther=1\n[Elsewhere]\nDataPath=/x/\n";
    ServicesUnderTest lBridge;
    // The value is taken whole up to the line end, comma included, and the same key in another
    // group is kept apart.
    EXPECT_EQ(SystemServicesBridge::readSetting("Settings", "DataPath"), "/srv/quarn/data,old/");
    EXPECT_EQ(SystemServicesBridge::readSetting("Elsewhere", "DataPath"), "/x/");
    EXPECT_EQ(SystemServicesBridge::readSetting("Settings", "Missing"), "");
}

TEST(LinuxSystemServicesBridgeTest, MachineIdentifierIsMadeOnceAndKept)
{
    quarn::ScopedSystemSettings lSettings;
    ServicesUnderTest lBridge;
    const std::string lFirst = lBridge.doMachineIdentifier();
    // 38 characters: 36 inside a pair of braces, with every letter in upper case.
    ASSERT_EQ(lFirst.size(), 38u);
    EXPECT_EQ(lFirst.front(), '{');
    EXPECT_EQ(lFirst.back(), '}');
    EXPECT_EQ(lFirst, QString::fromStdString(lFirst).toUpper().toStdString());
    // A second call returns the same identifier, and the first call stored it under
    // Settings/MachineIdentifier.
    EXPECT_EQ(lBridge.doMachineIdentifier(), lFirst);
    EXPECT_EQ(SystemServicesBridge::readSetting("Settings", "MachineIdentifier"), lFirst);
}

TEST(LinuxSystemServicesBridgeTest, ASettingThatCannotBeWrittenIsLoggedAndTheProgramGoesOn)
{
    quarn::ScopedSystemSettings lSettings;
    // A plain file where the settings directory would be: not even root can
    // create the file below it, as a normal user cannot write /etc/xdg.
    const std::string lBlocker = lSettings.directory() + "/blocker";
    std::ofstream(lBlocker) << "x";
    // Points system-scope ini files below a plain file, so no directory can be made there and the
    // write fails.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, QString::fromStdString(lBlocker));
    // With the throwing handler any assertion would raise, so EXPECT_NO_THROW proves the failed
    // write fires none; the previous handler is put back right after.
    const auto lPrevious = quarn::setAssertionHandler(quarn::throwingAssertionHandler);
    quarn::FakeLogisticsLoggingBridge lLog;
    ServicesUnderTest lBridge;
    std::string lIdentifier;
    EXPECT_NO_THROW(lIdentifier = lBridge.doMachineIdentifier());
    quarn::setAssertionHandler(lPrevious);
    EXPECT_EQ(lIdentifier.size(), 38u) << "an identifier all the same, only not kept";
    // Exactly one error is logged, naming the setting and the full path of the file that could not
    // be written.
    ASSERT_EQ(lLog.calls().size(), 1u);
    EXPECT_EQ(lLog.calls()[0].rfind("logError(1): The setting Settings/MachineIdentifier could not be written to " +
                                        lBlocker + "/Tamrel/Merisolt.ini",
                                    0),
              0u)
        << lLog.calls()[0];
}

TEST(LinuxSystemServicesBridgeTest, VersionsAndProgramDirectory)
{
    ServicesUnderTest lBridge;
    EXPECT_EQ(SystemServicesBridge::fileVersion(), QUARN_FILE_VERSION);
    EXPECT_EQ(SystemServicesBridge::productVersion(), QUARN_PRODUCT_VERSION);
    const std::string lDirectory = SystemServicesBridge::applicationPath();
    // The program directory ends with a separator, so names can be appended to it directly.
    EXPECT_EQ(lDirectory, QCoreApplication::applicationDirPath().toStdString() + "/");
}

TEST(LinuxSystemServicesBridgeTest, TempFileNamesLeaveNoFileBehind)
{
    ServicesUnderTest lBridge;
    // The extension is given without its dot, and the prefix holds a slash.
    const std::string lName = lBridge.doTempFileName("mzf", "a/b");
    ASSERT_FALSE(lName.empty());
    EXPECT_EQ(lName.substr(lName.size() - 4), ".mzf");
    const std::string lBase = std::filesystem::path(lName).filename().string();
    EXPECT_EQ(lBase.rfind("a_b", 0), 0u) << "a separator in the prefix must not reach another directory";
    EXPECT_EQ(std::filesystem::path(lName).parent_path(), std::filesystem::path(QDir::tempPath().toStdString()));
    // Only a name is made; no file exists at it.
    EXPECT_FALSE(std::filesystem::exists(lName));
    // Two calls with the same arguments give different names.
    EXPECT_NE(lBridge.doTempFileName("mzf", "q"), lBridge.doTempFileName("mzf", "q"));
}

TEST(LinuxSystemServicesBridgeTest, NestedBusyGuardsShareOneCursor)
{
    int lMade = 0, lReleased = 0;
    LinuxSystemServicesBridge::setWaitCursorFactory([&] {
        ++lMade;
        // The deleter counts releases, so the test sees when the shared cursor ends.
        return std::shared_ptr<void>(new int(0), [&lReleased](void* p) {
            delete static_cast<int*>(p);
            ++lReleased;
        });
    });
    {
        ServicesUnderTest lBridge;
        {
            HourGlass lOuter;
            HourGlass lInner;
            // The inner guard shares the outer one's cursor: only one is made, and it is released
            // once both guards end.
            EXPECT_EQ(lMade, 1);
        }
        EXPECT_EQ(lReleased, 1);
        // The application's own cursor serves when the views installed none.
        LinuxSystemServicesBridge::setWaitCursorFactory(nullptr);
        SystemServicesBridge::beginWait();
        // The ternary reads Arrow when no override cursor is set, so a missing cursor fails the
        // check instead of dereferencing null.
        EXPECT_EQ(QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor,
                  Qt::WaitCursor);
        SystemServicesBridge::endWait();
        // endWait removes the application's override cursor again.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // Ending the bridge makes no further cursor; the factory was already reset, so no hook
    // outlives the counters it captured.
    EXPECT_EQ(lMade, 1);
}

class ProviderUnderTest : public LinuxFileDataProvider {
public:
    using LinuxFileDataProvider::doCreateSink;
    using LinuxFileDataProvider::doCreateSource;
    using LinuxFileDataProvider::LinuxFileDataProvider;
};

TEST(LinuxFileDataProviderTest, JoinsTextsAsTheyAreAndGivesNoneForWhatCannotOpen)
{
    QTemporaryDir lDir;
    const std::string lRoot = lDir.path().toStdString();
    std::filesystem::create_directory(lRoot + "/data");
    ProviderUnderTest lProvider(lRoot + "/data/");

    std::unique_ptr<FileSink> lInside = FileDataProvider::createSink(lRoot + "/data/", "Quarn.log");
    ASSERT_TRUE(lInside);
    lInside->close();
    EXPECT_TRUE(std::filesystem::exists(lRoot + "/data/Quarn.log"));
    // Without the trailing separator the name is glued to the directory's last component.
    ASSERT_TRUE(FileDataProvider::createSink(lRoot + "/data", "Quarn.log"));
    EXPECT_TRUE(std::filesystem::exists(lRoot + "/dataQuarn.log"));
    // A directory that does not exist gives no sink, rather than an error.
    EXPECT_FALSE(FileDataProvider::createSink(lRoot + "/missing/", "Quarn.log"));

    // Its sinks keep what the file holds.
    std::ofstream(lRoot + "/data/kept.txt") << "old;";
    // Sinks from the provider open the file in its directory and append to it, so the old text
    // stays in front of the new.
    std::unique_ptr<FileSink> lKept = lProvider.doCreateSink("kept.txt");
    ASSERT_TRUE(lKept);
    lKept->writeString("new", false);
    lKept->close();
    std::ifstream lIn(lRoot + "/data/kept.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lIn), {}), "old;new");

    EXPECT_TRUE(lProvider.doCreateSource("kept.txt"));
    // A file that does not exist gives no source.
    EXPECT_FALSE(lProvider.doCreateSource("missing.txt"));
    EXPECT_FALSE(lProvider.doCreateSource(lRoot + "/", "data")) << "a directory gives none, not an error";
}

} // namespace
