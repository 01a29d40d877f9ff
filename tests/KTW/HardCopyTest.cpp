// The hard-copy base: the patient band, printing to a real PDF printer, and
// the preview's tool buttons.

#include "Common/View/ApplicationException.h"
#include "Common/View/CurrentPrinter.h"
#include "KTW/MediatorFakes.h"
#include "KTW/View/TfrmBaseDiagnosticTestHardCopy.h"
#include "Platform/Report/ReportPreview.h"
#include "SupportQt/PdfTools.h"
#include "SupportQt/QtPrinters.h"
#include "SupportQt/ShellFakes.h"

#include <QFile>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using quarn::FakeRecord;
using quarn::ReportBand;
using quarn::ReportBandKind;

namespace {

// A report of the tests' own: its detail band, then one section a page after
// the first.
class FakeHardCopy : public TfrmBaseDiagnosticTestHardCopy {
public:
    // Gives the base a heap copy of the caller's record, so each form reads its own FakeRecord.
    // pPages is the page count of one run: the detail band fills the first page and each section
    // forces a new one.
    FakeHardCopy(const FakeRecord& pRecord, int pPages)
        : TfrmBaseDiagnosticTestHardCopy(nullptr, new FakeRecord(pRecord)), fPages(pPages)
    {
        // The remarks label sits in the base's detail band and is filled from the record in
        // needData, which is how the first page shows "Remarks: steady".
        lblRemarks = &QRDetail->addLabel({}, 2, 2);
        ReportBand& lSections = QRMain.addBand(ReportBandKind::SubDetail);
        lSections.setForceNewPage(true);
        lSections.setHeight(20);
        quarn::ReportLabel& lSection = lSections.addLabel({}, 2, 2);
        // Called for each further section. needData resets fSection to 0, so with pPages 3 the
        // first call captions Section 2 and the second captions Section 3. The third call returns
        // false because 2 + 1 >= 3, so three pages are printed. With pPages 1 it returns false at
        // once and the report is one page.
        lSections.setNeedData([this, &lSection](ReportBand&) {
            if (fSection + 1 >= fPages)
                return false;
            lSection.setCaption(QStringLiteral("Section %1").arg(++fSection + 1));
            return true;
        });
    }

    // While fNewReport is set, the call fills the patient band and remarks, restarts the section
    // count and clears the flag. The next call returns false and ends the main data. needDataCalls
    // lets a test see whether a print ran the report again.
    bool needData() override
    {
        lblReportTitle->setCaption(QStringLiteral("Stand-in Test Report"));
        ++needDataCalls;
        if (!fNewReport)
            return false;
        showPatientDetails();
        fNewReport = false;
        fSection = 0;
        lblRemarks->setCaption(QString::fromStdString("Remarks: " + static_cast<FakeRecord*>(record())->remarks));
        return true;
    }

    int needDataCalls = 0;
    quarn::ReportLabel* lblRemarks;

private:
    int fPages;
    int fSection = 0;
};

// Blanks collapsed, and the ligatures a PDF may draw spelled out.
QString simplified(const QString& pText)
{
    // Both printed and shown text pass through this before a contains check, because line breaks
    // differ. A ligature inside "Identification" would otherwise fail the match.
    QString lText = pText.simplified();
    lText.replace(QChar(0xFB01), QStringLiteral("fi"));
    lText.replace(QChar(0xFB02), QStringLiteral("fl"));
    return lText;
}

// Every test prints through the one shared current printer, pointed at a PDF in a fresh temporary
// folder. The record gets the remarks "steady" and a 10:00 test time, and the patient band reckons
// the age up to that time.
class HardCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The page checks read the PDF through pdftotext, so without it the fixture skips its
        // tests rather than failing them.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        ASSERT_TRUE(directory.isValid());
        pdfPath = directory.filePath(QStringLiteral("hardcopy.pdf"));
        // currentPrinter() is shared state, so it is redirected here. TearDown clears the name
        // again so that no later print aims into this folder, which QTemporaryDir removes.
        QPrinter& lPrinter = quarn::currentPrinter();
        lPrinter.setOutputFormat(QPrinter::PdfFormat);
        lPrinter.setOutputFileName(pdfPath);
        record.remarks = "steady";
    }

    void TearDown() override { quarn::currentPrinter().setOutputFileName({}); }

    // The text of each page of the PDF, as pdftotext lays it out.
    QStringList pdfPages()
    {
        QStringList lPages;
        // PDF pages count from 1, so list entry i is page i + 1 of the file.
        const int lCount = quarn::pdfPageCount(pdfPath);
        for (int i = 1; i <= lCount; ++i)
            lPages.append(quarn::pdfPageText(pdfPath, i));
        return lPages;
    }

    // Opens a preview as the child-window stack does, and waits for its first show.
    void openPreview(FakeHardCopy& pForm)
    {
        // The buttons are still empty before this call. qWaitFor processes events up to its
        // default timeout and fails the test if the first show never comes.
        pForm.initialise();
        pForm.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return pForm.isShown(); }));
    }

    // Declared first, so the fake clock and services exist before the record is made and are
    // destroyed after it.
    quarn::ShellFakes fakes; // clock: 5 March 2003 14:30
    QTemporaryDir directory;
    QString pdfPath;
    FakeRecord record{quarn::samplePatient(), DateTime(2003, 3, 1, 10, 0, 0)};
};

} // namespace

