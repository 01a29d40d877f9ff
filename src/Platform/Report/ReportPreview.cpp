/*
 * Renders one prepared report page into an image at the chosen zoom and shows it centred on grey
 * inside a scroll area. Every change of report, page, zoom or viewport size ends in render, mostly
 * through applyZoom, which first recomputes the percentage for the fitting modes. render asks the
 * report to paint the page into a fresh image and sizes the inner view to that image plus the gap.
 * The inner PageView keeps no state and paints straight from the owner's image. Page numbers stay
 * 1-based and clamped to the prepared page count, with 0 meaning no page.
 */
#include "Platform/Report/ReportPreview.h"

#include "Platform/Report/Report.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

constexpr int kGap = 8; // pixels of grey around the page
// Lower bound for both typed and fitted percentages.
constexpr double kMinimumZoom = 5.0;
// An A4 page at 400 % on a 96 dpi screen is already a picture of 57 MB.
constexpr double kMaximumZoom = 400.0;

} // namespace

// Inner widget of the scroll area; its size, set by render, decides the scroll range, and it reads
// the owner's image instead of keeping a copy.
class ReportPreview::PageView : public QWidget {
public:
    explicit PageView(ReportPreview& pOwner) : mOwner(pOwner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter lPainter(this);
        lPainter.fillRect(rect(), QColor(128, 128, 128));
        const QImage& lImage = mOwner.mImage;
        if (!lImage.isNull())
            lPainter.drawImage(QPoint((width() - lImage.width()) / 2, (height() - lImage.height()) / 2), lImage);
    }

private:
    ReportPreview& mOwner;
};

ReportPreview::ReportPreview(QWidget* pParent) : QScrollArea(pParent), mView(new PageView(*this))
{
    setWidget(mView);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setReport(const Report* pReport)
{
    mReport = pReport;
    // Starting from 0 makes refresh clamp up to 1 and emit pageChanged whenever the new report has
    // pages, even if the old one was also on page 1.
    mPage = 0;
    refresh();
}

int ReportPreview::pageCount() const
{
    // An unprepared report counts as having no pages, so page steps and render see 0 until it is
    // prepared again.
    return mReport && mReport->prepared() ? mReport->pageCount() : 0;
}

void ReportPreview::refresh()
{
    const int lCount = pageCount();
    const int lOld = mPage;
    // Example: on page 7 of a report now prepared with 5 pages, the page becomes 5; with no pages
    // it becomes 0.
    mPage = lCount == 0 ? 0 : std::clamp(mPage, 1, lCount);
    // Renders even when the number is unchanged, because the page content may differ after a new
    // preparation.
    applyZoom();
    if (mPage != lOld)
        emit pageChanged(mPage);
}

void ReportPreview::setPageNumber(int pNumber)
{
    const int lCount = pageCount();
    // Requests out of range land on the nearest end, so previousPage on page 1 asks for 0, gets 1
    // and returns without a signal.
    const int lNumber = lCount == 0 ? 0 : std::clamp(pNumber, 1, lCount);
    if (lNumber == mPage)
        return;
    mPage = lNumber;
    render();
    // A newly shown page starts at its top; the horizontal position is kept.
    verticalScrollBar()->setValue(0);
    emit pageChanged(mPage);
}

void ReportPreview::setZoom(double pPercent)
{
    mZoomMode = ZoomMode::Percent;
    // Example: 1000 becomes 400, 0 becomes 5.
    mZoom = std::clamp(pPercent, kMinimumZoom, kMaximumZoom);
    applyZoom();
}

void ReportPreview::zoomToFit()
{
    mZoomMode = ZoomMode::FitPage;
    applyZoom();
}

void ReportPreview::zoomToWidth()
{
    mZoomMode = ZoomMode::PageWidth;
    applyZoom();
}

double ReportPreview::screenDotsPerMm() const
{
    const int lDpi = logicalDpiX();
    // At the 96 dpi fallback one millimetre is about 3.78 pixels, which is what makes 100 % the
    // page's real size.
    return (lDpi > 0 ? lDpi : 96) / 25.4;
}

void ReportPreview::applyZoom()
{
    if (mReport && mZoomMode != ZoomMode::Percent) {
        const QSizeF lPage = mReport->pageSize();
        // The room without scroll bars; a page as wide as the room but
        // taller needs the vertical bar, which takes its width.
        QSize lRoom = maximumViewportSize() - QSize(2 * kGap, 2 * kGap);
        const double lPerMm = screenDotsPerMm();
        // Example: 800 free pixels and a 210 mm page at 3.78 dots per mm give 100 × 800 / 793.7,
        // about 100.8 %; max(1, …) keeps it positive for a collapsed viewport.
        auto lWidthZoom = [&] { return 100.0 * std::max(1, lRoom.width()) / (lPage.width() * lPerMm); };
        double lZoom = lWidthZoom();
        if (mZoomMode == ZoomMode::FitPage) {
            // Fit takes the smaller of the width and height zooms so the whole page is visible.
            lZoom = std::min(lZoom, 100.0 * std::max(1, lRoom.height()) / (lPage.height() * lPerMm));
        } else if (lPage.height() * lPerMm * lZoom / 100.0 > lRoom.height()) {
            // The second fit uses the room narrowed by the bar, so the zoom drops slightly.
            lRoom.rwidth() -= verticalScrollBar()->sizeHint().width();
            lZoom = lWidthZoom();
        }
        mZoom = std::clamp(lZoom, kMinimumZoom, kMaximumZoom);
    }
    render();
}

void ReportPreview::render()
{
    // The report may be running again (its pages are gone until it ends).
    if (!mReport || mPage == 0 || mPage > pageCount()) {
        // Clearing the image and shrinking the view to the viewport leaves no stale page or scroll
        // range.
        mImage = QImage();
        mView->resize(viewport()->size());
        mView->update();
        return;
    }
    // Example: 96 dpi at 150 % gives about 5.67 device dots per millimetre.
    const double lPerMm = screenDotsPerMm() * mZoom / 100.0;
    const QSizeF lPage = mReport->pageSize();
    // At least 1 by 1 so the image is never null here; A4 at 100 % and 96 dpi is 794 by 1123.
    const QSize lSize(std::max(1, int(std::lround(lPage.width() * lPerMm))),
                      std::max(1, int(std::lround(lPage.height() * lPerMm))));
    QImage lImage(lSize, QImage::Format_RGB32);
    // Storing the resolution in the image lets painters that read the device dpi, such as the
    // chart picture replay, scale to this zoom.
    const int lDotsPerMetre = int(std::lround(lPerMm * 1000.0));
    lImage.setDotsPerMeterX(lDotsPerMetre);
    lImage.setDotsPerMeterY(lDotsPerMetre);
    lImage.fill(Qt::white);
    {
        // The painter must end before the image is moved into mImage, hence the inner scope.
        QPainter lPainter(&lImage);
        lPainter.setRenderHint(QPainter::Antialiasing, true);
        lPainter.setRenderHint(QPainter::TextAntialiasing, true);
        // paintPage takes a 0-based page index.
        mReport->paintPage(lPainter, mPage - 1, lPerMm, lPerMm);
    }
    mImage = std::move(lImage);
    mView->resize(mImage.size() + QSize(2 * kGap, 2 * kGap));
    mView->update();
}

void ReportPreview::resizeEvent(QResizeEvent* pEvent)
{
    QScrollArea::resizeEvent(pEvent);
    // Only the fitting modes depend on the viewport size; a fixed percentage keeps its image and
    // lets the scroll bars adjust.
    if (mZoomMode != ZoomMode::Percent)
        applyZoom();
}

} // namespace quarn
