/*
 * Tests for the report engine: reports are built from bands, run by prepare() into placed pages,
 * then checked as plain page text, as pixels painted into a QImage, as PDF files read back through
 * the PdfTools helpers, and through the preview window's buttons. RowReport is the shared fixture,
 * a header, title, footer and numbered sub-detail rows whose counter is reset by the report's
 * before-print event so every run starts again at Row 1. darkExtent and areaMm measure printed ink
 * in millimetres from a raster of known resolution. Page text, page count and placed bands are
 * read only after a prepare() that returned true.
 */
#include "Platform/Chart/Chart.h"
#include "Platform/Chart/ChartSeries.h"
#include "Platform/Report/Report.h"
#include "Platform/Report/ReportPreview.h"
#include "Platform/Report/ReportPreviewWindow.h"
#include "SupportQt/PdfTools.h"
#include "SupportQt/QtPrinters.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace quarn;

namespace {

// Pixels per millimetre in a page rendered at 300 dpi, about 11.81; a 10 mm edge spans about 118
// pixels.
constexpr double kDpi300PerMm = 300.0 / 25.4;

// All three tools must be on the search path; tests that read PDFs assert on this first, so a
// missing tool fails with one clear message rather than with empty page texts or null images.
bool popplerInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// A report of numbered rows under a page header, a title band and above a
// page footer with the page number; 50 rows of 10 mm fill three A4 pages.
struct RowReport {
    // Owns the bands; the lambdas below reach back into this object through this, so a RowReport
    // must stay where it was constructed.
    Report report;
    // Number of records the row band yields in each run.
    int rows;
    // Rows placed so far in the current run; the caption uses ++next, so rows are numbered from 1
    // and the run ends once next reaches rows.
    int next = 0;
    // The row band's single label, whose caption is rewritten before each row is placed.
    ReportLabel* rowLabel = nullptr;

    // Band heights give the page count. With 12.7 mm margins, A4 portrait leaves 271.6 mm: page
    // one holds 271.6 - 20 - 20 - 15 = 216.6 mm, 21 rows; later pages 236.6 mm, 23 rows; 21 + 23 =
    // 44, so rows 45..50 need a third page. Landscape leaves 184.6 mm: 12 rows, then 14, so 30
    // rows also reach a third page.
    explicit RowReport(int pRows = 50, QPageLayout::Orientation pOrientation = QPageLayout::Portrait) : rows(pRows)
    {
        report.setOrientation(pOrientation);
        ReportBand& lHeader = report.addBand(ReportBandKind::PageHeader);
        lHeader.setHeight(20);
        lHeader.setFrame(ReportFrame{false, false, false, true, 0.5, Qt::black});
        // The x of 0 does not matter once the label is centred on the band.
        lHeader.addLabel(QStringLiteral("Quarn Report Header"), 0, 5)
            .setAlignToBand(ReportPrintable::BandAlignment::Center);
        ReportBand& lTitle = report.addBand(ReportBandKind::Title);
        lTitle.setHeight(20);
        lTitle.addLabel(QStringLiteral("Patient Title Band"), 0, 5);
        ReportBand& lFooter = report.addBand(ReportBandKind::PageFooter);
        lFooter.setHeight(15);
        lFooter.addLabel(QStringLiteral("Signed Footer"), 0, 2);
        // The caption is a prefix, so page N prints "Page N", which the PDF test looks for on each
        // page.
        lFooter.addSystemField(ReportSystemField::Kind::PageNumber, QStringLiteral("Page "), 0, 8, 40, 5)
            .setAlignToBand(ReportPrintable::BandAlignment::Center);
        ReportBand& lRows = report.addBand(ReportBandKind::SubDetail);
        lRows.setHeight(10);
        // Empty caption at first; the need-data handler sets it for every row.
        rowLabel = &lRows.addLabel(QString(), 10, 2);
        // Returning true places one more row band with the caption just set; returning false ends
        // this band's records.
        lRows.setNeedData([this](ReportBand&) {
            if (next >= rows)
                return false;
            rowLabel->setCaption(QStringLiteral("Row %1").arg(++next));
            return true;
        });
        // Without this reset a second prepare() would find next already equal to rows and place no
        // rows at all.
        report.setBeforePrint([this] { next = 0; });
    }
};

// Extent of the dark pixels inside a search rectangle, in pixels.
struct Extent {
    // -1 on every edge means no dark pixel has been seen; found() checks only left.
    int left = -1, top = -1, right = -1, bottom = -1;
    bool found() const { return left >= 0; }
    // The edges are inclusive pixel indices, hence the +1: pixels 10..127 are 118 pixels, 118 /
    // 11.81 ≈ 9.99 mm.
    double widthMm(double pPerMm) const { return (right - left + 1) / pPerMm; }
    double heightMm(double pPerMm) const { return (bottom - top + 1) / pPerMm; }
};

// Scans every pixel of the search area, clipped to the image so pixel() is never asked for a point
// outside it; a pixel counts as ink when its grey value is below 128.
Extent darkExtent(const QImage& pImage, const QRect& pArea)
{
    Extent e;
    const QRect lArea = pArea.intersected(pImage.rect());
    for (int y = lArea.top(); y <= lArea.bottom(); ++y) {
        for (int x = lArea.left(); x <= lArea.right(); ++x) {
            if (qGray(pImage.pixel(x, y)) >= 128)
                continue;
            // The first ink pixel seeds all four edges, so the min and max below start from a real
            // pixel and never from -1.
            if (!e.found()) {
                e.left = e.right = x;
                e.top = e.bottom = y;
            }
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.top = std::min(e.top, y);
            e.bottom = std::max(e.bottom, y);
        }
    }
    return e;
}

// Left and top are truncated while width and height are rounded up, so a partial pixel at the far
// edge stays inside: 20 mm at 300 dpi is 236.2 pixels, taken as 237.
QRect areaMm(double pLeft, double pTop, double pWidth, double pHeight, double pPerMm)
{
    return QRect(int(pLeft * pPerMm), int(pTop * pPerMm), int(std::ceil(pWidth * pPerMm)),
                 int(std::ceil(pHeight * pPerMm)));
}

// Page indexes here start at 0; an unprepared report gives an empty list.
QStringList pageTexts(const Report& pReport)
{
    QStringList lTexts;
    for (int i = 0; i < pReport.pageCount(); ++i)
        lTexts << pReport.pageText(i);
    return lTexts;
}

// PDF pages are counted from 1, unlike Report::pageText.
QStringList pdfTexts(const QString& pPath)
{
    QStringList lTexts;
    const int lPages = pdfPageCount(pPath);
    for (int p = 1; p <= lPages; ++p)
        lTexts << pdfPageText(pPath, p);
    return lTexts;
}

} // namespace

// --- on paper ---------------------------------------------------------------

