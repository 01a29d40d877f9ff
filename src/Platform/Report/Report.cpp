/*
 * Runs a report into pages and then puts those pages out. prepare drives the report's events,
 * printRecord sends each record through the detail band and every sub-detail, and printBand moves
 * a millimetre cursor down the page, finishing and starting pages as bands fill it. startPage
 * places the page frame, the page header and, on page 1, the title; finishPage places the page
 * footer and fires the end-page event. place turns one band into placed items on the last page.
 * pageText, paintPage and the printer calls only read mPages, converting millimetres to device
 * dots when painting.
 */
#include "Platform/Report/Report.h"

#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace quarn {

namespace {

// Turns a device's dots per inch into the dots per millimetre paintPage passes on: 96 dpi gives
// about 3.78 dots per millimetre.
constexpr double kMillimetresPerInch = 25.4;

// The lines of a band's or a page's frame, inside its rectangle.
class FramePrintable : public ReportPrintable {
public:
    explicit FramePrintable(const ReportFrame& pFrame) : mFrame(pFrame) {}
    // The copy holds its frame by value, so later changes to the band's frame do not reach pages
    // already placed.
    std::unique_ptr<ReportPrintable> snapshot() const override { return std::make_unique<FramePrintable>(*this); }
    void paint(QPainter& pPainter, const QRectF& pDevice, const ReportPaintContext& pContext) const override
    {
        // A zero or negative width or an invalid colour draws nothing, the same cases in which
        // insideFrame leaves rectangles unclipped.
        if (mFrame.width <= 0 || !mFrame.color.isValid())
            return;
        const double lWx = mFrame.width * pContext.dotsPerMmX;
        const double lWy = mFrame.width * pContext.dotsPerMmY;
        // Filled strips rather than stroked lines: their outer edge is
        // exactly the rectangle's on every device.
        if (mFrame.top)
            pPainter.fillRect(QRectF(pDevice.left(), pDevice.top(), pDevice.width(), lWy), mFrame.color);
        if (mFrame.bottom)
            pPainter.fillRect(QRectF(pDevice.left(), pDevice.bottom() - lWy, pDevice.width(), lWy), mFrame.color);
        if (mFrame.left)
            pPainter.fillRect(QRectF(pDevice.left(), pDevice.top(), lWx, pDevice.height()), mFrame.color);
        if (mFrame.right)
            pPainter.fillRect(QRectF(pDevice.right() - lWx, pDevice.top(), lWx, pDevice.height()), mFrame.color);
    }

private:
    ReportFrame mFrame;
};

// The part of pRect inside the lines of a frame drawn round pFramed.
QRectF insideFrame(const ReportFrame& pFrame, const QRectF& pFramed, const QRectF& pRect)
{
    // When no line is drawn, the whole of pRect stays.
    if (!pFrame.any() || pFrame.width <= 0 || !pFrame.color.isValid())
        return pRect;
    // Works in millimetres: a 0.5 mm frame on left and top only moves pFramed's left and top edges
    // 0.5 mm inward, so a rectangle touching them loses a 0.5 mm strip there.
    const double w = pFrame.width;
    return pRect.intersected(pFramed.adjusted(pFrame.left ? w : 0, pFrame.top ? w : 0, pFrame.right ? -w : 0,
                                              pFrame.bottom ? -w : 0));
}

} // namespace

// Layout state of one prepare call, passed by reference through printBand, startPage and
// finishPage; it lives only on prepare's stack.
struct Report::Run {
    bool open = false;     // a page is started
    bool bodyUsed = false; // a band other than page header and title is on it
    double cursor = 0;     // millimetres from the paper's top
};

Report::Report() = default;

Report::~Report() = default;

QSizeF Report::pageSize() const
{
    // Always A4 in millimetres, turned for landscape: 210 by 297 becomes 297 by 210.
    const QSizeF lSize = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return mOrientation == QPageLayout::Landscape ? lSize.transposed() : lSize;
}

double Report::bandWidth() const
{
    // Clamped at zero so margins wider than the paper give no negative width; with the default
    // 12.7 mm margins in portrait, 210 − 25.4 = 184.6 mm.
    return std::max(0.0, pageSize().width() - mMargins.left() - mMargins.right());
}

double Report::pageBodyHeight() const
{
    // Clamped like bandWidth; portrait with default margins gives 297 − 25.4 = 271.6 mm.
    return std::max(0.0, pageSize().height() - mMargins.top() - mMargins.bottom());
}

