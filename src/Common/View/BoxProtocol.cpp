/*
 * Fires a box's OnCreate and OnDestroy. Creation fires only at the Complete stage and only once a
 * form description was read, and a std::exception thrown by either handler is reported, not
 * propagated.
 */
#include "Common/View/BoxProtocol.h"

#include "Common/View/ApplicationException.h"

#include <QMetaObject>
#include <QWidget>

namespace quarn {

void BoxProtocol::completeCreation(BoxStage pStage)
{
    if (pStage != BoxStage::Complete)
        return;
    if (fDescriptions == 0)
        throw EResNotFound(QStringLiteral("Resource for %1 is not found.")
                               .arg(QString::fromLatin1(fSelf.metaObject()->className()))
                               .toStdString());
    if (!OnCreate)
        return;
    try {
        OnCreate(&fSelf);
    } catch (const std::exception& lError) {
        reportApplicationException(lError);
    }
}

void BoxProtocol::destroying()
{
    if (fDestroyed || !OnDestroy)
        return;
    // Set before the call, so later base destructors skip the handler.
    fDestroyed = true;
    try {
        OnDestroy(&fSelf);
    } catch (const std::exception& lError) {
        reportApplicationException(lError);
    }
}

} // namespace quarn