TEST(ReportPdf, ThreePagesOfA4WithHeaderAndFooterOnEveryPage)
{
    // Each PDF test asserts on the tools first so the page helpers below have something to call.
    ASSERT_TRUE(popplerInstalled()) << "poppler-utils (tools/install-deps.sh)";
    // A4 is 595.276 x 841.89 points; the PDF writer rounds the media box to
    // whole points (0.1 mm at most).
    struct Case {
        QPageLayout::Orientation orientation;
        double width, height;
    } cases[] = {
        {QPageLayout::Portrait, 595.276, 841.89},
        {QPageLayout::Landscape, 841.89, 595.276},
    };
    // Anchored at both ends and expects the paper name, so a page of the wrong named size fails
    // the match instead of yielding two numbers.
    const QRegularExpression lSize(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts \\(A4\\)$"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation == QPageLayout::Portrait ? "portrait" : "landscape");
        // Landscape pages hold fewer rows: keep three pages either way.
        RowReport lReport(c.orientation == QPageLayout::Portrait ? 50 : 30, c.orientation);
        // A fresh directory per case, removed with the file when the loop pass ends.
        QTemporaryDir lDir;
        const QString lPath = lDir.filePath(QStringLiteral("report.pdf"));
        // Pages exist only after prepare(); writePdf then writes the prepared pages.
        ASSERT_TRUE(lReport.report.prepare());
        ASSERT_EQ(lReport.report.pageCount(), 3);
        ASSERT_TRUE(lReport.report.writePdf(lPath));

        // The count read back from the file, independent of Report's own count.
        ASSERT_EQ(pdfPageCount(lPath), 3);
        for (int p = 1; p <= 3; ++p) {
            SCOPED_TRACE(p);
            const QRegularExpressionMatch lMatch = lSize.match(pdfPageSize(lPath, p));
            ASSERT_TRUE(lMatch.hasMatch()) << pdfPageSize(lPath, p).toStdString();
            // Half a point covers the writer rounding the media box to whole points.
            EXPECT_NEAR(lMatch.captured(1).toDouble(), c.width, 0.5);
            EXPECT_NEAR(lMatch.captured(2).toDouble(), c.height, 0.5);
            const QString lText = pdfPageText(lPath, p);
            EXPECT_TRUE(lText.contains(QStringLiteral("Quarn Report Header")));
            EXPECT_TRUE(lText.contains(QStringLiteral("Signed Footer")));
            EXPECT_TRUE(lText.contains(QStringLiteral("Page %1").arg(p)));
            // The title band belongs to the first page alone.
            EXPECT_EQ(lText.contains(QStringLiteral("Patient Title Band")), p == 1);
        }
        // Every row printed once, in order, none lost at a page break.
        const QString lAll = pdfTexts(lPath).join(QLatin1Char('\n'));
        // The search start only moves forward, so rows out of order fail; the \b bounds keep "Row
        // 1" from matching inside "Row 12" or "Row 10".
        int lAt = 0;
        for (int r = 1; r <= lReport.rows; ++r) {
            const int lFound = lAll.indexOf(QRegularExpression(QStringLiteral("\\bRow %1\\b").arg(r)), lAt);
            ASSERT_GE(lFound, 0) << "Row " << r;
            lAt = lFound;
        }
    }
}

TEST(ReportPdf, TenMillimetresInTheReportAreTenMillimetresOnPaper)
{
    ASSERT_TRUE(popplerInstalled()) << "poppler-utils (tools/install-deps.sh)";
    // No prepare() call is made in this test before writePdf.
    Report lReport;
    ReportBand& lDetail = lReport.addBand(ReportBandKind::Detail);
    lDetail.setHeight(60);
    // Both squares must measure 10 mm within 0.2 mm whatever the pen width, so a thick pen may not
    // visibly grow the box.
    ReportShape& lThick = lDetail.addShape(ReportShape::Kind::Rectangle, 20, 30, 10, 10);
    lThick.setPenWidth(0.5);
    ReportShape& lThin = lDetail.addShape(ReportShape::Kind::Rectangle, 60, 30, 10, 10);
    lThin.setPenWidth(0.1);
    // A black picture of 20 x 20 pixels: stretched onto 10 mm, and as it is
    // at 96 pixels an inch (5.29 mm).
    QImage lBlack(20, 20, QImage::Format_RGB32);
    lBlack.fill(Qt::black);
    lDetail.addImage(lBlack, 100, 30, 10, 10).setStretch(true);
    // Without stretch the expected edge is 20 × 25.4 / 96 ≈ 5.29 mm, not the 10 mm box it was
    // given.
    lDetail.addImage(lBlack, 140, 30, 10, 10);
    // A chart of 10 mm square, nothing but its plot, with a line across
    // the left half at mid-height.
    Chart lChart;
    // No margins, frame or visible axes leave the plot filling the 10 mm box, and axes of 0..10
    // make one chart unit one millimetre.
    lChart.setMargins(0, 0, 0, 0);
    lChart.setFrameVisible(false);
    for (ChartAxis* a : {&lChart.leftAxis(), &lChart.bottomAxis(), &lChart.topAxis(), &lChart.rightAxis()}) {
        a->setVisible(false);
        a->setMinMax(0, 10);
    }
    auto* lLine = new FastLineSeries(&lChart);
    lChart.addSeries(lLine);
    // A flat cap ends the stroke exactly at its points; a square or round cap would add half the
    // pen width at each end and spoil the 5 mm length.
    lLine->setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::FlatCap));
    lLine->setColor(Qt::black);
    lLine->addXY(0, 5);
    lLine->addXY(5, 5);
    // The chart box spans m + 160 .. m + 170 mm across the page and m + 30 .. m + 40 mm down.
    lDetail.addChart(&lChart, 160, 30, 10, 10);
    // A band of 10 mm framed on every side, right under the detail band.
    ReportBand& lFramed = lDetail.addChildBand();
    lFramed.setHeight(10);
    lFramed.setFrame(ReportFrame::all(0.3));

    QTemporaryDir lDir;
    const QString lPath = lDir.filePath(QStringLiteral("frame.pdf"));
    ASSERT_TRUE(lReport.writePdf(lPath));
    // Page 1 rasterised at 300 dpi, matching kDpi300PerMm.
    const QImage lPage = pdfPageImage(lPath, 1, 300);
    ASSERT_FALSE(lPage.isNull());
    // A4 at 300 dpi.
    EXPECT_NEAR(lPage.width() / kDpi300PerMm, 210.0, 0.2);
    EXPECT_NEAR(lPage.height() / kDpi300PerMm, 297.0, 0.2);

    // Each expected position adds this margin to the item's offset within its band.
    const double m = 12.7; // the default margins
    struct Case {
        const char* what;
        QRect area;
        double left, top, width, height;
    } cases[] = {
        {"thick rectangle", areaMm(m + 15, m + 25, 20, 20, kDpi300PerMm), m + 20, m + 30, 10, 10},
        {"thin rectangle", areaMm(m + 55, m + 25, 20, 20, kDpi300PerMm), m + 60, m + 30, 10, 10},
        {"framed band", areaMm(m - 3, m + 57, 190, 16, kDpi300PerMm), m, m + 60, 210 - 2 * m, 10},
        {"stretched image", areaMm(m + 95, m + 25, 20, 20, kDpi300PerMm), m + 100, m + 30, 10, 10},
        {"image at 96 dpi", areaMm(m + 135, m + 25, 20, 20, kDpi300PerMm), m + 140, m + 30, 20 * 25.4 / 96,
         20 * 25.4 / 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Extent e = darkExtent(lPage, c.area);
        ASSERT_TRUE(e.found());
        EXPECT_NEAR(e.widthMm(kDpi300PerMm), c.width, 0.2);
        EXPECT_NEAR(e.heightMm(kDpi300PerMm), c.height, 0.2);
        EXPECT_NEAR(e.left / kDpi300PerMm, c.left, 0.2);
        EXPECT_NEAR(e.top / kDpi300PerMm, c.top, 0.2);
    }
    // The chart's line: 5 mm long from the chart's left edge, 5 mm down.
    const Extent lLineInk = darkExtent(lPage, areaMm(m + 155, m + 25, 20, 20, kDpi300PerMm));
    ASSERT_TRUE(lLineInk.found());
    EXPECT_NEAR(lLineInk.left / kDpi300PerMm, m + 160, 0.2);
    EXPECT_NEAR(lLineInk.widthMm(kDpi300PerMm), 5.0, 0.3);
    // Midpoint of the ink rows, +1 because bottom is inclusive; the line at chart value 5 lies 5
    // mm below the chart's top at m + 30.
    EXPECT_NEAR((lLineInk.top + lLineInk.bottom + 1) / 2.0 / kDpi300PerMm, m + 35, 0.3);
}

