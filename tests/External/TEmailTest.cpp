/*
 * Exercises TEmail, a mail component whose Logon, SendMail and Logoff work through an external
 * mail client, here a FakeMailClient that records the arguments it was run with. The tests cover
 * attachment-name shortening, the 255-character limits on subject and text, flags and properties,
 * and failure when no client exists. They also check the order of the component's Before and After
 * events. SendMail opens a session, sends and logs off again, reporting errors through OnMapiError
 * as well as through its return code.
 */
#include "External/Smapi.h"
#include "External/TEmail.h"

#include "FakeMailClient.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

TEST(TEmailTest, AttachmentNamesAreShortenedToTwelveCharacters)
{
    TEmail lEmail;
    const std::pair<const char*, const char*> lCases[] = {
        {"ECG.mzf", "ECG.mzf"},
        {"BComp.mzf", "BComp.mzf"},
        {"abcdefghijkl", "abcdefghijkl"},
        {"abcdefghijklmnop.mzf", "ijklmnop.mzf"},   // 16 letters: the last 8, the dot, the extension
        {"abcdefghijklmnopqrst", "ijklmnopqrst"},   // no dot: the last 12
        {"short.name.txt", "ort.name.txt"},         // dot at 6: only the last 12
        {"abcdefghijklmnop.extension", "op.extension"}, // still long after the cut
        {"ab...........z", "z"},                    // leading dots go
    };
    // Names of 12 characters or fewer pass through unchanged; longer ones keep their tail, and
    // dots left at the start of the cut are removed, as the last case shows.
    for (const auto& [lName, lShort] : lCases)
        EXPECT_EQ(lEmail.TruncAttachmentFN(lName), lShort) << lName;
}

TEST(TEmailTest, ShortStringsKeepTheFirst255CharactersWhole)
{
    auto lRepeat = [](const std::string& pPiece, int pCount) {
        std::string lText;
        for (int i = 0; i < pCount; ++i)
            lText += pPiece;
        return lText;
    };
    const std::string lE = "\xC3\xA9";        // e acute, two bytes
    const std::string lEuro = "\xE2\x82\xAC"; // three bytes
    // The limit counts UTF-8 characters, not bytes: 300 two-byte characters keep 255 of them, 510
    // bytes, and a three-byte character that would be the 256th is dropped whole.
    const std::pair<std::string, std::string> lCases[] = {
        {std::string(255, 'x'), std::string(255, 'x')},
        {lRepeat(lE, 300), lRepeat(lE, 255)},
        {std::string(254, 'x') + lEuro + "tail", std::string(254, 'x') + lEuro},
        {std::string(255, 'x') + lEuro, std::string(255, 'x')}, // never half a character
        {"M\xC3\xBCller", "M\xC3\xBCller"},
    };
    TEmail lEmail;
    for (const auto& [lGiven, lKept] : lCases) {
        lEmail.setSubject(lGiven);
        lEmail.setText(lGiven);
        EXPECT_EQ(lEmail.Subject(), lKept) << lGiven.size();
        EXPECT_EQ(lEmail.Text(), lKept) << lGiven.size();
    }
}

TEST(TEmailTest, PropertiesKeepWhatTheComponentHolds)
{
    TEmail lEmail;
    lEmail.setSubject(std::string(300, 's'));
    EXPECT_EQ(lEmail.Subject().size(), 255u);
    lEmail.setText("short");
    // SetLongText returns the length it stored, 11 here, and empties the short text.
    EXPECT_EQ(lEmail.SetLongText("a long text"), 11u);
    EXPECT_EQ(lEmail.Text(), "");
    EXPECT_STREQ(lEmail.GetLongText(), "a long text");
    // A null long text stays null rather than becoming an empty string.
    lEmail.SetLongText(nullptr);
    EXPECT_EQ(lEmail.GetLongText(), nullptr);
    lEmail.SetNewSession(true);
    lEmail.SetDownLoadFirst(true);
    // The logon flags combine the session and download settings bitwise, and clearing one setting
    // removes only its bit.
    EXPECT_EQ(lEmail.logonFlags(), quarn::mapi::NEW_SESSION | quarn::mapi::FORCE_DOWNLOAD);
    lEmail.SetDownLoadFirst(false);
    EXPECT_EQ(lEmail.logonFlags(), quarn::mapi::NEW_SESSION);
    EXPECT_TRUE(lEmail.TruncAttFN);
    EXPECT_TRUE(lEmail.UseLongMessageID);
    EXPECT_STREQ(lEmail.Version(), "2.09.02");
}

