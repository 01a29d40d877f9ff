/*
 * Tests how MessageTextBridge composes stored system messages and forwards them to the single
 * registered bridge instance. Placeholders run from %1 to %9 and then continue as letter digits.
 * Only the template is translated, and the arguments are inserted in one pass without being
 * scanned again. Empty or missing texts fail an assertion. Each static operation reaches the fake
 * instance, which records one entry per call in a journal it shares with the logging fake, so the
 * tests can check the order of entries. The lifetime test shows that static calls assert until a
 * bridge exists and assert again once it is destroyed.
 */
#include "Common/Model/MessageTextBridge.h"

#include "Common/Model/StatusWindowListener.h"
#include "Common/Model/SystemMessages.h"
#include "Support/AssertionCapture.h"
#include "Support/CallJournal.h"
#include "Support/FakeLocalizationBridge.h"
#include "Support/FakeLogisticsLoggingBridge.h"
#include "Support/FakeMessageTextBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using quarn::AssertionCapture;
using quarn::isAssertion;

// Members are built in declaration order, so the assertion capture, message table and localization
// fake exist before the two fakes that register themselves. Both fakes write into fJournal, so a
// test can check how log entries and box entries interleave.
class MessageTextBridgeTest : public ::testing::Test {
protected:
    AssertionCapture fCapture;
    SystemMessages fTable;
    quarn::FakeLocalizationBridge fLocalization;
    quarn::CallJournal fJournal;
    quarn::FakeLogisticsLoggingBridge fLog{&fJournal};
    quarn::FakeMessageTextBridge fBridge{&fJournal};

    // Goes through MessageTextBridge::text, which asserts "fInstance" without a registered bridge,
    // so compose only works while the fixture's fBridge is alive.
    static std::string compose(MessageCategoryEnum pCategory, int pNumber, const StringVector& pArguments)
    {
        return MessageTextBridge::text(pCategory, pNumber, pArguments).toString();
    }
};

TEST_F(MessageTextBridgeTest, ComposesPlaceholdersFromTheArguments)
{
    // The fourth argument is printed first, so a placeholder picks its argument by number, not by
    // the order in which it appears in the text.
    const std::string lWarning24 =
        "Quarn Version: 2.2.0.1\r\rMerisolt Version: 2.3.0.4\rTest: Spirometry\rTest Version: 1.3\r\rThe "
        "test being loaded was saved using a newer version of Spirometry.\rVisit www.tamrel.example and "
        "download the latest application version.\rThis Spirometry cannot be displayed using your present "
        "application version.";
    // Rows cover a surplus argument, which is ignored; a missing one, which leaves its placeholder
    // as written; an empty one, which removes the placeholder; an argument holding "%1", which is
    // inserted literally; and a text with no placeholder, which ignores its argument.
    const struct {
        MessageCategoryEnum fCategory;
        int fNumber;
        StringVector fArguments;
        std::string fExpected;
    } lCases[] = {
        {MSG_APPLICATION, 1, {"5", "10"},
         "The value '5' is less than the minimum allowed value '10'. Please enter a valid value"},
        {MSG_APPLICATION, 4, {"%2", "b"}, "%2 must be greater than b"}, // an argument is never rescanned
        {MSG_GENERAL, 24, {"2.3.0.4", "Spirometry", "1.3", "2.2.0.1"}, lWarning24},
        {MSG_GENERAL, 24, {"2.3.0.4", "Spirometry", "1.3", "2.2.0.1", "surplus"}, lWarning24},
        {MSG_PATIENT, 4, {}, "Please enter %1"},
        {MSG_PATIENT, 4, {""}, "Please enter "},
        {MSG_PATIENT, 4, {"%1"}, "Please enter %1"},
        {MSG_APPLICATION, 4, {"a"}, "a must be greater than %2"},
        {MSG_GENERAL, 12, {"40"}, "The calibration was last updated 40 days ago. \rWould you like to recalibrate now?"},
        {MSG_GENERAL, 13, {"unused"}, "This feature has not been implemented yet"},
    };
    // On failure the category and number are streamed so the failing row can be identified.
    for (const auto& lCase : lCases)
        EXPECT_EQ(lCase.fExpected, compose(lCase.fCategory, lCase.fNumber, lCase.fArguments))
            << lCase.fCategory << "," << lCase.fNumber;
}

TEST_F(MessageTextBridgeTest, PercentAfterAPlaceholderAndFormatCodesStay)
{
    // Only the last 13 characters are compared, which checks that a literal percent sign right
    // after the substituted "3.5" is left in place.
    const std::string lEnvironment = compose(MSG_SPIROMETRY, 32, {"3.5"});
    EXPECT_EQ("error of 3.5%", lEnvironment.substr(lEnvironment.size() - 13));

    // Three arguments are given, yet the printf-style %d codes in this text are not placeholders
    // and stay untouched.
    const std::string lDatabase = compose(MSG_APPLICATION, 17, {"1", "2", "3"});
    EXPECT_NE(std::string::npos, lDatabase.find("version number %d. \r"));
    EXPECT_NE(std::string::npos, lDatabase.find("between %d and %d. \r"));
}

