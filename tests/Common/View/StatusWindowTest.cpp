// The status window: its text, its Cancel button and how a show ends.

#include "Common/Model/Assertion.h"
#include "Common/Model/StatusWindowListener.h"
#include "Common/View/TfrmStatusWindow.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Listener : public StatusWindowListener {
public:
    void windowShown() override
    {
        // The button appears only after this call has returned.
        calls.push_back(frmStatusWindow->btnCancel->isVisibleTo(frmStatusWindow) ? "shown, cancel visible"
                                                                                  : "shown, cancel hidden");
    }
    void cancelPressed() override { calls.push_back("cancel"); }
    std::vector<std::string> calls;
};

// Acts once the modal show's own event loop runs the after-show step.
class ActingListener : public Listener {
public:
    explicit ActingListener(std::function<void()> pAction) : fAction(std::move(pAction)) {}
    void windowShown() override
    {
        Listener::windowShown();
        QTimer::singleShot(0, frmStatusWindow, fAction);
    }

private:
    std::function<void()> fAction;
};

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST(StatusWindow, TextBeforeTheWindowExistsBreaksItsRule)
{
    delete frmStatusWindow;
    frmStatusWindow = nullptr;
    hideStatusWindow(); // nothing to hide: no effect
    const auto lPrevious = quarn::setAssertionHandler(quarn::throwingAssertionHandler);
    EXPECT_THROW(setStatusWindowText("x"), quarn::AssertionFailure);
    quarn::setAssertionHandler(lPrevious);
}

TEST(StatusWindow, ModelessShowWithoutListenerHasNoCancelButton)
{
    showStatusWindow("Working\rplease wait", nullptr, false, false);
    ASSERT_NE(frmStatusWindow, nullptr);
    EXPECT_TRUE(frmStatusWindow->isVisible());
    EXPECT_FALSE(frmStatusWindow->isShown()) << "no message ran: the after-show step is still pending";
    EXPECT_EQ(frmStatusWindow->edtStatus->toPlainText(), QStringLiteral("Working\nplease wait"));
    settle();
    EXPECT_FALSE(frmStatusWindow->btnCancel->isVisibleTo(frmStatusWindow));
    hideStatusWindow();
    EXPECT_FALSE(frmStatusWindow->isVisible());
    EXPECT_EQ(frmStatusWindow->result(), 1);
}

TEST(StatusWindow, ListenerHearsEachShowBeforeCancelAppears)
{
    // A show without a listener hides Cancel first.
    showStatusWindow("zero", nullptr, false, true);
    settle();
    hideStatusWindow();
    Listener lListener;
    showStatusWindow("one", &lListener, false, true);
    settle();
    EXPECT_EQ(lListener.calls, (std::vector<std::string>{"shown, cancel hidden"}));
    EXPECT_TRUE(frmStatusWindow->btnCancel->isVisibleTo(frmStatusWindow));
    hideStatusWindow();

    // Every show arms the step again.
    frmStatusWindow->btnCancel->hide();
    showStatusWindow("two", &lListener, false, true);
    settle();
    EXPECT_EQ(lListener.calls.size(), 2u);
    hideStatusWindow();
}

TEST(StatusWindow, HideEndsAModalShowWithResultOk)
{
    ActingListener lListener([] { hideStatusWindow(); });
    showStatusWindow("modal", &lListener, true, false);
    EXPECT_EQ(frmStatusWindow->result(), 1);
    EXPECT_FALSE(frmStatusWindow->isVisible());
}

TEST(StatusWindow, CancelEndsAModalShowWithResultCancelAfterTellingTheListener)
{
    ActingListener lListener([] { frmStatusWindow->btnCancel->click(); });
    showStatusWindow("modal", &lListener, true, false);
    EXPECT_EQ(frmStatusWindow->result(), 2);
    ASSERT_FALSE(lListener.calls.empty());
    EXPECT_EQ(lListener.calls.back(), "cancel");
}

TEST(StatusWindow, EscapeActsAsTheCancelButtonOnlyWhileItShows)
{
    // With a listener Cancel shows: Escape tells the listener and ends the show with cancel.
    ActingListener lListener([] { QTest::keyClick(frmStatusWindow, Qt::Key_Escape); });
    showStatusWindow("modal", &lListener, true, false);
    EXPECT_EQ(frmStatusWindow->result(), 2);
    EXPECT_FALSE(frmStatusWindow->isVisible());
    ASSERT_FALSE(lListener.calls.empty());
    EXPECT_EQ(lListener.calls.back(), "cancel");

    // Without one Cancel is hidden: Escape and closing leave the window up.
    bool lStillShown = false;
    auto* lTimer = new QTimer;
    lTimer->setInterval(5);
    QObject::connect(lTimer, &QTimer::timeout, [&lStillShown, lTimer] {
        if (frmStatusWindow->btnCancel->isVisibleTo(frmStatusWindow))
            return; // the after-show step has not hidden Cancel yet
        lTimer->stop();
        lTimer->deleteLater();
        QTest::keyClick(frmStatusWindow, Qt::Key_Escape);
        frmStatusWindow->close();
        QCoreApplication::processEvents();
        lStillShown = frmStatusWindow->isVisible();
        hideStatusWindow();
    });
    lTimer->start();
    showStatusWindow("modal", nullptr, true, false);
    EXPECT_TRUE(lStillShown);
    EXPECT_EQ(frmStatusWindow->result(), 1) << "only the hide ended the show";
}