TEST(TEmailTest, WithoutAMailClientEveryOperationRaisesUnavailable)
{
    // A fake built with false stands for a system with no mail client for as long as it is in
    // scope.
    quarn::FakeMailClient lNone(false);
    TEmail lEmail;
    EXPECT_FALSE(lEmail.MapiAvail());
    // Each of the three operations throws the same EMapiUnavailable; reaching ADD_FAILURE means
    // one of them returned normally.
    for (auto lOperation : {&TEmail::Logon, &TEmail::Logoff, &TEmail::SendMail}) {
        try {
            (lEmail.*lOperation)();
            ADD_FAILURE() << "no error";
        } catch (const EMapiUnavailable& lError) {
            EXPECT_STREQ(lError.what(), "MAPI services are not available on this system");
        }
    }
}

class SendTest : public ::testing::Test {
protected:
    // Each handler appends its event name, so a test can compare the whole sequence the component
    // raised.
    SendTest()
    {
        fEmail.OnBeforeLogon = [this](TEmail*) { fEvents.push_back("BeforeLogon"); };
        fEmail.OnAfterLogon = [this](TEmail*) { fEvents.push_back("AfterLogon"); };
        fEmail.OnBeforeLogoff = [this](TEmail*) { fEvents.push_back("BeforeLogoff"); };
        fEmail.OnAfterLogoff = [this](TEmail*) { fEvents.push_back("AfterLogoff"); };
        fEmail.OnBeforeSendMail = [this](TEmail*) { fEvents.push_back("BeforeSendMail"); };
        fEmail.OnAfterSendMail = [this](TEmail*) { fEvents.push_back("AfterSendMail"); };
        fEmail.OnMapiError = [this](TEmail*, int pError) { fEvents.push_back("MapiError " + std::to_string(pError)); };
    }
    // Writes pContent in binary into the temporary directory and returns its full path, for use as
    // an attachment.
    std::string file(const std::string& pName, const std::string& pContent)
    {
        const std::string lPath = fFiles.path().toStdString() + "/" + pName;
        std::ofstream(lPath, std::ios::binary) << pContent;
        return lPath;
    }

    QTemporaryDir fFiles;
    std::vector<std::string> fEvents; // outlives the component, whose last logoff reports here
    TEmail fEmail;
};

TEST_F(SendTest, RecipientsByClassAttachmentsAndTextReachTheClientAsArguments)
{
    quarn::FakeMailClient lClient;
    // The empty recipient is skipped; the expected arguments have no --to for it.
    fEmail.Recipient = {"a@example.org", "", "b@example.org"};
    fEmail.CC = {"c@example.org"};
    fEmail.Bcc = {"d@example.org"};
    fEmail.setSubject("Results");
    fEmail.SetLongText("line 1\nline 2");
    fEmail.Attachment = {file("ECG.mzf", std::string("\x00\x01mzf", 5))};
    EXPECT_EQ(fEmail.SendMail(), 0);
    // The client sees --utf8 first, then every --to, --cc and --bcc in list order, then the
    // subject, the body and the attachments.
    EXPECT_EQ(lClient.arguments(),
              (std::vector<std::string>{"--utf8", "--to", "a@example.org", "--to", "b@example.org", "--cc",
                                        "c@example.org", "--bcc", "d@example.org", "--subject", "Results", "--body",
                                        "line 1\nline 2", "--attach", fEmail.Attachment[0]}));
    // The attachment's bytes, including the NUL, reach the client unchanged.
    EXPECT_EQ(lClient.attached(1), std::string("\x00\x01mzf", 5));
    EXPECT_EQ(fEvents, (std::vector<std::string>{"BeforeLogon", "AfterLogon", "BeforeSendMail", "AfterSendMail",
                                                 "BeforeLogoff", "AfterLogoff"}));
    // With recipients given, no send flags are set, and SendMail ends by logging off.
    EXPECT_EQ(fEmail.lastSendFlags(), 0u);
    EXPECT_FALSE(fEmail.loggedOn());
}

