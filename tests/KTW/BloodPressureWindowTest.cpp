// Blood pressure tests opened as the command line opens them: the test
// window with its boxes, the statistics chart clicked with the mouse, the
// Preferences page refusing colours that are not distinct, the hard copy on
// paper (a PDF) with one band per measurement, Save As, and damaged files.

#include "Diagnostic/BloodPressure/View/NibpViewSupport.h"

#include "Common/View/TChartCustom.h"
#include "Common/View/TColorComboBox.h"
#include "Diagnostic/BloodPressure/View/TBloodPressureAnalysis.h"
#include "Diagnostic/BloodPressure/View/TBloodPressureInterpretation.h"
#include "Diagnostic/BloodPressure/View/TBloodPressurePreferencesEditor.h"
#include "KTW/View/TfrmBloodPressureHardCopy.h"
#include "KTW/View/TfrmBloodPressureMediator.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/QuarnTransformFactory.h"
#include "KTW/View/TPageControl.h"
#include "Main/TfrmMain.h"
#include "Platform/Chart/ChartAxis.h"
#include "Platform/Chart/ChartSeries.h"
#include "Support/MemorySink.h"
#include "SupportQt/ImagePixels.h"
#include "SupportQt/ShellWindowTest.h"
#include "SupportQt/TestFiles.h"

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace quarn;
using namespace quarn::nibp;

namespace {

// Rounds half up by flooring the value plus 0.5, then prints it as an integer, so 119.5 gives
// "120", 119.49 gives "119" and -2.5 gives "-2"; the tests use it to build the text a whole-number
// label should show.
QString whole(double pValue) { return QString::number(static_cast<long long>(std::floor(pValue + 0.5))); }

// Without blanks (pdftotext places them by the glyphs' gaps), and the
// ligatures a PDF may draw spelled out.
QString squeezed(QString pText)
{
    // Every whitespace character goes, including line breaks, so expected strings in the tests are
    // written without blanks, as in "BloodPressure" or "CuffPressure(mmHg)".
    pText.remove(QRegularExpression(QStringLiteral("\\s")));
    // The three ligature code points are replaced after whitespace removal; a word drawn with one,
    // such as "Classification", then matches its plain spelling.
    pText.replace(QChar(0xFB00), QStringLiteral("ff"));
    pText.replace(QChar(0xFB01), QStringLiteral("fi"));
    pText.replace(QChar(0xFB02), QStringLiteral("fl"));
    return pText;
}

// Each test opens a file through the shell the base provides, then reads widgets of the topmost
// blood pressure window and, where it matters, compares them with a record parsed separately from
// the same bytes.
class BloodPressureWindow : public ShellWindowTest {
protected:
    BloodPressureWindow() : ShellWindowTest({1000, 760}) {}

    // Asks the base to generate an "nibp" sample with the given number of measurements; the
    // returned path is what the tests hand to open() and to recordIn().
    QString measurements(int pCount)
    {
        return sample(QStringLiteral("nibp"), {QStringLiteral("--measurements"), QString::number(pCount)});
    }

    // The record of a file, as the window reads it.
    static std::unique_ptr<BloodPressureData> recordIn(const QString& pPath)
    {
        // The whole file is read and parsed on its own, apart from the window, so the expected
        // values do not come from the code under test; a null result means the bytes did not
        // parse, which callers guard with ASSERT_TRUE.
        const std::string lBytes = readFile(pPath);
        return recordOf(Bytes(lBytes.begin(), lBytes.end()));
    }

    // May be null when nothing opened, so tests assert on it before dereferencing; clickTab
    // dereferences it without a check and must only run after a successful open.
    TfrmBloodPressureMediator* testWindow() const { return topWindow<TfrmBloodPressureMediator>(); }

    void clickTab(QWidget* pPage) { ShellWindowTest::clickTab(*testWindow()->pageController, pPage); }

    // Page texts come back squeezed, so every comparison against printed text leaves out spaces.
    QStringList printToPdf(const QString& pName) { return ShellWindowTest::printToPdf(pName, squeezed); }