ReportBand& Report::addBand(ReportBandKind pKind)
{
    // Creates the band only the first time, so asking again for the same kind answers the band
    // already made, with its printables and events.
    auto lMake = [&](std::unique_ptr<ReportBand>& pSlot) -> ReportBand& {
        if (!pSlot)
            pSlot = std::make_unique<ReportBand>(*this, pKind);
        return *pSlot;
    };
    switch (pKind) {
    case ReportBandKind::PageHeader: return lMake(mPageHeader);
    case ReportBandKind::Title: return lMake(mTitle);
    case ReportBandKind::Detail: return lMake(mDetail);
    case ReportBandKind::PageFooter: return lMake(mPageFooter);
    case ReportBandKind::SubDetail:
    case ReportBandKind::Child:
    case ReportBandKind::GroupHeader:
    case ReportBandKind::GroupFooter: break;
    }
    // Child bands and group headers and footers hang on their band; asked
    // here, they become sub-details of their own.
    mSubDetails.push_back(std::make_unique<ReportBand>(*this, ReportBandKind::SubDetail));
    return *mSubDetails.back();
}

ReportBand* Report::band(ReportBandKind pKind) const
{
    switch (pKind) {
    case ReportBandKind::PageHeader: return mPageHeader.get();
    case ReportBandKind::Title: return mTitle.get();
    case ReportBandKind::Detail: return mDetail.get();
    case ReportBandKind::PageFooter: return mPageFooter.get();
    // Only the first sub-detail is answered here; the others are reached through subDetail(index).
    case ReportBandKind::SubDetail: return mSubDetails.empty() ? nullptr : mSubDetails.front().get();
    case ReportBandKind::Child:
    case ReportBandKind::GroupHeader:
    case ReportBandKind::GroupFooter: break;
    }
    return nullptr;
}

// --- running ---------------------------------------------------------------

bool Report::prepare()
{
    // Refuses a run started from one of the report's own events, which would clear mPages under
    // the running one.
    if (mRunning)
        return false;
    mRunning = true;
    mPages.clear();
    mPrepared = false;
    mNewPageRequested = false;
    // Fixed once per run, so every date field on every page shows the same moment.
    mPrinted = mClock ? mClock() : QDateTime::currentDateTime();
    Run lRun;
    try {
        if (mBeforePrint)
            mBeforePrint();
        // Without a need-data event the report has exactly one record.
        if (mNeedData) {
            while (mNeedData())
                printRecord(lRun);
        } else {
            printRecord(lRun);
        }
        // A report with nothing to print still has its one page.
        if (!lRun.open)
            startPage(lRun);
        // Passing true lets setLastPageFooter decide whether the final page gets its footer.
        finishPage(lRun, true);
    } catch (...) {
        // On any exception from an event the report is left not running, not prepared and with no
        // pages, and the exception goes on to the caller.
        mRunning = false;
        mPages.clear();
        throw;
    }
    mRunning = false;
    mPrepared = true;
    return true;
}

void Report::printRecord(Run& pRun)
{
    // Per record: the detail band first, then each sub-detail in the order added.
    if (mDetail)
        printBand(pRun, *mDetail);
    // By index: an event may add sub-details while the report runs.
    for (std::size_t i = 0; i < mSubDetails.size(); ++i)
        runSubDetail(pRun, *mSubDetails[i]);
}

// The group header prints just before the first granted record, so need-data answering true twice
// then false prints header, band, band, footer. With no records, header and footer print only when
// printIfEmpty is set.
void Report::runSubDetail(Run& pRun, ReportBand& pSubDetail)
{
    if (!pSubDetail.enabled())
        return;
    bool lAny = false;
    while (pSubDetail.fireNeedData()) {
        if (!lAny && pSubDetail.headerBand())
            printBand(pRun, *pSubDetail.headerBand());
        lAny = true;
        printBand(pRun, pSubDetail);
    }
    if (!lAny && pSubDetail.printIfEmpty() && pSubDetail.headerBand())
        printBand(pRun, *pSubDetail.headerBand());
    if ((lAny || pSubDetail.printIfEmpty()) && pSubDetail.footerBand())
        printBand(pRun, *pSubDetail.footerBand());
}

double Report::footerHeight() const
{
    // Zero without an enabled page footer, so body bands may then reach the bottom margin.
    return mPageFooter && mPageFooter->enabled() ? mPageFooter->height() : 0.0;
}

