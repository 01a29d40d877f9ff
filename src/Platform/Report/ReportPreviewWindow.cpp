/*
 * Builds a toolbar of zoom, navigation, print and close buttons above a ReportPreview and wires
 * each button to the preview or to this window. The preview's pageChanged signal and each change
 * of printing state run updateButtons, which derives enabled states and the page label from the
 * preview. print sets mPrinting for its whole run, pumps events around the report's printPrepared
 * call and an optional pause, and uses a QPointer because the window may be deleted while events
 * run. closeEvent reads mPrinting to refuse closing meanwhile.
 */
#include "Platform/Report/ReportPreviewWindow.h"

#include "Platform/Report/Report.h"
#include "Platform/Report/ReportPreview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quarn {

ReportPreviewWindow::ReportPreviewWindow(QWidget* pParent)
    : QWidget(pParent), mPreview(new ReportPreview(this)), mPageLabel(new QLabel(this))
{
    auto* lBar = new QHBoxLayout;
    lBar->setContentsMargins(2, 2, 2, 2);
    // Object names are what button() looks up; the zoom buttons stay local because updateButtons
    // never changes them.
    QToolButton* lFit = makeButton(QStringLiteral("btnFit"), tr("Fit"), tr("Zoom to fit"));
    QToolButton* l100 = makeButton(QStringLiteral("btn100"), tr("100%"), tr("Zoom to 100%"));
    QToolButton* l150 = makeButton(QStringLiteral("btn150"), tr("150%"), tr("Zoom to 150%"));
    QToolButton* lWidth = makeButton(QStringLiteral("btnWidth"), tr("Width"), tr("Zoom to width"));
    mFirst = makeButton(QStringLiteral("btnFirst"), tr("First"), tr("Move to the first page"));
    mPrevious = makeButton(QStringLiteral("btnPrevious"), tr("Previous"), tr("Move to the previous page"));
    mNext = makeButton(QStringLiteral("btnNext"), tr("Next"), tr("Move to the next page"));
    mLast = makeButton(QStringLiteral("btnLast"), tr("Last"), tr("Move to the last page"));
    mPrint = makeButton(QStringLiteral("btnPrint"), tr("Print"), tr("Print"));
    mClose = makeButton(QStringLiteral("btnClose"), tr("Close"), tr("Close the preview"));
    for (QToolButton* b : {lFit, l100, l150, lWidth})
        lBar->addWidget(b);
    lBar->addSpacing(12);
    for (QToolButton* b : {mFirst, mPrevious, mNext, mLast})
        lBar->addWidget(b);
    lBar->addSpacing(12);
    lBar->addWidget(mPrint);
    lBar->addWidget(mClose);
    lBar->addSpacing(12);
    mPageLabel->setObjectName(QStringLiteral("lblPage"));
    lBar->addWidget(mPageLabel);
    lBar->addStretch(1);

    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);
    lLayout->addLayout(lBar);
    lLayout->addWidget(mPreview, 1);

    connect(lFit, &QToolButton::clicked, mPreview, &ReportPreview::zoomToFit);
    // Fixed percentages go through setZoom, which also leaves any fitting mode.
    connect(l100, &QToolButton::clicked, mPreview, [this] { mPreview->setZoom(100); });
    connect(l150, &QToolButton::clicked, mPreview, [this] { mPreview->setZoom(150); });
    connect(lWidth, &QToolButton::clicked, mPreview, &ReportPreview::zoomToWidth);
    connect(mFirst, &QToolButton::clicked, mPreview, &ReportPreview::firstPage);
    connect(mPrevious, &QToolButton::clicked, mPreview, &ReportPreview::previousPage);
    connect(mNext, &QToolButton::clicked, mPreview, &ReportPreview::nextPage);
    connect(mLast, &QToolButton::clicked, mPreview, &ReportPreview::lastPage);
    connect(mPrint, &QToolButton::clicked, this, &ReportPreviewWindow::print);
    connect(mClose, &QToolButton::clicked, this, &QWidget::close);
    // Page changes from any source, including the clamping in refresh, update the buttons and
    // label.
    connect(mPreview, &ReportPreview::pageChanged, this, &ReportPreviewWindow::updateButtons);
    resize(800, 900);
    // With no report yet, all four navigation buttons and Print start disabled and the label
    // empty.
    updateButtons();
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

