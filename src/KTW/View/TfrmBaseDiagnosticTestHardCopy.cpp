/*
 * Builds the hard copy's report in code at construction and embeds a hidden preview widget. The
 * report has four bands: a page header with the title, test date and maker; a title band with
 * patient captions and value labels; an empty detail band for the derived form; and a footer with
 * signature lines, page number and print time. For a preview, initialise adds the tool buttons,
 * fills in the test date and prepares the report; afterFirstShow then attaches the report to the
 * preview and shows it. The report asks needData through QRMainNeedData after QRMainBeforePrint
 * has set fNewReport. While a print from the preview runs, fPrinting blocks closing and a second
 * print.
 */
#include "KTW/View/TfrmBaseDiagnosticTestHardCopy.h"

#include "Common/Model/Age.h"
#include "Common/Model/Assertion.h"
#include "Common/Model/Conventions.h"
#include "Common/Model/DateTimeBridge.h"
#include "Common/Model/HourGlass.h"
#include "Common/Model/SystemMessages.h"
#include "Common/View/ApplicationException.h"
#include "Common/View/CurrentPrinter.h"
#include "Common/View/ModelText.h"
#include "Common/View/Translated.h"
#include "Diagnostic/Common/Model/DiagnosticTestData.h"
#include "Platform/Report/ReportPreview.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

const char* const SourceName = "fBaseDiagnosticTestHardCopy";
// The number of milliseconds the form stays busy after a successful print before the Close button
// comes back.
const int PrintPauseMs = 1000;
const char* const ShortTimeFormat = "hh:nn";
// No numbered message covers printing: a failed print is shown as the
// toolkit shows a printer's error.
const char* const PrintFailedText =
    "The hard copy could not be printed on %1.\n\nCheck that printer, or choose another in File, Print Setup.";
const char* const NoPrinterText = "The hard copy could not be printed: no printer is set up.\n\nChoose a printer, "
                                  "or printing to a PDF file, in File, Print Setup.";

using quarn::qText;
using quarn::translated;

QFont arial(int pPoints, bool pBold = false)
{
    QFont lFont(QStringLiteral("Arial"), pPoints);
    lFont.setBold(pBold);
    return lFont;
}

// The brand's logo: any picture of 52 x 52 pixels will do.
QImage brandLogo()
{
    // The logo is drawn in code. The page header stretches and centres it into a box 13.76 band
    // units square.
    QImage lImage(52, 52, QImage::Format_ARGB32);
    lImage.fill(Qt::white);
    QPainter lPainter(&lImage);
    lPainter.setRenderHint(QPainter::Antialiasing);
    lPainter.setPen(QPen(Qt::black, 3));
    lPainter.drawEllipse(QRectF(4, 4, 44, 44));
    lPainter.setFont(QFont(QStringLiteral("Arial"), 20, QFont::Bold));
    lPainter.drawText(QRectF(0, 0, 52, 52), Qt::AlignCenter, QStringLiteral("L"));
    return lImage;
}

// The small mark left of the brand name, 16 x 16 pixels.
QImage copyrightMark()
{
    QImage lImage(16, 16, QImage::Format_ARGB32);
    lImage.fill(Qt::white);
    QPainter lPainter(&lImage);
    lPainter.setRenderHint(QPainter::Antialiasing);
    lPainter.setPen(QPen(Qt::black, 1));
    lPainter.drawEllipse(QRectF(1, 1, 14, 14));
    lPainter.setFont(QFont(QStringLiteral("Arial"), 7));
    lPainter.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("C"));
    return lImage;
}

quarn::ReportLabel& plainLabel(quarn::ReportBand& pBand, const QString& pText, double pLeft, double pTop,
                               const QFont& pFont)
{
    quarn::ReportLabel& lLabel = pBand.addLabel(pText, pLeft, pTop);
    lLabel.setFont(pFont);
    lLabel.setBackground(Qt::white);
    return lLabel;
}