TEST_F(HardCopy, PrintsTitlePatientAndFooterOnA4Pages)
{
    {
        // With 3 pages the file holds the detail page plus Section 2 and Section 3. The form lives
        // only in this block, so it is gone before the PDF is read.
        FakeHardCopy lForm(record, 3);
        lForm.print(); // never shown, as the factory prints it
    }
    EXPECT_TRUE(quarn::pdfPageSize(pdfPath, 1).endsWith(QStringLiteral("(A4)"))) << quarn::pdfPageSize(pdfPath, 1).toStdString();

    const QStringList lPages = pdfPages();
    ASSERT_EQ(lPages.size(), 3);
    // Each listed text must repeat on all three pages, together with that page's own "Page n".
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const QString lPage = simplified(lPages[i]);
        for (const char* lText : {"Stand-in Test Report", "Test Date:", "01 March 2003 10:00", "Lindqarvel",
                                  "www.tamrel.example", "Patient Signature", "Doctor Signature",
                                  "__________________________", "Date/time printed:"})
            EXPECT_TRUE(lPage.contains(QLatin1String(lText))) << lText << "\n" << lPage.toStdString();
        EXPECT_TRUE(lPage.contains(QStringLiteral("Page %1").arg(i + 1))) << lPage.toStdString();
        EXPECT_FALSE(lPage.contains(QStringLiteral("Patient Names")));
    }
    // The patient band heads the first page only; the age is the age at the test.
    const QString lFirst = simplified(lPages[0]);
    for (const char* lText : {"Full names", "Identification number", "Internal reference number",
                              "External reference number", "Mass/Weight", "Unknown", "02/11/1921",
                              "81 years, 3 months", "Female", "62.0", "1.60", "Remarks: steady"})
        EXPECT_TRUE(lFirst.contains(QLatin1String(lText))) << lText << "\n" << lFirst.toStdString();
    // Exactly four, matching the four identity labels that the next test expects to read Unknown.
    EXPECT_EQ(lFirst.count(QStringLiteral("Unknown")), 4);
    // Page 2 is a section page, so no "Full names" there shows the patient band is not repeated.
    EXPECT_FALSE(simplified(lPages[1]).contains(QStringLiteral("Full names")));
    // The last section's caption is fSection + 1 with fSection at 2, which is 3.
    EXPECT_TRUE(simplified(lPages[2]).contains(QStringLiteral("Section 3")));
}

