/*
 * Drives SystemServicesBridge::sendMail through the Linux bridges against FakeMailClient. The
 * fixture records every hint through the message bridge's hint handler, and send arms one
 * whenModalShows per expected message box, noting its text and clicking OK. The tests check the
 * exact client arguments, including a subject cut to 255 characters and the fixed footer. They
 * also cover refusal of recipients that could pass as options, the shown and logged error when the
 * client fails, logging of a named sent item, and that a same-named file in the working directory
 * is left alone.
 */
#include "External/LinuxLocalizationBridge.h"
#include "External/LinuxMessageTextBridge.h"
#include "External/LinuxSystemServicesBridge.h"

#include "Common/Model/SystemMessages.h"
#include "FakeMailClient.h"
#include "ModalScript.h"
#include "Support/FakeLogisticsLoggingBridge.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

class SendMailTest : public ::testing::Test {
protected:
    SendMailTest()
    {
        // The handler captures this fixture, so the destructor clears it before the fixture's
        // members are gone.
        LinuxMessageTextBridge::setHintHandler([this](const std::string& pHint) { fHints.push_back(pHint); });
    }
    ~SendMailTest() override { LinuxMessageTextBridge::setHintHandler(nullptr); }

    std::string file(const std::string& pName, const std::string& pContent)
    {
        const std::string lPath = fFiles.path().toStdString() + "/" + pName;
        // Binary mode, so that NUL and 0xFF bytes reach the file unchanged.
        std::ofstream(lPath, std::ios::binary) << pContent;
        return lPath;
    }
    // Sends and notes the text of every box that showed (each answered with OK).
    bool send(const StringVector& pRecipients, const std::string& pSubject, const StringVector& pAttachments,
              int pBoxes = 0)
    {
        // Each armed timer answers one modal and then deletes itself, so pBoxes must equal the
        // number of boxes the call shows; they are armed first because each box blocks inside
        // sendMail.
        for (int i = 0; i < pBoxes; ++i)
            quarn::whenModalShows([this](QWidget* pModal) {
                auto* lBox = qobject_cast<QMessageBox*>(pModal);
                fBoxes.push_back(lBox->text().toStdString());
                lBox->button(QMessageBox::Ok)->click();
            });
        // The fourth argument is empty, so no sent item is named and a success logs nothing.
        return SystemServicesBridge::sendMail(pRecipients, pSubject, "Please look at this test.", "", pAttachments);
    }

    SystemMessages fMessages;
    LinuxLocalizationBridge fLocalization;
    quarn::FakeLogisticsLoggingBridge fLog;
    LinuxMessageTextBridge fShown;
    LinuxSystemServicesBridge fServices;
    QTemporaryDir fFiles;
    std::vector<std::string> fHints;
    std::vector<std::string> fBoxes;
};

TEST_F(SendMailTest, SubjectBodyWithFooterRecipientAndAttachmentArriveExactly)
{
    quarn::FakeMailClient lClient;
    // The length 12 is given explicitly because the literal starts with a NUL byte.
    const std::string lTest = file("ECG.mzf", std::string("\x00\xFFtest bytes", 12));
    // The subject is longer than 255 characters, so only its first 255 reach the client.
    const std::string lSubject = "(ECG) Merisolt Test Results " + std::string(300, 'x');
    EXPECT_TRUE(send({"doctor@example.org"}, lSubject, {lTest}));

    const std::string lFooter =
        std::string(73, '.') + "\n\n"
        "To view the Merisolt diagnostic test result (the .mzf file) attached to this email, use Lindqarvel Quarn.\n\n"
        "Quarn is available as a free download from:\n\n"
        "www.tamrel.example/quarn\n\n"
        "Once you have downloaded and installed Quarn, then open the attached file in this email, and it will display "
        "in Quarn.\n\n"
        "If you are unable to download Quarn contact the Lindqarvel Customer Service Centre:\n\n"
        "support@tamrel.example\n\n"
        "or\n\n"
        "0300 000 0000 (local call rates apply)\n"
        "+44 300 000 0000 (for callers from abroad)";
    EXPECT_EQ(lClient.arguments(),
              (std::vector<std::string>{"--utf8", "--to", "doctor@example.org", "--subject", lSubject.substr(0, 255),
                                        "--body", "Please look at this test.\n\n" + lFooter, "--attach", lTest}));
    EXPECT_EQ(lClient.attached(1), std::string("\x00\xFFtest bytes", 12));
    EXPECT_EQ(fHints.back(), "00:The diagnostic test is being sent. Please wait");
    EXPECT_TRUE(fLog.calls().empty()) << "no sent item named: nothing logged";
    EXPECT_TRUE(fBoxes.empty());
}

