#pragma once
// Shows the prepared pages of a report one page at a time, zoomed to fit the
// page, to the page width or to a percentage (100 % is the page's real size
// on the screen). It paints the same prepared pages that print; it never
// runs the report itself.

#include <QImage>
#include <QScrollArea>

namespace quarn {

class Report;

class ReportPreview : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { Percent, FitPage, PageWidth };

    explicit ReportPreview(QWidget* pParent = nullptr);
    ~ReportPreview() override;

    // Shows page 1 of the report's prepared pages (none while it is not
    // prepared). The report must outlive the preview or be set to null.
    void setReport(const Report* pReport);
    const Report* report() const { return mReport; }
    // Reads the pages again after the report was prepared anew; keeps the
    // page number where it still exists.
    void refresh();

    int pageCount() const;
    // 1-based; 0 without pages.
    int pageNumber() const { return mPage; }
    void setPageNumber(int pNumber);
    void firstPage() { setPageNumber(1); }
    void previousPage() { setPageNumber(mPage - 1); }
    void nextPage() { setPageNumber(mPage + 1); }
    void lastPage() { setPageNumber(pageCount()); }
    // First and Previous lead somewhere above page 1, Next and Last below the
    // last page.
    bool canGoBack() const { return mPage > 1; }
    bool canGoForward() const { return mPage >= 1 && mPage < pageCount(); }

    ZoomMode zoomMode() const { return mZoomMode; }
    // The percentage in use (also in the fitting modes).
    double zoom() const { return mZoom; }
    void setZoom(double pPercent);
    void zoomToFit();
    void zoomToWidth();

    // The page as shown.
    QImage pageImage() const { return mImage; }

signals:
    void pageChanged(int pNumber);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    class PageView;
    void applyZoom();
    void render();
    double screenDotsPerMm() const;

    const Report* mReport = nullptr;
    PageView* mView = nullptr;
    int mPage = 0;
    ZoomMode mZoomMode = ZoomMode::Percent;
    double mZoom = 100.0;
    QImage mImage;
};

} // namespace quarn