TEST_F(HardCopy, PatientBandLeavesUnknownItemsEmpty)
{
    PatientParameters lBornToday = quarn::samplePatient();
    lBornToday.setDateOfBirth(OptionalGen<DateOfBirth>(DateOfBirth(DateTime(2003, 3, 5, 0, 0, 0))));
    PatientParameters lNoHeight = quarn::samplePatient();
    // A height that is recorded but zero, stamped before the test.
    lNoHeight.setHeight(PerishableGen<Length>(Length(0.0, 0), DateTime(2003, 3, 1, 9, 0, 0)));
    // A lone Gender(0) on an otherwise absent profile, expected to print as Male.
    PatientParameters lGenderOnly = quarn::absentPatient();
    lGenderOnly.setGender(OptionalGen<Gender>(Gender(0)));
    struct Case {
        const char* name;
        PatientParameters patient;
        const char* birth;
        const char* age;
        const char* gender;
        bool height;
        bool weight;
    };
    // Only "complete" and "no height" keep birth, age and gender. "born today" blanks gender as
    // well, although samplePatient sets it, while height and weight still print.
    const Case lCases[] = {
        {"complete", quarn::samplePatient(), "02/11/1921", "81 years, 3 months", "Female", true, true},
        // Born on the day of printing, whatever the test date.
        {"born today", lBornToday, "", "", "", true, true},
        {"no height", lNoHeight, "02/11/1921", "81 years, 3 months", "Female", false, true},
        {"nothing recorded", quarn::absentPatient(), "", "", "", false, false},
        {"gender only", lGenderOnly, "", "", "Male", false, false},
    };
    for (const Case& lCase : lCases) {
        SCOPED_TRACE(lCase.name);
        // A one-page form per case. showPatientDetails is called directly, with no print or
        // preview, and the labels are read straight after.
        FakeHardCopy lForm(FakeRecord(lCase.patient, DateTime(2003, 3, 1, 10, 0, 0)), 1);
        EXPECT_TRUE(lForm.showPatientDetails());
        EXPECT_EQ(lForm.edtDateOfBirth->caption(), QLatin1String(lCase.birth));
        EXPECT_EQ(lForm.edtAge->caption(), QLatin1String(lCase.age));
        EXPECT_EQ(lForm.edtGender->caption(), QLatin1String(lCase.gender));
        EXPECT_EQ(!lForm.edtHeight->caption().isEmpty(), lCase.height) << lForm.edtHeight->caption().toStdString();
        EXPECT_EQ(!lForm.edtWeight->caption().isEmpty(), lCase.weight) << lForm.edtWeight->caption().toStdString();
        // In every case the four identity labels read Unknown, since samplePatient and
        // absentPatient set no identity items.
        for (quarn::ReportLabel* lIdentity : {lForm.edtFullNames, lForm.edtIdentificationNumber,
                                              lForm.edtInternalReferenceNumber, lForm.edtExternalReferenceNumber})
            EXPECT_EQ(lIdentity->caption(), QStringLiteral("Unknown"));
    }
}

