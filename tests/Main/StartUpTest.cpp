// The life of one run: splash, configuration, main window, the file named on
// the command line opened after the first show, and the teardown.

#include "Common/Model/SystemConfiguration.h"
#include "External/LinuxSystemServicesBridge.h"
#include "Main/FormStack.h"
#include "Main/ProgramRun.h"
#include "Main/TFormController.h"
#include "Main/TfrmAbout.h"
#include "Main/TfrmMain.h"
#include "Main/TfrmProperties.h"
#include "Main/TfrmSplash.h"
#include "QuarnVersion.h"
#include "Support/FakeConventions.h"
#include "Support/FakeDateTimeBridge.h"
#include "Support/FakeLocalizationBridge.h"
#include "Support/FakeMessageTextBridge.h"
#include "SupportQt/StandInTestType.h"
#include "SupportQt/TestFiles.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quarn;

namespace {

// The program's own system services and versions; messages are recorded.
class StartUpConfiguration : public SystemConfiguration {
public:
    // A fixed date and a message bridge that writes to the fixture's journal make runs repeatable;
    // only the system services are the real Linux ones.
    explicit StartUpConfiguration(CallJournal& pJournal)
    {
        fLocalizationBridge = new FakeLocalizationBridge;
        fSystemServicesBridge = new LinuxSystemServicesBridge;
        fDateTimeBridge = new FakeDateTimeBridge(DateTime(2003, 3, 5, 14, 30, 15));
        fConventions = new FakeConventions(false);
        fMessageTextBridge = new FakeMessageTextBridge(&pJournal);
    }
};

// Delivers posted events, then runs one pass of the event loop, so work that start() queued has
// run before the checks.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

std::string buildOf(const std::string& pFileVersion)
{
    return pFileVersion.substr(pFileVersion.rfind('.') + 1);
}

class StartUp : public ::testing::Test {
protected:
    std::unique_ptr<ProgramRun> runWith(const QStringList& pCommandLine)
    {
        ProgramRun::Options lOptions;
        lOptions.splashMilliseconds = 0;
        lOptions.makeConfiguration = [this] { return std::make_unique<StartUpConfiguration>(journal); };
        lOptions.commandLine = pCommandLine;
        auto lRun = std::make_unique<ProgramRun>(lOptions);
        lRun->start();
        // The test type's factory joins before the first show's step runs.
        TFormController::instance().factories().registerFactory(makeStandInFactory(DT_ECG));
        // With a zero splash time, no splash form exists by the time start() returns.
        EXPECT_EQ(frmSplash, nullptr);
        settle();
        return lRun;
    }

    // Enabled states of the five commands that need an open test, in a fixed order, for comparing
    // with all-true or all-false.
    std::vector<bool> testCommands(TfrmMain& pWindow) const
    {
        return {pWindow.mnuSaveAs->isEnabled(), pWindow.mnuFilePrintPreview->isEnabled(),
                pWindow.mnuFilePrint->isEnabled(), pWindow.mnuFileProperties->isEnabled(),
                pWindow.mnuEmail->menuAction()->isEnabled()};
    }

    // Folder for the written test files; it is removed with the fixture.
    QTemporaryDir dir;
    CallJournal journal;
};

} // namespace