quarn::ReportLabel& valueLabel(quarn::ReportBand& pBand, const QString& pText, double pLeft, double pTop,
                               double pWidth)
{
    // Value labels have a fixed width of pWidth and a height of 5, and they wrap, so a long value
    // breaks within its own column instead of widening into the next one.
    quarn::ReportLabel& lLabel = pBand.addLabel(pText, pLeft, pTop, pWidth, 5.0);
    lLabel.setFont(arial(10));
    lLabel.setBackground(Qt::white);
    lLabel.setAutoSize(false);
    lLabel.setWordWrap(true);
    return lLabel;
}

} // namespace

TfrmBaseDiagnosticTestHardCopy::TfrmBaseDiagnosticTestHardCopy(QWidget* pOwner, DiagnosticTestData* pData)
    : TBaseChildForm(pOwner), fTestData(pData)
{
    setObjectName(QStringLiteral("frmBaseDiagnosticTestHardCopy"));
    resize(812, 612);
    // The report is built before the preview exists; QRMainPreview hands the report to the preview
    // later.
    buildReport();

    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    QRPreviewMain = new quarn::ReportPreview(this);
    QRPreviewMain->setObjectName(QStringLiteral("QRPreviewMain"));
    // The preview stays hidden until afterFirstShow attaches the prepared report, so a form that
    // initialise never prepared shows no preview.
    QRPreviewMain->setVisible(false);
    lLayout->addWidget(QRPreviewMain);

    // The form must not go while the printer holds its pages.
    OnCloseQuery = [this] { return !fPrinting; };
}

TfrmBaseDiagnosticTestHardCopy::~TfrmBaseDiagnosticTestHardCopy()
{
    // The preview is detached from QRMain before anything else goes. fTestData is deleted here
    // because the constructor took ownership of it.
    QRPreviewMain->setReport(nullptr);
    delete fTestData;
}