    QuarnTransformFactory transforms;
    DefaultWaveformStorageStrategyFactory storage{3, 3, 1};
    DefaultNIBPReferenceModelFactory models;
};

TEST_F(BloodPressureWindow, FiveMeasurementsOpenAndAClickOnTheThirdBarShowsTheThird)
{
    const QString lPath = measurements(5);
    // On failure the journal is printed, showing what the shell did while opening.
    ASSERT_TRUE(open(lPath)) << testing::PrintToString(fakes.journal.entries());
    EXPECT_TRUE(fakes.shellErrors.empty());
    EXPECT_EQ(fakes.entries("show"), std::vector<std::string>{});
    TfrmBloodPressureMediator* lWindow = testWindow();
    ASSERT_NE(lWindow, nullptr);
    EXPECT_EQ(lWindow->windowTitle(), QStringLiteral("Blood Pressure"));
    EXPECT_EQ(controller().testType(), DT_BLOOD_PRESSURE);
    clickTab(lWindow->tabAnalysis);
    ASSERT_EQ(lWindow->pageController->activePage(), lWindow->tabAnalysis);

    TBloodPressureAnalysis& lBox = *lWindow->boxAnalysis;
    const auto lRecord = recordIn(lPath);
    ASSERT_TRUE(lRecord);
    ASSERT_EQ(lRecord->numMeasurements(), 5);
    // The mean diastolic label is rounded like whole(), while the mean pulse is printed with
    // QString::number as it comes.
    EXPECT_EQ(lBox.MeanDiastolicValue->text(), whole(lRecord->meanDiastolicPressure().convertToMmHg()));
    EXPECT_EQ(lBox.MeanPulseValue->text(), QString::number(lRecord->meanPulseRatePerMinute()));
    // Right after opening, the first of the five measurements is the current one.
    EXPECT_EQ(lBox.ChartStats->bottomAxis().title(), QStringLiteral("Measurements (1 of 5)"));

    // The bars where the user sees them: laid out by painting the chart.
    ASSERT_TRUE(lBox.ChartStats->isVisible());
    // Grabbing paints the chart, which lays out the axis; the pixel positions read below depend on
    // that paint.
    const QImage lStats = lBox.ChartStats->grab().toImage();
    // A tick under each measurement's bars and none between the groups.
    const quarn::ChartAxis& lMeasurements = lBox.ChartStats->bottomAxis();
    std::vector<int> lTicks;
    // Ticks are sampled one pixel row two below the axis line; scanning from two past the start to
    // one before the end skips the axis ends, so only ticks are found.
    const int lTickRow = lMeasurements.position() + 2;
    for (int x = lMeasurements.startPosition() + 2; x < lMeasurements.endPosition() - 1; ++x)
        if (darkPixels(lStats, QRect(x, lTickRow, 1, 1)) > 0)
            lTicks.push_back(x);
    std::vector<int> lUnderBars;
    // Axis values run from 1 to 5 for the measurements, so with five measurements exactly five
    // ticks are expected, each at a bar group, and none between groups.
    for (int i = 1; i <= 5; ++i)
        lUnderBars.push_back(lMeasurements.valueToPixel(i));
    EXPECT_EQ(lTicks, lUnderBars);
    // Bar indices are zero-based: index 2 is the third bar, which the title then reports as "3 of
    // 5" and currentIndex as 2.
    const QRectF lThird = lBox.diastolicBarGraph->barRect(2);
    ASSERT_FALSE(lThird.isEmpty());
    QTest::mouseClick(lBox.ChartStats, Qt::LeftButton, {}, lThird.center().toPoint());
    settle();
    EXPECT_EQ(lBox.ChartStats->bottomAxis().title(), QStringLiteral("Measurements (3 of 5)"));
    EXPECT_EQ(lBox.currentIndex(), 2);
}

TEST_F(BloodPressureWindow, ATestWithoutMeasurementsOpensWithEmptyMeansAndUnknownClasses)
{
    // A file with no measurements at all, only the viewable texts.
    ASSERT_TRUE(open(file("none.mzf", fileWithoutMeasurements({{"texts", ViewableTexts}}))));
    TfrmBloodPressureMediator* lWindow = testWindow();
    ASSERT_NE(lWindow, nullptr);
    clickTab(lWindow->tabAnalysis);
    for (QLabel* lValue : {lWindow->boxAnalysis->MeanSystolicValue, lWindow->boxAnalysis->MeanDiastolicValue,
                           lWindow->boxAnalysis->meanMABPValue, lWindow->boxAnalysis->MeanPulseValue})
        EXPECT_TRUE(lValue->text().isEmpty()) << lValue->objectName().toStdString();
    clickTab(lWindow->tabInterpretation);
    EXPECT_EQ(lWindow->boxInterpretation->LabelClassification->text(), QStringLiteral("Unknown"));
    EXPECT_TRUE(fakes.shellErrors.empty());

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QStringList lPages = printToPdf(QStringLiteral("none.pdf"));
    ASSERT_EQ(lPages.size(), 1);
    // The labels follow each other with nothing between name and unit, meaning the summary prints
    // no value for any of the four means.
    EXPECT_TRUE(lPages[0].contains(QStringLiteral("Systolic:(mmHg)Diastolic:(mmHg)MABP:(mmHg)Pulse:(bpm)")))
        << lPages[0].toStdString();
    EXPECT_TRUE(lPages[0].contains(QStringLiteral("Suggested:Unknown"))) << lPages[0].toStdString();
    // With no measurement there is no band, and so no cuff pressure chart title.
    EXPECT_FALSE(lPages[0].contains(QStringLiteral("CuffPressure"))) << "no measurement band";
}

TEST_F(BloodPressureWindow, HardCopyHasOneBandPerMeasurementWithItsValuesAndCharts)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString lPath = measurements(5);
    ASSERT_TRUE(open(lPath));
    // The form count before printing; printing builds a hard copy form and must remove it again.
    const int lForms = window->formStack().count();
    const QStringList lPages = printToPdf(QStringLiteral("five.pdf"));
    ASSERT_GE(lPages.size(), 2);
    EXPECT_EQ(window->formStack().count(), lForms) << "a printed hard copy is gone again";
    // Pages are joined so that a band split across a page break still matches as one string.
    const QString lText = lPages.join(QString());