// One run on a written test file: the window's state, the test commands turned on, and the
// versions that About and Properties show.
TEST_F(StartUp, OpensTheFileNamedOnTheCommandLineAndShowsTheProgramsVersions)
{
    const QString lPath = dir.filePath(QStringLiteral("Sample Test.MZF"));
    TestFileHeader lHeader;
    lHeader.acquisitionVersion = "2.1.0.12";
    writeFile(lPath, testFileBytes(lHeader));
    // This test writes the switch in upper case; the other test writes it in lower case.
    auto lRun = runWith({QStringLiteral("/usr/bin/quarn"), QStringLiteral("/F=") + lPath});
    TfrmMain& lWindow = *lRun->mainWindow();

    EXPECT_EQ(lWindow.windowTitle(), QStringLiteral("Lindqarvel quarn"));
    EXPECT_EQ(lWindow.minimumSize(), QSize(640, 480));
    EXPECT_TRUE(lWindow.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(lWindow.isShown());
    // The streamed front() is evaluated only when the check fails, which is when entries() is
    // non-empty.
    EXPECT_TRUE(journal.entries().empty()) << journal.entries().front();
    EXPECT_EQ(lWindow.formStack().count(), 1) << "the path keeps its case";
    EXPECT_EQ(testCommands(lWindow), std::vector<bool>(5, true));

    std::vector<std::string> lShown;
    // Replaces the modal exec of dialogs. Each dialog's non-empty labels whose names start with
    // "lbl" are collected as "name=text", and the dialog is rejected, so About and Properties
    // return at once.
    lWindow.formController().interaction().execDialog = [&](QDialog& pDialog) {
        for (const QLabel* lLabel : pDialog.findChildren<QLabel*>())
            if (lLabel->objectName().startsWith(QStringLiteral("lbl")) && !lLabel->text().isEmpty())
                lShown.push_back(lLabel->objectName().toStdString() + "=" + lLabel->text().toStdString());
        return QDialog::Rejected;
    };
    lWindow.mnuHelpAbout->trigger();
    lWindow.mnuFileProperties->trigger();
    auto has = [&](const std::string& pEntry) {
        return std::find(lShown.begin(), lShown.end(), pEntry) != lShown.end();
    };
    // About shows the product version, with the last dotted part of the file version as the build.
    // Properties shows both versions whole, and the acquisition version set in the header above
    // appears as its own line.
    EXPECT_TRUE(has(std::string("lblVersionNumber=version ") + QUARN_PRODUCT_VERSION));
    EXPECT_TRUE(has("lblBuild=Build: " + buildOf(QUARN_FILE_VERSION)));
    EXPECT_TRUE(has(std::string("lblQuarnApplicationVersionNumber=Version number: ") + QUARN_PRODUCT_VERSION));
    EXPECT_TRUE(has(std::string("lblQuarnApplicationBuildNumber=Build number: ") + QUARN_FILE_VERSION));
    EXPECT_TRUE(has("lblQuarnTestVersionNumber=Test version number: 1.2"));
    EXPECT_TRUE(has("lblMerisoltBuildNumber=Merisolt build number: 2.1.0.12"));
    EXPECT_TRUE(has("lblTestType=Test type: ECG"));

    // After finish(), neither the main form nor the form stack remains.
    lRun->finish();
    EXPECT_EQ(TBaseForm::applicationMainForm(), nullptr);
    EXPECT_FALSE(FormStack::exists());
}

TEST_F(StartUp, WithoutAShowableFileTheWorkspaceStaysEmptyAndTheTestCommandsOff)
{
    const QString lOther = dir.filePath(QStringLiteral("other.mzf"));
    TestFileHeader lHeader;
    lHeader.type = DT_STRESS_ECG;
    writeFile(lOther, testFileBytes(lHeader));
    const QStringList lCommandLines[] = {
        {QStringLiteral("/usr/bin/quarn")},
        {QStringLiteral("/usr/bin/quarn"), QStringLiteral("/f=") + dir.filePath(QStringLiteral("missing.mzf"))},
        {QStringLiteral("/usr/bin/quarn"), QStringLiteral("/f=") + lOther},
    };
    for (const QStringList& lCommandLine : lCommandLines) {
        // The journal is shared across iterations; clearing it makes each count cover one run
        // only.
        journal.clear();
        auto lRun = runWith(lCommandLine);
        TfrmMain& lWindow = *lRun->mainWindow();
        EXPECT_EQ(lWindow.formStack().count(), 0);
        EXPECT_EQ(testCommands(lWindow), std::vector<bool>(5, false));
        // Commands that need no open test stay available.
        EXPECT_TRUE(lWindow.mnuHelpAbout->isEnabled() && lWindow.mnuReleaseChanges->isEnabled() &&
                    lWindow.mnuFilePrintSetup->isEnabled());
        // The command line has size 1 only when it holds just the program path; that case expects
        // no message, and each case with a file expects one.
        EXPECT_EQ(journal.entries().size(), lCommandLine.size() == 1 ? 0u : 1u)
            << "one message for a file that cannot be shown, none without a file";
    }
}

TEST(Splash, ShowsTheProductVersionAndIsExactlyThePicture)
{
    TfrmSplash lSplash;
    EXPECT_EQ(lSplash.lblProductVersionNumber->text(), QStringLiteral(QUARN_PRODUCT_VERSION));
    lSplash.show();
    // The splash takes exactly the picture's size of 370 by 370.
    EXPECT_EQ(lSplash.size(), QSize(370, 370));
    lSplash.hide();
    // Its own system services came and went again.
    LinuxSystemServicesBridge lLasting;
}
