/*
 * Builds the dispatcher that queues each job on the application object's event loop; with no
 * application, the job runs at once on the calling thread.
 */
#include "External/LinuxTimerListenerGen.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace quarn {

UiDispatcher applicationDispatcher()
{
    return [](std::function<void()> pJob) {
        QCoreApplication* lApplication = QCoreApplication::instance();
        if (lApplication)
            QMetaObject::invokeMethod(lApplication, std::move(pJob), Qt::QueuedConnection);
        else
            pJob();
    };
}

} // namespace quarn
