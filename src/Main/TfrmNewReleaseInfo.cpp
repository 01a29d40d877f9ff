/*
 * Builds a fixed-size dialog of three tabbed pages, each a caption strip above a read-only memo,
 * and fills only the first page's memo with the release notes. A file-local helper builds one page
 * and hands its label and memo back through reference parameters, so the constructor can store
 * them in the form's fields. The notes are one static list, built on first use and joined with
 * line feeds into the memo. FormCreate runs last in the constructor, once the tab widget exists,
 * to colour its text and select the first page, and the Close button ends the dialog through
 * reject.
 */
#include "Main/TfrmNewReleaseInfo.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds one tab: a 22-pixel strip holding the caption label, above a memo that takes all
// remaining height (stretch 1). The new label and memo are written back through pLabel and pMemo,
// so callers pass the fields they want set. The page is appended as the last tab of pPages, so the
// order of calls sets the order of tabs.
QWidget* makePage(QTabWidget* pPages, const char* pName, const char* pCaption, const char* pLabelName,
                  const char* pLabelText, QLabel*& pLabel, const char* pMemoName, QPlainTextEdit*& pMemo)
{
    // Created without a parent; addTab at the end reparents it into the tab widget, which then
    // owns it along with its children.
    auto* lPage = new QWidget;
    lPage->setObjectName(QString::fromLatin1(pName));
    auto* lLayout = new QVBoxLayout(lPage);
    // Zero margins and spacing let the strip and memo fill the page edge to edge with no gap
    // between them.
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);
    auto* lStrip = new QWidget(lPage);
    lStrip->setFixedHeight(22);
    auto* lStripLayout = new QHBoxLayout(lStrip);
    lStripLayout->setContentsMargins(4, 0, 4, 0);
    pLabel = new QLabel(QString::fromLatin1(pLabelText), lStrip);
    pLabel->setObjectName(QString::fromLatin1(pLabelName));
    lStripLayout->addWidget(pLabel);
    lLayout->addWidget(lStrip);
    pMemo = new QPlainTextEdit(lPage);
    pMemo->setObjectName(QString::fromLatin1(pMemoName));
    pMemo->setReadOnly(true);
    pMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lLayout->addWidget(pMemo, 1);
    pPages->addTab(lPage, QString::fromLatin1(pCaption));
    return lPage;
}

} // namespace

// Built once, on the first call, as a function-local static and returned by reference, so every
// caller shares the same list. The empty QString entries become blank lines between sections once
// the list is joined.
const QStringList& TfrmNewReleaseInfo::releaseNotes()
{
    static const QStringList lNotes = {
        QStringLiteral("General"),
        QStringLiteral("-------"),
        QStringLiteral("Saving the diagnostic test to file:"),
        QStringLiteral("-----------------------------------"),
        QStringLiteral("In addition to being able to email the diagnostic test on, the test can also be easily "
                       "saved under a new filename."),
        QString(),
        QStringLiteral("File Properties"),
        QStringLiteral("---------------"),
        QStringLiteral("Properties of the diagnostic test file can now be viewed from the File | Properties menu."),
        QString(),
        QStringLiteral("Version checking"),
        QStringLiteral("----------------"),
        QStringLiteral("Improved handling of version checking."),
        QString(),
        QStringLiteral("ECG"),
        QStringLiteral("---"),
        QStringLiteral("Auto-scaling option for presentation of ECG traces:"),
        QStringLiteral("An auto-scaling option has been added to each vertical scale combo box,"),
        QStringLiteral("both for the analysis screens and for printing. When a trace is too large"),
        QStringLiteral("for the area it is drawn in, auto-scaling reduces it to half standard and,"),
        QStringLiteral("if it still does not fit, to quarter standard. A trace is never scaled"),
        QStringLiteral("smaller than quarter standard."),
        QString(),
        QStringLiteral("Spirometry"),
        QStringLiteral("----------"),
        QStringLiteral("Incorporation of relative humidity in Spiro BTPS."),
        QString(),
        QStringLiteral("NIBP"),
        QStringLiteral("----"),
        QStringLiteral("New NIBP systolic PIP method:"),
        QStringLiteral("A new measurement method, \"Modified Tamrel\", has been added. The default"),
        QStringLiteral("method remains \"Tamrel\"."),
        QStringLiteral("Blood pressure taken by listening with a stethoscope (the auscultatory"),
        QStringLiteral("method) relies on the Korotkoff sounds: the systolic pressure is read when"),
        QStringLiteral("the first sound is heard and the diastolic pressure when the sounds fade."),
        QStringLiteral("The oscillometric method instead analyses the pressure oscillations in the"),
        QStringLiteral("cuff. The two methods may differ for some patients; the new method brings"),
        QStringLiteral("the oscillometric systolic reading closer to the auscultatory one, where"),
        QStringLiteral("the first Korotkoff sound is heard."),
        QString(),
        QStringLiteral("Email"),
        QStringLiteral("-----"),
        QStringLiteral("Identification of the diagnostic test type in the email subject line and as an "
                       "abbreviation in the file attachment."),
    };
    return lNotes;
}

// The window asks to stay above other windows and requests no minimise or maximise hints, only
// title, system menu and close.
TfrmNewReleaseInfo::TfrmNewReleaseInfo(QWidget* pOwner)
    : TBaseForm(pOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Release Changes"));
    // 568 by 400 leaves room under the 365-pixel tab widget for the 25-pixel-high Close button
    // placed at y 372, which ends at 397.
    setFixedSize(568, 400);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setGeometry(0, 0, 568, 365);
    TabSheet1 = makePage(PageControl, "TabSheet1", "What's New", "Label1",
                         "A list of the main new items that have been added in this software release", Label1,
                         "Memo1", Memo1);
    TabSheet2 = makePage(PageControl, "TabSheet2", "Bug Fixes", "Label2",
                         "A list of the main bugs that have been fixed in this software release", Label2, "Memo2",
                         Memo2);
    TabSheet3 = makePage(PageControl, "TabSheet3", "Known Bugs", "Label3",
                         "A list of the main known bugs that currently exist in this software release", Label3,
                         "Memo3", Memo3);
    // Only the What's New memo gets text; the Bug Fixes and Known Bugs memos stay empty. Joining
    // with a line feed puts each list entry on its own line.
    Memo1->setPlainText(releaseNotes().join(QLatin1Char('\n')));

    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // x 246 centres the 75-pixel button in the 568-pixel window: (568 - 75) / 2 = 246.5, rounded
    // down.
    btnClose->setGeometry(246, 372, 75, 25);
    btnClose->setDefault(true);
    // Close rejects the dialog, the same result that Escape or the window's close button gives a
    // QDialog.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // Must come after the pages are built, because FormCreate uses PageControl and TabSheet1.
    FormCreate();
}

void TfrmNewReleaseInfo::FormCreate()
{
    // Dark blue (0, 0, 102) is set for both the WindowText and the Text roles; a palette set on
    // the tab widget reaches its pages, labels and memos unless they set their own.
    QPalette lPalette = PageControl->palette();
    lPalette.setColor(QPalette::WindowText, QColor(0, 0, 102));
    lPalette.setColor(QPalette::Text, QColor(0, 0, 102));
    PageControl->setPalette(lPalette);
    PageControl->setCurrentWidget(TabSheet1);
}
