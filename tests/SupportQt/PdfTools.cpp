/*
 * Inspects a PDF by running the poppler command-line tools through runTool and parsing their
 * standard output. pdfinfo gives the page count and page size, pdftotext gives the page text on
 * standard output, and pdftoppm gives a page image that is read back from a temporary directory.
 * When a tool fails or its output lacks the expected line, the helpers return -1, an empty string
 * or a null image.
 */
#include "PdfTools.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace quarn {

QString runTool(const QString& pProgram, const QStringList& pArguments, bool* pOk)
{
    QProcess lProcess;
    lProcess.start(pProgram, pArguments);
    // Waits up to sixty seconds; a timeout, a crash or a non-zero exit counts as failure and
    // discards the output.
    const bool lOk = lProcess.waitForFinished(60000) && lProcess.exitStatus() == QProcess::NormalExit
        && lProcess.exitCode() == 0;
    if (pOk)
        *pOk = lOk;
    return lOk ? QString::fromUtf8(lProcess.readAllStandardOutput()) : QString();
}

int pdfPageCount(const QString& pPath)
{
    const QString lInfo = runTool(QStringLiteral("pdfinfo"), {pPath});
    const QRegularExpressionMatch lMatch =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(lInfo);
    return lMatch.hasMatch() ? lMatch.captured(1).toInt() : -1;
}

QString pdfPageSize(const QString& pPath, int pPage)
{
    const QString lInfo = runTool(QStringLiteral("pdfinfo"),
                                  {QStringLiteral("-f"), QString::number(pPage), QStringLiteral("-l"),
                                   QString::number(pPage), pPath});
    const QRegularExpressionMatch lMatch =
        QRegularExpression(QStringLiteral("^Page\\s+%1 size:\\s+(.*)$").arg(pPage), QRegularExpression::MultilineOption)
            .match(lInfo);
    return lMatch.hasMatch() ? lMatch.captured(1).trimmed() : QString();
}

QString pdfPageText(const QString& pPath, int pPage)
{
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(pPage), QStringLiteral("-l"),
                    QString::number(pPage), pPath, QStringLiteral("-")});
}

QImage pdfPageImage(const QString& pPath, int pPage, int pDpi)
{
    QTemporaryDir lDir;
    // With -singlefile, pdftoppm writes the prefix plus ".pgm", here page.pgm. The temporary
    // directory holding it is removed when lDir goes out of scope, after the image has been
    // loaded.
    const QString lPrefix = lDir.filePath(QStringLiteral("page"));
    bool lOk = false;
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(pDpi), QStringLiteral("-gray"), QStringLiteral("-f"),
             QString::number(pPage), QStringLiteral("-l"), QString::number(pPage), QStringLiteral("-singlefile"),
             pPath, lPrefix},
            &lOk);
    if (!lOk)
        return {};
    return QImage(lPrefix + QStringLiteral(".pgm"));
}

} // namespace quarn