void TfrmBaseDiagnosticTestHardCopy::buildReport()
{
    using namespace quarn;
    QRMain.setFont(arial(10));
    QRMain.setFrame(ReportFrame::all(0.5));
    // The page header is also printed on the first page, and the footer is also printed on the
    // last page.
    QRMain.setFirstPageHeader(true);
    QRMain.setLastPageFooter(true);
    // Both callbacks forward to this form. needData is asked until it answers false.
    QRMain.setBeforePrint([this] { QRMainBeforePrint(); });
    QRMain.setNeedData([this] { return QRMainNeedData(); });
    // The print date comes from the program's clock.
    QRMain.setClock([] {
        const DateTime lNow = DateTimeBridge::now();
        return QDateTime(QDate(lNow.year(), lNow.month(), lNow.day()), QTime(lNow.hour(), lNow.minute(), lNow.second()));
    });
    const double lWidth = QRMain.bandWidth();

    QRTitle = &QRMain.addBand(ReportBandKind::PageHeader);
    QRTitle->setName(QStringLiteral("QRTitle"));
    QRTitle->setHeight(19.3);
    QRTitle->setFrame(ReportFrame::all(0.5));
    QRTitle->setColor(Qt::white);
    // The title is placed at x 0 but centred on the band. Its caption is a placeholder until the
    // derived needData sets the test's name.
    lblReportTitle = &plainLabel(*QRTitle, translated("Diagnostic Test Name"), 0, 1.5, arial(16, true));
    lblReportTitle->setAlignToBand(ReportPrintable::BandAlignment::Center);
    lblReportTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblPatientNames = &plainLabel(*QRTitle, translated("Patient Names"), 2, 2, arial(10));
    lblPatientNames->setEnabled(false);
    lblTestDate = &plainLabel(*QRTitle, translated("Test Date:"), 2, 12.5, arial(10, true));
    lblDateTimeTestPerformed = &plainLabel(*QRTitle, translated("Date/Time test performed"), 24, 12.5, arial(10));
    QRImageCopyRight = &QRTitle->addImage(copyrightMark(), lWidth - 52.5, 3.2, 4.23, 4.23);
    QRLabelLindqarvel = &QRTitle->addLabel(QStringLiteral("Lindqarvel"), lWidth - 47.5, 3, 30, 5);
    QRLabelLindqarvel->setFont(arial(9, true));
    QRLabelLindqarvel->setAutoSize(false);
    QRLabelLindqarvel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QRLabelLindqarvel->setBackground(Qt::white);
    QFont lUrlFont(QStringLiteral("Times New Roman"), 8);
    lUrlFont.setItalic(true);
    QRLabelURL = &QRTitle->addLabel(QString::fromLatin1(MAKER_WEB_ADDRESS), lWidth - 47.5, 10, 30, 5);
    QRLabelURL->setFont(lUrlFont);
    QRLabelURL->setAutoSize(false);
    QRLabelURL->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QRLabelURL->setBackground(Qt::white);
    QRImageLindqarvel = &QRTitle->addImage(brandLogo(), lWidth - 16, 2.6, 13.76, 13.76);
    QRImageLindqarvel->setStretch(true);
    QRImageLindqarvel->setCenter(true);

    QRPatientDetails = &QRMain.addBand(ReportBandKind::Title);
    QRPatientDetails->setName(QStringLiteral("QRPatientDetails"));
    QRPatientDetails->setHeight(35.2);
    QRPatientDetails->setFrame(ReportFrame{false, false, false, true, 0.5, Qt::black});
    QRPatientDetails->setColor(Qt::white);
    const char* const lLeftCaptions[] = {"Full names", "Identification number", "Date of birth",
                                         "Internal reference number", "External reference number"};
    const char* const lRightCaptions[] = {"Age", "Gender", "Height", "Mass/Weight"};
    // Row tops step by 6.4 from 2: row 0 is at 2 and row 4 at 27.6, inside the band's height of
    // 35.2.
    auto lRow = [](int pRow) { return 2.0 + 6.4 * pRow; };
    for (int i = 0; i < 5; ++i)
        plainLabel(*QRPatientDetails, translated(lLeftCaptions[i]), 2, lRow(i), arial(10, true));
    // The right-hand captions sit at 112. Their values start at 138 and are as wide as the band
    // less 140.
    for (int i = 0; i < 4; ++i)
        plainLabel(*QRPatientDetails, translated(lRightCaptions[i]), 112, lRow(i), arial(10, true));
    // These starting captions are overwritten by showPatientDetails.
    edtFullNames = &valueLabel(*QRPatientDetails, QStringLiteral(" "), 52, lRow(0), 58);
    edtIdentificationNumber = &valueLabel(*QRPatientDetails, QStringLiteral(" "), 52, lRow(1), 58);
    edtDateOfBirth = &valueLabel(*QRPatientDetails, {}, 52, lRow(2), 58);
    edtInternalReferenceNumber = &valueLabel(*QRPatientDetails, QStringLiteral("-"), 52, lRow(3), 58);
    edtExternalReferenceNumber = &valueLabel(*QRPatientDetails, QStringLiteral("-"), 52, lRow(4), 58);
    edtAge = &valueLabel(*QRPatientDetails, {}, 138, lRow(0), lWidth - 140);
    edtGender = &valueLabel(*QRPatientDetails, {}, 138, lRow(1), lWidth - 140);
    edtHeight = &valueLabel(*QRPatientDetails, {}, 138, lRow(2), lWidth - 140);
    edtWeight = &valueLabel(*QRPatientDetails, {}, 138, lRow(3), lWidth - 140);

    QRDetail = &QRMain.addBand(ReportBandKind::Detail);
    QRDetail->setName(QStringLiteral("QRDetail"));
    QRDetail->setHeight(10.6);
    QRDetail->setColor(Qt::white);

    QRFooter = &QRMain.addBand(ReportBandKind::PageFooter);
    QRFooter->setName(QStringLiteral("QRFooter"));
    QRFooter->setFrame(ReportFrame{false, true, false, false, 0.5, Qt::black});
    QRFooter->setColor(Qt::white);
    // Each signature line is a row of 26 underscores printed as text.
    const QString lLine(26, QLatin1Char('_'));
    lblPatientSignature = &plainLabel(*QRFooter, translated("Patient Signature"), 2, 4, arial(9));
    lblPSUnderline = &plainLabel(*QRFooter, lLine, 31, 4, arial(9));
    QRLabelDoctorSig = &plainLabel(*QRFooter, translated("Doctor Signature"), 100, 4, arial(9));
    QRLabelDoctorSigLine = &plainLabel(*QRFooter, lLine, 129, 4, arial(9));
    // A full-width rule at 10 separates the signatures from the page number and the print time.
    shapeSigSeperator = &QRFooter->addShape(ReportShape::Kind::HorizontalLine, 0, 10, lWidth, 1);
    lblPageNumbers = &QRFooter->addSystemField(ReportSystemField::Kind::PageNumber, translated("Page "), 0, 11.5, 60, 4.5);
    lblPageNumbers->setFont(arial(9));
    lblPageNumbers->setAlignToBand(ReportPrintable::BandAlignment::Center);
    lblDateTime =
        &QRFooter->addSystemField(ReportSystemField::Kind::DateTime, translated("Date/time printed: "), 0, 16, 80, 4.5);
    lblDateTime->setFont(arial(9));
    lblDateTime->setAlignToBand(ReportPrintable::BandAlignment::Center);
    // The footer ends 3 below the bottom of the print-time field. The field starts at 16 and is
    // 4.5 high, so the height comes to 23.5 if its geometry keeps that placement.
    QRFooter->setHeight(lblDateTime->geometry().bottom() + 3);
}