TEST_F(SendTest, AMissingAttachmentSendsNothing)
{
    quarn::FakeMailClient lClient;
    fEmail.Recipient = {"a@example.org"};
    fEmail.Attachment = {fFiles.path().toStdString() + "/missing.mzf"};
    // The attachment is checked before the client starts: the send returns the error code, the
    // client never runs, and OnMapiError fires.
    EXPECT_EQ(fEmail.SendMail(), quarn::mapi::E_ATTACHMENT_NOT_FOUND);
    EXPECT_FALSE(lClient.ran());
    EXPECT_NE(std::find(fEvents.begin(), fEvents.end(), "MapiError 11"), fEvents.end());
}

TEST_F(SendTest, ARefusedRecipientIsLeftOutAndTheClientAsksTheUser)
{
    quarn::FakeMailClient lClient;
    // Each of these entries is refused, leaving no --to at all; the send then sets the DIALOG flag
    // and reports one error per refused entry.
    fEmail.Recipient = {"-x@example.org", "a@b\n-x", "[-x@example.org]"};
    EXPECT_EQ(fEmail.SendMail(), 0);
    EXPECT_EQ(lClient.arguments(), (std::vector<std::string>{"--utf8"}));
    EXPECT_EQ(fEmail.lastSendFlags(), quarn::mapi::DIALOG);
    EXPECT_EQ(std::count(fEvents.begin(), fEvents.end(), "MapiError 14"), 3);
}

TEST_F(SendTest, ABracketedAddressReachesTheClientWithoutItsBrackets)
{
    quarn::FakeMailClient lClient;
    fEmail.Recipient = {"[a@example.org]", "Ann <b@example.org>"};
    EXPECT_EQ(fEmail.SendMail(), 0);
    // Square brackets around a bare address are removed; a name followed by an angle-bracketed
    // address goes through whole.
    EXPECT_EQ(lClient.arguments(), (std::vector<std::string>{"--utf8", "--to", "a@example.org", "--to",
                                                             "Ann <b@example.org>"}));
    EXPECT_EQ(fEmail.Recipient[0], "[a@example.org]") << "a literal entry keeps its own spelling in the list";
}

TEST_F(SendTest, AClientThatFailsIsReported)
{
    // This fake exists but its run fails, so SendMail returns E_FAILURE and also reports the
    // failure through the error event.
    quarn::FakeMailClient lClient(true, 4);
    fEmail.Recipient = {"a@example.org"};
    EXPECT_EQ(fEmail.SendMail(), quarn::mapi::E_FAILURE);
    EXPECT_TRUE(lClient.ran());
    EXPECT_NE(std::find(fEvents.begin(), fEvents.end(), "MapiError 2"), fEvents.end());
}

TEST_F(SendTest, LogoffWithoutASessionCallsNoEvent)
{
    quarn::FakeMailClient lClient;
    // Logging off with no session returns 0 without raising either logoff event.
    EXPECT_EQ(fEmail.Logoff(), 0);
    EXPECT_TRUE(fEvents.empty());
    EXPECT_EQ(fEmail.Logon(), 0);
    // A second logon on an open session raises no further events.
    EXPECT_EQ(fEmail.Logon(), 0) << "a second logon while the session is open";
    EXPECT_EQ(fEvents, (std::vector<std::string>{"BeforeLogon", "AfterLogon"}));
    // SaveMail is not supported and leaves the open session as it was.
    EXPECT_EQ(fEmail.SaveMail(), quarn::mapi::E_NOT_SUPPORTED);
    EXPECT_TRUE(fEmail.loggedOn()) << "an open session stays open after a send or save";
}

} // namespace
