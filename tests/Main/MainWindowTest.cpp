// The main window with its form controller: opening test files of every
// kind of trouble, the tool bar of the current child window, previews
// closed through requests, Save As, Send to, hints and the command line.

#include "Common/Model/Version.h"
#include "Common/View/CurrentPrinter.h"
#include "External/ModalScript.h"
#include "Main/AttachmentDirectory.h"
#include "Main/TfrmMain.h"
#include "Main/TfrmSelectRecipient.h"
#include "SupportQt/ShellFakes.h"
#include "SupportQt/StandInTestType.h"
#include "SupportQt/TestFiles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace quarn;

namespace {

// Delivers posted events and processes pending ones, so deferred steps such as first shows,
// toolbar rebuilds and closes have run before checks.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With no test open, the window title is expected to equal this display name.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Lindqarvel quarn"));
        window = std::make_unique<TfrmMain>();
        // Records each requested pause in milliseconds instead of waiting.
        controller().interaction().pause = [this](int pMilliseconds) { pauses.push_back(pMilliseconds); };
        // Every dialog the controller would run modally is answered by answerDialog instead of
        // being executed.
        controller().interaction().execDialog = [this](QDialog& pDialog) { return answerDialog(pDialog); };
        controller().factories().registerFactory(makeStandInFactory(DT_ECG));
        window->show();
        settle();
        // Drops entries made during start-up, so each test sees only its own messages.
        fakes.journal.clear();
    }
    // The window is destroyed here, while fakes and the temporary directory still exist.
    void TearDown() override { window.reset(); }

    TFormController& controller() { return window->formController(); }

    // Writes the bytes to a file of that name inside the temporary directory and returns its path.
    QString file(const char* pName, const std::string& pBytes)
    {
        const QString lPath = dir.filePath(QString::fromLatin1(pName));
        writeFile(lPath, pBytes);
        return lPath;
    }

    bool open(const QString& pPath)
    {
        // Program path first, then the "/f=" argument, the form that fileNameFromArguments takes a
        // file name from.
        return window->processCommandLine({QStringLiteral("/usr/bin/quarn"), QStringLiteral("/f=") + pPath});
    }

    // Captions in toolbar order, as toolButtons() lists them.
    std::vector<std::string> toolBarCaptions() const
    {
        std::vector<std::string> lCaptions;
        for (const QToolButton* lButton : window->toolButtons())
            lCaptions.push_back(lButton->text().toStdString());
        return lCaptions;
    }

    // The five commands that need an open test, in menu order.
    std::vector<bool> testCommands() const
    {
        return {window->mnuSaveAs->isEnabled(), window->mnuFilePrintPreview->isEnabled(),
                window->mnuFilePrint->isEnabled(), window->mnuFileProperties->isEnabled(),
                window->mnuEmail->menuAction()->isEnabled()};
    }

    // These commands must stay enabled whether or not a test is open.
    bool alwaysAvailableCommandsEnabled() const
    {
        return window->mnuFilePrintSetup->isEnabled() && window->mnuViewStatusBar->isEnabled() &&
               window->mnuReleaseChanges->isEnabled() && window->mnuHelpAbout->isEnabled() &&
               window->mnuFileExit->isEnabled();
    }

    // Null when the current child is not a StandInWindow, for example while a preview is current.
    StandInWindow* testWindow() const { return dynamic_cast<StandInWindow*>(window->formStack().current()); }

    // Logs every dialog title; any dialog other than the recipient dialog is rejected.
    int answerDialog(QDialog& pDialog)
    {
        dialogs.push_back(pDialog.windowTitle().toStdString());
        if (auto* lRecipient = dynamic_cast<TfrmSelectRecipient*>(&pDialog)) {
            // Keeps only what the latest recipient dialog offered, while subjects gathers one
            // entry per dialog.
            offered.clear();
            for (int i = 0; i < lRecipient->cmbRecipient->count(); ++i)
                offered.push_back(lRecipient->cmbRecipient->itemText(i).toStdString());
            subjects.push_back(lRecipient->edtSubject->text().toStdString());
            // An empty recipientToType stands for the user cancelling the dialog.
            if (recipientToType.empty())
                return QDialog::Rejected;
            lRecipient->cmbRecipient->setEditText(QString::fromStdString(recipientToType));
            lRecipient->memMessage->setPlainText(QStringLiteral("see\nattached"));
            // Accepted only if OK is enabled once the address is typed, so an address the dialog
            // refuses ends as a cancel.
            return lRecipient->btnOK->isEnabled() ? QDialog::Accepted : QDialog::Rejected;
        }
        return QDialog::Rejected;
    }

    ShellFakes fakes;
    QTemporaryDir dir;
    std::unique_ptr<TfrmMain> window;
    std::vector<int> pauses;
    std::vector<std::string> dialogs;
    std::vector<std::string> offered;
    std::vector<std::string> subjects;
    std::string recipientToType;
};