TEST_F(HardCopy, PreviewButtonsFollowThePage)
{
    FakeHardCopy lForm(record, 3);
    // No tool buttons exist until the preview is opened.
    EXPECT_TRUE(lForm.buttons().empty());
    openPreview(lForm);
    // Once previewing, Print is offered and Preview is not, and the page starts zoomed to width.
    EXPECT_TRUE(lForm.canPrint());
    EXPECT_FALSE(lForm.canPreview());
    EXPECT_TRUE(lForm.QRPreviewMain->isVisible());
    EXPECT_EQ(lForm.QRPreviewMain->zoomMode(), quarn::ReportPreview::ZoomMode::PageWidth);

    struct Row {
        const char* caption;
        const char* hint;
        int image;
        bool separator;
    };
    // Two separator rows, with empty text and image -1, split zoom, page moves, and print and
    // close. Rows 0 and 2 are the Fit and 150% buttons clicked further down.
    const Row lRows[] = {{"Fit", "Zoom to fit", 24, false},
                         {"100%", "Zoom to 100%", 25, false},
                         {"150%", "Zoom to 150%", 25, false},
                         {"Width", "Zoom to width", 26, false},
                         {"", "", -1, true},
                         {"First", "Move to the first page", 20, false},
                         {"Previous", "Move to the previous page", 21, false},
                         {"Next", "Move to the next page", 22, false},
                         {"Last", "Move to the last page", 23, false},
                         {"", "", -1, true},
                         {"Print", "Print", 3, false},
                         {"&Close", "Close the current form", 9, false}};
    ASSERT_EQ(lForm.buttons().size(), std::size(lRows));
    for (std::size_t i = 0; i < std::size(lRows); ++i) {
        SCOPED_TRACE(i);
        const ButtonDefinition& lButton = lForm.buttons()[i];
        EXPECT_EQ(lButton.caption(), QLatin1String(lRows[i].caption));
        EXPECT_EQ(lButton.hint(), QLatin1String(lRows[i].hint));
        EXPECT_EQ(lButton.imageIndex(), lRows[i].image);
        EXPECT_EQ(lButton.separator() != 0, lRows[i].separator);
    }

    // Enabled state of First, Previous, Next and Last, in that order.
    auto lState = [&] {
        return std::vector<bool>{lForm.btnFirst()->enabled(), lForm.btnPrevious()->enabled(),
                                 lForm.btnNext()->enabled(), lForm.btnLast()->enabled()};
    };
    // A click is simulated by calling the button's onClick handler with a null sender.
    auto lClick = [](ButtonDefinition* pButton) { pButton->onClick()(nullptr); };
    using State = std::vector<bool>;
    EXPECT_EQ(lForm.QRPreviewMain->pageNumber(), 1);
    // Over 3 pages, page 1 turns off First and Previous, page 2 turns all four on, and page 3
    // turns off Next and Last.
    EXPECT_EQ(lState(), (State{false, false, true, true}));
    lClick(lForm.btnNext());
    EXPECT_EQ(lForm.QRPreviewMain->pageNumber(), 2);
    EXPECT_EQ(lState(), (State{true, true, true, true}));
    lClick(lForm.btnNext());
    EXPECT_EQ(lForm.QRPreviewMain->pageNumber(), 3);
    EXPECT_EQ(lState(), (State{true, true, false, false}));
    lClick(lForm.btnFirst());
    EXPECT_EQ(lForm.QRPreviewMain->pageNumber(), 1);
    EXPECT_EQ(lState(), (State{false, false, true, true}));
    // Last goes to page 3, and Previous from there lands on 2.
    lClick(lForm.btnLast());
    lClick(lForm.btnPrevious());
    EXPECT_EQ(lForm.QRPreviewMain->pageNumber(), 2);

    // Index 2 is the 150% row. A fixed zoom sets zoom() to 150, while Fit changes the mode
    // instead.
    lClick(&lForm.buttons()[2]); // 150%
    EXPECT_DOUBLE_EQ(lForm.QRPreviewMain->zoom(), 150.0);
    lClick(&lForm.buttons()[0]); // Fit
    EXPECT_EQ(lForm.QRPreviewMain->zoomMode(), quarn::ReportPreview::ZoomMode::FitPage);

    // A one-page report turns off all four page moves, having no page either way.
    FakeHardCopy lSingle(record, 1);
    openPreview(lSingle);
    EXPECT_EQ(lSingle.QRMain.pageCount(), 1);
    EXPECT_FALSE(lSingle.btnFirst()->enabled());
    EXPECT_FALSE(lSingle.btnPrevious()->enabled());
    EXPECT_FALSE(lSingle.btnNext()->enabled());
    EXPECT_FALSE(lSingle.btnLast()->enabled());
}

TEST_F(HardCopy, PrintingFromThePreviewPausesWithCloseDisabledAndPrintsTheSamePages)
{
    FakeHardCopy lForm(record, 3);
    openPreview(lForm);
    // The calls made while the preview prepared its pages; printing must not add to them.
    const int lRuns = lForm.needDataCalls;

    // What the user meets halfway through: Close off, the form refusing to close, the busy cursor.
    std::vector<bool> lDuring;
    // This can only fire during the print if the print click still runs and processes events after
    // 500 ms. If the print returned first, lDuring stays empty and the comparison below fails. The
    // third value is true while more busy waits have begun than ended.
    QTimer::singleShot(500, [&] {
        lDuring = {lForm.btnClose()->enabled(), lForm.OnCloseQuery(),
                   fakes.services.fBeginWaits > fakes.services.fEndWaits};
    });
    lForm.btnPrint()->onClick()(nullptr);
    // During the print Close is off and OnCloseQuery refuses. Afterwards both come back and every
    // begun wait has ended.
    EXPECT_EQ(lDuring, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(lForm.btnClose()->enabled());
    EXPECT_TRUE(lForm.OnCloseQuery());
    EXPECT_EQ(fakes.services.fBeginWaits, fakes.services.fEndWaits);
    // The prepared pages print: the report did not run again.
    EXPECT_EQ(lForm.needDataCalls, lRuns);

    const QStringList lPages = pdfPages();
    // The printed page count must equal the preview's. Each non-empty line of a preview page must
    // occur somewhere in the matching printed page after both are simplified, with line order not
    // checked.
    ASSERT_EQ(lPages.size(), lForm.QRMain.pageCount());
    for (int i = 0; i < lPages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QString lPrinted = simplified(lPages[i]);
        const QStringList lShown = lForm.QRMain.pageText(i).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lShown.isEmpty());
        for (const QString& lLine : lShown)
            EXPECT_TRUE(lPrinted.contains(simplified(lLine))) << lLine.toStdString() << "\n" << lPrinted.toStdString();
    }
}