void TfrmBaseDiagnosticTestHardCopy::afterFirstShow()
{
    TBaseChildForm::afterFirstShow();
    // fPrepared is set only by initialise, so only a form prepared for preview attaches and shows
    // the report here.
    if (!fPrepared)
        return;
    QRMainPreview();
    QRPreviewMain->zoomToWidth();
    QRPreviewMain->setVisible(true);
    // The paging buttons are set to match the page the preview opened on.
    updatePagingButtons();
}

void TfrmBaseDiagnosticTestHardCopy::initialise()
{
    TBaseChildForm::initialise();
    // A preview form can print but cannot be previewed again.
    fPrepared = true;
    setCanPrint(true);
    setCanPreview(false);

    // Each tool button forwards to a private method of this form; Close goes through the base
    // form's closeButtonClick.
    fFit = &addButton(QStringLiteral("Fit"), QStringLiteral("Zoom to fit"), [this](QObject*) { zoomTo(-1); }, 24,
                      true, false);
    f100 = &addButton(QStringLiteral("100%"), QStringLiteral("Zoom to 100%"), [this](QObject*) { zoomTo(100); },
                      25, true, false);
    f150 = &addButton(QStringLiteral("150%"), QStringLiteral("Zoom to 150%"), [this](QObject*) { zoomTo(150); },
                      25, true, false);
    fWidth = &addButton(QStringLiteral("Width"), QStringLiteral("Zoom to width"), [this](QObject*) { zoomTo(-2); },
                        26, true, false);
    addSeparator();
    fFirst = &addButton(QStringLiteral("First"), QStringLiteral("Move to the first page"),
                        [this](QObject*) { goToPage(1); }, 20, false, false);
    // Previous and Next count from the preview's current page. updatePagingButtons disables them
    // at the ends.
    fPrevious = &addButton(QStringLiteral("Previous"), QStringLiteral("Move to the previous page"),
                           [this](QObject*) { goToPage(QRPreviewMain->pageNumber() - 1); }, 21, false, false);
    fNext = &addButton(QStringLiteral("Next"), QStringLiteral("Move to the next page"),
                       [this](QObject*) { goToPage(QRPreviewMain->pageNumber() + 1); }, 22, false, false);
    fLast = &addButton(QStringLiteral("Last"), QStringLiteral("Move to the last page"),
                       [this](QObject*) { goToPage(QRMain.pageCount()); }, 23, false, false);
    addSeparator();
    // Print sends the pages already prepared for the preview, not a fresh run of the report.
    fPrint = &addButton(QStringLiteral("Print"), QStringLiteral("Print"), [this](QObject*) { printPrepared(); }, 3,
                        true, false);
    fClose = &addButton(2, 9, [this](QObject* pSender) { closeButtonClick(pSender); }, true, false);

    // The test date is filled in first so that the prepared pages carry it; prepare then runs the
    // report, which asks needData.
    showTestDetails();
    QRMain.prepare();
}

