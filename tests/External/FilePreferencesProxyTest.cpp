// The file store of default preferences: what it reads back, and what a
// damaged or unwritable store leaves.

#include "External/FilePreferencesProxyGen.h"
#include "Common/Model/Source.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The defaults are colour 3 and width 1. The Source constructor and write must read and write the
// fields in the same order.
struct StoredSettings {
    std::int32_t colour = 3;
    std::int32_t width = 1;

    StoredSettings() = default;
    StoredSettings(std::int32_t pColour, std::int32_t pWidth) : colour(pColour), width(pWidth) {}
    // Members are initialised in declaration order, so colour is read before width whatever order
    // the initialiser list shows.
    explicit StoredSettings(Source& pSource) : colour(pSource.readInt()), width(pSource.readInt()) {}
    void write(Sink& pSink) const
    {
        pSink.writeInt(colour);
        pSink.writeInt(width);
    }
};

using Proxy = PreferencesProxyGen<StoredSettings>;
using FileProxy = FilePreferencesProxyGen<StoredSettings>;

// An unreadable or missing file yields a marker string, so that case can never compare equal to
// empty contents.
QByteArray contents(const QString& pPath)
{
    QFile lFile(pPath);
    return lFile.open(QIODevice::ReadOnly) ? lFile.readAll() : QByteArray("<unreadable>");
}

class FilePreferencesProxy : public ::testing::Test {
protected:
    QString path(const char* pName) const { return directory.filePath(QString::fromLatin1(pName)); }

    QTemporaryDir directory;
};

} // namespace

TEST_F(FilePreferencesProxy, StoredPreferencesComeBackInTheNextRun)
{
    const QString lPath = path("config/quarn/settings.prefs"); // directories not there yet
    {
        // Proxy::value and Proxy::setValue are static; the FileProxy object in scope decides which
        // file is loaded and stored.
        FileProxy lProxy(lPath.toStdString());
        EXPECT_EQ(Proxy::value().colour, 3);
        Proxy::setValue(StoredSettings(17, 4));
        EXPECT_TRUE(Proxy::store());
    }
    // The stored file holds 17 (0x11) and 4 as little-endian 32-bit ints, colour first.
    EXPECT_EQ(contents(lPath), QByteArray("\x11\x00\x00\x00\x04\x00\x00\x00", 8));
    // A new proxy on the same path must load what the first one stored.
    FileProxy lNextRun(lPath.toStdString());
    EXPECT_EQ(Proxy::value().colour, 17);
    EXPECT_EQ(Proxy::value().width, 4);
}

TEST_F(FilePreferencesProxy, ADamagedStoreGivesTheDefaults)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The cut-short case has a whole colour of 17 but only one byte of width. Both fields must
    // still come back as defaults, not colour 17.
    const Case lCases[] = {{"empty", QByteArray()}, {"cut short", QByteArray("\x11\x00\x00\x00\x04", 5)}};
    for (const Case& lCase : lCases) {
        SCOPED_TRACE(lCase.name);
        QFile lFile(path(lCase.name));
        ASSERT_TRUE(lFile.open(QIODevice::WriteOnly));
        lFile.write(lCase.bytes);
        lFile.close();
        FileProxy lProxy(lFile.fileName().toStdString());
        EXPECT_EQ(Proxy::value().colour, 3);
        EXPECT_EQ(Proxy::value().width, 1);
    }
    // A directory where the file should be.
    ASSERT_TRUE(QDir(directory.path()).mkdir(QStringLiteral("folder")));
    FileProxy lProxy(path("folder").toStdString());
    EXPECT_EQ(Proxy::value().colour, 3);
}

TEST_F(FilePreferencesProxy, AFailedStoreLeavesTheOldFile)
{
    const QString lBlocker = path("plain-file");
    {
        QFile lFile(lBlocker);
        ASSERT_TRUE(lFile.open(QIODevice::WriteOnly));
        lFile.write("keep");
    }
    // Its directory would have to be a file.
    FileProxy lProxy((lBlocker + QStringLiteral("/settings.prefs")).toStdString());
    Proxy::setValue(StoredSettings(5, 5));
    EXPECT_FALSE(Proxy::store());
    // The failed store must leave the blocking file's own contents untouched.
    EXPECT_EQ(contents(lBlocker), QByteArray("keep"));
}

TEST(PreferencesStorePath, LiesInTheUsersConfigurationDirectory)
{
    // XDG_CONFIG_HOME is saved and restored afterwards. An empty old value is treated as unset and
    // removed.
    const QByteArray lOld = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/quarn-config-test");
    EXPECT_EQ(quarn::preferencesStorePath("ecg.prefs"), "/tmp/quarn-config-test/quarn/ecg.prefs");
    if (lOld.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", lOld);
}
