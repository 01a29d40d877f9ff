/*
 * Implements a scoped busy cursor with a process-wide guard count. Each WaitCursor saves the
 * current override shape and sets the wait shape, and the first live guard installs an
 * application-wide MouseFilter. Destroying a guard restores the shape it saved, and the last one
 * removes and deletes the filter. The module keeps at most one entry on Qt's override-cursor stack
 * and changes it in place after that.
 */
#include "Common/View/WaitCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QObject>

namespace {

class MouseFilter : public QObject {
public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // Mouse moves and presses or double clicks of the left, right or middle button are
        // swallowed only while the override cursor is the wait shape; other buttons and events
        // pass through.
        switch (pEvent->type()) {
        case QEvent::MouseMove:
            return hourglassShown();
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const Qt::MouseButton lButton = static_cast<QMouseEvent*>(pEvent)->button();
            if (lButton == Qt::LeftButton || lButton == Qt::RightButton || lButton == Qt::MiddleButton)
                return hourglassShown();
            return false;
        }
        default:
            return QObject::eventFilter(pWatched, pEvent);
        }
    }

private:
    static bool hourglassShown()
    {
        const QCursor* lCursor = QGuiApplication::overrideCursor();
        return lCursor && lCursor->shape() == Qt::WaitCursor;
    }
};

MouseFilter* gFilter = nullptr;
// Number of live WaitCursor objects; the filter is deleted when it drops back to zero.
int gGuards = 0;
// Whether this module holds an entry on the toolkit's override-cursor stack.
bool gOverridePushed = false;

} // namespace

WaitCursor::WaitCursor() : fSavedCursor(screenCursor())
{
    setScreenCursor(Qt::WaitCursor);
    // Only the first guard installs the filter, and only when an application object exists; if the
    // first guard is made before one exists, later nested guards do not install it either.
    if (gGuards++ == 0 && QCoreApplication::instance()) {
        gFilter = new MouseFilter;
        QCoreApplication::instance()->installEventFilter(gFilter);
    }
}

WaitCursor::~WaitCursor()
{
    // Each guard puts back what it found: in nested guards the inner one restores the wait shape
    // and the outer one the original, e.g. none, which pops the module's stack entry.
    setScreenCursor(fSavedCursor);
    if (--gGuards == 0 && gFilter) {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(gFilter);
        delete gFilter;
        gFilter = nullptr;
    }
}

std::optional<Qt::CursorShape> WaitCursor::screenCursor()
{
    // Without a QGuiApplication there is no override cursor to read or set.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return std::nullopt;
    if (const QCursor* lCursor = QGuiApplication::overrideCursor())
        return lCursor->shape();
    return std::nullopt;
}

void WaitCursor::setScreenCursor(std::optional<Qt::CursorShape> pShape)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (pShape) {
        // The first shape pushes one stack entry and later shapes replace it with
        // changeOverrideCursor, so restoring to none needs only one pop.
        if (gOverridePushed)
            QGuiApplication::changeOverrideCursor(QCursor(*pShape));
        else
            QGuiApplication::setOverrideCursor(QCursor(*pShape));
        gOverridePushed = true;
    } else if (gOverridePushed) {
        QGuiApplication::restoreOverrideCursor();
        gOverridePushed = false;
    }
}

bool WaitCursor::filterInstalled()
{
    return gFilter != nullptr;
}