    const auto lRecord = recordIn(lPath);
    ASSERT_TRUE(lRecord);
    ASSERT_EQ(lRecord->numMeasurements(), 5);
    EXPECT_TRUE(lText.startsWith(QStringLiteral("BloodPressure"))) << lText.toStdString();
    // %5 is used twice: both the suggested and the actual classification are expected to equal the
    // model's classification of the record, squeezed because the page text has no blanks.
    const QString lSummary = QStringLiteral("Systolic:%1(mmHg)Diastolic:%2(mmHg)MABP:%3(mmHg)Pulse:%4(bpm)"
                                            "Classification:(WHO):Suggested:%5Actual:%5")
                                 .arg(whole(lRecord->meanSystolicPressure().convertToMmHg()),
                                      whole(lRecord->meanDiastolicPressure().convertToMmHg()),
                                      whole(lRecord->meanMeanArterialPressure().convertToMmHg()),
                                      QString::number(lRecord->meanPulseRatePerMinute()),
                                      squeezed(QString::fromStdString(
                                          lRecord->referenceModel().classification(*lRecord).toString())));
    EXPECT_TRUE(lText.contains(lSummary)) << lSummary.toStdString() << "\n" << lText.toStdString();
    // Each band carries one pulse oscillation chart and one cuff pressure chart, so five
    // measurements give five of each.
    EXPECT_EQ(lText.count(QStringLiteral("PulseOscillation")), 5) << lText.toStdString();
    EXPECT_EQ(lText.count(QStringLiteral("CuffPressure(mmHg)")), 5) << lText.toStdString();
    // The summary first, then each measurement in turn, in recording order.
    qsizetype lFrom = lText.indexOf(lSummary);
    ASSERT_GE(lFrom, 0);
    lFrom += lSummary.size();
    for (int i = 0; i < 5; ++i) {
        const BloodPressureMeasurement& lMeasurement = lRecord->measurement(i);
        const QString lBand =
            QStringLiteral("Systolic:%1(mmHg)Diastolic:%2(mmHg)MABP:%3(mmHg)Pulse:%4(bpm)CuffPressure")
                .arg(whole(lMeasurement.systolicPressure().convertToMmHg()),
                     whole(lMeasurement.diastolicPressure().convertToMmHg()),
                     whole(lMeasurement.meanArterialPressure().convertToMmHg()),
                     whole(lMeasurement.pulseRate().perMinute()));
        const qsizetype lAt = lText.indexOf(lBand, lFrom);
        // indexOf returns -1 when not found, and lFrom is never negative, so this also fails on a
        // missing band.
        ASSERT_GE(lAt, lFrom) << "measurement " << i + 1 << ": " << lBand.toStdString() << "\n" << lText.toStdString();
        lFrom = lAt + lBand.size();
    }
}

