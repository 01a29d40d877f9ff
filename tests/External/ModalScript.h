#pragma once
// Answers the next modal dialog as a user would: once it is up, runs the
// given action on it (click a button, type, close). Offscreen, no display.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace quarn {

inline void whenModalShows(std::function<void(QWidget*)> pAction)
{
    auto* lTimer = new QTimer;
    lTimer->setInterval(5);
    QObject::connect(lTimer, &QTimer::timeout, [lTimer, pAction] {
        QWidget* lModal = QApplication::activeModalWidget();
        if (!lModal || !lModal->isVisible())
            return;
        lTimer->stop();
        lTimer->deleteLater();
        pAction(lModal);
    });
    lTimer->start();
}

} // namespace quarn