// Compared with testCommands(): all five commands enabled, or all five disabled.
const std::vector<bool> ALL_ON(5, true);
const std::vector<bool> ALL_OFF(5, false);

} // namespace

TEST_F(MainWindow, StartsWithoutATestWhenTheCommandLineNamesNone)
{
    // The test runner's own command line names no file.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lindqarvel quarn"));
    EXPECT_EQ(window->minimumSize(), QSize(640, 480));
    EXPECT_EQ(testCommands(), ALL_OFF);
    EXPECT_TRUE(alwaysAvailableCommandsEnabled());
    // Help contents is hidden from the menu.
    EXPECT_FALSE(window->mnuHelpContents->isVisible());
    EXPECT_TRUE(window->toolButtons().empty());
}

TEST_F(MainWindow, OpeningFilesThatCannotBeShownOpensNothing)
{
    const std::string lGood = testFileBytes({});
    struct Case {
        const char* name;
        QString path;
        std::string expected; // the one message shown
    };
    TestFileHeader lTooNew;
    lTooNew.testVersion = "1.3";
    TestFileHeader lBodyMeasurements;
    lBodyMeasurements.type = DT_BODY_MEASUREMENTS;
    TestFileHeader lSpirometry; // a spirometry header with no record after it
    lSpirometry.type = DT_SPIROMETRY;
    const std::string lNotImplemented = "showError: " + ShellFakes::text(MSG_GENERAL, 13);
    const std::string lDamaged = std::string("shell: ") + DAMAGED_FILE_TEXT;
    // Each case must produce exactly one message, through either showError or a shell error, and
    // no warning.
    const Case lCases[] = {
        {"missing file", dir.filePath(QStringLiteral("absent.mzf")), "showError: " + ShellFakes::text(MSG_GENERAL, 36)},
        {"unknown type", file("four.mzf", testFileBytes(lBodyMeasurements)), lNotImplemented},
        {"spirometry record missing", file("spiro.mzf", testFileBytes(lSpirometry)), lDamaged},
        {"format too new", file("new.mzf", testFileBytes(lTooNew)),
         "showError: " + ShellFakes::text(MSG_GENERAL, 24, {"2.1.0.12", "ECG", "1.3", "2.2.0.1"})},
        {"cut inside the record", file("cut.mzf", lGood.substr(0, lGood.size() - 2)), lDamaged},
        {"cut inside the header", file("header.mzf", lGood.substr(0, 30)), lDamaged},
        {"shorter than a type", file("tiny.mzf", std::string("\x01\x00", 2)), lDamaged},
        {"empty file", file("empty.mzf", std::string()), lDamaged},
    };
    for (const Case& lCase : lCases) {
        fakes.journal.clear();
        fakes.shellErrors.clear();
        EXPECT_FALSE(open(lCase.path)) << lCase.name;
        // Messages from both routes are merged, shell errors prefixed "shell: ", so either route
        // satisfies the single expected entry.
        std::vector<std::string> lShown = fakes.entries("showError");
        for (const std::string& lText : fakes.shellErrors)
            lShown.push_back("shell: " + lText);
        EXPECT_EQ(lShown, std::vector<std::string>{lCase.expected}) << lCase.name;
        EXPECT_TRUE(fakes.entries("showWarning").empty()) << lCase.name;
        EXPECT_EQ(window->formStack().count(), 0) << lCase.name;
        EXPECT_EQ(testCommands(), ALL_OFF) << lCase.name;
        EXPECT_TRUE(alwaysAvailableCommandsEnabled()) << lCase.name;
        // Every begin-wait has a matching end-wait even when opening fails, so the busy cursor is
        // not left on.
        EXPECT_EQ(fakes.services.fBeginWaits, fakes.services.fEndWaits) << lCase.name << ": busy cursor released";
    }
    // The ECG factory holds no test data after a record that was only partly read.
    EXPECT_EQ(controller().factories().factory(DT_ECG).testData(), nullptr) << "a damaged record is not kept";
}