TEST_F(MessageTextBridgeTest, FileVersionHoldingAPlaceholderIsNotRescanned)
{
    // The version argument itself contains "%2", but the result keeps it literally, and find
    // returning 0 confirms the expected text is the prefix.
    const std::string lText = compose(MSG_GENERAL, 17, {"2.%2.0.9", "ECG", "1.2", "2.2.0.1"});
    EXPECT_EQ(0u, lText.find("Quarn Version: 2.2.0.1\r\rMerisolt Version: 2.%2.0.9\rTest: ECG\rTest Version: 1.2\r"));
}

TEST_F(MessageTextBridgeTest, TranslatesTheTextButNotTheArguments)
{
    // "weight" has a translation too, yet the output keeps the argument as given, and asked()
    // shows the template was the only string looked up.
    fLocalization.addTranslation("Please enter %1", "Bitte %1 eingeben");
    fLocalization.addTranslation("weight", "Gewicht");
    EXPECT_EQ("Bitte weight eingeben", compose(MSG_PATIENT, 4, {"weight"}));
    EXPECT_EQ(std::vector<std::string>{"Please enter %1"}, fLocalization.asked());
}

TEST_F(MessageTextBridgeTest, ArgumentsPastTheNinthUseLetterDigits)
{
    // No stored text has them; a translation may.
    fLocalization.addTranslation("Please enter %1", "%1 %9 %a %j %t %0 %u %A");
    // Thirty arguments, "<1>" to "<30>", so each placeholder's result shows which index it chose.
    StringVector lArguments;
    for (int i = 1; i <= 30; ++i)
        lArguments.push_back("<" + std::to_string(i) + ">");
    // %a is the 10th argument, %j the 19th and %t the 29th. %u would be the 30th, yet it stays
    // literal even though thirty arguments exist, as do %0 and the uppercase %A.
    EXPECT_EQ("<1> <9> <10> <19> <29> %0 %u %A", compose(MSG_PATIENT, 4, lArguments));
    lArguments.resize(10);
    // With ten arguments %a still resolves to "<10>", but %j and %t now point past the end and
    // stay as written.
    EXPECT_EQ("<1> <9> <10> %j %t %0 %u %A", compose(MSG_PATIENT, 4, lArguments));
}

TEST_F(MessageTextBridgeTest, EmptyAndMissingTextsCannotBeComposed)
{
    // A pair, not structured bindings: clang 14 cannot capture those in a lambda.
    for (const auto& lKey : {std::pair{MSG_BUTTON_CAPTION, 21}, std::pair{MSG_BUTTON_HINT, 21},
                             std::pair{MSG_BODY_COMPOSITION, 22}}) {
        EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { compose(lKey.first, lKey.second, {"x"}); }),
                                "lMessage.len()", "MessageTextBridge.cpp"));
        EXPECT_TRUE(SystemMessages::message(lKey.first, lKey.second).isEmpty());
    }
    // showError of an empty text fails the same bridge check.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([] { MessageTextBridge::showError(MSG_BODY_COMPOSITION, 22); }),
                            "lMessage.len()", "MessageTextBridge.cpp"));
    // MSG_GENERAL 0 is caught earlier, by the table's own map lookup in SystemMessages.cpp.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([] { MessageTextBridge::showWarning(MSG_GENERAL, 0); }),
                            "fInstance->fMessageMap.count(MsgKey(category,messageNumber))", "SystemMessages.cpp"));
    // None of the failed calls left a journal entry, so nothing was shown or logged.
    EXPECT_TRUE(fJournal.entries().empty());
}

// Its callbacks do nothing; the test only compares its address with the listener the fake
// received.
class SilentListener : public StatusWindowListener {
public:
    void windowShown() override {}
    void cancelPressed() override {}
};

