// The spirometry test window, its hard copy and its form factory: the pages
// driven through the real tabs, the report printed to a real PDF printer and
// read back with pdftotext, and the test opened through the shell as from
// the command line, edited, and saved.

#include "Common/View/CurrentPrinter.h"
#include "Common/View/TColorComboBox.h"
#include "Diagnostic/Spirometry/Model/SpiroAirwayObstruction.h"
#include "Diagnostic/Spirometry/Model/SpiroFlowVolumeGraph.h"
#include "Diagnostic/Spirometry/View/SpiroViewFixture.h"
#include "KTW/View/TPageControl.h"
#include "KTW/View/TfrmSpirometryHardCopy.h"
#include "KTW/View/TfrmSpirometryMediator.h"
#include "Main/DiagnosticTestFormFactories.h"
#include "Main/FormStack.h"
#include "Main/ProgramRun.h"
#include "Main/TFormController.h"
#include "Main/TfrmMain.h"
#include "Common/Model/SystemConfiguration.h"
#include "External/LinuxFileSource.h"
#include "External/QuarnSystemConfiguration.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/MemorySink.h"
#include "Support/WriterSamples.h"
#include "SupportQt/PdfTools.h"
#include "SupportQt/TestFiles.h"

#include "Common/View/TChartCustom.h"
#include "Platform/Chart/ChartColor.h"
#include "Platform/Chart/ChartSeries.h"
#include "Platform/Report/Report.h"
#include "Platform/Report/ReportPrintables.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <iterator>

namespace {

using quarn::spiro::SpiroViewFixture;

// Reads the whole file in binary mode into a string, so the bytes compare exactly. A file that
// cannot be opened gives an empty string.
std::string bytesOf(const std::string& pPath)
{
    std::ifstream lFile(pPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(lFile), {});
}

// Collapses every whitespace run to one space and trims the ends. It then folds the two ligature
// code points into their letter pairs, so a searched word containing fi or fl matches whether the
// extracted text kept the letters apart or joined them.
QString simplified(const QString& pText)
{
    QString lText = pText.simplified();
    lText.replace(QChar(0xFB01), QStringLiteral("fi"));
    lText.replace(QChar(0xFB02), QStringLiteral("fl"));
    return lText;
}

// Drives a real TfrmSpirometryMediator over a writer sample. It uses the fixture's record(),
// fDirectory and fFakes. Tests either call open with a sample name, or edit a record first and
// pass it to show.
class SpirometryWindow : public SpiroViewFixture {
protected:
    void open(const std::string& pSample) { show(record(pSample)); }