QToolButton* ReportPreviewWindow::makeButton(const QString& pName, const QString& pCaption, const QString& pHint)
{
    // Parented to the window, which owns and deletes it; findChild in button() depends on this
    // parentage.
    auto* lButton = new QToolButton(this);
    lButton->setObjectName(pName);
    lButton->setText(pCaption);
    lButton->setToolTip(pHint);
    lButton->setAutoRaise(true);
    return lButton;
}

QToolButton* ReportPreviewWindow::button(const QString& pObjectName) const
{
    // Null when no child button has that name.
    return findChild<QToolButton*>(pObjectName);
}

void ReportPreviewWindow::setReport(const Report* pReport)
{
    mPreview->setReport(pReport);
    // Each new report starts at page width, whatever zoom the previous one used.
    mPreview->zoomToWidth();
    // Needed because setReport emits pageChanged only when the number moves, which does not happen
    // when the new report has no pages either.
    updateButtons();
}

QPrinter& ReportPreviewWindow::printer() const
{
    // A printer set with setPrinter wins; otherwise the window's own high-resolution printer is
    // made on first use and lives as long as the window.
    if (mPrinter)
        return *mPrinter;
    if (!mOwnPrinter)
        const_cast<ReportPreviewWindow*>(this)->mOwnPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *mOwnPrinter;
}

void ReportPreviewWindow::updateButtons()
{
    // Back buttons need page 2 or later, forward buttons a page before the last; with no pages all
    // four are off.
    mFirst->setEnabled(mPreview->canGoBack());
    mPrevious->setEnabled(mPreview->canGoBack());
    mNext->setEnabled(mPreview->canGoForward());
    mLast->setEnabled(mPreview->canGoForward());
    // Print and Close stay off during printing, which also keeps the button from starting a second
    // print.
    mPrint->setEnabled(!mPrinting && mPreview->pageCount() > 0);
    mClose->setEnabled(!mPrinting);
    // Example: "Page 3 of 12"; without pages the label is empty.
    mPageLabel->setText(mPreview->pageCount() > 0
                            ? tr("Page %1 of %2").arg(mPreview->pageNumber()).arg(mPreview->pageCount())
                            : QString());
}

bool ReportPreviewWindow::print()
{
    const Report* lReport = mPreview->report();
    // Re-entry, no report or an unprepared report return false without a message or signal.
    if (mPrinting || !lReport || !lReport->prepared())
        return false;
    // Events processed below may delete the window; the guarded pointer tells whether it still
    // exists afterwards.
    QPointer<ReportPreviewWindow> lSelf(this);
    mPrinting = true;
    // Buttons are disabled before events are pumped, so clicks during printing do nothing.
    updateButtons();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool lOk = false;
    try {
        // Lets the disabled buttons and wait cursor paint before the blocking print call.
        QApplication::processEvents();
        lOk = lReport->printPrepared(printer());
        QApplication::processEvents();
        if (mPrintPause > 0) {
            // A local event loop keeps the window painting for mPrintPause milliseconds while
            // mPrinting still blocks closing.
            QEventLoop lLoop;
            QTimer::singleShot(mPrintPause, &lLoop, &QEventLoop::quit);
            lLoop.exec();
        }
    } catch (...) {
        // On an exception the cursor is restored and, if the window survived, its state reset; the
        // exception then propagates unchanged.
        QApplication::restoreOverrideCursor();
        if (lSelf) {
            mPrinting = false;
            updateButtons();
        }
        throw;
    }
    QApplication::restoreOverrideCursor();
    // If the window was deleted during printing, no member may be touched.
    if (!lSelf)
        return lOk;
    mPrinting = false;
    updateButtons();
    if (!lOk)
        QMessageBox::warning(this, windowTitle(), tr("The report could not be printed."));
    if (lSelf)
        emit printed(lOk);
    return lOk;
}

void ReportPreviewWindow::closeEvent(QCloseEvent* pEvent)
{
    // The printer still reads the pages.
    if (mPrinting) {
        // Ignoring the event keeps the window open; Close comes back once updateButtons runs after
        // printing.
        pEvent->ignore();
        return;
    }
    QWidget::closeEvent(pEvent);
}

} // namespace quarn