TEST_F(MainWindow, ADirectoryIsReportedAndNothingOpens)
{
    fakes.shellErrors.clear();
    EXPECT_FALSE(open(dir.path()));
    // A directory counts as one message, whichever of the two routes reports it.
    EXPECT_EQ(fakes.entries("showError").size() + fakes.shellErrors.size(), 1u);
    EXPECT_EQ(window->formStack().count(), 0);
    EXPECT_EQ(testCommands(), ALL_OFF);
}

TEST_F(MainWindow, NewerAcquisitionProgramWarnsThenOpens)
{
    TestFileHeader lHeader;
    lHeader.acquisitionVersion = "2.3.0.0";
    ASSERT_TRUE(open(file("newer.mzf", testFileBytes(lHeader))));
    // A newer acquisition version gives one warning, and the file still opens with every test
    // command enabled.
    EXPECT_EQ(fakes.entries("showWarning"),
              std::vector<std::string>{"showWarning: " +
                                       ShellFakes::text(MSG_GENERAL, 17, {"2.3.0.0", "ECG", "1.2", "2.2.0.1"})});
    EXPECT_EQ(window->formStack().count(), 1);
    EXPECT_EQ(testCommands(), ALL_ON);
}

TEST_F(MainWindow, OpenedTestBecomesTheCurrentWindowWithItsToolButtons)
{
    TestFileHeader lHeader;
    // 256 has low byte 0, which must select DT_ECG for the checks below to pass.
    lHeader.type = 256; // only the low byte names the type
    ASSERT_TRUE(open(file("ecg.mzf", testFileBytes(lHeader))));
    EXPECT_TRUE(fakes.entries("showError").empty());
    EXPECT_TRUE(fakes.entries("showWarning").empty());
    EXPECT_EQ(controller().testType(), DT_ECG);
    ASSERT_NE(testWindow(), nullptr);
    EXPECT_EQ(testWindow()->state(), 1);
    EXPECT_EQ(toolBarCaptions(), (std::vector<std::string>{"&Print", "P&review"}));
    EXPECT_EQ(window->toolButtons()[0]->toolTip(), QStringLiteral("Print to printer"));
    EXPECT_EQ(testCommands(), ALL_ON);
    auto* lRecord = dynamic_cast<StandInRecord*>(controller().testData());
    ASSERT_NE(lRecord, nullptr);
    EXPECT_EQ(lRecord->payload(), 0x2A);
    EXPECT_EQ(lRecord->acquisitionVersion().toString(), "2.1.0.12");
    // One open wraps its work in exactly one begin-wait and end-wait pair.
    EXPECT_EQ(fakes.services.fBeginWaits, 1);
    EXPECT_EQ(fakes.services.fEndWaits, 1);

    // A definition changed later updates its one tool button at once.
    testWindow()->buttons()[1].setEnabled(false);
    // Only the changed button follows its definition; the other one stays enabled.
    EXPECT_FALSE(window->toolButtons()[1]->isEnabled());
    EXPECT_TRUE(window->toolButtons()[0]->isEnabled());
}

