/*
 * Keeps one lazily created A4 high-resolution printer in a function-local static for the whole
 * program, deleted by a post routine at application shutdown. recoverCurrentPrinter swaps an
 * active printer for a fresh copy with its settings, currentPrinterDestination reads where it
 * prints, and runPrintSetup edits it in place through the print dialog, so later hard copies use
 * the choices made there.
 */
#include "Common/View/CurrentPrinter.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace quarn {

namespace {

// Returns a reference to the pointer, so callers can both read and replace the one shared printer.
QPrinter*& printerSlot()
{
    static QPrinter* lPrinter = nullptr;
    return lPrinter;
}

} // namespace

QPrinter& currentPrinter()
{
    QPrinter*& lPrinter = printerSlot();
    if (!lPrinter) {
        lPrinter = new QPrinter(QPrinter::HighResolution);
        lPrinter->setPageSize(QPageSize(QPageSize::A4));
        // Registered only on first creation; a printer swapped in by recoverCurrentPrinter is
        // still deleted here, because the routine reads the slot at shutdown.
        qAddPostRoutine([] {
            delete printerSlot();
            printerSlot() = nullptr;
        });
    }
    return *lPrinter;
}

void recoverCurrentPrinter()
{
    QPrinter*& lPrinter = printerSlot();
    if (!lPrinter || lPrinter->printerState() != QPrinter::Active)
        return;
    auto* lFresh = new QPrinter(QPrinter::HighResolution);
    lFresh->setOutputFormat(lPrinter->outputFormat());
    if (lPrinter->outputFormat() == QPrinter::NativeFormat)
        lFresh->setPrinterName(lPrinter->printerName());
    lFresh->setOutputFileName(lPrinter->outputFileName());
    lFresh->setPageLayout(lPrinter->pageLayout());
    lFresh->setCopyCount(lPrinter->copyCount());
    lFresh->setCollateCopies(lPrinter->collateCopies());
    lFresh->setColorMode(lPrinter->colorMode());
    lFresh->setDuplex(lPrinter->duplex());
    lFresh->setPrintRange(lPrinter->printRange());
    lFresh->setFromTo(lPrinter->fromPage(), lPrinter->toPage());
    // An active printer is not deleted by the toolkit without complaint.
    lPrinter->abort();
    delete lPrinter;
    lPrinter = lFresh;
}

QString currentPrinterDestination()
{
    const QPrinter& lPrinter = currentPrinter();
    // A file name, when set, takes precedence over the printer name.
    return lPrinter.outputFileName().isEmpty() ? lPrinter.printerName() : lPrinter.outputFileName();
}

bool runPrintSetup(QWidget* pParent)
{
    // The toolkit's print dialog in a set-up role: no pages or copies to
    // choose, and its button confirms rather than prints.
    QPrintDialog lDialog(&currentPrinter(), pParent);
    lDialog.setWindowTitle(QStringLiteral("Print Setup"));
    lDialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    for (QDialogButtonBox* lButtons : lDialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* lOk = lButtons->button(QDialogButtonBox::Ok))
            lOk->setText(QStringLiteral("OK"));
    return lDialog.exec() == QDialog::Accepted;
}

} // namespace quarn