// The charts of a measurement band stand inside the page frame: the frame
// runs down both sides of every page, past the charts' white backgrounds.
TEST_F(BloodPressureWindow, ThePageFrameRunsPastTheMeasurementCharts)
{
    // pdftoppm renders the pages to images; pdftotext is needed by printToPdf.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler tools are not installed";
    ASSERT_TRUE(open(measurements(3)));
    printToPdf(QStringLiteral("framed.pdf"));
    const QString lPdf = dir.filePath(QStringLiteral("framed.pdf"));
    // Three measurements must spill onto a second page so that both a summary page and a band page
    // are checked.
    ASSERT_GE(pdfPageCount(lPdf), 2);
    constexpr int lDpi = 150;
    for (int lPage = 1; lPage <= 2; ++lPage) {
        const QImage lImage = pdfPageImage(lPdf, lPage, lDpi);
        ASSERT_FALSE(lImage.isNull());
        // Rows of the body (12.7 mm margins) without ink on the frame's line.
        EXPECT_EQ(rowsWithoutInk(lImage, lDpi, 12.95, 13.2, 297 - 13.2), 0) << "left side of page " << lPage;
        // The right edge is sampled the same way, at 197.05 mm from the left.
        EXPECT_EQ(rowsWithoutInk(lImage, lDpi, 210 - 12.95, 13.2, 297 - 13.2), 0) << "right side of page " << lPage;
    }
}

TEST_F(BloodPressureWindow, HardCopyAsksForOneBandPerMeasurementAndThenNoMore)
{
    // The hard copy is built directly from a parsed record with no window or shell involved.
    const auto lRecord = recordOf(viewableFile(risingEnvelopes(3)));
    ASSERT_TRUE(lRecord);
    TfrmBloodPressureHardCopy lHardCopy(nullptr, *lRecord);
    // Called first, as before a print run; the needData calls after it depend on its state.
    lHardCopy.QRMainBeforePrint();
    EXPECT_TRUE(lHardCopy.needData());
    EXPECT_FALSE(lHardCopy.needData()) << "the summary prints once per run";
    EXPECT_EQ(lHardCopy.lblReportTitle->caption(), QStringLiteral("Blood Pressure"));
    for (int i = 0; i < 3; ++i) {
        // Each call advances to the next measurement and fills the band's labels and charts from
        // it; the fourth call returns false.
        EXPECT_TRUE(lHardCopy.MeasurementBandNeedData(nullptr)) << i;
        EXPECT_EQ(lHardCopy.lblSystolic->caption(), whole(lRecord->measurement(i).systolicPressure().convertToMmHg()));
        // Cuff trace, its markers and labels are on the chart.
        EXPECT_GT(lHardCopy.chartCuffPressure->seriesCount(), 1);
        // The cuff chart's top is 10 % above the waveform's peak, so a peak of 180 gives 198.
        EXPECT_DOUBLE_EQ(lHardCopy.chartCuffPressure->leftAxis().maximum(),
                         1.1 * lRecord->measurement(i).cuffPressureWaveform().maximum().value());
    }
    EXPECT_FALSE(lHardCopy.MeasurementBandNeedData(nullptr));

    // A measurement without a diastolic pressure prints it empty; the
    // summary shows the mean of those that have one.
    std::vector<Entry> lShort = referenceEntries();
    // Keeping only the first eight reference entries yields a measurement without a diastolic
    // pressure, as the assertion below confirms.
    lShort.resize(8);
    const auto lMixed = recordOf(viewableFile({referenceEntries(), lShort}));
    ASSERT_TRUE(lMixed);
    ASSERT_FALSE(lMixed->measurement(1).hasDiastolicPressure());
    TfrmBloodPressureHardCopy lMixedCopy(nullptr, *lMixed);
    lMixedCopy.QRMainBeforePrint();
    ASSERT_TRUE(lMixedCopy.needData());
    // Only measurement 0 has a diastolic pressure, so the summary mean equals that single value.
    EXPECT_EQ(lMixedCopy.edtDiastolic->caption(), whole(lMixed->measurement(0).diastolicPressure().convertToMmHg()));
    ASSERT_TRUE(lMixedCopy.MeasurementBandNeedData(nullptr));
    EXPECT_FALSE(lMixedCopy.lblDiastolic->caption().isEmpty());
    ASSERT_TRUE(lMixedCopy.MeasurementBandNeedData(nullptr));
    // The second band leaves diastolic empty but still prints systolic.
    EXPECT_TRUE(lMixedCopy.lblDiastolic->caption().isEmpty());
    EXPECT_FALSE(lMixedCopy.lblSystolic->caption().isEmpty());
}