TEST_F(HardCopy, AFailedPrintIsReportedAndLeavesThePrinterForTheNextPrint)
{
    std::vector<std::string> lReported;
    // Failures are collected instead of shown, and the old reporter is put back after the loop.
    const quarn::ExceptionReporter lOld =
        quarn::setApplicationExceptionReporter([&](const std::string& pText) { lReported.push_back(pText); });
    // A file inside a folder the temporary directory never made, so the PDF cannot be written.
    const QString lMissing = directory.filePath(QStringLiteral("missing/hardcopy.pdf"));
    struct Case {
        const char* name;
        QString output;
        std::string says;
        bool fromPreview;
    };
    // Each cause is tried both through print() and through the preview's Print button.
    const Case lCases[] = {
        // A machine without printers starts with a PDF printer of no file name.
        {"no printer set up", QString(), "no printer is set up", false},
        {"no printer set up, from the preview", QString(), "no printer is set up", true},
        {"folder missing", lMissing, "could not be printed on " + lMissing.toStdString(), false},
        {"folder missing, from the preview", lMissing, "could not be printed on " + lMissing.toStdString(), true},
    };
    for (const Case& lCase : lCases) {
        SCOPED_TRACE(lCase.name);
        lReported.clear();
        // Removing the file first means the final page count can only come from this case's retry.
        QFile::remove(pdfPath);
        quarn::currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        quarn::currentPrinter().setOutputFileName(lCase.output);
        // Two pages, so a successful retry yields a two-page PDF.
        FakeHardCopy lForm(record, 2);
        const auto lPrint = [&] {
            if (lCase.fromPreview)
                lForm.btnPrint()->onClick()(nullptr);
            else
                lForm.print();
        };
        if (lCase.fromPreview)
            openPreview(lForm);
        lPrint();
        // Exactly one report per failed print, naming the cause and sending the user to Print
        // Setup.
        ASSERT_EQ(lReported.size(), 1u);
        EXPECT_NE(lReported[0].find(lCase.says), std::string::npos) << lReported[0];
        EXPECT_NE(lReported[0].find("Print Setup"), std::string::npos) << lReported[0];
        if (lCase.fromPreview) {
            // A failed print from the preview still gives Close back.
            EXPECT_TRUE(lForm.btnClose()->enabled());
        }

        // The printer takes a new choice, as Print Setup makes it, and prints.
        EXPECT_NE(quarn::currentPrinter().printerState(), QPrinter::Active);
        quarn::currentPrinter().setOutputFileName(pdfPath);
        EXPECT_EQ(quarn::currentPrinter().outputFileName(), pdfPath);
        lPrint();
        EXPECT_EQ(lReported.size(), 1u);
        EXPECT_EQ(quarn::pdfPageCount(pdfPath), 2);
    }
    quarn::setApplicationExceptionReporter(lOld);
}

TEST_F(HardCopy, CaptionNamesTheTestDate)
{
    FakeHardCopy lForm(record, 1);
    // The caption ends with the record's test date, day first: 1 March 2003 gives 01/03/2003, with
    // the two leading blanks part of the expected text.
    EXPECT_EQ(lForm.caption(), "  (Test date : 01/03/2003)");
}