TEST_F(MessageTextBridgeTest, EachStaticOperationShowsThroughItsOwnDoOperation)
{
    SilentListener lListener;
    // The fake returns whatever fAnswer holds, and the test pins ANSWER_CANCEL to 2 and ANSWER_NO
    // to 1. The true passed to ask produces the "ask with cancel" entry.
    fBridge.fAnswer = MessageTextBridge::ANSWER_CANCEL;
    EXPECT_EQ(2, MessageTextBridge::ask(MSG_GENERAL, 42, {}, true));
    fBridge.fAnswer = MessageTextBridge::ANSWER_NO;
    EXPECT_EQ(1, MessageTextBridge::ask(MSG_PATIENT, 10));
    MessageTextBridge::showStatus(MSG_APPLICATION, 14);
    MessageTextBridge::showWarning(MSG_SPIROMETRY, 10);
    MessageTextBridge::showError(MSG_GENERAL, 36);
    MessageTextBridge::showStatusWindow(MSG_ECG, 2, &lListener, {}, true, false);
    EXPECT_EQ(&lListener, fBridge.fListener);
    MessageTextBridge::showStatusWindow(MSG_ECG, 2, nullptr, {}, false, true);
    EXPECT_EQ(nullptr, fBridge.fListener);
    MessageTextBridge::hideStatusWindow();
    MessageTextBridge::clearStatus2();
    // text() only composes, so it adds no entry to the expected journal below.
    EXPECT_EQ("Upgrade successful", MessageTextBridge::text(MSG_APPLICATION, 20).toString());

    const std::vector<std::string> lExpected = {
        "ask with cancel: Would you like to disconnect from the Internet now ?",
        "ask: The patient's date of birth is today\rContinue with capture?",
        "showStatus: The diagnostic test is being sent. Please wait",
        "showWarning: The Reference Model is likely to be invalid due to an incomplete patient profile",
        "showError: (Error Code: B36)\r\rFile not found.\rEnsure that the file you are trying to access exists",
        "showStatusWindow modal: \r\r\rProcessing ECG data...Please wait.",
        "showStatusWindow processing: \r\r\rProcessing ECG data...Please wait.",
        "hideStatusWindow",
        "clearStatus2",
    };
    EXPECT_EQ(lExpected, fJournal.entries());
}

// When logging is requested, one log entry comes before the box. The log text is the same message
// with each "\r" replaced by a space, so the two "\r" after the code become two spaces.
TEST_F(MessageTextBridgeTest, ErrorIsLoggedAsOneLineBeforeTheBoxOnlyWhenAsked)
{
    MessageTextBridge::showError(MSG_APPLICATION, 5, {}, false);
    MessageTextBridge::showError(MSG_APPLICATION, 13, {}, true);
    const std::vector<std::string> lExpected = {
        "showError: (Error Code: A5)\r\rAn error occurred whilst attempting to\rlogon to Email through the MAPI Client\r",
        "logError(1): (Error Code: A13)  The default MAPI Client did not complete sending the diagnostic test ",
        "showError: (Error Code: A13)\r\rThe default MAPI Client did not complete sending the diagnostic test\r",
    };
    EXPECT_EQ(lExpected, fJournal.entries());
}

// There is no fixture here, so no bridge instance exists while the eight calls run.
TEST(MessageTextBridgeLifetime, StaticOperationsNeedTheInstance)
{
    AssertionCapture lCapture;
    SystemMessages lTable;
    quarn::FakeLocalizationBridge lLocalization;
    const std::vector<std::function<void()>> lCalls = {
        [] { MessageTextBridge::ask(MSG_GENERAL, 42); },
        [] { MessageTextBridge::showStatus(MSG_GENERAL, 16); },
        [] { MessageTextBridge::showError(MSG_GENERAL, 13); },
        [] { MessageTextBridge::text(MSG_APPLICATION, 22); },
        [] { MessageTextBridge::showWarning(MSG_GENERAL, 17); },
        [] { MessageTextBridge::showStatusWindow(MSG_ECG, 2); },
        [] { MessageTextBridge::hideStatusWindow(); },
        [] { MessageTextBridge::clearStatus2(); },
    };
    for (const auto& lCall : lCalls)
        EXPECT_TRUE(isAssertion(AssertionCapture::messageOf(lCall), "fInstance", "MessageTextBridge.cpp"));

    {
        // Built without a journal, so it keeps its own record, read back through calls().
        quarn::FakeMessageTextBridge lBridge;
        // A second bridge while one is alive fails the "fInstance == NULL" check.
        EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([] { quarn::FakeMessageTextBridge lSecond; }),
                                "fInstance == NULL", "MessageTextBridge.cpp"));
        // Asked to log without a log: the rule breaks before the box shows.
        EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([] { MessageTextBridge::showError(MSG_GENERAL, 13, {}, true); }),
                                "_instance", "LogisticsLoggingBridge.cpp"));
        // A bridge alone is enough for calls that do not log.
        MessageTextBridge::showStatus(MSG_GENERAL, 16);
        EXPECT_EQ(std::vector<std::string>{"showStatus: (Error Code: B16)\r\r"}, lBridge.calls());
    }
    // Once lBridge leaves its scope, every call asserts again, so destroying the bridge releases
    // the instance.
    for (const auto& lCall : lCalls)
        EXPECT_TRUE(isAssertion(AssertionCapture::messageOf(lCall), "fInstance", "MessageTextBridge.cpp"));
}

} // namespace