TEST_F(BloodPressureWindow, PreviewShowsTheReportAndCloseReturnsToTheTest)
{
    ASSERT_TRUE(open(measurements(3)));
    TfrmBloodPressureMediator* lTest = testWindow();
    window->mnuFilePrintPreview->trigger();
    settle();
    // Print preview puts the hard copy on top of the form stack.
    auto* lPreview = dynamic_cast<TfrmBloodPressureHardCopy*>(window->formStack().current());
    ASSERT_NE(lPreview, nullptr);
    // The preview appears asynchronously, so the test waits until it reports being shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lPreview->isShown(); }));
    EXPECT_GE(lPreview->QRMain.pageCount(), 1);
    // Preview page text is read directly, not via pdftotext, so it keeps its space.
    EXPECT_TRUE(lPreview->QRMain.pageText(0).contains(QStringLiteral("Blood Pressure")));
    // The close button's click handler is called with the preview as sender, as a real click
    // would.
    lPreview->btnClose()->onClick()(lPreview);
    settle();
    EXPECT_EQ(window->formStack().current(), lTest);
}

TEST_F(BloodPressureWindow, PulseInTheBackgroundColourKeepsThePreferencesPage)
{
    ASSERT_TRUE(open(measurements(3)));
    TfrmBloodPressureMediator* lTest = testWindow();
    clickTab(lTest->tabPreferences);
    ASSERT_EQ(lTest->pageController->activePage(), lTest->tabPreferences);
    TBloodPressurePreferencesEditor& lEditor = *lTest->boxPreferencesEditor;
    // The capture tab is hidden on this page.
    EXPECT_FALSE(lEditor.PageControl1->isTabVisible(lEditor.PageControl1->indexOf(lEditor.TabSheetCapture)));
    lEditor.cmbPulse->setSelectedColor(lEditor.cmbBackColour->getSelectedColor());
    // Clearing the journal here leaves only entries caused by trying to leave the page.
    fakes.journal.clear();
    clickTab(lTest->tabAnalysis);
    // Pulse and background in the same colour keep the Preferences page active.
    EXPECT_EQ(lTest->pageController->activePage(), lTest->tabPreferences);
    // Exactly one error is shown, the blood pressure message numbered 22.
    EXPECT_EQ(fakes.entries("showError"),
              std::vector<std::string>{"showError: " + ShellFakes::text(MSG_BLOOD_PRESSURE, 22)});

    // Distinct colours again: the page is left and the analysis takes them.
    lEditor.cmbPulse->setSelectedColor(clFuchsia);
    clickTab(lTest->tabAnalysis);
    EXPECT_EQ(lTest->pageController->activePage(), lTest->tabAnalysis);
    // clFuchsia reaches the analysis as full red and blue with no green.
    EXPECT_EQ(lTest->boxAnalysis->pulseBarGraph->color(), QColor(255, 0, 255));
}