    // Takes ownership of the record in data and builds the window over *data. The window is
    // declared after data, so it is destroyed before the record it was given.
    void show(std::unique_ptr<SpiroData> pData)
    {
        ASSERT_TRUE(pData);
        data = std::move(pData);
        window = std::make_unique<TfrmSpirometryMediator>(nullptr, *data);
        // The size is set before initialise and show, so the first layout already has the final
        // geometry.
        window->resize(900, 650);
        window->initialise();
        window->show();
        // Waits until the window is on screen, so later mouse clicks land on laid-out tabs and
        // cells.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The current printer writes a PDF of that name in the test's folder
    // until the test ends.
    QString printToPdf(const QString& pName)
    {
        const QString lPdf = fDirectory.filePath(pName);
        // The current printer is shared by every test in the process, which is why TearDown resets
        // its output file.
        QPrinter& lPrinter = quarn::currentPrinter();
        lPrinter.setOutputFormat(QPrinter::PdfFormat);
        lPrinter.setOutputFileName(lPdf);
        return lPdf;
    }

    // Clears the shared printer's output file name. A later test that prints without calling
    // printToPdf then cannot write into this test's folder, which is removed when the test ends.
    void TearDown() override { quarn::currentPrinter().setOutputFileName({}); }

    // Clicks the centre of the page's tab as a user would. The change therefore goes through the
    // tab bar and runs the leave rules of the page being left, which setCurrentWidget might
    // bypass.
    void clickTab(QWidget* pPage)
    {
        QTabBar* lTabs = window->pageController->tabBar();
        QTest::mouseClick(lTabs, Qt::LeftButton, {}, lTabs->tabRect(window->pageController->indexOf(pPage)).center());
    }

    void clickRow(QTableWidget* pGrid, int pRow)
    {
        // Clicks the centre of the row's cell in column 1, inside the viewport, so the grid's own
        // selection handling runs.
        QTest::mouseClick(pGrid->viewport(), Qt::LeftButton, {}, pGrid->visualItemRect(pGrid->item(pRow, 1)).center());
    }

    std::unique_ptr<SpiroData> data;
    std::unique_ptr<TfrmSpirometryMediator> window;
};

TEST_F(SpirometryWindow, EqualTrialColoursAreRefusedUntilMended)
{
    open("spiro-normal");
    EXPECT_EQ(window->windowTitle(), "Spirometry");
    EXPECT_EQ(window->pageController->currentWidget(), window->tabAnalysis);
    EXPECT_FALSE(window->boxPreferencesEditor->mainPageControl->isTabVisible(
        window->boxPreferencesEditor->mainPageControl->indexOf(window->boxPreferencesEditor->TabSheetCalibration)));
    clickTab(window->tabPreferences);
    ASSERT_EQ(window->pageController->currentWidget(), window->tabPreferences);
    window->boxPreferencesEditor->cmbPostBronchColour->setSelectedColor(clBlue); // the pre colour
    // Empties the journal, so only the messages raised by the next tab click are counted.
    fFakes.journal.clear();
    clickTab(window->tabAnalysis);
    // The click is refused because both trial colours are equal, so the preferences page stays
    // current.
    EXPECT_EQ(window->pageController->currentWidget(), window->tabPreferences);
    EXPECT_EQ(fFakes.entries("showError"),
              std::vector<std::string>{
                  "showError: The pre-bronchial and post-bronchial graph colours cannot be the same colour"});
    EXPECT_EQ(window->record()->preferences().postBronchColour(), clRed) << "the record keeps the last applied";

    // Mends the clash and also changes the background, so the chart checks below can tell applied
    // values from defaults.
    window->boxPreferencesEditor->cmbPostBronchColour->setSelectedColor(clGreen);
    window->boxPreferencesEditor->cmbPreBronchColour->setSelectedColor(clMaroon);
    window->boxPreferencesEditor->cmbBackColour->setSelectedColor(clWhite);
    clickTab(window->tabAnalysis);
    EXPECT_EQ(window->pageController->currentWidget(), window->tabAnalysis);
    EXPECT_EQ(window->record()->preferences().postBronchColour(), clGreen);
    // Still the single earlier error: the accepted page change adds no message.
    EXPECT_EQ(fFakes.entries("showError").size(), 1u);

    // The applied preferences reach both charts.
    const TSpirometryAnalysis& lAnalysis = *window->boxAnalysis;
    // Series 0 of each chart takes the pre-bronchial colour, so the new maroon shows that the
    // applied preferences reached both charts.
    EXPECT_EQ(lAnalysis.chartFlowVol->series(0)->color(), quarn::colorFromRef(clMaroon));
    EXPECT_EQ(lAnalysis.ChartVolumeTime->series(0)->color(), quarn::colorFromRef(clMaroon));
    EXPECT_EQ(lAnalysis.chartFlowVol->backColor(), quarn::colorFromRef(clWhite));
    EXPECT_EQ(lAnalysis.ChartVolumeTime->backColor(), quarn::colorFromRef(clWhite));
}

// Stored trial colours that no row of the lists shows stay as they are when
// another field is edited, and, being distinct, let the page be left.
TEST_F(SpirometryWindow, DistinctColoursNoListShowsLetThePreferencesPageBeLeft)
{
    auto lData = record("spiro-post");
    SpiroPreferences lPreferences = lData->preferences();
    // Arbitrary integers cast to PenColorEnum. They are distinct from each other, so the
    // equal-colour rule does not refuse them.
    lPreferences.setPreBronchColour(static_cast<PenColorEnum>(0x123456));
    lPreferences.setPostBronchColour(static_cast<PenColorEnum>(0x654321));
    lData->setPreferences(lPreferences);
    show(std::move(lData));
    clickTab(window->tabPreferences);
    ASSERT_EQ(window->pageController->currentWidget(), window->tabPreferences);
    TColorComboBox* lBack = window->boxPreferencesEditor->cmbBackColour;
    // Down on the focused background combo selects its next entry. This marks the preferences as
    // edited without touching the two trial colours.
    lBack->setFocus();
    QTest::keyClick(lBack, Qt::Key_Down);
    clickTab(window->tabAnalysis);
    EXPECT_EQ(window->pageController->currentWidget(), window->tabAnalysis);
    EXPECT_TRUE(fFakes.entries("showError").empty());
    const SpiroPreferences& lApplied = window->record()->preferences();
    EXPECT_EQ(lApplied.preBronchColour(), static_cast<PenColorEnum>(0x123456));
    EXPECT_EQ(lApplied.postBronchColour(), static_cast<PenColorEnum>(0x654321));
    EXPECT_EQ(lApplied.graphBackgroundColour(), lBack->getSelectedColor());
    // Shows that the background really changed, so the unchanged trial colours above are not
    // explained by nothing having been applied.
    EXPECT_NE(lApplied.graphBackgroundColour(), lPreferences.graphBackgroundColour());
}

// WCAG contrast of two colours: 1 for equal ones, 21 for black on white.
double contrast(const QColor& pA, const QColor& pB)
{
    const auto lLuminance = [](const QColor& pColour) {
        // Turns each 0..1 sRGB channel into linear light: a straight division below the 0.03928
        // knee, a 2.4 power curve above it.
        const auto lLinear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * lLinear(pColour.redF()) + 0.7152 * lLinear(pColour.greenF()) + 0.0722 * lLinear(pColour.blueF());
    };
    const double a = lLuminance(pA), b = lLuminance(pB);
    // The 0.05 terms keep the ratio finite for black. White on black gives (1 + 0.05) / (0 + 0.05)
    // = 21, and equal colours give exactly 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The statistics table cannot be scrolled: in the window as opened, every row
// lies inside it, and its row titles read as dark on light as the other tables.
TEST_F(SpirometryWindow, EveryStatisticsRowShowsInReadableText)
{
    for (const char* lSample : {"spiro-normal", "spiro-post"}) {
        // One wide size and one small size, so the rows must fit even when the window is cramped.
        for (const QSize lSize : {QSize(1280, 760), QSize(748, 565)}) {
            SCOPED_TRACE(std::string(lSample) + " at " + std::to_string(lSize.width()));
            // Each pass opens a fresh window, replacing the previous one, so one size's layout
            // cannot carry over to the next.
            open(lSample);
            window->resize(lSize);
            // Lets the resize be laid out before the viewport is measured and grabbed.
            QCoreApplication::processEvents();
            QTableWidget* lGrid = window->boxAnalysis->IvStringGridStats;
            ASSERT_EQ(lGrid->rowCount(), 10);
            ASSERT_EQ(lGrid->item(9, 0)->text(), "FEF75");
            // Both the viewport rect and visualRect are in viewport coordinates, so containment
            // can be tested directly.
            const QRect lView = lGrid->viewport()->rect();
            const QImage lShown = lGrid->viewport()->grab().toImage();
            for (int r = 0; r < lGrid->rowCount(); ++r) {
                const QRect lRow = lGrid->visualRect(lGrid->model()->index(r, 0));
                EXPECT_TRUE(lView.contains(lRow)) << lGrid->item(r, 0)->text().toStdString();
                // Row 0 is only checked for lying inside the view. A row already reported as
                // outside is not sampled, because its pixels are not in the grab.
                if (r == 0 || !lView.contains(lRow))
                    continue;
                // The cell's commonest colour is its background; its text the colour furthest from it.
                std::map<QRgb, int> lCounts;
                // A histogram of every pixel colour in the row's title cell.
                for (int y = lRow.top(); y <= lRow.bottom(); ++y)
                    for (int x = lRow.left(); x <= lRow.right(); ++x)
                        ++lCounts[lShown.pixel(x, y)];
                const QColor lBack = QColor::fromRgb(
                    std::max_element(lCounts.begin(), lCounts.end(), [](auto a, auto b) { return a.second < b.second; })
                        ->first);
                // Starts at 1, the contrast of a colour with itself, so a cell with no second
                // colour scores 1 and fails.
                double lText = 1.0;
                // The text is taken to be the colour with the most contrast against the
                // background. Black text on white would score 21, well above the 4.5 minimum this
                // test requires.
                for (const auto& [lPixel, lCount] : lCounts)
                    lText = std::max(lText, contrast(QColor::fromRgb(lPixel), lBack));
                EXPECT_GE(lText, 4.5) << lGrid->item(r, 0)->text().toStdString();
            }
            EXPECT_FALSE(lGrid->isEnabled()) << "it takes neither focus nor clicks";
        }
    }
}

TEST_F(SpirometryWindow, EditsOnTheAnalysisPageReachTheInterpretationAndBack)
{
    open("spiro-obstructed");
    TSpirometryAnalysis& lAnalysis = *window->boxAnalysis;
    TSpirometryInterpretation& lInterpretation = *window->boxInterpretation;
    EXPECT_EQ(lAnalysis.comboBoxReferenceModel->currentText(), "ECCS (1983)");
    const QString lSuggested = lInterpretation.LabelObstruction->text();
    EXPECT_FALSE(lSuggested.isEmpty());

    // Without a model the rules know nothing: the page shows it once the analysis is left.
    lAnalysis.comboBoxReferenceModel->setCurrentIndex(lAnalysis.comboBoxReferenceModel->findText("None"));
    // Leaving the analysis page is what pushes the model change to the interpretation page, so the
    // labels are read only after this click.
    clickTab(window->tabInterpretation);
    ASSERT_EQ(window->pageController->currentWidget(), window->tabInterpretation);
    EXPECT_EQ(lInterpretation.LabelObstruction->text(), "Unknown");
    EXPECT_EQ(lInterpretation.ComboBoxManualObstruction->currentText(), "Unknown");

    // A class and a remark chosen here go back to the record when the page is left.
    lInterpretation.ComboBoxManualRestriction->setCurrentIndex(3);
    lInterpretation.MemoRemarks->setFocus();
    // Ctrl+End puts the caret at the end of the memo, so the typed text is appended to the
    // existing remark rather than inserted before it.
    QTest::keyClick(lInterpretation.MemoRemarks, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(lInterpretation.MemoRemarks, " checked");
    clickTab(window->tabAnalysis);
    EXPECT_EQ(window->record()->actualChestRestriction(), 3);
    ASSERT_EQ(window->record()->remarks().size(), 1u);
    EXPECT_EQ(window->record()->remarks()[0].toString(), "Sample test made by the writer checked");
    // The window edits its own record, so the record handed to show keeps the text it was read
    // with.
    EXPECT_EQ(data->remarks()[0].toString(), "Sample test made by the writer") << "the caller's record is a copy";
}

TEST_F(SpirometryWindow, HardCopyPrintsChartsStatisticsAndInterpretation)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // Points the shared printer at a PDF before the hard copy prints through it.
    const QString lPdf = printToPdf(QStringLiteral("spiro.pdf"));
    data = record("spiro-post");
    {
        // The block ends the hard copy before the PDF is read back.
        TfrmSpirometryHardCopy lHardCopy(nullptr, *data);
        lHardCopy.print();
        ASSERT_EQ(lHardCopy.chartAll->seriesCount(), 12);
        EXPECT_EQ(lHardCopy.chartBest->seriesCount(), 5) << "four best trials and the prediction";
        // Series 0 and series 6 of the all-trials chart are expected in black and in a light grey
        // respectively.
        EXPECT_EQ(lHardCopy.chartAll->series(0)->pen().color(), Qt::black);
        EXPECT_EQ(lHardCopy.chartAll->series(6)->pen().color(), QColor(192, 192, 192));
    }
    // Three pages: charts, statistics and interpretation, each read back as text below.
    ASSERT_EQ(quarn::pdfPageCount(lPdf), 3);
    const QString lCharts = simplified(quarn::pdfPageText(lPdf, 1));
    for (const char* lText : {"Spirometry", "All Trials", "Best Trials", "Volume (L)", "Flow (L/Sec)", "Pre-Bronch",
                              "Post-Bronch", "Reference Model:", "ECCS (1983)", "Calibration date:", "BTPS:", "Insp:",
                              "Baro:", "RH:"})
        EXPECT_TRUE(lCharts.contains(QLatin1String(lText))) << lText << "\n" << lCharts.toStdString();

    const QString lStatistics = simplified(quarn::pdfPageText(lPdf, 2));
    for (const char* lText : {"Pred", "Pre", "%Pred", "Post", "%Change", "FVC", "FIVC", "FEV1", "FEV1%", "PEFR",
                              "PIFR", "FEF25", "FEF50", "FEF75", "[l/s]"})
        EXPECT_TRUE(lStatistics.contains(QLatin1String(lText))) << lText << "\n" << lStatistics.toStdString();
    // The calibration and BTPS footer must appear on page one only.
    EXPECT_FALSE(lStatistics.contains(QLatin1String("Calibration date:"))) << "the first page's footer only";
    EXPECT_FALSE(lStatistics.contains(QLatin1String("Interpretation")));

    const QString lInterpretation = simplified(quarn::pdfPageText(lPdf, 3));
    // airwayObstruction hands back an object that the unique_ptr owns and frees.
    const std::unique_ptr<SpiroAirwayObstruction> lObstruction(data->airwayObstruction());
    // The diagnosis value indexes the table of diagnosis texts, giving the suggested diagnosis the
    // third page must print.
    const std::string lSuggested = SpiroAirwayObstruction::diagnoses()[std::size_t(lObstruction->diagnosis())].toString();
    for (const std::string& lText : {std::string("Interpretation"), std::string("Airway Obstruction:"),
                                     std::string("Chest Restriction:"), std::string("Bronchodilator Response:"),
                                     std::string("Suggested Diagnosis:"), std::string("Actual diagnosis:"), lSuggested})
        EXPECT_TRUE(lInterpretation.contains(QString::fromStdString(lText))) << lText << "\n"
                                                                            << lInterpretation.toStdString();
    // Each obstruction comment is whitespace-collapsed the same way as the extracted page, so line
    // wrapping in the PDF does not break the match.
    for (const CharString& lComment : lObstruction->comments())
        EXPECT_TRUE(lInterpretation.contains(QString::fromStdString(lComment.toString()).simplified()))
            << lComment.toString();
    EXPECT_FALSE(lInterpretation.contains(QLatin1String("BTPS:")));
}

// Ink on a page image: darker than mid grey.
bool ink(const QImage& pImage, int pX, int pY) { return qGray(pImage.pixel(pX, pY)) < 128; }

// The printed charts as paper shows them: the predicted curve in visible
// dashes at the printed line width, as on screen and in the legend, and the
// volume labels whole at the right end of their axis.
TEST_F(SpirometryWindow, PrintedChartsShowTheDashedPredictionAndWholeVolumeLabels)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    const QString lPdf = printToPdf(QStringLiteral("charts.pdf"));
    data = record("spiro-normal");
    TfrmSpirometryHardCopy lHardCopy(nullptr, *data);
    lHardCopy.print();

    // The volume labels end inside each chart on the printed page.
    constexpr int kDpi = 300;
    const QImage lPage = quarn::pdfPageImage(lPdf, 1, kDpi);
    ASSERT_FALSE(lPage.isNull());
    const double lPerMm = kDpi / 25.4;
    for (quarn::ReportChart* lPrinted : {lHardCopy.QRChartAll, lHardCopy.QRChartBest}) {
        const quarn::Chart& lChart = *lPrinted->chart();
        // The report places each printable on the page. The chart's entry is found by matching
        // geometry, and its rect gives where it landed in millimetres.
        const quarn::ReportPage& lFirst = lHardCopy.QRMain.page(0);
        const auto lPlaced = std::find_if(lFirst.items.begin(), lFirst.items.end(), [&](const auto& pItem) {
            return pItem.printable->geometry() == lPrinted->geometry();
        });
        ASSERT_NE(lPlaced, lFirst.items.end());
        const QRectF lRect = lPlaced->rect;
        // Millimetres per chart layout pixel. For example, a 180 mm wide rect over a 720 pixel
        // layout gives 0.25 mm.
        const double lMmPerPixel = lRect.width() / lChart.layoutSize().width();
        // The label row under the volume axis, which crosses at flow 0.
        const double lAxis = lRect.top() + lChart.bottomAxis().position() * lMmPerPixel;
        // The label band runs from 1 mm to 5 mm below the axis. With the axis at 100 mm this is
        // dot rows 1192 to 1240.
        const int lTop = int((lAxis + 1.0) * lPerMm);
        const int lBottom = int((lAxis + 5.0) * lPerMm);
        // The last dot column inside the chart's right edge. Ink there would mean a label runs
        // into the edge.
        const int lEdge = int(lRect.right() * lPerMm) - 1;
        int lLabelInk = 0;
        for (int y = lTop; y <= lBottom; ++y) {
            EXPECT_FALSE(ink(lPage, lEdge, y)) << "a label cut at the chart's edge, row " << y;
            // Looks for ink in a strip 3 mm wide, about 35 dots, just left of the edge, where the
            // last volume label should end.
            for (int x = lEdge - int(3 * lPerMm); x < lEdge; ++x)
                lLabelInk += ink(lPage, x, y);
        }
        EXPECT_GT(lLabelInk, 0) << "the last label is printed near the edge";
    }

    // The predicted curve: dashed, as wide as the trials' printed line.
    quarn::Chart& lBest = *lHardCopy.chartBest;
    // The predicted curve is the chart's last series.
    quarn::ChartSeries* lPredicted = lBest.series(lBest.seriesCount() - 1);
    EXPECT_EQ(lPredicted->pen().style(), Qt::DashLine);
    EXPECT_GE(lPredicted->pen().widthF(), 1.0);
    // A cosmetic pen keeps one device pixel whatever the scale. A non-cosmetic one scales with the
    // page, which keeps the printed width and dash lengths in proportion.
    EXPECT_FALSE(lPredicted->pen().isCosmetic());
    // Printed alone at 600 dpi, its dashes leave gaps an eye sees (a fifth of a millimetre).
    for (int i = 0; i < lBest.seriesCount() - 1; ++i)
        lBest.series(i)->setActive(false);
    lBest.leftAxis().setGridVisible(false);
    lBest.bottomAxis().setGridVisible(false);
    // 600 / 96 = 6.25 image dots per layout pixel.
    constexpr double kScale = 600.0 / 96.0;
    const QSize lLogical = lBest.layoutSize();
    QImage lAlone(lLogical * kScale, QImage::Format_RGB32);
    lAlone.fill(Qt::white);
    {
        QPainter lPainter(&lAlone);
        // Prints the chart into the whole image, so chart coordinates times kScale give image
        // dots.
        lBest.print(lPainter, QRectF(QPointF(0, 0), QSizeF(lAlone.size())));
    }
    // Walk along the curve's points: the longest stretch without ink.
    double lLongestGap = 0.0, lGap = 0.0, lInked = 0.0;
    for (int i = 1; i < lPredicted->count(); ++i) {
        // Maps each pair of neighbouring curve points from data values to layout pixels, then to
        // image dots.
        const QPointF a(lBest.bottomAxis().valueToPixelF(lPredicted->x(i - 1)) * kScale,
                        lBest.leftAxis().valueToPixelF(lPredicted->y(i - 1)) * kScale);
        const QPointF b(lBest.bottomAxis().valueToPixelF(lPredicted->x(i)) * kScale,
                        lBest.leftAxis().valueToPixelF(lPredicted->y(i)) * kScale);
        // About one sample per image dot along the segment, so no gap wider than a dot is skipped.
        const int lSteps = int(std::ceil(QLineF(a, b).length()));
        for (int k = 0; k < lSteps; ++k) {
            const QPointF p = a + (b - a) * (double(k) / lSteps);
            if (ink(lAlone, int(std::lround(p.x())), int(std::lround(p.y())))) {
                lInked += 1.0;
                // A gap is measured only when ink ends it, so the blank run after the curve's last
                // ink is not counted.
                lLongestGap = std::max(lLongestGap, lGap);
                lGap = 0.0;
            } else {
                lGap += 1.0;
            }
        }
    }
    // 25.4 / 600, about 0.042 mm per dot. The 0.2 mm minimum gap is about 4.7 dots, and 20 mm of
    // ink is about 472 dots.
    const double lMmPerDot = 25.4 / 600.0;
    EXPECT_GT(lInked * lMmPerDot, 20.0) << "the curve is drawn";
    EXPECT_GE(lLongestGap * lMmPerDot, 0.2) << "longest gap " << lLongestGap << " dots";
}

TEST_F(SpirometryWindow, HardCopyWithoutPostTrialsOrBTPS)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // This test writes through the report's own writePdf, not the shared printer, so it needs no
    // printToPdf.
    const QString lPdf = fDirectory.filePath(QStringLiteral("normal.pdf"));
    data = record("spiro-normal");
    SpiroPreferences lPreferences = data->preferences();
    lPreferences.setShowBTPSInHardCopy(false);
    // A line width of 3 must reach both the chart pens and the legend line shape.
    lPreferences.setGraphLineWidth(3);
    data->setPreferences(lPreferences);
    TfrmSpirometryHardCopy lHardCopy(nullptr, *data);
    // Prepares the report without printing, as the preview does; writePdf then renders it.
    lHardCopy.initialise(); // prepared as for the preview
    ASSERT_TRUE(lHardCopy.QRMain.writePdf(lPdf));
    EXPECT_EQ(lHardCopy.chartAll->series(0)->pen().width(), 3);
    EXPECT_NEAR(lHardCopy.shpPreB->geometry().height(), quarn::pixels96ToMillimetres(3), 1e-9);
    ASSERT_EQ(quarn::pdfPageCount(lPdf), 3);
    const QString lCharts = simplified(quarn::pdfPageText(lPdf, 1));
    EXPECT_TRUE(lCharts.contains(QLatin1String("Calibration date:")));
    EXPECT_FALSE(lCharts.contains(QLatin1String("BTPS:")));
    const QString lStatistics = simplified(quarn::pdfPageText(lPdf, 2));
    // With no post-bronchial trials, the statistics page lists the individual trial columns and
    // the best column.
    for (const char* lText : {"Trial1", "Trial5", "Best", "%Pred"})
        EXPECT_TRUE(lStatistics.contains(QLatin1String(lText))) << lText << "\n" << lStatistics.toStdString();
    const QString lInterpretation = simplified(quarn::pdfPageText(lPdf, 3));
    // Without post trials there is no bronchodilator response to report.
    EXPECT_FALSE(lInterpretation.contains(QLatin1String("Bronchodilator Response:")));
    EXPECT_TRUE(lInterpretation.contains(QLatin1String("Chest Restriction:")));