// The toolbar is rebuilt while the pressed button is still handling its
// mouse release: deleting it there made the toolkit read freed memory.
TEST_F(MainWindow, AToolButtonThatRebuildsTheToolbarOutlivesItsOwnClick)
{
    ASSERT_TRUE(open(file("ecg.mzf", testFileBytes({}))));
    // Lets the test window's first show complete before its tool buttons are clicked.
    settle();
    // First pass: P&review pushes a preview whose toolbar starts with &Close. Second pass: the
    // preview's &Close pops it, and the toolbar starts with &Print again.
    for (const char* lExpected : {"&Close", "&Print"}) {
        SCOPED_TRACE(lExpected);
        const QPointer<QToolButton> lPressed = window->toolButtons().back(); // P&review, then &Close
        QTest::mouseClick(lPressed, Qt::LeftButton);
        // Right after the click the old button must still exist, so the rebuild must not delete it
        // at once.
        EXPECT_FALSE(lPressed.isNull()) << "the button was deleted inside its own click";
        settle();
        EXPECT_EQ(toolBarCaptions().front(), lExpected);
        // After settle the replaced button is gone.
        EXPECT_TRUE(lPressed.isNull());
        // No stale tool buttons remain as children of the toolbar, beyond those the window lists.
        EXPECT_EQ(window->toolBarApp->findChildren<QToolButton*>().size(), window->toolButtons().size());
    }
}

TEST_F(MainWindow, PreviewIsClosedByItsOwnRequestAndASecondRequestChangesNothing)
{
    ASSERT_TRUE(open(file("ecg.mzf", testFileBytes({}))));
    settle(); // the test window's first show completes
    StandInWindow* lTestWindow = testWindow();
    // Index 1 is P&review, following the captions checked above.
    window->toolButtons()[1]->click(); // P&review
    settle();
    ASSERT_EQ(window->formStack().count(), 2);
    TBaseChildForm* lPreview = window->formStack().current();
    EXPECT_NE(lPreview, lTestWindow);
    EXPECT_TRUE(lTestWindow->isHidden());
    EXPECT_EQ(toolBarCaptions(), (std::vector<std::string>{"&Close"}));

    lPreview->requestClose();
    // The second request comes after the first but before events are processed; it must not close
    // another window.
    lPreview->requestClose();
    settle();
    EXPECT_EQ(window->formStack().count(), 1);
    EXPECT_EQ(window->formStack().current(), lTestWindow);
    EXPECT_TRUE(lTestWindow->isVisible());
    // Closing the preview also freed the hard copy it showed.
    EXPECT_EQ(StandInHardCopy::alive, 0);
    EXPECT_EQ(toolBarCaptions(), (std::vector<std::string>{"&Print", "P&review"}));

    // A request from a window that is not current is ignored.
    window->mnuFilePrintPreview->trigger();
    settle();
    ASSERT_EQ(window->formStack().count(), 2);
    // The test window is not current now, so its request must leave the preview open.
    lTestWindow->requestClose();
    settle();
    EXPECT_EQ(window->formStack().count(), 2);

    // The preview's own Close tool button.
    window->toolButtons()[0]->click();
    settle();
    EXPECT_EQ(window->formStack().count(), 1);
    EXPECT_EQ(window->formStack().current(), lTestWindow);
}

// Printing makes exactly one hard copy, prints it and frees it, and the stack never changes.
TEST_F(MainWindow, PrintBuildsPrintsAndDeletesAHardCopyWithoutTouchingTheStack)
{
    ASSERT_TRUE(open(file("ecg.mzf", testFileBytes({}))));
    const int lPrinted = StandInHardCopy::printed;
    window->mnuFilePrint->trigger();
    EXPECT_EQ(StandInHardCopy::printed, lPrinted + 1);
    EXPECT_EQ(StandInHardCopy::alive, 0);
    EXPECT_EQ(window->formStack().count(), 1);
}