std::string TfrmBaseDiagnosticTestHardCopy::caption() const
{
    return std::string(" ") + " (Test date : " + DateTimeBridge::format(testDate(), Conventions::shortDateFormat()) + ")";
}

void TfrmBaseDiagnosticTestHardCopy::print()
{
    // The test date is refreshed before the report is run again for the current printer.
    showTestDetails();
    // A false result from the printer goes to printFailed, which also recovers the printer.
    if (!QRMain.print(quarn::currentPrinter()))
        printFailed();
}

void TfrmBaseDiagnosticTestHardCopy::showTestDetails()
{
    // The test time is printed as the long date format followed by ShortTimeFormat.
    lblDateTimeTestPerformed->setCaption(
        qText(DateTimeBridge::format(testDate(), DateTimeBridge::longDateFormat() + " " + ShortTimeFormat)));
    adjustLayout();
}

void TfrmBaseDiagnosticTestHardCopy::adjustLayout()
{
    // The footer height is set only once for each form; later calls from showTestDetails return
    // here.
    if (fLayoutAdjusted)
        return;
    QRFooter->setHeight(lblDateTime->geometry().bottom() + 3);
    fLayoutAdjusted = true;
}

bool TfrmBaseDiagnosticTestHardCopy::showPatientDetails()
{
    const QString lUnknown = translated("Unknown");
    // The names, the identification number and both reference numbers print Unknown; no field of
    // the record is read for them.
    for (quarn::ReportLabel* lLabel :
         {edtFullNames, edtIdentificationNumber, edtInternalReferenceNumber, edtExternalReferenceNumber})
        lLabel->setCaption(lUnknown);

    // Items the record lacks print empty.
    const PatientParameters& lPatient = patientParameters();
    const auto& lBirth = lPatient.dateOfBirth();
    // Gender is read once. It is printed when the birth date is missing or valid, and left blank
    // when the birth date is today.
    const QString lGender = lPatient.gender().isDefined() ? qText(lPatient.gender().Value().text()) : QString();
    if (!lBirth.isDefined()) {
        edtDateOfBirth->setCaption({});
        edtAge->setCaption({});
        edtGender->setCaption(lGender);
    } else if (lBirth.Value().isToday()) {
        // A profile never filled in: born today, and its gender a default.
        edtDateOfBirth->setCaption({});
        edtAge->setCaption({});
        edtGender->setCaption({});
    } else {
        edtDateOfBirth->setCaption(qText(lBirth.Value().dateText()));
        // Age is worked out at the test date, not at today's date.
        edtAge->setCaption(qText(Age(testDate(), lBirth.Value()).text()));
        edtGender->setCaption(lGender);
    }
    // A missing or zero height or weight prints empty. Any other value prints with its unit, for
    // example a weight of 72 prints as its text with the unit attached.
    auto lMeasured = [](const auto& pItem) {
        return pItem.isDefined() && pItem.Value().value() != 0.0 ? qText(pItem.Value().textWithUnit()) : QString();
    };
    edtHeight->setCaption(lMeasured(lPatient.height()));
    edtWeight->setCaption(lMeasured(lPatient.weight()));
    return true;
}

const DateTime& TfrmBaseDiagnosticTestHardCopy::testDate() const
{
    // Both accessors need the record that was passed to the constructor.
    QUARN_ASSERT(fTestData, "fTestData", SourceName);
    return fTestData->testDate();
}

const PatientParameters& TfrmBaseDiagnosticTestHardCopy::patientParameters() const
{
    QUARN_ASSERT(fTestData, "fTestData", SourceName);
    return fTestData->patientParameters();
}

