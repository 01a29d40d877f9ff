#pragma once
// Looks at a written PDF through the poppler tools, as a reader of the file
// would: page count and size (pdfinfo), the text of a page as laid out
// (pdftotext -layout), a page rendered to grey pixels (pdftoppm).

#include <QImage>
#include <QString>
#include <QStringList>

namespace quarn {

// Runs a program with arguments (no shell); empty when it cannot run or
// fails. pOk tells which.
QString runTool(const QString& pProgram, const QStringList& pArguments, bool* pOk = nullptr);

int pdfPageCount(const QString& pPath);
// The "Page size:" value of pdfinfo for one page, e.g. "595.276 x 841.89 pts (A4)".
QString pdfPageSize(const QString& pPath, int pPage = 1);
QString pdfPageText(const QString& pPath, int pPage);
// Greyscale rendering of one page at the given resolution; null on failure.
QImage pdfPageImage(const QString& pPath, int pPage, int pDpi);

} // namespace quarn