TEST_F(MainWindow, SaveAsWritesTheTestAsLoadedAndReplacesALongerFile)
{
    const std::string lBytes = testFileBytes({});
    ASSERT_TRUE(open(file("ecg.mzf", lBytes)));
    // The target starts four times longer than the test, so any leftover tail would make the
    // read-back differ.
    const QString lTarget = file("copy.mzf", std::string(4 * lBytes.size(), 'x'));
    controller().interaction().askSaveFileName = [&] { return lTarget; };
    window->mnuSaveAs->trigger();
    EXPECT_EQ(readFile(lTarget), lBytes);
    // A successful save makes one 500 ms pause request.
    EXPECT_EQ(pauses, std::vector<int>{500});
    EXPECT_TRUE(fakes.shellErrors.empty());

    // Cancelled: nothing happens.
    controller().interaction().askSaveFileName = [] { return QString(); };
    // An empty file name means the user cancelled; nothing is written and no pause is requested.
    controller().saveAs();
    EXPECT_EQ(pauses.size(), 1u);
}

TEST_F(MainWindow, FailedSaveKeepsTheOldFileAndSaysSo)
{
    ASSERT_TRUE(open(file("ecg.mzf", testFileBytes({}))));
    const std::string lOld = "the user's own older file";
    const QString lTarget = file("keep.mzf", lOld);
    controller().interaction().askSaveFileName = [&] { return lTarget; };

    // The system refuses to let any file grow past 16 bytes.
    const auto lPreviousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lOldLimit{};
    getrlimit(RLIMIT_FSIZE, &lOldLimit);
    rlimit lLimit = lOldLimit;
    lLimit.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lLimit), 0);
    controller().saveAs();
    // Limit and signal are restored straight after saveAs, before any assertion below can return
    // early.
    setrlimit(RLIMIT_FSIZE, &lOldLimit);
    std::signal(SIGXFSZ, lPreviousSignal);

    // The failed save must leave the target's old contents unchanged.
    EXPECT_EQ(readFile(lTarget), lOld);
    ASSERT_EQ(fakes.shellErrors.size(), 1u);
    EXPECT_NE(fakes.shellErrors[0].find("could not be written to " + lTarget.toStdString()), std::string::npos)
        << fakes.shellErrors[0];
    // The single shell error must name the target path, and the pause happens only after a
    // successful save.
    EXPECT_TRUE(pauses.empty()) << "no pause after a failure";
    const QStringList lLeft = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(lLeft, (QStringList{QStringLiteral("ecg.mzf"), QStringLiteral("keep.mzf")})) << "no temporary file left";
}