TEST_F(BloodPressureWindow, SaveAsWritesTheBytesReadAndDamagedFilesOpenNothing)
{
    const QString lPath = measurements(3);
    ASSERT_TRUE(open(lPath));
    // Edits in the window change its own copy only.
    TfrmBloodPressureMediator* lTest = testWindow();
    clickTab(lTest->tabInterpretation);
    // Choosing another reference model changes the window's copy; Save As below must still write
    // the original bytes.
    lTest->boxInterpretation->comboBoxReferenceModel->setCurrentIndex(1);
    clickTab(lTest->tabAnalysis);
    const QString lTarget = dir.filePath(QStringLiteral("copy.mzf"));
    // The save dialog is replaced so Save As writes to the target without user input.
    controller().interaction().askSaveFileName = [&] { return lTarget; };
    window->mnuSaveAs->trigger();
    EXPECT_EQ(readFile(lTarget), readFile(lPath));
    EXPECT_TRUE(fakes.shellErrors.empty());
    window->formStack().closeAll();
    settle();
    // The saved copy must open as the original did.
    EXPECT_TRUE(open(lTarget));
    window->formStack().closeAll();
    settle();

    const std::string lWhole = readFile(lPath);
    const Bytes lBytes(lWhole.begin(), lWhole.end());
    // Three truncations: 100 bytes, half the file and all but the last byte.
    for (std::size_t lLength : {std::size_t(100), lBytes.size() / 2, lBytes.size() - 1}) {
        fakes.shellErrors.clear();
        // The length is cast because the iterator offset is signed.
        EXPECT_FALSE(open(file("short.mzf", Bytes(lBytes.begin(), lBytes.begin() + static_cast<long>(lLength)))))
            << lLength;
        EXPECT_EQ(window->formStack().count(), 0) << lLength;
        // Each refused file raises exactly one shell error and leaves no form open.
        EXPECT_EQ(fakes.shellErrors.size(), 1u) << lLength;
    }
    // An unknown model tag: refused too.
    fakes.shellErrors.clear();
    // The record is otherwise viewable; only the model entry is changed.
    EXPECT_FALSE(open(file("tag.mzf", viewableFile(risingEnvelopes(1), {{"model", "05 00 00 00"}}))));
    EXPECT_EQ(window->formStack().count(), 0);
    EXPECT_EQ(fakes.shellErrors.size(), 1u);
}

// Files of other acquisition programs and older versions: a method code the
// list lacks and an accepted classification the model does not hold. The
// window opens and shows what it can, and Save As keeps both as read.
TEST_F(BloodPressureWindow, AnUnlistedMethodAndClassificationOpenAndSaveAsKeepsThem)
{
    const Bytes lBytes = viewableFile(risingEnvelopes(2), {{"preferences", preferencesWithMethod(7)},
                                                           {"classification", "0A 00 00 00 42 6F 72 64 65 72 6C 69 6E 65"}});
    const QString lPath = file("odd.mzf", lBytes);
    ASSERT_TRUE(open(lPath)) << testing::PrintToString(fakes.shellErrors);
    EXPECT_TRUE(fakes.shellErrors.empty());
    TfrmBloodPressureMediator* lWindow = testWindow();
    ASSERT_NE(lWindow, nullptr);

    // The pressures by the Hybrid method.
    const auto lHybrid = recordOf(viewableFile(risingEnvelopes(2), {{"preferences", preferencesWithMethod(BP_METHOD_HYBRID)}}));
    // The window's pressures for the unlisted method are expected to equal those computed with the
    // Hybrid method.
    ASSERT_TRUE(lHybrid && lHybrid->hasMeanSystolicPressure());
    clickTab(lWindow->tabAnalysis);
    EXPECT_EQ(lWindow->boxAnalysis->MeanSystolicValue->text(), whole(lHybrid->meanSystolicPressure().convertToMmHg()));
    EXPECT_EQ(lWindow->boxAnalysis->MeanDiastolicValue->text(), whole(lHybrid->meanDiastolicPressure().convertToMmHg()));
    // Two bars, one per measurement.
    EXPECT_EQ(lWindow->boxAnalysis->systolicBarGraph->count(), 2);

    // Neither list has an item for them: no selection, nothing invented.
    clickTab(lWindow->tabPreferences);
    // The method combo shows no selection, not a fallback entry.
    EXPECT_EQ(lWindow->boxPreferencesEditor->cmbMethod->currentIndex(), -1);
    clickTab(lWindow->tabInterpretation);
    EXPECT_EQ(lWindow->pageController->activePage(), lWindow->tabInterpretation);
    const TBloodPressureInterpretation& lInterpretation = *lWindow->boxInterpretation;
    EXPECT_EQ(lInterpretation.comboBoxReferenceModel->currentText(), QStringLiteral("WHO"));
    EXPECT_EQ(lInterpretation.comboBoxActualClassification->currentIndex(), -1);
    // The suggested classification is the Hybrid record's, since both records hold the same
    // measurements.
    EXPECT_EQ(lInterpretation.LabelClassification->text(),
              QString::fromStdString(lHybrid->referenceModel().classification(*lHybrid).toString()));
    clickTab(lWindow->tabAnalysis);

    const QString lTarget = dir.filePath(QStringLiteral("odd-copy.mzf"));
    controller().interaction().askSaveFileName = [&] { return lTarget; };
    window->mnuSaveAs->trigger();
    EXPECT_TRUE(fakes.shellErrors.empty());
    // The record as read, its channels stored the way Save As stores them.
    const auto lSaved = recordIn(lTarget);
    ASSERT_TRUE(lSaved);
    // The unlisted method code survives saving unchanged.
    EXPECT_EQ(lSaved->preferences().method(), 7);
    EXPECT_EQ(lSaved->actualClassification(), "Borderline");
    const auto lOpened = recordOf(lBytes);
    ASSERT_TRUE(lOpened);
    // Whole files are not compared here; writing both parsed records again must give the same
    // bytes.
    EXPECT_EQ(writtenBytes(*lSaved), writtenBytes(*lOpened));

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString lText = printToPdf(QStringLiteral("odd.pdf")).join(QString());
    // The actual classification read from the file reaches the printout.
    EXPECT_TRUE(lText.contains(QStringLiteral("Actual:Borderline"))) << lText.toStdString();
}

