/*
 * Exercises LinuxMessageTextBridge's dialogs, hints and status window without a person at the
 * screen. Each dialog the bridge opens is modal, so the call returns only once the dialog closes.
 * quarn::whenModalShows is given a callback that receives the modal widget, records its text,
 * icon, buttons or fields, and then ends it by a click, accept, reject, escape or close.
 * BridgeUnderTest lifts the protected do-methods into public view, while showError and showWarning
 * go through the static forwarders. Hints and the status window use static hooks that a test
 * installs and removes again.
 */
#include "External/LinuxLocalizationBridge.h"
#include "External/LinuxMessageTextBridge.h"

#include "Common/Model/SystemMessages.h"
#include "ModalScript.h"
#include "Support/FakeLogisticsLoggingBridge.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <set>

namespace {

// Only widens access to the protected operations and adds no behaviour.
class BridgeUnderTest : public LinuxMessageTextBridge {
public:
    using LinuxMessageTextBridge::doAsk;
    using LinuxMessageTextBridge::doClearStatus;
    using LinuxMessageTextBridge::doClearStatus2;
    using LinuxMessageTextBridge::doHideStatusWindow;
    using LinuxMessageTextBridge::doInput;
    using LinuxMessageTextBridge::doShowCustom;
    using LinuxMessageTextBridge::doShowStatus;
    using LinuxMessageTextBridge::doShowStatus2;
    using LinuxMessageTextBridge::doShowStatusWindow;
};

// Collects the standard role of each button in the box; a set makes the comparison independent of
// button order.
std::set<QMessageBox::StandardButton> buttonsOf(QMessageBox* pBox)
{
    std::set<QMessageBox::StandardButton> lButtons;
    for (QAbstractButton* lButton : pBox->buttons())
        lButtons.insert(pBox->standardButton(lButton));
    return lButtons;
}

TEST(LinuxMessageTextBridgeTest, QuestionsShowTheirButtonsAndMapTheAnswers)
{
    BridgeUnderTest lBridge;
    using B = QMessageBox::StandardButton;
    struct Case {
        bool withCancel;
        B click; // NoButton: dismissed without a button
        int answer;
    };
    // A dismissal without any button maps to ANSWER_CANCEL, even when the box offers no Cancel.
    const Case lCases[] = {
        {false, B::Yes, MessageTextBridge::ANSWER_YES},   {false, B::No, MessageTextBridge::ANSWER_NO},
        {true, B::Yes, MessageTextBridge::ANSWER_YES},    {true, B::No, MessageTextBridge::ANSWER_NO},
        {true, B::Cancel, MessageTextBridge::ANSWER_CANCEL}, {false, B::NoButton, MessageTextBridge::ANSWER_CANCEL},
    };
    for (const Case& lCase : lCases) {
        // Names the failing case, since all six cases run under one test.
        SCOPED_TRACE(std::to_string(lCase.withCancel) + " " + std::to_string(lCase.click));
        std::set<B> lSeen;
        QString lText;
        QMessageBox::Icon lIcon = QMessageBox::NoIcon;
        quarn::whenModalShows([&](QWidget* pModal) {
            auto* lBox = qobject_cast<QMessageBox*>(pModal);
            ASSERT_NE(lBox, nullptr);
            lSeen = buttonsOf(lBox);
            lText = lBox->text();
            lIcon = lBox->icon();
            // done(0) closes the box without clicking any button.
            if (lCase.click == B::NoButton)
                lBox->done(0);
            else
                lBox->button(lCase.click)->click();
        });
        // doAsk returns only after the callback above has closed the box.
        EXPECT_EQ(lBridge.doAsk("Save the test?", lCase.withCancel), lCase.answer);
        const std::set<B> lExpected =
            lCase.withCancel ? std::set<B>{B::Yes, B::No, B::Cancel} : std::set<B>{B::Yes, B::No};
        EXPECT_EQ(lSeen, lExpected);
        EXPECT_EQ(lText, "Save the test?");
        EXPECT_EQ(lIcon, QMessageBox::Question);
    }
}

TEST(LinuxMessageTextBridgeTest, EscapeOrClosingAQuestionAnswersWithNoButton)
{
    BridgeUnderTest lBridge;
    const struct {
        bool withCancel;
        bool escape; // else the window is closed
    } lCases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (const auto& lCase : lCases) {
        SCOPED_TRACE(std::to_string(lCase.withCancel) + (lCase.escape ? " escape" : " close"));
        bool lStillShown = false;
        quarn::whenModalShows([&](QWidget* pModal) {
            if (lCase.escape) {
                QKeyEvent lPress(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(pModal, &lPress);
            } else {
                pModal->close();
            }
            // If escape or close was refused, Yes is clicked so that doAsk returns and the loop
            // can go on; lStillShown then fails the case below.
            lStillShown = pModal->isVisible();
            if (lStillShown) // the box refused: end it so the test goes on
                qobject_cast<QMessageBox*>(pModal)->button(QMessageBox::Yes)->click();
        });
        // Escape or closing must answer ANSWER_CANCEL both with and without a Cancel button.
        EXPECT_EQ(lBridge.doAsk("Disconnect?", lCase.withCancel), MessageTextBridge::ANSWER_CANCEL);
        EXPECT_FALSE(lStillShown);
    }
}

TEST(LinuxMessageTextBridgeTest, NoticesShowOneOkButtonWithTheirIcon)
{
    // SystemMessages and LinuxLocalizationBridge are alive so showError and showWarning can turn
    // MSG_GENERAL, 13 into its text, which the test expects to match the custom text.
    SystemMessages lMessages;
    LinuxLocalizationBridge lLocalization;
    quarn::FakeLogisticsLoggingBridge lLog;
    BridgeUnderTest lBridge;
    struct Case {
        std::function<void()> show;
        QMessageBox::Icon icon;
    };
    // Errors show the Critical icon, warnings the Warning icon, and custom texts none; each box
    // offers only Ok.
    const Case lCases[] = {
        {[] { MessageTextBridge::showError(MSG_GENERAL, 13); }, QMessageBox::Critical},
        {[] { MessageTextBridge::showWarning(MSG_GENERAL, 13); }, QMessageBox::Warning},
        {[&lBridge] { lBridge.doShowCustom("This feature has not been implemented yet"); }, QMessageBox::NoIcon},
    };
    for (const Case& lCase : lCases) {
        SCOPED_TRACE(lCase.icon);
        QMessageBox::Icon lIcon = QMessageBox::Question;
        std::set<QMessageBox::StandardButton> lSeen;
        QString lText;
        quarn::whenModalShows([&](QWidget* pModal) {
            auto* lBox = qobject_cast<QMessageBox*>(pModal);
            ASSERT_NE(lBox, nullptr);
            lIcon = lBox->icon();
            lSeen = buttonsOf(lBox);
            lText = lBox->text();
            lBox->button(QMessageBox::Ok)->click();
        });
        lCase.show();
        EXPECT_EQ(lIcon, lCase.icon);
        EXPECT_EQ(lSeen, std::set<QMessageBox::StandardButton>{QMessageBox::Ok});
        EXPECT_EQ(lText, "This feature has not been implemented yet");
    }
    // None of these calls passes the request to log, so the fake log must stay empty.
    EXPECT_TRUE(lLog.calls().empty()) << "an error is logged only when asked";
}

TEST(LinuxMessageTextBridgeTest, AnErrorIsLoggedBeforeItsBoxShows)
{
    SystemMessages lMessages;
    LinuxLocalizationBridge lLocalization;
    quarn::FakeLogisticsLoggingBridge lLog;
    BridgeUnderTest lBridge;
    std::vector<std::string> lLoggedWhileShown;
    quarn::whenModalShows([&](QWidget* pModal) {
        // The log is copied while the box is still up, so an entry made only after the box closes
        // would be missing here.
        lLoggedWhileShown = lLog.calls();
        qobject_cast<QMessageBox*>(pModal)->button(QMessageBox::Ok)->click();
    });
    // The fourth argument asks for the error to be logged.
    MessageTextBridge::showError(MSG_GENERAL, 13, StringVector(), true);
    ASSERT_EQ(lLoggedWhileShown.size(), 1u);
    EXPECT_EQ(lLoggedWhileShown[0], "logError(1): This feature has not been implemented yet");
}

TEST(LinuxMessageTextBridgeTest, TheBusyCursorStepsAsideWhileABoxIsUp)
{
    BridgeUnderTest lBridge;
    // Sets a wait cursor, as a busy operation would before asking.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    bool lCursorWhileShown = true;
    quarn::whenModalShows([&](QWidget* pModal) {
        // Checks, while the question is on screen, that the override cursor has been taken away.
        lCursorWhileShown = QGuiApplication::overrideCursor() != nullptr;
        qobject_cast<QMessageBox*>(pModal)->button(QMessageBox::Yes)->click();
    });
    lBridge.doAsk("?", false);
    EXPECT_FALSE(lCursorWhileShown);
    // After the answer, the wait cursor is back in place.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Removes the cursor so later tests start without an override cursor.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(LinuxMessageTextBridgeTest, InputGivesTheTextOrTwoWhenEmptyOrCancelled)
{
    BridgeUnderTest lBridge;
    struct Case {
        const char* typed;
        bool accept;
        int result;
        const char* answer;
    };
    // An accepted text is returned with INPUT_OK. An empty text that is accepted, and any cancel,
    // both give ANSWER_CANCEL and clear the answer; it starts as previous so the clearing shows.
    const Case lCases[] = {
        {"Dr Smith", true, MessageTextBridge::INPUT_OK, "Dr Smith"},
        {"", true, MessageTextBridge::ANSWER_CANCEL, ""},
        {"typed then cancelled", false, MessageTextBridge::ANSWER_CANCEL, ""},
    };
    for (const Case& lCase : lCases) {
        QString lTitle, lPrompt, lDefault = "unset";
        quarn::whenModalShows([&](QWidget* pModal) {
            auto* lDialog = qobject_cast<QInputDialog*>(pModal);
            ASSERT_NE(lDialog, nullptr);
            lTitle = lDialog->windowTitle();
            lPrompt = lDialog->labelText();
            // The dialog opens empty, whatever lAnswer held before.
            lDefault = lDialog->textValue();
            lDialog->setTextValue(lCase.typed);
            if (lCase.accept)
                lDialog->accept();
            else
                lDialog->reject();
        });
        std::string lAnswer = "previous";
        EXPECT_EQ(lBridge.doInput("Recipient", "E-mail address:", lAnswer), lCase.result) << lCase.typed;
        EXPECT_EQ(lAnswer, lCase.answer);
        EXPECT_EQ(lTitle, "Recipient");
        EXPECT_EQ(lPrompt, "E-mail address:");
        EXPECT_EQ(lDefault, "");
    }
}

struct RecordingStatusWindow {
    std::vector<std::string> calls;
    // The three hooks are show, hide and clear, in that order; show records the text and marks a
    // modal window.
    LinuxMessageTextBridge::StatusWindow hooks()
    {
        return {[this](const std::string& pText, StatusWindowListener*, bool pModal, bool) {
                    calls.push_back("show " + pText + (pModal ? " modal" : ""));
                },
                [this] { calls.push_back("hide"); }, [this] { calls.push_back("clear"); }};
    }
};

TEST(LinuxMessageTextBridgeTest, StatusTextsTravelAsHintsAndTheStatusWindowOnlyWhenShown)
{
    std::vector<std::string> lHints;
    // The hint handler is static. Each hint arrives prefixed with its panel, 00: for the first and
    // 01: for the second, and an empty text after the prefix clears that panel.
    LinuxMessageTextBridge::setHintHandler([&lHints](const std::string& pHint) { lHints.push_back(pHint); });
    RecordingStatusWindow lWindow;
    LinuxMessageTextBridge::setStatusWindow(lWindow.hooks());
    {
        BridgeUnderTest lBridge;
        lBridge.doShowStatus("Reading");
        lBridge.doShowStatus2("Page 1");
        lBridge.doClearStatus();
        lBridge.doHideStatusWindow(); // not shown: nothing
        lBridge.doClearStatus2();     // not shown: only panel 1
        lBridge.doShowStatusWindow("Printing", nullptr, false, true);
        EXPECT_TRUE(lBridge.statusWindowShown());
        // With the window shown, clearing panel 2 sends the hint and also clears the window.
        lBridge.doClearStatus2();
        lBridge.doHideStatusWindow();
        // A second hide finds the window already hidden and records nothing.
        lBridge.doHideStatusWindow();
        EXPECT_FALSE(lBridge.statusWindowShown());
    }
    // Five hints arrive in call order: show 1, show 2, clear 1, then panel 2 cleared twice. The
    // window saw one show, one clear and one hide.
    EXPECT_EQ(lHints, (std::vector<std::string>{"00:Reading", "01:Page 1", "00:", "01:", "01:"}));
    EXPECT_EQ(LinuxMessageTextBridge::lastHint(), "01:");
    EXPECT_EQ(lWindow.calls, (std::vector<std::string>{"show Printing", "clear", "hide"}));
    // Both static hooks capture this test's locals, so they are removed before those locals end.
    LinuxMessageTextBridge::setHintHandler(nullptr);
    LinuxMessageTextBridge::setStatusWindow({});
}

} // namespace