TEST_F(MainWindow, SendToMailsTheTestFromThePrivateDirectoryAndRemembersRecipients)
{
    const std::string lBytes = testFileBytes({});
    ASSERT_TRUE(open(file("ecg.mzf", lBytes)));

    // Sending goes through the recipient dialog answered by answerDialog.
    recipientToType = ""; // cancelled: no status, no file, no mail
    controller().sendTo();
    EXPECT_TRUE(fakes.entries("showStatus").empty());
    EXPECT_TRUE(fakes.entries("sendMail").empty());
    EXPECT_TRUE(controller().recipients().isEmpty());

    recipientToType = "b@example.org";
    // The menu command and sendTo() take the same path.
    window->mnuSendto->trigger();
    recipientToType = "a@example.org";
    controller().sendTo();
    recipientToType = "A@example.org"; // differs in case: a new entry
    controller().sendTo();
    recipientToType = "a@example.org";
    controller().sendTo();
    // The last dialog offers earlier recipients sorted with the capitalised entry first, while
    // recipients() keeps first-use order and ignores the repeated address.
    EXPECT_EQ(offered, (std::vector<std::string>{"A@example.org", "a@example.org", "b@example.org"}));
    EXPECT_EQ(controller().recipients(),
              (QStringList{QStringLiteral("b@example.org"), QStringLiteral("a@example.org"),
                           QStringLiteral("A@example.org")}));
    EXPECT_EQ(subjects.back(), "(ECG) Merisolt Test Results");
    // One status message for each of the four accepted sends; the cancelled send gave none.
    EXPECT_EQ(fakes.entries("showStatus").size(), 4u);

    // The attachment is named after the test type and stored in the attachment directory.
    const QString lAttachment = QDir(attachmentDirectory()).filePath(QStringLiteral("ECG.mzf"));
    const std::vector<std::string> lMails = fakes.entries("sendMail");
    ASSERT_EQ(lMails.size(), 4u);
    // The typed message's line break comes out as CRLF, with a CRLF added at the end.
    EXPECT_EQ(lMails.back(), "sendMail: to a@example.org / (ECG) Merisolt Test Results / see\r\nattached\r\n /  / " +
                                 lAttachment.toStdString());
    EXPECT_EQ(readFile(lAttachment), lBytes);
    // The attachment directory is not the current directory.
    EXPECT_NE(QFileInfo(attachmentDirectory()).absoluteFilePath(), QDir::current().absolutePath());
    EXPECT_EQ(QFileInfo(attachmentDirectory()).permissions() & (QFile::ReadOther | QFile::WriteOther |
                                                                QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions()) << "the directory is private";
    EXPECT_EQ(QFileInfo(lAttachment).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner |
                                                       QFile::WriteOwner),
              QFile::Permissions()) << "only the user may read the attachment";
}

// A hint with a "00:" or "01:" marker sends the text after it to panel 0 or 1; a hint without one
// goes whole to panel 0, and the other panel keeps its text.
TEST_F(MainWindow, HintsGoToTheirPanels)
{
    struct Case {
        const char* hint;
        const char* panel0;
        const char* panel1;
    };
    // Panels carry over from row to row, so each row also checks what a hint leaves unchanged;
    // "note 01:ab:cd" shows that later colons are kept.
    const Case lCases[] = {
        {"01:Sending", "", "Sending"},
        {"Print preview the current screen", "Print preview the current screen", "Sending"},
        {"note 01:ab:cd", "Print preview the current screen", "ab:cd"},
        {"00:Ready", "Ready", "ab:cd"},
        {"00:", "", "ab:cd"},
    };
    for (const Case& lCase : lCases) {
        window->ApplicationHint(QString::fromLatin1(lCase.hint));
        EXPECT_EQ(window->statusPanel0->text().toStdString(), lCase.panel0) << lCase.hint;
        EXPECT_EQ(window->statusPanel1->text().toStdString(), lCase.panel1) << lCase.hint;
    }
    // Menu hints arrive as status tips through the menu bar, as a hovered menu sends them.
    window->mnuHelpAbout->showStatusText(window->menuMain);
    EXPECT_EQ(window->statusPanel0->text(), QStringLiteral("Displays program information and version number"));
}

TEST_F(MainWindow, StatusBarFollowsItsCheckMark)
{
    window->mnuViewStatusBar->trigger();
    EXPECT_FALSE(window->mnuViewStatusBar->isChecked());
    EXPECT_FALSE(window->statusBar->isVisible());
    window->mnuViewStatusBar->trigger();
    EXPECT_TRUE(window->mnuViewStatusBar->isChecked());
    EXPECT_TRUE(window->statusBar->isVisible());
}

