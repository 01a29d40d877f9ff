#pragma once
// A printed report: A4 pages built from bands, laid out in millimetres,
// prepared once into pages that print, write to PDF and show in the preview.
//
// How to build one:
//
//   Report lReport;                                   // A4 portrait, 12.7 mm margins
//   lReport.setOrientation(QPageLayout::Landscape);   // if wanted
//   lReport.setMargins(QMarginsF(5, 5, 5, 5));
//   lReport.setFont(QFont("Arial", 10));              // labels added later start with it
//   ReportBand& lHeader = lReport.addBand(ReportBandKind::PageHeader);
//   lHeader.setHeight(19.3);
//   ReportLabel& lTitle = lHeader.addLabel("Report", 0, 2);
//   lTitle.setAlignToBand(ReportPrintable::BandAlignment::Center);
//   ReportBand& lFooter = lReport.addBand(ReportBandKind::PageFooter);
//   lFooter.addSystemField(ReportSystemField::Kind::PageNumber, "Page ", 0, 2, 50, 5)
//       .setAlignToBand(ReportPrintable::BandAlignment::Center);
//   ReportBand& lRows = lReport.addBand(ReportBandKind::SubDetail);
//   ReportLabel& lRow = lRows.addLabel({}, 0, 0);
//   int lNext = 0;
//   lRows.setNeedData([&](ReportBand&) {               // one band per granted record
//       if (lNext == 10) return false;
//       lRow.setCaption(QString::number(lNext++));
//       return true;
//   });
//   lReport.setBeforePrint([&] { lNext = 0; });       // every run starts afresh
//   lReport.prepare();                                // runs once into pages
//   lReport.writePdf("out.pdf");                      // or printPrepared(printer),
//                                                     // or a ReportPreview
//
// A run: the report's before-print event; then per record of the report
// (its need-data event answers whether one follows; without the event there
// is one record): the detail band, then each sub-detail in the order added,
// each printing once per record its need-data event grants, framed by its
// group header and footer. A band's before-print event may skip it; its
// after-print event follows, and a child band prints right after it. Pages
// start when a band needs one: the page header (and on page 1 the title
// band) first; a band that does not fit above the page footer, that forces a
// new page, or that follows a call of newPage() starts the next page. The
// page footer sits at the bottom of every page; then the end-page event.
//
// A page keeps a snapshot of each band as it was placed, so events may
// change labels and charts between bands. Page number, page count and date
// fields take their values when the page is painted.
//
// Printing never scales: 10 mm in the report is 10 mm on paper. The
// printer's paper is set to A4 in the report's orientation, and coordinates
// start at the corner of the paper. Sizes given in pixels of a 96 dpi form
// convert with pixels96ToMillimetres.
//
// Showing: ReportPreview shows the prepared pages one at a time (zoom to
// fit, to width or a percentage; first/previous/next/last with canGoBack and
// canGoForward for the paging buttons); ReportPreviewWindow puts the tool
// buttons around it. Neither runs the report: prepare it first, and print
// from the preview with printPrepared so the paper matches the screen.

#include "Platform/Report/ReportBand.h"

#include <QDateTime>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace quarn {

struct ReportPlacedItem {
    std::shared_ptr<const ReportPrintable> printable;
    QRectF rect; // millimetres from the paper's top left corner
};

struct ReportPlacedBand {
    ReportBandKind kind;
    QString name;
    QRectF rect; // millimetres from the paper's top left corner
};

struct ReportPage {
    std::vector<ReportPlacedBand> bands;
    std::vector<ReportPlacedItem> items;
};

class Report {
public:
    using BeforePrintEvent = std::function<void()>;
    using NeedDataEvent = std::function<bool()>;
    using EndPageEvent = std::function<void(int pPageNumber)>;

    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // The page: A4.
    QPageLayout::Orientation orientation() const { return mOrientation; }
    void setOrientation(QPageLayout::Orientation pOrientation) { mOrientation = pOrientation; }
    QMarginsF margins() const { return mMargins; } // millimetres
    void setMargins(const QMarginsF& pMillimetres) { mMargins = pMillimetres; }
    QSizeF pageSize() const; // millimetres, oriented
    // Between the left and right margins.
    double bandWidth() const;
    // Between the top and bottom margins.
    double pageBodyHeight() const;
    // Lines along the margins of every page.
    ReportFrame frame() const { return mFrame; }
    void setFrame(const ReportFrame& pFrame) { mFrame = pFrame; }
    // The font labels and fields start with.
    QFont font() const { return mFont; }
    void setFont(const QFont& pFont) { mFont = pFont; }
    bool firstPageHeader() const { return mFirstPageHeader; }
    void setFirstPageHeader(bool pOn) { mFirstPageHeader = pOn; }
    bool lastPageFooter() const { return mLastPageFooter; }
    void setLastPageFooter(bool pOn) { mLastPageFooter = pOn; }

