/*
 * Places preference files under the per-user configuration directory and replaces them through
 * QSaveFile, which only renames over the target on commit.
 */
#include "External/FilePreferencesProxyGen.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace quarn {

std::string preferencesStorePath(const std::string& pName)
{
    const QString lBase = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(lBase).filePath(QStringLiteral("quarn/") + QString::fromStdString(pName)).toStdString();
}

bool replaceFileContents(const std::string& pPath, const std::vector<unsigned char>& pBytes)
{
    const QString lPath = QString::fromStdString(pPath);
    if (!QDir().mkpath(QFileInfo(lPath).absolutePath()))
        return false;
    QSaveFile lFile(lPath);
    if (!lFile.open(QIODevice::WriteOnly))
        return false;
    const auto lSize = static_cast<qint64>(pBytes.size());
    // A short write cancels the save, so the temporary file is discarded and the existing file
    // stays as it was.
    if (lFile.write(reinterpret_cast<const char*>(pBytes.data()), lSize) != lSize) {
        lFile.cancelWriting();
        return false;
    }
    return lFile.commit();
}

} // namespace quarn
