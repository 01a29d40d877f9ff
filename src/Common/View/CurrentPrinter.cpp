#include "Common/View/CurrentPrinter.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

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