TEST(ReportPdf, PrintsThePrintersPageRange)
{
    ASSERT_TRUE(popplerInstalled()) << "poppler-utils (tools/install-deps.sh)";
    RowReport lRows(50);
    ASSERT_TRUE(lRows.report.prepare());
    struct Case {
        int from, to;
        QStringList pages;
    } cases[] = {
        {2, 3, {QStringLiteral("Page 2"), QStringLiteral("Page 3")}},
        {3, 9, {QStringLiteral("Page 3")}},
        {0, 0, {QStringLiteral("Page 1"), QStringLiteral("Page 2"), QStringLiteral("Page 3")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        QTemporaryDir lDir;
        QPrinter lPrinter(QPrinter::HighResolution);
        lPrinter.setOutputFormat(QPrinter::PdfFormat);
        lPrinter.setOutputFileName(lDir.filePath(QStringLiteral("range.pdf")));
        // From 2 to 3 prints two pages; 3 to 9 is cut at the last page; 0 to 0 is QPrinter's way
        // of saying no range was chosen, so all three print.
        lPrinter.setFromTo(c.from, c.to);
        ASSERT_TRUE(lRows.report.printPrepared(lPrinter));
        // One text per page of the output, in print order.
        const QStringList lTexts = pdfTexts(lPrinter.outputFileName());
        ASSERT_EQ(lTexts.size(), c.pages.size());
        for (int i = 0; i < lTexts.size(); ++i)
            EXPECT_TRUE(lTexts[i].contains(c.pages[i])) << c.pages[i].toStdString();
    }
}

TEST(ReportPdf, MissingFontFamilyFallsBackAndKeepsTheLayout)
{
    ASSERT_TRUE(popplerInstalled()) << "poppler-utils (tools/install-deps.sh)";
    // The same bands with fractional heights for both fonts; only the family differs between the
    // two reports.
    auto lBuild = [](const QString& pFamily, Report& pReport) {
        pReport.setFont(QFont(pFamily, 10));
        ReportBand& lHeader = pReport.addBand(ReportBandKind::PageHeader);
        lHeader.setHeight(19.3);
        lHeader.addLabel(QStringLiteral("Fallback Header Text"), 0, 3);
        ReportBand& lDetail = pReport.addBand(ReportBandKind::Detail);
        lDetail.setHeight(35.2);
        lDetail.addLabel(QStringLiteral("Fallback Detail Text"), 5, 5);
        pReport.addBand(ReportBandKind::PageFooter).setHeight(12);
    };
    Report lKnown, lMissing;
    lBuild(QStringLiteral("DejaVu Sans"), lKnown);
    // A family name that is not expected on any system, so the font database has to fall back.
    lBuild(QStringLiteral("No Such Family Quarn"), lMissing);
    ASSERT_TRUE(lKnown.prepare());
    ASSERT_TRUE(lMissing.prepare());
    // Layout comes from band heights in millimetres, so the fallback font must not change the page
    // count or any placed band rectangle.
    ASSERT_EQ(lMissing.pageCount(), lKnown.pageCount());
    const auto& lKnownBands = lKnown.page(0).bands;
    const auto& lMissingBands = lMissing.page(0).bands;
    ASSERT_EQ(lMissingBands.size(), lKnownBands.size());
    for (std::size_t i = 0; i < lKnownBands.size(); ++i)
        EXPECT_EQ(lMissingBands[i].rect, lKnownBands[i].rect) << i;

    QTemporaryDir lDir;
    const QString lPath = lDir.filePath(QStringLiteral("fallback.pdf"));
    ASSERT_TRUE(lMissing.writePdf(lPath));
    // The text still comes back out of the PDF, so the fallback font was written as text.
    const QString lText = pdfPageText(lPath, 1);
    EXPECT_TRUE(lText.contains(QStringLiteral("Fallback Header Text")));
    EXPECT_TRUE(lText.contains(QStringLiteral("Fallback Detail Text")));
}

// The label box spans 12.7 + 50 .. 12.7 + 100 mm on the page. Band alignment overrides the label's
// own horizontal alignment: Left keeps the ink within the band's left part, Center centres it on
// 105 mm, half the 210 mm page, Right ends it by the right margin. With None the ink stays inside
// the box and its own alignment decides the edge.
TEST(ReportPaint, BandAlignedTextSitsAtTheBandsLeftCentreOrRight)
{
    // Auto-sized labels placed at 50..100 mm of the band keep the edge or
    // centre their alignment names.
    struct Case {
        ReportPrintable::BandAlignment alignment;
        Qt::Alignment own;
        double left, right; // millimetres the text's ink may span
    } cases[] = {
        {ReportPrintable::BandAlignment::Left, Qt::AlignRight, 12.7, 60},
        {ReportPrintable::BandAlignment::Center, Qt::AlignLeft, 75, 135},
        {ReportPrintable::BandAlignment::Right, Qt::AlignLeft, 150, 210 - 12.7},
        {ReportPrintable::BandAlignment::None, Qt::AlignLeft, 12.7 + 50, 12.7 + 90},
        {ReportPrintable::BandAlignment::None, Qt::AlignRight, 12.7 + 60, 12.7 + 100},
        {ReportPrintable::BandAlignment::None, Qt::AlignHCenter, 12.7 + 55, 12.7 + 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        SCOPED_TRACE(int(c.own));
        Report lReport;
        ReportBand& lDetail = lReport.addBand(ReportBandKind::Detail);
        // Auto-sized label at x 50, y 2, with a 50 × 6 mm box.
        ReportLabel& lLabel = lDetail.addLabel(QStringLiteral("Aligned Text"), 50, 2, 50, 6);
        lLabel.setAlignment(c.own | Qt::AlignTop);
        lLabel.setAlignToBand(c.alignment);
        ASSERT_TRUE(lReport.prepare());
        // Eight pixels a millimetre over the page width and its top 40 mm: 1680 × 320 pixels,
        // which holds the whole label.
        const double lPerMm = 8.0;
        QImage lImage(QSize(int(210 * lPerMm), int(40 * lPerMm)), QImage::Format_RGB32);
        lImage.fill(Qt::white);
        QPainter lPainter(&lImage);
        // The two scale arguments map report millimetres to pixels in x and y.
        lReport.paintPage(lPainter, 0, lPerMm, lPerMm);
        lPainter.end();
        const Extent e = darkExtent(lImage, lImage.rect());
        ASSERT_TRUE(e.found());
        EXPECT_GE(e.left / lPerMm, c.left);
        // right is inclusive, hence +1; 0.2 mm of slack for antialiased edges.
        EXPECT_LE((e.right + 1) / lPerMm, c.right + 0.2);
        // The ink's centre in millimetres, again counting the right edge pixel.
        const double lCentre = (e.left + e.right + 1) / 2.0 / lPerMm;
        if (c.alignment == ReportPrintable::BandAlignment::Center) {
            EXPECT_NEAR(lCentre, 105.0, 0.5);
        } else if (c.own == Qt::AlignHCenter) {
            EXPECT_NEAR(lCentre, 12.7 + 75, 0.5);
        } else if (c.alignment == ReportPrintable::BandAlignment::None && c.own == Qt::AlignRight) {
            EXPECT_NEAR((e.right + 1) / lPerMm, 12.7 + 100, 0.5);
        } else if (c.alignment == ReportPrintable::BandAlignment::None) {
            EXPECT_NEAR(e.left / lPerMm, 12.7 + 50, 0.5);
        }
    }
}

// --- running the report -----------------------------------------------------

TEST(ReportRun, BandsPrintInTheirOrderWithChildrenAndGroupBands)
{
    Report lReport;
    std::vector<QString> lLog;
    int lRecords = 0;
    // lLog ends with one entry, so the report's before-print runs once per prepare(), and
    // resetting lRecords there makes each run see two records.
    lReport.setBeforePrint([&] {
        lLog.push_back(QStringLiteral("begin"));
        lRecords = 0;
    });
    // Two records of the report itself.
    lReport.setNeedData([&] { return ++lRecords <= 2; });
    ReportBand& lDetail = lReport.addBand(ReportBandKind::Detail);
    lDetail.setName(QStringLiteral("detail"));
    lDetail.setHeight(5);
    ReportBand& lChild = lDetail.addChildBand();
    lChild.setName(QStringLiteral("child"));
    lChild.setHeight(5);

    // A sub-detail of two lines with a header and a footer.
    ReportBand& lLines = lReport.addBand(ReportBandKind::SubDetail);
    lLines.setName(QStringLiteral("line"));
    lLines.setHeight(5);
    int lLine = 0;
    // The count resets when the lines run out so the next master record gets two lines again;
    // without the reset the second detail would get no lines.
    lLines.setNeedData([&](ReportBand&) {
        if (lLine == 2) {
            lLine = 0;
            return false;
        }
        ++lLine;
        return true;
    });
    // Header and footer wrap the two lines of each master record.
    lLines.addHeaderBand().setName(QStringLiteral("lines header"));
    lLines.addFooterBand().setName(QStringLiteral("lines footer"));

    // A sub-detail without records: its group bands print only when asked.
    ReportBand& lEmpty = lReport.addBand(ReportBandKind::SubDetail);
    // No records and no print-if-empty: neither group band is placed, so the empty header and
    // footer never reach the list.
    lEmpty.setNeedData([](ReportBand&) { return false; });
    lEmpty.addHeaderBand().setName(QStringLiteral("empty header"));
    lEmpty.addFooterBand().setName(QStringLiteral("empty footer"));
    ReportBand& lShown = lReport.addBand(ReportBandKind::SubDetail);
    lShown.setNeedData([](ReportBand&) { return false; });
    lShown.setPrintIfEmpty(true);
    lShown.addHeaderBand().setName(QStringLiteral("shown header"));
    lShown.addFooterBand().setName(QStringLiteral("shown footer"));

    // A band whose before-print event skips it every other time.
    ReportBand& lSometimes = lReport.addBand(ReportBandKind::SubDetail);
    lSometimes.setName(QStringLiteral("sometimes"));
    int lAsked = 0;
    // First record: lAsked becomes 1, before-print returns false, the band is skipped and
    // after-print gets false. Second: lAsked is 2, it prints and after-print gets true. Need-data
    // then stays false, so "sometimes" follows only the first detail.
    lSometimes.setNeedData([&](ReportBand&) { return lAsked < 2; });
    lSometimes.setBeforePrint([&](ReportBand&) { return ++lAsked == 2; });
    std::vector<bool> lPrinted;
    lSometimes.setAfterPrint([&](ReportBand&, bool pPrinted) { lPrinted.push_back(pPrinted); });

    ASSERT_TRUE(lReport.prepare());
    ASSERT_EQ(lReport.pageCount(), 1);
    QStringList lNames;
    for (const ReportPlacedBand& b : lReport.page(0).bands)
        lNames << b.name;
    // Per master record: detail, its child, the grouped lines, the shown group's header and footer
    // with nothing between, then "sometimes" once.
    const QStringList lExpected = {
        QStringLiteral("detail"),       QStringLiteral("child"),        QStringLiteral("lines header"),
        QStringLiteral("line"),         QStringLiteral("line"),         QStringLiteral("lines footer"),
        QStringLiteral("shown header"), QStringLiteral("shown footer"), QStringLiteral("sometimes"),
        QStringLiteral("detail"),       QStringLiteral("child"),        QStringLiteral("lines header"),
        QStringLiteral("line"),         QStringLiteral("line"),         QStringLiteral("lines footer"),
        QStringLiteral("shown header"), QStringLiteral("shown footer"),
    };
    EXPECT_EQ(lNames, lExpected);
    EXPECT_EQ(lPrinted, (std::vector<bool>{false, true}));
    EXPECT_EQ(lLog, std::vector<QString>{QStringLiteral("begin")});
    // Bands follow each other down the page from the top margin.
    double lTop = lReport.margins().top();
    for (const ReportPlacedBand& b : lReport.page(0).bands) {
        EXPECT_DOUBLE_EQ(b.rect.top(), lTop) << b.name.toStdString();
        lTop = b.rect.bottom();
    }
}

TEST(ReportRun, PageBreaksFollowSpaceRequestsAndForcedBands)
{
    // Page body 271.6 mm; a 20 mm footer leaves 251.6 mm for bands.
    Report lReport;
    // 271.6 mm of body minus this footer leaves 251.6 mm.
    lReport.addBand(ReportBandKind::PageFooter).setHeight(20);
    ReportBand& lRows = lReport.addBand(ReportBandKind::SubDetail);
    lRows.setName(QStringLiteral("row"));
    lRows.setHeight(100);
    int lRow = 0;
    // Rows of 100 mm: two fit in 251.6 mm; a third would end at 300 mm, so it goes on the next
    // page.
    lRows.setNeedData([&](ReportBand&) { return ++lRow <= 3; });
    // After the second row, the next band starts a page of its own.
    lRows.setAfterPrint([&](ReportBand& pBand, bool) {
        if (lRow == 2)
            pBand.report().newPage();
    });
    // Forced onto a new page although page two still has 151.6 mm free below row 3.
    ReportBand& lForced = lReport.addBand(ReportBandKind::SubDetail);
    lForced.setName(QStringLiteral("forced"));
    lForced.setHeight(10);
    lForced.setForceNewPage(true);
    int lForcedCount = 0;
    lForced.setNeedData([&](ReportBand&) { return ++lForcedCount <= 1; });
    // Taller than any page: it gets a page of its own and the run ends.
    ReportBand& lHuge = lReport.addBand(ReportBandKind::SubDetail);
    lHuge.setName(QStringLiteral("huge"));
    // 400 mm fits on no page; placed alone on page four after the forced band.
    lHuge.setHeight(400);
    int lHugeCount = 0;
    lHuge.setNeedData([&](ReportBand&) { return ++lHugeCount <= 1; });
    std::vector<int> lEnded;
    // The end-page event counts pages from 1 and fires once for every page, the last included.
    lReport.setEndPage([&](int pPage) { lEnded.push_back(pPage); });
    // Resetting the counters in the report's before-print lets prepare() run the same records
    // again.
    lReport.setBeforePrint([&] { lRow = lForcedCount = lHugeCount = 0; });

    ASSERT_TRUE(lReport.prepare());
    auto lNames = [&](int pPage) {
        QStringList n;
        for (const ReportPlacedBand& b : lReport.page(pPage).bands)
            n << b.name;
        return n;
    };
    ASSERT_EQ(lReport.pageCount(), 4);
    // The unnamed footer is the last band on each page.
    EXPECT_EQ(lNames(0), (QStringList{QStringLiteral("row"), QStringLiteral("row"), QString()}));
    EXPECT_EQ(lNames(1), (QStringList{QStringLiteral("row"), QString()}));
    EXPECT_EQ(lNames(2), (QStringList{QStringLiteral("forced"), QString()}));
    EXPECT_EQ(lNames(3), (QStringList{QStringLiteral("huge"), QString()}));
    // The footer sits at the bottom of every page.
    for (int p = 0; p < 4; ++p)
        EXPECT_DOUBLE_EQ(lReport.page(p).bands.back().rect.bottom(), 297.0 - 12.7) << p;
    EXPECT_EQ(lEnded, (std::vector<int>{1, 2, 3, 4}));

    // A new-page request with nothing after it leaves no empty page.
    Report lTrailing;
    // A detail band with no report need-data still prints once, and the page request after it,
    // with nothing left to place, adds no page.
    ReportBand& lLast = lTrailing.addBand(ReportBandKind::Detail);
    lLast.setAfterPrint([](ReportBand& pBand, bool) { pBand.report().newPage(); });
    ASSERT_TRUE(lTrailing.prepare());
    EXPECT_EQ(lTrailing.pageCount(), 1);
}

TEST(ReportRun, PagesKeepWhatTheBandsHeldWhenPlaced)
{
    // Header 20 + title 20 + footer 15 leave room for a label at y 12 in the header band.
    RowReport lRows(50);
    // The header names the row the page starts with, set at the end of the
    // page before (the first from the title): the header is placed when its
    // page starts, after the event.
    ReportLabel& lFirstRow = lRows.report.band(ReportBandKind::PageHeader)->addLabel(QStringLiteral("from start"), 0, 12);
    // Page N + 1's header is placed after endPage(N) has set the caption, so it reads "after page
    // N"; page 1's header keeps the original caption.
    lRows.report.setEndPage([&](int pPage) { lFirstRow.setCaption(QStringLiteral("after page %1").arg(pPage)); });
    // The page count is known only at the end of the run, yet every page must show "of 3".
    lRows.report.band(ReportBandKind::PageFooter)
        ->addSystemField(ReportSystemField::Kind::PageCount, QStringLiteral("of "), 150, 8, 30, 5);
    ASSERT_TRUE(lRows.report.prepare());
    ASSERT_EQ(lRows.report.pageCount(), 3);
    const QStringList lTexts = pageTexts(lRows.report);
    EXPECT_TRUE(lTexts[0].contains(QStringLiteral("from start")));
    EXPECT_TRUE(lTexts[1].contains(QStringLiteral("after page 1")));
    EXPECT_TRUE(lTexts[2].contains(QStringLiteral("after page 2")));
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(lTexts[p].contains(QStringLiteral("of 3"))) << p;
    // Each row's text as it was when its band was placed.
    EXPECT_TRUE(lTexts[0].contains(QStringLiteral("Row 1\n")));
    EXPECT_TRUE(lTexts[2].contains(QStringLiteral("Row 50")));
    // The live label holds the last caption set, while each page kept the caption of its own rows.
    EXPECT_EQ(lRows.rowLabel->caption(), QStringLiteral("Row 50"));

    // A second run prints the same pages.
    lRows.rowLabel->setCaption(QStringLiteral("changed between runs"));
    lFirstRow.setCaption(QStringLiteral("from start"));
    ASSERT_TRUE(lRows.report.prepare());
    EXPECT_EQ(pageTexts(lRows.report), lTexts);
}

TEST(ReportRun, StretchingTextGrowsItsBand)
{
    Report lReport;
    ReportBand& lDetail = lReport.addBand(ReportBandKind::Detail);
    lDetail.setName(QStringLiteral("remarks"));
    lDetail.setHeight(20);
    // A 100 × 10 mm box at 10, 5 inside a band of 20 mm.
    ReportRichText& lRemarks = lDetail.addRichText(10, 5, 100, 10);
    lRemarks.setAutoStretch(true);
    QString lLong;
    for (int i = 0; i < 40; ++i)
        lLong += QStringLiteral("Remark line %1\n").arg(i + 1);
    lRemarks.setPlainText(lLong);
    ReportBand& lAfter = lReport.addBand(ReportBandKind::SubDetail);
    lAfter.setName(QStringLiteral("after"));
    int lOnce = 0;
    // True only on its first call; lOnce is reset by hand before each prepare() because this
    // report has no before-print event.
    lAfter.setNeedData([&](ReportBand&) { return lOnce++ == 0; });

    ASSERT_TRUE(lReport.prepare());
    const auto& lBands = lReport.page(0).bands;
    // The grown detail band and one "after" band, still on page one.
    ASSERT_EQ(lBands.size(), 2u);
    // 40 lines of 10 pt text need far more than the 10 mm drawn.
    EXPECT_GT(lBands[0].rect.height(), 100.0);
    // The band after it moves down to follow the grown height.
    EXPECT_DOUBLE_EQ(lBands[1].rect.top(), lBands[0].rect.bottom());
    EXPECT_TRUE(lReport.pageText(0).contains(QStringLiteral("Remark line 40")));
    {
        // On paper too, nothing cut off at the bottom.
        ASSERT_TRUE(popplerInstalled()) << "poppler-utils (tools/install-deps.sh)";
        QTemporaryDir lDir;
        const QString lPath = lDir.filePath(QStringLiteral("remarks.pdf"));
        ASSERT_TRUE(lReport.writePdf(lPath));
        const QString lText = pdfPageText(lPath, 1);
        EXPECT_TRUE(lText.contains(QStringLiteral("Remark line 1\n")));
        EXPECT_TRUE(lText.contains(QStringLiteral("Remark line 40")));
    }

    // Short text keeps the band's own height.
    lRemarks.setPlainText(QStringLiteral("Short"));
    lOnce = 0;
    ASSERT_TRUE(lReport.prepare());
    EXPECT_DOUBLE_EQ(lReport.page(0).bands[0].rect.height(), 20.0);

    // A word-wrapped label stretches the same way; one that does not
    // stretch keeps the band as drawn.
    lRemarks.setEnabled(false);
    // 60 repeats of two words in a box 40 mm wide and 5 mm tall wrap to many lines.
    ReportLabel& lWrapped = lDetail.addLabel(QString(), 10, 5, 40, 5);
    lWrapped.setWordWrap(true);
    // Auto-size off keeps the 40 mm width so the caption wraps instead of widening.
    lWrapped.setAutoSize(false);
    lWrapped.setCaption(QStringLiteral("many words ").repeated(60).trimmed());
    lOnce = 0;
    ASSERT_TRUE(lReport.prepare());
    EXPECT_DOUBLE_EQ(lReport.page(0).bands[0].rect.height(), 20.0);
    lWrapped.setAutoStretch(true);
    lOnce = 0;
    ASSERT_TRUE(lReport.prepare());
    // Only with auto-stretch does the wrapped text grow the band.
    EXPECT_GT(lReport.page(0).bands[0].rect.height(), 40.0);
}

TEST(ReportRun, SystemFieldsTakeTheirValuesWhenThePageIsPainted)
{
    Report lReport;
    // A fixed clock makes the date and time fields print the same text on every run.
    lReport.setClock([] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); });
    ReportBand& lFooter = lReport.addBand(ReportBandKind::PageFooter);
    struct Case {
        ReportSystemField::Kind kind;
        QString caption, format, page1, page2;
    } cases[] = {
        {ReportSystemField::Kind::PageNumber, QStringLiteral("Page "), {}, QStringLiteral("Page 1"),
         QStringLiteral("Page 2")},
        {ReportSystemField::Kind::PageCount, QStringLiteral("of "), {}, QStringLiteral("of 2"), QStringLiteral("of 2")},
        {ReportSystemField::Kind::Date, QStringLiteral("Date: "), QStringLiteral("dd/MM/yyyy"),
         QStringLiteral("Date: 04/03/2026"), QStringLiteral("Date: 04/03/2026")},
        {ReportSystemField::Kind::Time, QString(), QStringLiteral("hh:mm"), QStringLiteral("05:06"),
         QStringLiteral("05:06")},
        {ReportSystemField::Kind::DateTime, QStringLiteral("Date/time printed: "), QStringLiteral("yyyy-MM-dd hh:mm:ss"),
         QStringLiteral("Date/time printed: 2026-03-04 05:06:07"), QStringLiteral("Date/time printed: 2026-03-04 05:06:07")},
    };
    double lTop = 0;
    for (const Case& c : cases) {
        // Fields stacked 4 mm apart; an empty format leaves the value's own formatting for page
        // number and count.
        lFooter.addSystemField(c.kind, c.caption, 0, lTop, 100, 4).setFormat(c.format);
        lTop += 4;
    }
    // Five fields of 4 mm give a 20 mm footer.
    lFooter.setHeight(lTop);
    ReportBand& lPages = lReport.addBand(ReportBandKind::SubDetail);
    // Two records forcing a new page give two pages, not three, so the first forced band does not
    // leave a blank page before it.
    lPages.setForceNewPage(true);
    int lCount = 0;
    lPages.setNeedData([&](ReportBand&) { return ++lCount <= 2; });
    ASSERT_TRUE(lReport.prepare());
    ASSERT_EQ(lReport.pageCount(), 2);
    // One text line per field in field order; the sub-detail bands add no text.
    const QStringList lPage1 = lReport.pageText(0).split(QLatin1Char('\n'));
    const QStringList lPage2 = lReport.pageText(1).split(QLatin1Char('\n'));
    ASSERT_EQ(lPage1.size(), std::size(cases));
    ASSERT_EQ(lPage2.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(lPage1[int(i)], cases[i].page1);
        EXPECT_EQ(lPage2[int(i)], cases[i].page2);
    }
}

TEST(ReportRun, AnEmptyReportHasOnePageAndARunCannotRestartItself)
{
    Report lReport;
    lReport.addBand(ReportBandKind::PageHeader).addLabel(QStringLiteral("Alone"), 0, 0);
    bool lInner = true;
    // A prepare() from inside the running report's need-data returns false; this need-data also
    // ends the run at once, with no records.
    lReport.setNeedData([&] {
        lInner = lReport.prepare();
        return false;
    });
    ASSERT_TRUE(lReport.prepare());
    EXPECT_FALSE(lInner);
    // Without records the report still gives one page, carrying its page header.
    EXPECT_EQ(lReport.pageCount(), 1);
    EXPECT_EQ(lReport.pageText(0), QStringLiteral("Alone"));
}

TEST(ReportRun, AChartPrintsAsItWasWhenItsBandWasPlaced)
{
    Chart lChart;
    lChart.bottomAxis().setMinMax(0, 10);
    lChart.leftAxis().setMinMax(0, 10);
    auto* lSeries = new FastLineSeries(&lChart);
    lChart.addSeries(lSeries);
    for (int i = 0; i <= 10; ++i)
        lSeries->addXY(i, 5);
    lSeries->setPen(QPen(Qt::black, 6));
    lSeries->setColor(Qt::red);

    Report lReport;
    ReportBand& lBand = lReport.addBand(ReportBandKind::SubDetail);
    // A band as tall as the page body fills one page, so two records give two pages.
    lBand.setHeight(lReport.pageBodyHeight());
    lBand.addChart(&lChart, 10, 10, 150, 100);
    int lCount = 0;
    lBand.setNeedData([&](ReportBand&) { return ++lCount <= 2; });
    // The chart moves on after each band: red, then blue.
    lBand.setAfterPrint([&](ReportBand&, bool) { lSeries->setColor(Qt::blue); });
    ASSERT_TRUE(lReport.prepare());
    ASSERT_EQ(lReport.pageCount(), 2);

    // 4000 dots a metre is 4 a millimetre, 840 × 1188 pixels for A4; paintPage is called without
    // scale arguments here, and the test expects the whole page to land on the image.
    auto lCountColour = [&](int pPage, auto pTest) {
        // Four dots a millimetre: not the screen's 96 an inch.
        QImage lImage(QSize(210 * 4, 297 * 4), QImage::Format_RGB32);
        lImage.setDotsPerMeterX(4000);
        lImage.setDotsPerMeterY(4000);
        lImage.fill(Qt::white);
        QPainter lPainter(&lImage);
        lReport.paintPage(lPainter, pPage);
        lPainter.end();
        int n = 0;
        for (int y = 0; y < lImage.height(); ++y)
            for (int x = 0; x < lImage.width(); ++x)
                n += pTest(QColor(lImage.pixel(x, y))) ? 1 : 0;
        return n;
    };
    // Loose thresholds that count clearly red or blue pixels and leave out black, white and the
    // antialiased blends.
    auto lRed = [](const QColor& c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
    auto lBlue = [](const QColor& c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; };
    EXPECT_GT(lCountColour(0, lRed), 100);
    EXPECT_EQ(lCountColour(0, lBlue), 0);
    EXPECT_GT(lCountColour(1, lBlue), 100);
    EXPECT_EQ(lCountColour(1, lRed), 0);
}

// --- preview -----------------------------------------------------------------

namespace {

// rows is declared before window, so it is built first and destroyed last, and the report outlives
// the window that shows it.
struct PreviewFixture {
    RowReport rows;
    ReportPreviewWindow window;
    explicit PreviewFixture(int pRows) : rows(pRows)
    {
        rows.report.prepare();
        window.setReport(&rows.report);
        window.show();
        // A fatal assertion is not allowed in a constructor, so a window that never shows is
        // recorded as a failure and the test goes on.
        if (!QTest::qWaitForWindowExposed(&window))
            ADD_FAILURE() << "the preview window was not exposed";
    }
    QToolButton* button(const char* pName) { return window.button(QString::fromLatin1(pName)); }
    // First, Previous, Next, Last.
    std::vector<bool> paging()
    {
        // The order matches the bool vectors in the tests.
        return {button("btnFirst")->isEnabled(), button("btnPrevious")->isEnabled(), button("btnNext")->isEnabled(),
                button("btnLast")->isEnabled()};
    }
    void click(const char* pName) { QTest::mouseClick(button(pName), Qt::LeftButton); }
};

} // namespace

// Three rows fit on one page, so there is nowhere to page to but the page can be printed.
TEST(ReportPreviewWindow, PagingButtonsOnOnePage)
{
    PreviewFixture f(3);
    ASSERT_EQ(f.rows.report.pageCount(), 1);
    EXPECT_EQ(f.window.preview().pageNumber(), 1);
    EXPECT_EQ(f.paging(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(f.button("btnPrint")->isEnabled());
    EXPECT_TRUE(f.button("btnClose")->isEnabled());
}

TEST(ReportPreviewWindow, NothingToPageOrPrintWithoutPreparedPages)
{
    RowReport lRows(3);
    ReportPreviewWindow lWindow;
    // With no prepared pages there is page number 0, no image, and print() returns false.
    lWindow.setReport(&lRows.report); // never prepared
    lWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lWindow));
    EXPECT_EQ(lWindow.preview().pageNumber(), 0);
    for (const char* lName : {"btnFirst", "btnPrevious", "btnNext", "btnLast", "btnPrint"})
        EXPECT_FALSE(lWindow.button(QString::fromLatin1(lName))->isEnabled()) << lName;
    EXPECT_TRUE(lWindow.button(QStringLiteral("btnClose"))->isEnabled());
    EXPECT_TRUE(lWindow.preview().pageImage().isNull());
    EXPECT_FALSE(lWindow.print());
}

TEST(ReportPreviewWindow, PagingButtonsOnThreePages)
{
    PreviewFixture f(50);
    ASSERT_EQ(f.rows.report.pageCount(), 3);
    // The page label is found by its object name.
    auto* lLabel = f.window.findChild<QLabel*>(QStringLiteral("lblPage"));
    ASSERT_NE(lLabel, nullptr);
    struct Step {
        const char* click;
        int page;
        std::vector<bool> paging;
    } steps[] = {
        {nullptr, 1, {false, false, true, true}},  {"btnNext", 2, {true, true, true, true}},
        {"btnNext", 3, {true, true, false, false}}, {"btnFirst", 1, {false, false, true, true}},
        {"btnLast", 3, {true, true, false, false}}, {"btnPrevious", 2, {true, true, true, true}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.click ? s.click : "start");
        if (s.click)
            f.click(s.click);
        EXPECT_EQ(f.window.preview().pageNumber(), s.page);
        EXPECT_EQ(f.paging(), s.paging);
        EXPECT_EQ(lLabel->text(), QStringLiteral("Page %1 of 3").arg(s.page));
    }
}

TEST(ReportPreviewWindow, ZoomButtonsScaleTheShownPage)
{
    PreviewFixture f(3);
    f.window.resize(700, 500);
    // Lets the resize settle before the fit-to-width and fit-to-page buttons read the viewport
    // size.
    QApplication::processEvents();
    f.click("btn100");
    const QImage l100 = f.window.preview().pageImage();
    f.click("btn150");
    const QImage l150 = f.window.preview().pageImage();
    EXPECT_NEAR(double(l150.width()) / l100.width(), 1.5, 0.01);
    // 100 % is the page's real size on the screen.
    EXPECT_NEAR(l100.width() / (f.window.preview().logicalDpiX() / 25.4), 210.0, 1.0);
    f.click("btnWidth");
    const QSize lRoom = f.window.preview().viewport()->size();
    EXPECT_LE(f.window.preview().pageImage().width(), lRoom.width());
    // Width fit must fill the viewport within 40 pixels without running past it.
    EXPECT_GT(f.window.preview().pageImage().width(), lRoom.width() - 40);
    f.click("btnFit");
    // The room measured after width fit is reused; page fit must match it in height the same way.
    EXPECT_LE(f.window.preview().pageImage().height(), lRoom.height());
    EXPECT_GT(f.window.preview().pageImage().height(), lRoom.height() - 40);
}

TEST(ReportPreviewWindow, PreviewAndPrintGiveTheSamePages)
{
    ASSERT_TRUE(popplerInstalled()) << "poppler-utils (tools/install-deps.sh)";
    PreviewFixture f(50);
    QTemporaryDir lDir;
    QPrinter lPrinter(QPrinter::HighResolution);
    lPrinter.setOutputFormat(QPrinter::PdfFormat);
    const QString lFromPreview = lDir.filePath(QStringLiteral("preview.pdf"));
    lPrinter.setOutputFileName(lFromPreview);
    f.window.setPrinter(&lPrinter);
    bool lPrinted = false;
    // The printed signal carries whether printing succeeded.
    QObject::connect(&f.window, &ReportPreviewWindow::printed, [&](bool pOk) { lPrinted = pOk; });
    f.click("btnPrint");
    ASSERT_TRUE(lPrinted);

    // Printing outright runs the report again.
    QPrinter lDirect(QPrinter::HighResolution);
    lDirect.setOutputFormat(QPrinter::PdfFormat);
    const QString lFromPrint = lDir.filePath(QStringLiteral("print.pdf"));
    lDirect.setOutputFileName(lFromPrint);
    // Printing outright produces a second PDF that must hold the same page texts as the preview's.
    ASSERT_TRUE(f.rows.report.print(lDirect));

    const QStringList lPreviewTexts = pdfTexts(lFromPreview);
    ASSERT_EQ(lPreviewTexts.size(), f.window.preview().pageCount());
    EXPECT_EQ(pdfTexts(lFromPrint), lPreviewTexts);

    // What the preview shows is what is on paper: the page's dark areas
    // match, cell by cell, the printed page rendered at the preview's size.
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        f.window.preview().setPageNumber(p);
        const QImage lShown = f.window.preview().pageImage().convertToFormat(QImage::Format_Grayscale8);
        // Rendering the PDF at zoom / 100 × logical dpi gives nearly the preview's pixel size; the
        // scaling below removes the last pixel of difference.
        const double lDpi = f.window.preview().zoom() / 100.0 * f.window.preview().logicalDpiX();
        QImage lPaper = pdfPageImage(lFromPrint, p, int(std::lround(lDpi)));
        ASSERT_FALSE(lPaper.isNull());
        lPaper = lPaper.scaled(lShown.size()).convertToFormat(QImage::Format_Grayscale8);
        const int lCells = 16;
        double lWorst = 0;
        for (int cy = 0; cy < lCells; ++cy) {
            for (int cx = 0; cx < lCells; ++cx) {
                // Integer division: a few pixels at the right and bottom edges fall outside every
                // cell and go unchecked.
                const QRect lCell(cx * lShown.width() / lCells, cy * lShown.height() / lCells,
                                  lShown.width() / lCells, lShown.height() / lCells);
                double a = 0, b = 0;
                for (int y = lCell.top(); y <= lCell.bottom(); ++y)
                    for (int x = lCell.left(); x <= lCell.right(); ++x) {
                        a += 255 - qGray(lShown.pixel(x, y));
                        b += 255 - qGray(lPaper.pixel(x, y));
                    }
                // Each cell's difference in ink as a share of full black: a 50 × 70 cell is 255 ×
                // 3500; the worst cell may differ by under 1.5 %.
                const double lArea = 255.0 * lCell.width() * lCell.height();
                lWorst = std::max(lWorst, std::abs(a - b) / lArea);
            }
        }
        EXPECT_LT(lWorst, 0.015);
    }
}

TEST(ReportPreviewWindow, AFailingPrinterIsReported)
{
    PreviewFixture f(3);
    QPrinter lPrinter(QPrinter::HighResolution);
    lPrinter.setOutputFormat(QPrinter::PdfFormat);
    // A file in a directory that is not expected to exist, so writing the PDF fails.
    lPrinter.setOutputFileName(QStringLiteral("/nonexistent-quarn-directory/report.pdf"));
    f.window.setPrinter(&lPrinter);
    bool lSignalled = false, lResult = true;
    QObject::connect(&f.window, &ReportPreviewWindow::printed, [&](bool pOk) {
        lSignalled = true;
        lResult = pOk;
    });
    // Answers the box once it is up.
    QString lShown;
    // The error box is modal and blocks the click, so a timer polls every 10 time units from
    // inside its event loop, reads its text, accepts it and stops.
    QTimer lAnswer;
    QObject::connect(&lAnswer, &QTimer::timeout, [&] {
        if (auto* lBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            lShown = lBox->text();
            lBox->accept();
            lAnswer.stop();
        }
    });
    lAnswer.start(10);
    // The click returns only after the box has been answered.
    f.click("btnPrint");
    EXPECT_EQ(lShown, QStringLiteral("The report could not be printed."));
    EXPECT_TRUE(lSignalled);
    EXPECT_FALSE(lResult);
    // After a failure both Close and Print are usable again.
    EXPECT_TRUE(f.button("btnClose")->isEnabled());
    EXPECT_TRUE(f.button("btnPrint")->isEnabled());
}

TEST(ReportPreviewWindow, CloseIsDisabledWhilePrinting)
{
    PreviewFixture f(50);
    QTemporaryDir lDir;
    QPrinter lPrinter(QPrinter::HighResolution);
    lPrinter.setOutputFormat(QPrinter::PdfFormat);
    lPrinter.setOutputFileName(lDir.filePath(QStringLiteral("pause.pdf")));
    f.window.setPrinter(&lPrinter);
    // The pause holds printing open long enough for the 100 ms timer below to fire while it runs.
    f.window.setPrintPause(300);

    bool lSeen = false, lCloseEnabled = true, lClosed = true, lPrintEnabled = true;
    // This runs during printing, which the test relies on to process events; lSeen proves it ran.
    QTimer::singleShot(100, [&] {
        lSeen = true;
        lCloseEnabled = f.button("btnClose")->isEnabled();
        lPrintEnabled = f.button("btnPrint")->isEnabled();
        // Neither the button nor the window manager closes it now.
        QTest::mouseClick(f.button("btnClose"), Qt::LeftButton);
        // close() returns false when the window refuses to close.
        lClosed = f.window.close();
    });
    f.click("btnPrint");
    ASSERT_TRUE(lSeen);
    EXPECT_FALSE(lCloseEnabled);
    EXPECT_FALSE(lPrintEnabled);
    EXPECT_FALSE(lClosed);
    EXPECT_TRUE(f.window.isVisible());
    // Close comes back once printing is done, and clicking it then hides the window.
    EXPECT_TRUE(f.button("btnClose")->isEnabled());
    f.click("btnClose");
    EXPECT_FALSE(f.window.isVisible());
}
