/*
 * Fills bands for their report: each add function builds a printable through the header's add
 * template, passing the report's current font to the text-bearing ones, then sets its geometry in
 * millimetres from the band's top left. The band's width always comes from the report's margins,
 * and stretchedHeight measures auto-stretching printables against it. Child, header and footer
 * bands are created on first request and share the band's report.
 */
#include "Platform/Report/ReportBand.h"

#include "Platform/Report/Report.h"

#include <algorithm>

namespace quarn {

// Holds the report by reference; width and font are read from it on each call, so margin changes
// made later still reach the band.
ReportBand::ReportBand(Report& pReport, ReportBandKind pKind) : mReport(pReport), mKind(pKind) {}

ReportBand::~ReportBand() = default;

double ReportBand::width() const
{
    return mReport.bandWidth();
}

// Never below the set height: an enabled auto-stretching printable whose placed bottom lies lower
// raises it, so height 10 with a label ending at 14.2 gives 14.2; disabled printables do not
// count.
double ReportBand::stretchedHeight() const
{
    double lHeight = mHeight;
    const double lWidth = width();
    for (const auto& lItem : mPrintables) {
        if (lItem->enabled() && lItem->autoStretch())
            lHeight = std::max(lHeight, lItem->placedGeometry(lWidth).bottom());
    }
    return lHeight;
}

ReportLabel& ReportBand::addLabel(const QString& pText, double pLeft, double pTop, double pWidth, double pHeight)
{
    // Starts with the report's font as it is at this call.
    ReportLabel& lLabel = add<ReportLabel>(pText, mReport.font());
    lLabel.setGeometry(pLeft, pTop, pWidth, pHeight);
    return lLabel;
}

ReportSystemField& ReportBand::addSystemField(ReportSystemField::Kind pKind, const QString& pCaption, double pLeft,
                                              double pTop, double pWidth, double pHeight)
{
    ReportSystemField& lField = add<ReportSystemField>(pKind, pCaption, mReport.font());
    lField.setGeometry(pLeft, pTop, pWidth, pHeight);
    return lField;
}

ReportShape& ReportBand::addShape(ReportShape::Kind pKind, double pLeft, double pTop, double pWidth, double pHeight)
{
    ReportShape& lShape = add<ReportShape>(pKind);
    lShape.setGeometry(pLeft, pTop, pWidth, pHeight);
    return lShape;
}

ReportImage& ReportBand::addImage(const QImage& pImage, double pLeft, double pTop, double pWidth, double pHeight)
{
    ReportImage& lImage = add<ReportImage>(pImage);
    lImage.setGeometry(pLeft, pTop, pWidth, pHeight);
    return lImage;
}

ReportRichText& ReportBand::addRichText(double pLeft, double pTop, double pWidth, double pHeight)
{
    ReportRichText& lText = add<ReportRichText>(mReport.font());
    lText.setGeometry(pLeft, pTop, pWidth, pHeight);
    return lText;
}

ReportChart& ReportBand::addChart(Chart* pChart, double pLeft, double pTop, double pWidth, double pHeight)
{
    ReportChart& lChart = add<ReportChart>(pChart);
    lChart.setGeometry(pLeft, pTop, pWidth, pHeight);
    return lChart;
}

void ReportBand::removePrintable(const ReportPrintable* pPrintable)
{
    // Deletes the matching printable, as the band owns it; a pointer not held by the band changes
    // nothing.
    std::erase_if(mPrintables, [pPrintable](const auto& lItem) { return lItem.get() == pPrintable; });
}

ReportBand& ReportBand::addChildBand()
{
    // Created only once; later calls answer the same band with its contents.
    if (!mChild)
        mChild = std::make_unique<ReportBand>(mReport, ReportBandKind::Child);
    return *mChild;
}

ReportBand& ReportBand::addHeaderBand()
{
    if (!mHeader)
        mHeader = std::make_unique<ReportBand>(mReport, ReportBandKind::GroupHeader);
    return *mHeader;
}

ReportBand& ReportBand::addFooterBand()
{
    if (!mFooter)
        mFooter = std::make_unique<ReportBand>(mReport, ReportBandKind::GroupFooter);
    return *mFooter;
}

} // namespace quarn
