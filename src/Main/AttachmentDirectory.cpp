/*
 * Creates the temporary directory on the first call and registers a post routine that deletes it
 * at application teardown; a failed creation is kept, so later calls return an empty string
 * without trying again.
 */
#include "Main/AttachmentDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace quarn {

namespace {
QTemporaryDir* gDirectory = nullptr;
}

QString attachmentDirectory()
{
    if (!gDirectory) {
        gDirectory = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/quarn-XXXXXX"));
        qAddPostRoutine([] {
            delete gDirectory;
            gDirectory = nullptr;
        });
    }
    return gDirectory->isValid() ? gDirectory->path() : QString();
}

} // namespace quarn
