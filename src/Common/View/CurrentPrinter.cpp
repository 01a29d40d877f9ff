#include "Common/View/CurrentPrinter.h"

#include <QCoreApplication>
#include <QPrinter>

namespace quarn {

QPrinter& currentPrinter()
{
    static QPrinter* lPrinter = nullptr;
    if (!lPrinter) {
        lPrinter = new QPrinter(QPrinter::HighResolution);
        lPrinter->setPageSize(QPageSize(QPageSize::A4));
        qAddPostRoutine([] {
            delete lPrinter;
            lPrinter = nullptr;
        });
    }
    return *lPrinter;
}

} // namespace quarn