TEST_F(SendMailTest, WithoutAMailClientTheUnavailableTextIsShownAndNothingIsSent)
{
    quarn::FakeMailClient lNone(false);
    // With no client available, one box with the unavailable text is shown and sendMail returns
    // false.
    EXPECT_FALSE(send({"doctor@example.org"}, "s", {file("ECG.mzf", "x")}, 1));
    EXPECT_EQ(fBoxes, (std::vector<std::string>{"MAPI services are not available on this system"}));
}

TEST_F(SendMailTest, ARecipientThatCouldBeReadAsAnOptionIsRefused)
{
    quarn::FakeMailClient lClient;
    // A newline, a leading dash and a carriage return are each refused with a single-line box, and
    // the client is never started.
    for (const char* lRecipient : {"a@b\n-x", "-x@example.org", "a@b\rc"}) {
        fBoxes.clear();
        EXPECT_FALSE(send({lRecipient}, "s", {}, 1)) << lRecipient;
        ASSERT_EQ(fBoxes.size(), 1u);
        EXPECT_NE(fBoxes[0].find("cannot be used"), std::string::npos) << fBoxes[0];
        EXPECT_EQ(fBoxes[0].find('\n'), std::string::npos);
    }
    EXPECT_FALSE(lClient.ran());
}

TEST_F(SendMailTest, AClientThatFailsGivesTheLoggedSendError)
{
    // The failing client leads to a box beginning with error code A13, and the same text is logged
    // once through logError(1).
    quarn::FakeMailClient lClient(true, 4);
    EXPECT_FALSE(send({"doctor@example.org"}, "s", {}, 1));
    ASSERT_EQ(fBoxes.size(), 1u);
    EXPECT_EQ(fBoxes[0].rfind("(Error Code: A13)", 0), 0u);
    ASSERT_EQ(fLog.calls().size(), 1u);
    EXPECT_EQ(fLog.calls()[0].rfind("logError(1): (Error Code: A13)", 0), 0u);
}

TEST_F(SendMailTest, ANamedSentItemIsLoggedOnSuccess)
{
    quarn::FakeMailClient lClient;
    // Naming the sent item in the fourth argument makes a success write one log message.
    EXPECT_TRUE(SystemServicesBridge::sendMail({"doctor@example.org", "nurse@example.org"}, "s", "m", "The ECG test",
                                               {}));
    ASSERT_EQ(fLog.calls().size(), 1u);
    EXPECT_EQ(fLog.calls()[0], "logMessage: 'Send mail' completed successfully. The ECG test sent to the following "
                               "recipients: doctor@example.org.");
}

TEST_F(SendMailTest, AUsersOwnFileInTheWorkingDirectoryIsUntouched)
{
    quarn::FakeMailClient lClient;
    QTemporaryDir lWorking;
    char lOld[4096];
    ASSERT_NE(::getcwd(lOld, sizeof lOld), nullptr);
    // The working directory is switched to an empty temporary one holding a file with the
    // attachment's name.
    ASSERT_EQ(::chdir(lWorking.path().toLocal8Bit().constData()), 0);
    std::ofstream("ECG.mzf") << "the user's own test";
    const std::string lAttachment = file("ECG.mzf", "the mailed test");
    const bool lSent = send({"doctor@example.org"}, "s", {lAttachment});
    std::ifstream lIn("ECG.mzf");
    const std::string lOwn((std::istreambuf_iterator<char>(lIn)), {});
    // The old directory is restored before the expectations, so later tests run where they
    // started.
    ASSERT_EQ(::chdir(lOld), 0);
    EXPECT_TRUE(lSent);
    EXPECT_EQ(lOwn, "the user's own test");
    // The client got the attachment from its own path, not the same-named file in the working
    // directory.
    EXPECT_EQ(lClient.attached(1), "the mailed test");
}

} // namespace