// A damaged file whose beats lie almost no time apart: a pulse rate no whole
// number holds shows empty on screen and on paper, the pressures it has still
// shown.
TEST_F(BloodPressureWindow, APulseRateNoWholeNumberHoldsShowsEmpty)
{
    // A fuzzing corpus file from the source tree, not generated.
    const QString lPath = QStringLiteral(QUARN_SOURCE_DIR "/fuzz/corpus/TestWindow/nibp-pulse-rate-beyond-int");
    const auto lRecord = recordIn(lPath);
    ASSERT_TRUE(lRecord);
    ASSERT_GE(lRecord->numMeasurements(), 1);
    const BloodPressureMeasurement& lFirst = lRecord->measurement(0);
    ASSERT_TRUE(lFirst.canDeterminePulseRate());
    // Written as a negation so that a NaN rate passes as well as one of 1e15 or more.
    ASSERT_FALSE(std::fabs(lFirst.pulseRate().perMinute()) < 1e15) << lFirst.pulseRate().perMinute();
    // No mean pulse rate exists, while the first measurement's pressures do.
    ASSERT_FALSE(lRecord->hasMeanPulseRate());
    ASSERT_TRUE(lFirst.hasDiastolicPressure() && lFirst.hasMeanArterialPressure());

    ASSERT_TRUE(open(lPath)) << testing::PrintToString(fakes.shellErrors);
    TfrmBloodPressureMediator* lWindow = testWindow();
    ASSERT_NE(lWindow, nullptr);
    clickTab(lWindow->tabAnalysis);
    const TBloodPressureAnalysis& lBox = *lWindow->boxAnalysis;
    // The mean pulse label stays empty rather than showing an overflowed number.
    EXPECT_TRUE(lBox.MeanPulseValue->text().isEmpty()) << lBox.MeanPulseValue->text().toStdString();
    EXPECT_EQ(lBox.MeanDiastolicValue->text(), whole(lRecord->meanDiastolicPressure().convertToMmHg()));

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString lText = printToPdf(QStringLiteral("pulse.pdf")).join(QString());
    // Nothing between "Pulse:" and "(bpm)": the band prints no pulse while its diastolic and MABP
    // values are present.
    const QString lBand = QStringLiteral("Diastolic:%1(mmHg)MABP:%2(mmHg)Pulse:(bpm)CuffPressure")
                              .arg(whole(lFirst.diastolicPressure().convertToMmHg()),
                                   whole(lFirst.meanArterialPressure().convertToMmHg()));
    EXPECT_TRUE(lText.contains(lBand)) << lBand.toStdString() << "\n" << lText.toStdString();
    // Showing and printing such a file raises no shell error.
    EXPECT_TRUE(fakes.shellErrors.empty());
}

} // namespace