    // A second run of the report draws the same curves, not twice as many.
    const int lSeries = lHardCopy.chartAll->seriesCount();
    // Preparing the same hard copy again must rebuild the chart series, not append a second set.
    ASSERT_TRUE(lHardCopy.QRMain.prepare());
    EXPECT_EQ(lHardCopy.chartAll->seriesCount(), lSeries);
}

// The product's configuration, its messages recorded instead of shown.
class RecordingConfiguration : public QuarnSystemConfiguration {
public:
    // Deletes the message bridge the base configuration built and installs a fake that writes each
    // message into the journal instead of showing it. The journal must outlive the configuration.
    explicit RecordingConfiguration(quarn::CallJournal& pJournal)
    {
        delete fMessageTextBridge;
        fMessageTextBridge = new quarn::FakeMessageTextBridge(&pJournal);
    }
};

// The whole program as started with /f=<file>: the product configuration,
// the shell and the spirometry factory.
class SpirometryThroughTheShell : public ::testing::Test {
protected:
    // Starts the program as from the command line with /f=<path>, without a splash delay, and with
    // a configuration whose messages go to this fixture's journal.
    std::unique_ptr<quarn::ProgramRun> run(const QString& pPath)
    {
        quarn::ProgramRun::Options lOptions;
        lOptions.splashMilliseconds = 0;
        lOptions.makeConfiguration = [this] { return std::make_unique<RecordingConfiguration>(journal); };
        lOptions.commandLine = QStringList{QStringLiteral("/usr/bin/quarn"), QStringLiteral("/f=") + pPath};
        auto lRun = std::make_unique<quarn::ProgramRun>(lOptions);
        lRun->start();
        // Delivers posted events and then processes pending ones, so that work queued by start has
        // run before the test inspects the windows.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return lRun;
    }