void TfrmBaseDiagnosticTestHardCopy::QRMainBeforePrint()
{
    // needData fills the detail only while this flag is set and then clears it, so each run of the
    // report fills it exactly once, reprints included.
    fNewReport = true;
}

bool TfrmBaseDiagnosticTestHardCopy::QRMainNeedData()
{
    return needData();
}

void TfrmBaseDiagnosticTestHardCopy::QRMainPreview()
{
    QRPreviewMain->setReport(&QRMain);
}

void TfrmBaseDiagnosticTestHardCopy::FormClose()
{
    // Only a prepared form ever gave the preview the report, so only a prepared form has it to
    // detach.
    if (fPrepared)
        QRPreviewMain->setReport(nullptr);
}

void TfrmBaseDiagnosticTestHardCopy::closeEvent(QCloseEvent* pEvent)
{
    FormClose();
    TBaseChildForm::closeEvent(pEvent);
}

void TfrmBaseDiagnosticTestHardCopy::zoomTo(double pPercent)
{
    QCoreApplication::processEvents();
    // -1 selects fit and -2 selects width. Every other value is taken as a percentage, 100 or 150
    // from the buttons.
    if (pPercent == -1)
        QRPreviewMain->zoomToFit();
    else if (pPercent == -2)
        QRPreviewMain->zoomToWidth();
    else
        QRPreviewMain->setZoom(pPercent);
}

void TfrmBaseDiagnosticTestHardCopy::goToPage(int pPage)
{
    // After the preview moves, the buttons are recomputed from the page the preview reports.
    QRPreviewMain->setPageNumber(pPage);
    updatePagingButtons();
}

void TfrmBaseDiagnosticTestHardCopy::updatePagingButtons()
{
    // The paging buttons do not exist before initialise.
    if (!fFirst)
        return;
    const int lPage = QRPreviewMain->pageNumber();
    const bool lBack = lPage > 1;
    // Example with 3 pages: on page 1 only Next and Last are enabled; on page 3 only First and
    // Previous are enabled; on page 0 none are enabled.
    const bool lForward = lPage >= 1 && lPage < QRMain.pageCount();
    fFirst->setEnabled(lBack);
    fPrevious->setEnabled(lBack);
    fNext->setEnabled(lForward);
    fLast->setEnabled(lForward);
}

void TfrmBaseDiagnosticTestHardCopy::printPrepared()
{
    // A second Print during printing is ignored. fPrinting also makes OnCloseQuery refuse to close
    // the form.
    if (fPrinting)
        return;
    fPrinting = true;
    fClose->setEnabled(false);
    bool lPrinted = false;
    {
        HourGlass lBusy;
        // Done's destructor runs when this block ends, which is before printFailed can be called.
        struct Done { // the Close button comes back also after an exception
            TfrmBaseDiagnosticTestHardCopy* fForm;
            ~Done()
            {
                fForm->fPrinting = false;
                fForm->fClose->setEnabled(true);
            }
        } lDone{this};
        // Events are handled before and after the printer call while Close stays disabled and
        // closing is refused.
        QCoreApplication::processEvents();
        lPrinted = QRMain.printPrepared(quarn::currentPrinter());
        QCoreApplication::processEvents();
        if (lPrinted) {
            // After a successful print, the form waits PrintPauseMs in a local event loop. Events
            // still run, but closing and printing stay blocked until the wait ends.
            QEventLoop lPause;
            QTimer::singleShot(PrintPauseMs, &lPause, &QEventLoop::quit);
            lPause.exec();
        }
    }
    if (!lPrinted)
        printFailed();
}

void TfrmBaseDiagnosticTestHardCopy::printFailed()
{
    // The destination is read before the printer is recovered. An empty destination selects the
    // no-printer text.
    const QString lDestination = quarn::currentPrinterDestination();
    quarn::recoverCurrentPrinter();
    const QString lText = lDestination.isEmpty() ? translated(NoPrinterText)
                                                 : translated(PrintFailedText).arg(lDestination);
    // The message is shown through the application's exception report, with the destination put in
    // place of %1.
    quarn::reportApplicationException(std::runtime_error(lText.toStdString()));
}
