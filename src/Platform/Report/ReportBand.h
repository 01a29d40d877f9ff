#pragma once
// A horizontal strip of a report page, as wide as the page between its
// margins, holding printables placed in millimetres from its top left corner.

#include "Platform/Report/ReportPrintables.h"

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace quarn {

class Report;

enum class ReportBandKind {
    PageHeader,  // top of every page (of the first too when the report says so)
    Title,       // once, on the first page under the page header
    Detail,      // once per record of the report
    SubDetail,   // after the detail, once per record its need-data handler grants
    Child,       // right after its parent band, whenever that prints
    GroupHeader, // before the first record of its sub-detail
    GroupFooter, // after the last record of its sub-detail
    PageFooter,  // bottom of every page (of the last too when the report says so)
};

// Lines along the band's edges. A line lies inside the band, so the outer
// edge of the frame is the band's edge.
struct ReportFrame {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 0.5; // millimetres
    QColor color = Qt::black;

    bool any() const { return left || top || right || bottom; }
    static ReportFrame all(double pWidth = 0.5) { return ReportFrame{true, true, true, true, pWidth, Qt::black}; }
};

class ReportBand {
public:
    // Answers whether the band prints this time.
    using BeforePrintEvent = std::function<bool(ReportBand& pBand)>;
    using AfterPrintEvent = std::function<void(ReportBand& pBand, bool pPrinted)>;
    // Answers whether another record follows (sub-details).
    using NeedDataEvent = std::function<bool(ReportBand& pBand)>;

    ReportBand(Report& pReport, ReportBandKind pKind);
    ~ReportBand();
    ReportBand(const ReportBand&) = delete;
    ReportBand& operator=(const ReportBand&) = delete;

    ReportBandKind kind() const { return mKind; }
    Report& report() const { return mReport; }
    QString name() const { return mName; }
    void setName(const QString& pName) { mName = pName; }

    double height() const { return mHeight; } // millimetres
    void setHeight(double pMillimetres) { mHeight = pMillimetres; }
    // The report's width between its margins.
    double width() const;
    // Its height with every stretching printable grown to its content.
    double stretchedHeight() const;

    ReportFrame frame() const { return mFrame; }
    void setFrame(const ReportFrame& pFrame) { mFrame = pFrame; }
    // An invalid colour (the default) leaves the background unpainted.
    QColor color() const { return mColor; }
    void setColor(const QColor& pColor) { mColor = pColor; }
    // A disabled band does not print, nor does its child.
    bool enabled() const { return mEnabled; }
    void setEnabled(bool pOn) { mEnabled = pOn; }
    // Starts a new page unless the current one holds no body band yet.
    bool forceNewPage() const { return mForceNewPage; }
    void setForceNewPage(bool pOn) { mForceNewPage = pOn; }
    // Sub-details: the group header and footer print even without records.
    bool printIfEmpty() const { return mPrintIfEmpty; }
    void setPrintIfEmpty(bool pOn) { mPrintIfEmpty = pOn; }

    // Printables, owned by the band and printed in the order added.
    template <class T, class... Args> T& add(Args&&... pArgs)
    {
        auto lItem = std::make_unique<T>(std::forward<Args>(pArgs)...);
        T& lRef = *lItem;
        mPrintables.push_back(std::move(lItem));
        return lRef;
    }
    // Labels and fields start with the report's font.
    ReportLabel& addLabel(const QString& pText, double pLeft, double pTop, double pWidth = 0, double pHeight = 0);
    ReportSystemField& addSystemField(ReportSystemField::Kind pKind, const QString& pCaption, double pLeft,
                                      double pTop, double pWidth, double pHeight);
    ReportShape& addShape(ReportShape::Kind pKind, double pLeft, double pTop, double pWidth, double pHeight);
    ReportImage& addImage(const QImage& pImage, double pLeft, double pTop, double pWidth, double pHeight);
    ReportRichText& addRichText(double pLeft, double pTop, double pWidth, double pHeight);
    ReportChart& addChart(Chart* pChart, double pLeft, double pTop, double pWidth, double pHeight);
    int printableCount() const { return int(mPrintables.size()); }
    ReportPrintable& printable(int pIndex) const { return *mPrintables.at(std::size_t(pIndex)); }
    // Drops and deletes one printable (charts built for one run are dropped
    // before the next).
    void removePrintable(const ReportPrintable* pPrintable);

    // Related bands, created on first use and owned by this band.
    ReportBand& addChildBand();
    ReportBand* childBand() const { return mChild.get(); }
    ReportBand& addHeaderBand(); // sub-details
    ReportBand* headerBand() const { return mHeader.get(); }
    ReportBand& addFooterBand(); // sub-details
    ReportBand* footerBand() const { return mFooter.get(); }

    void setBeforePrint(BeforePrintEvent pEvent) { mBeforePrint = std::move(pEvent); }
    void setAfterPrint(AfterPrintEvent pEvent) { mAfterPrint = std::move(pEvent); }
    void setNeedData(NeedDataEvent pEvent) { mNeedData = std::move(pEvent); }
    bool hasNeedData() const { return bool(mNeedData); }

    // Used while the report runs.
    bool fireBeforePrint() { return !mBeforePrint || mBeforePrint(*this); }
    void fireAfterPrint(bool pPrinted)
    {
        if (mAfterPrint)
            mAfterPrint(*this, pPrinted);
    }
    bool fireNeedData() { return mNeedData && mNeedData(*this); }

private:
    Report& mReport;
    ReportBandKind mKind;
    QString mName;
    double mHeight = 10.0;
    ReportFrame mFrame;
    QColor mColor;
    bool mEnabled = true;
    bool mForceNewPage = false;
    bool mPrintIfEmpty = false;
    std::vector<std::unique_ptr<ReportPrintable>> mPrintables;
    std::unique_ptr<ReportBand> mChild, mHeader, mFooter;
    BeforePrintEvent mBeforePrint;
    AfterPrintEvent mAfterPrint;
    NeedDataEvent mNeedData;
};

} // namespace quarn