void Report::printBand(Run& pRun, ReportBand& pBand)
{
    if (!pBand.enabled())
        return;
    // A band its before-print event refuses still gets its after-print event with false, and its
    // child does not print.
    if (!pBand.fireBeforePrint()) {
        pBand.fireAfterPrint(false);
        return;
    }
    const double lHeight = pBand.stretchedHeight();
    // A pending newPage() request is used up by this band either way; the break happens only once
    // a body band is on the page, so a request on an empty page starts no blank one.
    const bool lBreak = mNewPageRequested || pBand.forceNewPage();
    mNewPageRequested = false;
    if (pRun.open && pRun.bodyUsed && lBreak)
        finishPage(pRun, false);
    if (!pRun.open)
        startPage(pRun);
    // The lowest point a body band may reach: portrait A4, default margins and a 10 mm footer give
    // 297 − 12.7 − 10 = 274.3 mm; the 1e-9 absorbs rounding.
    const double lBottom = pageSize().height() - mMargins.bottom() - footerHeight();
    // A band taller than a whole page goes on a page of its own rather
    // than starting pages for ever.
    if (pRun.bodyUsed && pRun.cursor + lHeight > lBottom + 1e-9) {
        finishPage(pRun, false);
        startPage(pRun);
    }
    place(pRun, pBand, pRun.cursor, lHeight);
    pRun.cursor += lHeight;
    pRun.bodyUsed = true;
    pBand.fireAfterPrint(true);
    // The child goes through this same path, so it may break the page or be skipped on its own.
    if (pBand.childBand())
        printBand(pRun, *pBand.childBand());
}

// Header, title and footer are placed at a given top without any fit check; header and title move
// the cursor below themselves, while the footer leaves it.
void Report::placeFixedBand(Run& pRun, ReportBand& pBand, double pTop)
{
    if (!pBand.enabled())
        return;
    if (!pBand.fireBeforePrint()) {
        pBand.fireAfterPrint(false);
        return;
    }
    const double lHeight = pBand.stretchedHeight();
    place(pRun, pBand, pTop, lHeight);
    if (pBand.kind() != ReportBandKind::PageFooter)
        pRun.cursor = pTop + lHeight;
    pBand.fireAfterPrint(true);
}

// Needs an open page: items go on mPages.back() in paint order, background first, then printables
// in the order added, then the band's frame on top, all shifted by the left margin and pTop.
void Report::place(Run&, ReportBand& pBand, double pTop, double pHeight)
{
    ReportPage& lPage = mPages.back();
    const double lLeft = mMargins.left();
    const double lWidth = bandWidth();
    const QRectF lBandRect(lLeft, pTop, lWidth, pHeight);
    lPage.bands.push_back({pBand.kind(), pBand.name(), lBandRect});
    if (pBand.color().isValid()) {
        auto lBackground = std::make_shared<ReportShape>(ReportShape::Kind::Rectangle);
        lBackground->setPenStyle(Qt::NoPen);
        lBackground->setBrushColor(pBand.color());
        // The page frame is drawn first: a band's background stops at its lines.
        const QRectF lBody(lLeft, mMargins.top(), lWidth, pageBodyHeight());
        // The page frame was pushed first by startPage; clipping the background to inside it keeps
        // those lines visible.
        lPage.items.push_back({std::move(lBackground), insideFrame(mFrame, lBody, lBandRect)});
    }
    for (int i = 0; i < pBand.printableCount(); ++i) {
        const ReportPrintable& lItem = pBand.printable(i);
        if (!lItem.enabled())
            continue;
        // Geometry is resolved against the band width, then moved from band to paper coordinates.
        const QRectF lRect = lItem.placedGeometry(lWidth).translated(lLeft, pTop);
        // A snapshot, not the band's printable, so events changing it before the next band leave
        // this page as placed.
        lPage.items.push_back({std::shared_ptr<const ReportPrintable>(lItem.snapshot()), lRect});
    }
    if (pBand.frame().any())
        lPage.items.push_back({std::make_shared<FramePrintable>(pBand.frame()), lBandRect});
}

void Report::startPage(Run& pRun)
{
    // Every page opens at the top margin with the page frame as its first item, so everything
    // placed later paints over it.
    mPages.emplace_back();
    pRun.open = true;
    pRun.bodyUsed = false;
    pRun.cursor = mMargins.top();
    if (mFrame.any()) {
        const QRectF lBody(mMargins.left(), mMargins.top(), bandWidth(), pageBodyHeight());
        mPages.back().items.push_back({std::make_shared<FramePrintable>(mFrame), lBody});
    }
    // The header skips page 1 unless setFirstPageHeader allows it; the title and its child print
    // only on page 1, stacked below the header through the cursor.
    if (mPageHeader && (mPages.size() > 1 || mFirstPageHeader))
        placeFixedBand(pRun, *mPageHeader, pRun.cursor);
    if (mTitle && mPages.size() == 1) {
        placeFixedBand(pRun, *mTitle, pRun.cursor);
        if (mTitle->childBand())
            placeFixedBand(pRun, *mTitle->childBand(), pRun.cursor);
    }
}

void Report::finishPage(Run& pRun, bool pLast)
{
    if (!pRun.open)
        return;
    // A page ended by a break always gets the footer, the last page only with setLastPageFooter;
    // its top is the bottom margin minus the footer's unstretched height.
    if (mPageFooter && (!pLast || mLastPageFooter))
        placeFixedBand(pRun, *mPageFooter, pageSize().height() - mMargins.bottom() - footerHeight());
    pRun.open = false;
    // The number passed is 1-based: the count of pages made so far.
    if (mEndPage)
        mEndPage(int(mPages.size()));
}