    // Runs the sample writer with the given options into <name>.mzf in the temporary folder and
    // returns its path. A later call with the same name overwrites the file.
    std::string writeSample(const std::string& pName, const std::string& pOptions)
    {
        const std::string lPath = fDirectory.filePath(QString::fromStdString(pName + ".mzf")).toStdString();
        quarn::runWriter(pName, lPath, pOptions);
        return lPath;
    }

    // Removed with its files when the fixture is destroyed.
    QTemporaryDir fDirectory;
    quarn::CallJournal journal;
};

TEST_F(SpirometryThroughTheShell, OpensEveryWriterSampleInItsWindow)
{
    // Four samples under three model and humidity settings: twelve programs, each started and
    // finished in turn.
    for (const char* lSample : {"spiro-normal", "spiro-obstructed", "spiro-restricted", "spiro-post"}) {
        for (const char* lOptions : {"--model eccs --humidity off", "--model schoenberg --humidity on",
                                     "--model none --humidity off"}) {
            SCOPED_TRACE(std::string(lSample) + " " + lOptions);
            const std::string lPath = writeSample(lSample, lOptions);
            auto lRun = run(QString::fromStdString(lPath));
            TfrmMain& lMain = *lRun->mainWindow();
            // Opening the file pushes exactly one form onto the form stack.
            ASSERT_EQ(lMain.formStack().count(), 1);
            auto* lWindow = dynamic_cast<TfrmSpirometryMediator*>(FormStack::instance().current());
            ASSERT_NE(lWindow, nullptr);
            EXPECT_TRUE(lWindow->isVisible());
            EXPECT_EQ(lWindow->pageController->currentWidget(), lWindow->tabAnalysis);
            EXPECT_GE(lWindow->boxAnalysis->chartFlowVol->seriesCount(), 7);
            EXPECT_TRUE(lMain.mnuSaveAs->isEnabled());
            // The fake bridge journals messages as entries beginning with "show", so any such
            // entry means the program raised a message while opening.
            for (const std::string& lEntry : journal.entries())
                EXPECT_NE(lEntry.rfind("show", 0), 0u) << "no message: " << lEntry;
            // Finishes this run before the next program starts.
            lRun->finish();
        }
    }
}

// The edits of every page, one still pending on the page left open, change
// the window's copy only: Save As writes the test as it was read.
TEST_F(SpirometryThroughTheShell, SaveAsWritesTheTestAsReadNotTheWindowsEdits)
{
    const std::string lPath = writeSample("spiro-post", "");
    const std::string lOriginal = bytesOf(lPath);
    auto lRun = run(QString::fromStdString(lPath));
    auto* lWindow = dynamic_cast<TfrmSpirometryMediator*>(FormStack::instance().current());
    ASSERT_NE(lWindow, nullptr);
    // What a fresh read of the file writes out, kept as the reference the saved file must equal.
    std::vector<std::uint8_t> lAsRead;
    {
        LinuxFileSource lSource(lPath);
        SpiroData lRecord(lSource);
        ASSERT_TRUE(lSource.valid());
        quarn::MemorySink lSink;
        lRecord.write(lSink);
        lAsRead = lSink.bytes();
    }
    TSpirometryAnalysis& lBox = *lWindow->boxAnalysis;
    // This fixture is not SpirometryWindow, so it clicks rows with its own copy of the same
    // centre-of-column-1 click.
    const auto lClickRow = [](QTableWidget* pGrid, int pRow) {
        QTest::mouseClick(pGrid->viewport(), Qt::LeftButton, {},
                          pGrid->visualItemRect(pGrid->item(pRow, 1)).center());
    };
    lClickRow(lBox.IvStringGridExp, 1);
    // The row click selected a curve, which the graph's popup menu actions act on.
    ASSERT_TRUE(lBox.graph()->hasSelection());
    lBox.PopupMenuGraph->actions()[0]->trigger(); // make the first expiration best
    lClickRow(lBox.IvStringGridInsp, 3);
    lBox.PopupMenuGraph->actions()[1]->trigger(); // delete the third inspiration
    lBox.comboBoxReferenceModel->setCurrentIndex(lBox.comboBoxReferenceModel->findText("Schoenberg (1978)"));
    QTabBar* lTabs = lWindow->pageController->tabBar();
    QTest::mouseClick(lTabs, Qt::LeftButton, {},
                      lTabs->tabRect(lWindow->pageController->indexOf(lWindow->tabPreferences)).center());
    ASSERT_EQ(lWindow->pageController->currentWidget(), lWindow->tabPreferences);
    // Left pending: the preferences page is still open, so this edit is not yet applied.
    lWindow->boxPreferencesEditor->cmbBackColour->setSelectedColor(clWhite); // pending on the open page
    const SpiroData& lEdited = *lWindow->record();
    // The deletion and the model change have reached the window's record, so the save below is
    // checked against real edits.
    ASSERT_EQ(lEdited.inspWaves().size(), 2u);
    ASSERT_EQ(lEdited.referenceModel().name().toString(), "Schoenberg (1978)");

    const QString lSaved = fDirectory.filePath(QStringLiteral("saved.mzf"));
    // Saves the current test through the form controller, as Save As does.
    ASSERT_TRUE(TFormController::instance().writeTest(lSaved));
    const std::string lWritten = bytesOf(lSaved.toStdString());
    EXPECT_EQ(std::vector<std::uint8_t>(lWritten.begin(), lWritten.end()), lAsRead);
    // The file that was opened must be byte for byte unchanged.
    EXPECT_EQ(bytesOf(lPath), lOriginal) << "the opened file is never written";
    lRun->finish();
}

} // namespace