// Argument zero never counts, even when it looks like a file argument, and among the others the
// first qualifying one wins.
TEST(CommandLine, TheFirstArgumentNamingAFileCounts)
{
    struct Case {
        QStringList arguments;
        std::optional<QString> file;
    };
    // The value is whatever follows the first '=', later '=' signs included, and an uppercase
    // "/F=" also counts.
    const Case lCases[] = {
        {{"quarn", "a", "/F=/Tests/One.MZF"}, QStringLiteral("/Tests/One.MZF")},
        {{"quarn", "/f"}, QStringLiteral("/f")},
        {{"quarn", "/f=/a.mzf", "/f=/b.mzf"}, QStringLiteral("/a.mzf")},
        {{"quarn", "x=/f"}, QStringLiteral("/f")},
        {{"quarn", "/f=/dir/x=y.mzf"}, QStringLiteral("/dir/x=y.mzf")},
        {{"/opt/f/quarn"}, std::nullopt},
        {{"/tmp/f=/quarn", "plain"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& lCase : lCases)
        EXPECT_EQ(TfrmMain::fileNameFromArguments(lCase.arguments), lCase.file) << lCase.arguments.join(' ').toStdString();
}

TEST_F(MainWindow, NoFileOnTheCommandLineOpensNothingSilently)
{
    // A command line with only the program name returns false and shows no message at all.
    EXPECT_FALSE(window->processCommandLine({QStringLiteral("quarn")}));
    EXPECT_TRUE(fakes.journal.entries().empty());
    EXPECT_EQ(testCommands(), ALL_OFF);
}

TEST_F(MainWindow, PrintSetUpChoosesAPrinterAndPrintsNothing)
{
    QPrinter& lPrinter = currentPrinter();
    const QString lPdf = dir.filePath(QStringLiteral("setup.pdf"));
    QString lTitle;
    QStringList lButtons;
    bool lChosen = false;
    // Runs when the modal set-up dialog shows: it records the title and buttons, points the
    // printer at a PDF file and presses OK.
    quarn::whenModalShows([&](QWidget* pModal) {
        lTitle = pModal->windowTitle();
        for (QAbstractButton* lButton : pModal->findChildren<QAbstractButton*>())
            if (lButton->isVisible() && qobject_cast<QDialogButtonBox*>(lButton->parentWidget()))
                lButtons << lButton->text();
        // The file printer is there even on a machine without printers.
        auto* lPrinters = pModal->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* lFile = pModal->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (lPrinters && lFile) {
            for (int i = 0; i < lPrinters->count(); ++i)
                if (lPrinters->itemText(i).contains(QStringLiteral("PDF")))
                    lPrinters->setCurrentIndex(i);
            lFile->setText(lPdf);
            lChosen = true;
        }
        auto* lBox = pModal->findChild<QDialogButtonBox*>();
        ASSERT_NE(lBox, nullptr);
        // Pressing OK closes the modal dialog, so trigger() below returns.
        QTest::mouseClick(lBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    window->mnuFilePrintSetup->trigger();
    EXPECT_EQ(lTitle, QStringLiteral("Print Setup"));
    EXPECT_EQ(lButtons.filter(QStringLiteral("Print")), QStringList()) << "no button that claims to print";
    EXPECT_TRUE(lButtons.contains(QStringLiteral("OK"))) << lButtons.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(lChosen);
    EXPECT_EQ(lPrinter.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(lPrinter.outputFileName(), lPdf);
    // Choosing a printer must not produce output by itself.
    EXPECT_FALSE(QFileInfo::exists(lPdf)) << "the set-up printed nothing";

    // The choice holds for what is printed later.
    {
        // Painting on the shared printer afterwards writes the PDF, which shows that the set-up
        // choice was stored.
        QPainter lPainter(&lPrinter);
        ASSERT_TRUE(lPainter.isActive());
        lPainter.drawText(100, 100, QStringLiteral("hard copy"));
    }
    EXPECT_GT(QFileInfo(lPdf).size(), 0);
    // Restores the shared printer, so later printing through it does not go to this file.
    lPrinter.setOutputFileName(QString());
    lPrinter.setOutputFormat(QPrinter::NativeFormat);
}