// --- output ----------------------------------------------------------------

QString Report::pageText(int pIndex) const
{
    const ReportPage& lPage = page(pIndex);
    std::vector<const ReportPlacedItem*> lItems;
    for (const ReportPlacedItem& lItem : lPage.items)
        lItems.push_back(&lItem);
    // Sorted by top edge, then left edge; the stable sort keeps placing order for items at the
    // same spot, so text reads like lines on the paper.
    std::stable_sort(lItems.begin(), lItems.end(), [](const ReportPlacedItem* a, const ReportPlacedItem* b) {
        return a->rect.top() < b->rect.top() || (a->rect.top() == b->rect.top() && a->rect.left() < b->rect.left());
    });
    ReportPaintContext lContext;
    lContext.pageNumber = pIndex + 1;
    lContext.pageCount = pageCount();
    lContext.printed = mPrinted;
    QStringList lLines;
    for (const ReportPlacedItem* lItem : lItems) {
        // Items without text, such as shapes, leave no line.
        const QString lText = lItem->printable->text(lContext);
        if (!lText.isEmpty())
            lLines << lText;
    }
    return lLines.join(QLatin1Char('\n'));
}

void Report::paintPage(QPainter& pPainter, int pIndex) const
{
    const QPaintDevice* lDevice = pPainter.device();
    // A painter with no device falls back to 96 dpi.
    paintPage(pPainter, pIndex, (lDevice ? lDevice->logicalDpiX() : 96) / kMillimetresPerInch,
              (lDevice ? lDevice->logicalDpiY() : 96) / kMillimetresPerInch);
}

void Report::paintPage(QPainter& pPainter, int pIndex, double pDotsPerMmX, double pDotsPerMmY) const
{
    const ReportPage& lPage = page(pIndex);
    ReportPaintContext lContext;
    lContext.dotsPerMmX = pDotsPerMmX;
    lContext.dotsPerMmY = pDotsPerMmY;
    lContext.pageNumber = pIndex + 1;
    lContext.pageCount = pageCount();
    lContext.printed = mPrinted;
    for (const ReportPlacedItem& lItem : lPage.items)
        lItem.printable->paint(pPainter, lContext.toDevice(lItem.rect), lContext);
}

void Report::setUpPrinter(QPrinter& pPrinter) const
{
    // Full page puts the painter's origin at the paper's corner, matching item rectangles measured
    // from the paper's top left.
    pPrinter.setFullPage(true);
    const QPageLayout lLayout(QPageSize(QPageSize::A4), mOrientation, QMarginsF(0, 0, 0, 0),
                              QPageLayout::Millimeter);
    if (!pPrinter.setPageLayout(lLayout)) {
        // A printer that keeps margins of its own: the paper and the
        // orientation still hold; coordinates still start at the paper's
        // corner because the page is full.
        pPrinter.setPageSize(QPageSize(QPageSize::A4));
        pPrinter.setPageOrientation(mOrientation);
    }
}

bool Report::print(QPrinter& pPrinter)
{
    if (!prepare())
        return false;
    return printPrepared(pPrinter);
}

bool Report::printPrepared(QPrinter& pPrinter) const
{
    if (mPages.empty())
        return false;
    setUpPrinter(pPrinter);
    int lFirst = 1;
    int lLast = pageCount();
    // A fromPage of zero means no range; otherwise it is clamped: 2 to 9 on a 5-page report prints
    // 2 to 5, a toPage below fromPage prints only fromPage, and a fromPage past the end prints
    // nothing.
    if (pPrinter.fromPage() > 0) {
        lFirst = std::max(1, pPrinter.fromPage());
        lLast = std::min(lLast, std::max(lFirst, pPrinter.toPage()));
    }
    if (lFirst > lLast)
        return false;
    QPainter lPainter;
    if (!lPainter.begin(&pPrinter))
        return false;
    for (int lNumber = lFirst; lNumber <= lLast; ++lNumber) {
        // Each page after the first needs newPage; if that fails, the painter is ended and false
        // returned.
        if (lNumber > lFirst && !pPrinter.newPage()) {
            lPainter.end();
            return false;
        }
        paintPage(lPainter, lNumber - 1);
    }
    return lPainter.end();
}

bool Report::writePdf(const QString& pPath)
{
    // Reuses pages already prepared, whereas print() always runs anew.
    if (!mPrepared && !prepare())
        return false;
    QPrinter lPrinter(QPrinter::HighResolution);
    lPrinter.setOutputFormat(QPrinter::PdfFormat);
    lPrinter.setOutputFileName(pPath);
    return printPrepared(lPrinter);
}

} // namespace quarn