    // Bands of the report itself. One each of page header, title, detail and
    // page footer (asking again answers the same band); any number of
    // sub-details, which print in the order added. Child bands and group
    // headers and footers belong to their band (ReportBand::addChildBand...).
    ReportBand& addBand(ReportBandKind pKind);
    ReportBand* band(ReportBandKind pKind) const;
    int subDetailCount() const { return int(mSubDetails.size()); }
    ReportBand& subDetail(int pIndex) const { return *mSubDetails.at(std::size_t(pIndex)); }

    void setBeforePrint(BeforePrintEvent pEvent) { mBeforePrint = std::move(pEvent); }
    void setNeedData(NeedDataEvent pEvent) { mNeedData = std::move(pEvent); }
    void setEndPage(EndPageEvent pEvent) { mEndPage = std::move(pEvent); }
    // From a band event: the next band starts a new page.
    void newPage() { mNewPageRequested = true; }
    // The moment the date fields print; the system clock unless set.
    void setClock(std::function<QDateTime()> pClock) { mClock = std::move(pClock); }

    // Runs the report into pages, dropping those of an earlier run. Answers
    // false only when asked again from inside a run.
    bool prepare();
    bool prepared() const { return mPrepared; }
    bool running() const { return mRunning; }
    int pageCount() const { return int(mPages.size()); }
    const ReportPage& page(int pIndex) const { return mPages.at(std::size_t(pIndex)); }
    // The texts of a prepared page, one printable a line, top to bottom.
    QString pageText(int pIndex) const;
    QDateTime printedAt() const { return mPrinted; }

    // Paints prepared page pIndex at the painter's origin, in the painter
    // device's own resolution (its logical dots per inch).
    void paintPage(QPainter& pPainter, int pIndex) const;
    // The same at a given resolution (dots per millimetre).
    void paintPage(QPainter& pPainter, int pIndex, double pDotsPerMmX, double pDotsPerMmY) const;
    // Paper A4 in the report's orientation, no margins, full page.
    void setUpPrinter(QPrinter& pPrinter) const;
    // Prepares anew, then prints every page.
    bool print(QPrinter& pPrinter);
    // Prints the prepared pages (the printer's page range, when it has one).
    bool printPrepared(QPrinter& pPrinter) const;
    // Writes the prepared pages (prepared first when there are none) to a
    // PDF file.
    bool writePdf(const QString& pPath);

private:
    struct Run;
    void printRecord(Run& pRun);
    void runSubDetail(Run& pRun, ReportBand& pSubDetail);
    void printBand(Run& pRun, ReportBand& pBand);
    void placeFixedBand(Run& pRun, ReportBand& pBand, double pTop);
    void place(Run& pRun, ReportBand& pBand, double pTop, double pHeight);
    void startPage(Run& pRun);
    void finishPage(Run& pRun, bool pLast);
    double footerHeight() const;

    QPageLayout::Orientation mOrientation = QPageLayout::Portrait;
    QMarginsF mMargins{12.7, 12.7, 12.7, 12.7};
    ReportFrame mFrame;
    QFont mFont;
    bool mFirstPageHeader = true;
    bool mLastPageFooter = true;
    std::unique_ptr<ReportBand> mPageHeader, mTitle, mDetail, mPageFooter;
    std::vector<std::unique_ptr<ReportBand>> mSubDetails;
    BeforePrintEvent mBeforePrint;
    NeedDataEvent mNeedData;
    EndPageEvent mEndPage;
    std::function<QDateTime()> mClock;
    bool mNewPageRequested = false;
    bool mPrepared = false;
    bool mRunning = false;
    QDateTime mPrinted;
    std::vector<ReportPage> mPages;
};

} // namespace quarn
