// The busy cursor of the views and the mouse input it swallows.

#include "Common/View/WaitCursor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Counts every mouse event it receives and accepts it; any other event goes on to QWidget.
class MouseCounter : public QWidget {
public:
    MouseCounter() { setMouseTracking(true); } // moves without a button reach it too
    int received = 0;

protected:
    // Overriding event rather than the separate mouse handlers puts all four mouse types into the
    // one counter.
    bool event(QEvent* pEvent) override
    {
        switch (pEvent->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            ++received;
            return true;
        default:
            return QWidget::event(pEvent);
        }
    }
};

// Whether the widget received the event (sent through the application, so
// application-wide filters see it first).
bool delivered(MouseCounter& pWidget, QEvent::Type pType, Qt::MouseButton pButton)
{
    const int lBefore = pWidget.received;
    // A release reports no button still held, as after a real release. The other types report the
    // given button as held, and a move given NoButton reports none.
    const Qt::MouseButtons lButtons = pType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(pButton);
    QMouseEvent lEvent(pType, QPointF(5, 5), QPointF(5, 5), pButton, lButtons, Qt::NoModifier);
    QApplication::sendEvent(&pWidget, &lEvent);
    // Comparing the counts, rather than the value sendEvent returns, tells a swallowed event from
    // one the widget handled.
    return pWidget.received > lBefore;
}

struct MouseCase {
    QEvent::Type type;
    Qt::MouseButton button;
    // False only for releases; all the other cases are expected to be dropped while busy.
    bool droppedWhileBusy;
};

const MouseCase MOUSE_CASES[] = {
    {QEvent::MouseMove, Qt::NoButton, true},
    {QEvent::MouseButtonPress, Qt::LeftButton, true},
    {QEvent::MouseButtonPress, Qt::RightButton, true},
    {QEvent::MouseButtonPress, Qt::MiddleButton, true},
    {QEvent::MouseButtonDblClick, Qt::LeftButton, true},
    {QEvent::MouseButtonDblClick, Qt::RightButton, true},
    {QEvent::MouseButtonDblClick, Qt::MiddleButton, true},
    {QEvent::MouseButtonRelease, Qt::LeftButton, false},
    {QEvent::MouseButtonRelease, Qt::RightButton, false},
};

} // namespace

TEST(WaitCursor, WhileBusyMovesPressesAndDoubleClicksAreDroppedButReleasesPass)
{
    MouseCounter lWidget;
    {
        WaitCursor lBusy;
        // Constructing the guard makes the hourglass the screen cursor.
        EXPECT_EQ(WaitCursor::screenCursor(), std::optional<Qt::CursorShape>(Qt::WaitCursor));
        for (const MouseCase& lCase : MOUSE_CASES)
            EXPECT_EQ(delivered(lWidget, lCase.type, lCase.button), !lCase.droppedWhileBusy)
                << "event type " << lCase.type << ", button " << lCase.button;
    }
    // The cursor was unset before the guard, so ending it leaves no cursor set and takes its
    // filter away.
    EXPECT_EQ(WaitCursor::screenCursor(), std::nullopt);
    EXPECT_FALSE(WaitCursor::filterInstalled());
    for (const MouseCase& lCase : MOUSE_CASES)
        EXPECT_TRUE(delivered(lWidget, lCase.type, lCase.button)) << "after the guard every event passes";
}

TEST(WaitCursor, NestedGuardsRestoreWhatEachFoundAndTheInnerEndKeepsTheFilter)
{
    MouseCounter lWidget;
    auto lOuter = std::make_unique<WaitCursor>();
    {
        WaitCursor lInner;
        EXPECT_EQ(WaitCursor::screenCursor(), std::optional<Qt::CursorShape>(Qt::WaitCursor));
    }
    EXPECT_EQ(WaitCursor::screenCursor(), std::optional<Qt::CursorShape>(Qt::WaitCursor))
        << "the inner guard restores the hourglass it found";
    // Ending the inner guard leaves the filter in place, since the outer guard is still alive.
    EXPECT_TRUE(WaitCursor::filterInstalled());
    EXPECT_FALSE(delivered(lWidget, QEvent::MouseButtonPress, Qt::LeftButton))
        << "the outer guard still swallows mouse input";
    // The outer guard is the last one, so destroying it restores the unset cursor and lets input
    // through again.
    lOuter.reset();
    EXPECT_EQ(WaitCursor::screenCursor(), std::nullopt);
    EXPECT_TRUE(delivered(lWidget, QEvent::MouseButtonPress, Qt::LeftButton));
}

TEST(WaitCursor, InputPassesOnceTheCursorIsNoLongerTheHourglass)
{
    MouseCounter lWidget;
    WaitCursor::setScreenCursor(Qt::IBeamCursor);
    {
        WaitCursor lBusy;
        // Once the cursor is changed away from the hourglass, the still-living guard lets input
        // through, so dropping depends on the hourglass being shown.
        WaitCursor::setScreenCursor(Qt::ArrowCursor);
        EXPECT_TRUE(delivered(lWidget, QEvent::MouseMove, Qt::NoButton));
        EXPECT_TRUE(delivered(lWidget, QEvent::MouseButtonPress, Qt::LeftButton));
    }
    EXPECT_EQ(WaitCursor::screenCursor(), std::optional<Qt::CursorShape>(Qt::IBeamCursor))
        << "the guard restores the cursor it found when it began";
    // Clears the screen cursor so that later tests start with none set.
    WaitCursor::setScreenCursor(std::nullopt);
    EXPECT_EQ(WaitCursor::screenCursor(), std::nullopt);
}
