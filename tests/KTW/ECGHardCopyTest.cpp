// The ECG hard copy on writer files: pages per layout and detail setting,
// the header values, and the paper measured on a 300 dpi rendering of the PDF.

#include "KTW/View/TfrmECGHardCopy.h"

#include "Common/View/CurrentPrinter.h"
#include "Diagnostic/ECG/Model/ECGData.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/ECGChartSeriesAdapter.h"
#include "External/LinuxFileSource.h"
#include "External/QuarnTransformFactory.h"
#include "Platform/Report/ReportPreview.h"
#include "SupportQt/ImagePixels.h"
#include "SupportQt/PdfTools.h"
#include "SupportQt/QtPrinters.h"
#include "SupportQt/ShellFakes.h"
#include "Support/FakeGraphicsBridge.h"
#include "Support/WriterSamples.h"

#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kDpi = 300.0;
double pixelsToMm(double pPixels) { return pPixels * 25.4 / kDpi; }
int mmToPixels(double pMm) { return int(std::lround(pMm / 25.4 * kDpi)); }

class ECGHardCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        havePoppler = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
                      && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
    }

    // A writer sample read as the ECG window reads it, its print settings changed.
    std::unique_ptr<ECGData> sample(const std::string& pName, const std::string& pOptions = {},
                                    const std::function<void(ECGHardCopyPreferences&)>& pPrint = {},
                                    const std::function<void(ECGPreferences&)>& pPreferences = {})
    {
        const QString lPath = directory.filePath(QString::fromStdString(pName + std::to_string(++files) + ".mzf"));
        quarn::runWriter(pName, lPath.toStdString(), pOptions);
        LinuxFileSource lSource(lPath.toStdString());
        DiagnosticTestData::isUnsupportedVersion(lSource);
        auto lData = std::make_unique<ECGData>(lSource);
        EXPECT_TRUE(lSource.valid()) << pName << " " << pOptions;
        ECGPreferences lPreferences = lData->preferences();
        if (pPrint)
            pPrint(lPreferences.hardCopyPreferences());
        if (pPreferences)
            pPreferences(lPreferences);
        lData->setPreferences(lPreferences);
        return lData;
    }

    QString pdf(TfrmECGHardCopy& pForm, const QString& pName)
    {
        const QString lPath = directory.filePath(pName);
        EXPECT_TRUE(pForm.QRMain.writePdf(lPath));
        return lPath;
    }

    // Printed as File > Print prints, to a PDF printer.
    QString printed(const ECGData& pData, const QString& pName)
    {
        const QString lPath = directory.filePath(pName);
        QPrinter& lPrinter = quarn::currentPrinter();
        lPrinter.setOutputFormat(QPrinter::PdfFormat);
        lPrinter.setOutputFileName(lPath);
        {
            TfrmECGHardCopy lForm(nullptr, pData);
            lForm.print();
        }
        lPrinter.setOutputFileName({});
        return lPath;
    }

    quarn::ShellFakes fakes;
    quarn::FakeGraphicsBridge graphics;
    DefaultWaveformStorageStrategyFactory storage{3, 3, 1};
    QuarnTransformFactory transforms;
    QTemporaryDir directory;
    int files = 0;
    bool havePoppler = false;
};

// A summary page, then the twelve leads (one page per stress period), then the
// detail strips (three a page at rest; one page a band with the three periods
// one above the other under stress), each setting on its own.
TEST_F(ECGHardCopy, PagesPerLayoutAndDetailSetting)
{
    struct Case {
        const char* sample;
        const char* options;
        bool twelveLeads, summary, detail;
        ECGOutputFormatEnum format;
        int pages;
    };
    const Case cases[] = {
        {"ecg-resting-60", "", true, true, false, ECGOutputFormatEnum(2), 2},
        {"ecg-resting-60", "", true, false, false, ECGOutputFormatEnum(0), 2},
        {"ecg-resting-60", "", true, true, false, ECGOutputFormatEnum(3), 2},
        {"ecg-resting-60", "", false, true, false, ECGOutputFormatEnum(1), 1},
        {"ecg-resting-60", "", true, true, true, ECGOutputFormatEnum(2), 3},
        {"ecg-resting-60", "", false, false, true, ECGOutputFormatEnum(2), 2},
        // 40 s = 1000 mm of paper: four strips of 287 mm, three a page.
        {"ecg-resting-60", "--seconds 40", true, true, true, ECGOutputFormatEnum(2), 4},
        {"ecg-stress", "", true, true, false, ECGOutputFormatEnum(2), 4},
        {"ecg-stress", "", false, true, false, ECGOutputFormatEnum(2), 1},
        {"ecg-stress", "", true, true, true, ECGOutputFormatEnum(3), 5},
        {"ecg-stress", "--seconds 40", true, false, true, ECGOutputFormatEnum(2), 8},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + " " + c.options + " case " + std::to_string(k));
        const auto lData = sample(c.sample, c.options, [&](ECGHardCopyPreferences& p) {
            p.setPrint12Lead(c.twelveLeads);
            p.setPrintSummaryRhythm(c.summary);
            p.setPrintDetailRhythm(c.detail);
            p.setOutputFormat(c.format);
            p.setPrintLayout(ECGHardCopyPreferences::standardLayout(c.format));
        });
        TfrmECGHardCopy lForm(nullptr, *lData);
        ASSERT_TRUE(lForm.QRMain.prepare());
        EXPECT_EQ(lForm.QRMain.pageCount(), c.pages);
        EXPECT_EQ(lForm.QRMain.orientation(), c.format == 0 ? QPageLayout::Portrait : QPageLayout::Landscape);
        if (havePoppler && k % 4 == 0) {
            EXPECT_EQ(quarn::pdfPageCount(pdf(lForm, QStringLiteral("pages%1.pdf").arg(k))), c.pages);
        }
        // A second run of the same form prints the same pages.
        const QString lFirst = lForm.QRMain.pageText(c.pages - 1);
        ASSERT_TRUE(lForm.QRMain.prepare());
        EXPECT_EQ(lForm.QRMain.pageCount(), c.pages);
        EXPECT_EQ(lForm.QRMain.pageText(c.pages - 1), lFirst);
        ++k;
    }
}

// Each stress period's page carries its heart rate and its reading; the
// summary page carries the remarks and no header values.
TEST_F(ECGHardCopy, HeaderValuesAndRemarksInThePdf)
{
    if (!havePoppler)
        GTEST_SKIP() << "poppler tools are not installed";
    const auto lData = sample("ecg-stress");
    TfrmECGHardCopy lForm(nullptr, *lData);
    const QString lPath = pdf(lForm, QStringLiteral("stress.pdf"));
    ASSERT_EQ(quarn::pdfPageCount(lPath), 4);
    const QString lSummary = quarn::pdfPageText(lPath, 1).simplified();
    EXPECT_TRUE(lSummary.contains(QStringLiteral("Synthetic stress ECG"))) << lSummary.toStdString();
    EXPECT_TRUE(lSummary.contains(QStringLiteral("Analysis Summary:")));
    EXPECT_FALSE(lSummary.contains(QStringLiteral("Systolic")));
    const int lSystolic[] = {130, 145, 160}, lDiastolic[] = {80, 83, 86}, lMean[] = {97, 104, 111};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        // pdftotext spaces words as the layout places them: compare without blanks.
        const QString lPage = quarn::pdfPageText(lPath, p + 2).simplified().remove(QLatin1Char(' '));
        const double lRate = lData->processedStressWaveforms(ECGStressPeriod(p)).waveform(ECG_II).heartRate();
        ASSERT_GT(lRate, 0);
        const QString lBeats = QString::number(long(std::trunc(lRate + 0.5)));
        EXPECT_TRUE(lPage.contains(QStringLiteral("StressECG(Minute%1)").arg(3 * p))) << lPage.toStdString();
        EXPECT_TRUE(lPage.contains(QStringLiteral("HeartRate:%1(bpm)").arg(lBeats))) << lPage.toStdString();
        EXPECT_TRUE(lPage.contains(QStringLiteral("Systolic:%1(mmHg)").arg(lSystolic[p]))) << lPage.toStdString();
        EXPECT_TRUE(lPage.contains(QStringLiteral("Diastolic:%1(mmHg)").arg(lDiastolic[p])));
        EXPECT_TRUE(lPage.contains(QStringLiteral("MABP:%1(mmHg)").arg(lMean[p])));
    }
}

// A resting test has no reading: no blood pressure, not zeros; a lead whose
// rate cannot be found prints no rate, not -1 or 0.
TEST_F(ECGHardCopy, MissingHeaderValuesPrintEmpty)
{
    const auto lData = sample("ecg-limb-only", {}, {}, [](ECGPreferences& p) { p.setHeartbeatChannel(ECG_V2); });
    TfrmECGHardCopy lForm(nullptr, *lData);
    ASSERT_TRUE(lForm.QRMain.prepare());
    ASSERT_EQ(lForm.QRMain.pageCount(), 2);
    const QString lPage = lForm.QRMain.pageText(1);
    EXPECT_TRUE(lPage.contains(QStringLiteral("Heart Rate:")));
    EXPECT_FALSE(lPage.contains(QStringLiteral("Systolic")));
    EXPECT_FALSE(lPage.contains(QStringLiteral("mmHg")));
    EXPECT_TRUE(lForm.lblHeartRateVal->caption().isEmpty());
    EXPECT_TRUE(lForm.lblSystolicVal->caption().isEmpty());
    EXPECT_FALSE(lPage.contains(QStringLiteral("-1")));
}

// A damaged file's reading that is not a number prints as an empty value
// beside its title and unit, the period's other values as they are.
TEST_F(ECGHardCopy, AReadingThatIsNotANumberPrintsEmpty)
{
    LinuxFileSource lSource(QUARN_SOURCE_DIR "/fuzz/corpus/TestWindow/ecg-pressure-not-a-number");
    ECGData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    ASSERT_GE(lData.bloodPressureMeasurements().size(), 3u);
    const TrivialBloodPressureMeasurement& lReading = lData.bloodPressureMeasurements()[2];
    ASSERT_TRUE(lReading.hasSystolicPressure() && lReading.hasMeanArterialPressure());
    ASSERT_TRUE(std::isnan(lReading.systolicPressure().convertToMmHg()));
    TfrmECGHardCopy lForm(nullptr, lData);
    ASSERT_TRUE(lForm.QRMain.prepare());
    ASSERT_EQ(lForm.QRMain.pageCount(), 4);
    // The last period's page: its systolic value empty, the others printed.
    const QStringList lLines = lForm.QRMain.pageText(3).split(QLatin1Char('\n'));
    const auto after = [&](const char* pTitle) {
        const qsizetype i = lLines.indexOf(QString::fromLatin1(pTitle));
        return i >= 0 && i + 1 < lLines.size() ? lLines[i + 1] : QStringLiteral("<none>");
    };
    EXPECT_EQ(after("Systolic:"), QStringLiteral("(mmHg)")) << lLines.join('|').toStdString();
    EXPECT_EQ(after("Diastolic:"), QString::number(std::lround(lReading.diastolicPressure().convertToMmHg())));
    EXPECT_EQ(after("MABP:"), QString::number(std::lround(lReading.meanArterialPressure().convertToMmHg())));
    for (int i = 0; i < lForm.QRMain.pageCount(); ++i)
        EXPECT_FALSE(lForm.QRMain.pageText(i).contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << i;
}

// Without chest leads their six strips stay empty paper and the rhythm strip
// shows lead II in place of V1.
TEST_F(ECGHardCopy, MissingChestLeadsLeaveStripsEmpty)
{
    const auto lData = sample("ecg-limb-only");
    TfrmECGHardCopy lForm(nullptr, *lData);
    EXPECT_EQ(lForm.channelCharts().size(), 12u);
    EXPECT_EQ(lForm.channelLeads().size(), 6u);
    for (const auto& lLead : lForm.channelLeads())
        EXPECT_NE(lLead->title().front(), 'V') << lLead->title();
    ASSERT_NE(lForm.summaryRhythmLead(), nullptr);
    EXPECT_EQ(lForm.summaryRhythmLead()->title(), "II - 10 second Rhythm Strip");
}

// The rhythm strip under the twelve leads lasts 10 s at most; a shorter lead
// says how long it is and ends where it ends.
TEST_F(ECGHardCopy, RhythmStripTitleTellsItsSeconds)
{
    for (const auto& [lOptions, lTitle, lEnd] :
         {std::tuple{"", "V1 - 10 second Rhythm Strip", 5.5 + 4999 / 500.0 * 25.0},
          std::tuple{"--seconds 30", "V1 - 10 second Rhythm Strip", 5.5 + 250.0},
          std::tuple{"--seconds 6.4", "V1 - 6.4 second Rhythm Strip", 5.5 + 3199 / 500.0 * 25.0}}) {
        const auto lData = sample("ecg-resting-75", lOptions);
        TfrmECGHardCopy lForm(nullptr, *lData);
        ASSERT_NE(lForm.summaryRhythmLead(), nullptr);
        EXPECT_EQ(lForm.summaryRhythmLead()->title(), lTitle);
        EXPECT_DOUBLE_EQ(lForm.summaryRhythmLead()->maximumX(), lEnd) << lOptions;
    }
}

// Preview and print give the same pages: what the preview shows is what the
// printer gets.
TEST_F(ECGHardCopy, PreviewAndPrintGiveTheSamePages)
{
    if (!havePoppler)
        GTEST_SKIP() << "poppler tools are not installed";
    const auto lData = sample("ecg-stress", {}, [](ECGHardCopyPreferences& p) { p.setPrintDetailRhythm(true); });
    const QString lPrinted = printed(*lData, QStringLiteral("printed.pdf"));
    TfrmECGHardCopy lShown(nullptr, *lData);
    lShown.initialise();
    lShown.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lShown.isShown(); }));
    ASSERT_TRUE(lShown.QRPreviewMain->isVisible());
    const int lPages = lShown.QRMain.pageCount();
    ASSERT_EQ(lPages, 5);
    ASSERT_EQ(quarn::pdfPageCount(lPrinted), lPages);
    const QString lPreviewPdf = pdf(lShown, QStringLiteral("preview.pdf"));
    for (int i = 1; i <= lPages; ++i) {
        SCOPED_TRACE(i);
        const QImage a = quarn::pdfPageImage(lPrinted, i, 50);
        const QImage b = quarn::pdfPageImage(lPreviewPdf, i, 50);
        ASSERT_FALSE(a.isNull());
        ASSERT_EQ(a.size(), b.size());
        // The print time may differ by a second; everything else is the same.
        int lDiffering = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                lDiffering += qGray(a.pixel(x, y)) != qGray(b.pixel(x, y));
        EXPECT_LT(lDiffering, 300);
    }
}

// Each Preview makes a hard copy of the window's record: it prints the leads
// the window derived, and the periods it derives are the window's from then on.
TEST_F(ECGHardCopy, APreviewPrintsTheLeadsItsWindowDerived)
{
    struct Form : TfrmECGHardCopy {
        using TfrmECGHardCopy::TfrmECGHardCopy;
        const ECGData& printed() const { return static_cast<const ECGData&>(*record()); }
    };
    const auto lData = sample("ecg-stress", {}, [](ECGHardCopyPreferences& p) { p.setPrintDetailRhythm(true); });
    const ECGProcessedWaveforms* lShown = &lData->processedStressWaveforms(ECG_STRESS_PERIOD_0);
    const Waveform* lPrintedLast = nullptr;
    for (int lPreview = 0; lPreview < 2; ++lPreview) {
        Form lForm(nullptr, *lData);
        lForm.QRMain.prepare();
        ASSERT_EQ(lForm.QRMain.pageCount(), 5);
        EXPECT_EQ(&lForm.printed().processedStressWaveforms(ECG_STRESS_PERIOD_0), lShown);
        const Waveform* lLast = &lForm.printed().processedStressWaveforms(ECG_STRESS_PERIOD_2).waveform(ECG_II);
        EXPECT_EQ(&lData->processedStressWaveforms(ECG_STRESS_PERIOD_2).waveform(ECG_II), lLast);
        if (lPrintedLast) {
            EXPECT_EQ(lLast, lPrintedLast) << "the second preview derived the last period again";
        }
        lPrintedLast = lLast;
    }
}

// The page frame runs down both sides of the first page past the patient
// block and the remarks, whose white bands once covered it there.
TEST_F(ECGHardCopy, ThePageFrameHoldsTheWholeFirstPage)
{
    if (!havePoppler)
        GTEST_SKIP() << "poppler tools are not installed";
    const auto lData = sample("ecg-resting-75");
    const QString lPrinted = printed(*lData, QStringLiteral("framed.pdf"));
    ASSERT_EQ(quarn::pdfPageCount(lPrinted), 2);
    constexpr int lDpi = 150;
    const auto lPixel = [](double pMm) { return int(std::lround(pMm / 25.4 * lDpi)); };
    const QImage lImage = quarn::pdfPageImage(lPrinted, 1, lDpi);
    ASSERT_FALSE(lImage.isNull());
    ASSERT_NEAR(lImage.width(), lPixel(297), 1) << "landscape";
    // Rows of the body (5 mm margins) without ink on the frame's line.
    EXPECT_EQ(quarn::rowsWithoutInk(lImage, lDpi, 5.25, 5.5, 210 - 5.5), 0) << "left side";
    EXPECT_EQ(quarn::rowsWithoutInk(lImage, lDpi, 297 - 5.25, 5.5, 210 - 5.5), 0) << "right side";
}

// Measured on paper (300 dpi): the 1 mV pulse is 10 mm tall, beats of a
// 60 bpm lead are 25 mm apart, and the major grid lines 5 mm apart.
TEST_F(ECGHardCopy, PaperIsTrueToTheMillimetre)
{
    if (!havePoppler)
        GTEST_SKIP() << "poppler tools are not installed";
    const auto lData = sample("ecg-resting-60", "--clean 1", [](ECGHardCopyPreferences& p) {
        p.setPrintDetailRhythm(true);
        p.setDetailRhythmChannel(ECG_II);
        p.setSummaryRhythmChannel(ECG_II);
    });
    TfrmECGHardCopy lForm(nullptr, *lData);
    const QString lPath = pdf(lForm, QStringLiteral("paper.pdf"));
    ASSERT_EQ(quarn::pdfPageCount(lPath), 3);
    const auto dark = [](const QImage& pImage, int x, int y) { return qGray(pImage.pixel(x, y)) < 128; };

    // Page 2: the rhythm strip under the twelve leads, at the page's left margin.
    const QImage lLeads = quarn::pdfPageImage(lPath, 2, int(kDpi));
    ASSERT_FALSE(lLeads.isNull());
    ASSERT_NEAR(lLeads.width(), mmToPixels(297), 1);
    const double lTop = 5.0 + lForm.QRTitle->height();
    const quarn::Chart* lStrip = lForm.summaryRhythmChart();
    ASSERT_NE(lStrip, nullptr);
    // The pulse rises between 0.5 and 0.55 mm: the longest dark run there.
    const int lStripTop = mmToPixels(lTop + (lForm.printableHeight() * 0.1) * 4 / 5);
    int lLongest = 0;
    // Above the footer, beside which the page frame runs.
    const int lStripBottom = mmToPixels(lTop + lForm.printableHeight() * 0.1);
    for (int x = mmToPixels(5.0 + 0.4); x <= mmToPixels(5.0 + 0.7); ++x) {
        int lRun = 0;
        for (int y = lStripTop; y < lStripBottom; ++y) {
            lRun = dark(lLeads, x, y) ? lRun + 1 : 0;
            lLongest = std::max(lLongest, lRun);
        }
    }
    // The run holds the pen's width (0.2 mm) beyond the two levels.
    EXPECT_NEAR(pixelsToMm(lLongest) - 0.2, 10.0, 0.2);

    // Page 3: the detail strip of lead II, no pulse.
    const QImage lDetail = quarn::pdfPageImage(lPath, 3, int(kDpi));
    ASSERT_FALSE(lDetail.isNull());
    const int lDetailTop = mmToPixels(lTop);
    const int lDetailBottom = mmToPixels(lTop + lForm.RhythmSubDetail->height());
    // Grid lines run across the whole strip; the trace's pixels are the dark
    // ones off them. Its highest pixel per column marks the R peaks.
    const int lLeft = mmToPixels(5.0 + 1.0), lRight = mmToPixels(5.0 + 249.0);
    const int lUpper = lDetailTop + mmToPixels(8.0), lLower = lDetailBottom - mmToPixels(1.0);
    std::vector<bool> lGridRow(std::size_t(lLower), false), lGridColumn(std::size_t(lRight), false);
    for (int y = lUpper; y < lLower; ++y) {
        int n = 0;
        for (int x = lLeft; x < lRight; ++x)
            n += dark(lDetail, x, y);
        lGridRow[std::size_t(y)] = n > 0.8 * (lRight - lLeft);
    }
    for (int x = lLeft; x < lRight; ++x) {
        int n = 0;
        for (int y = lUpper; y < lLower; ++y)
            n += dark(lDetail, x, y);
        lGridColumn[std::size_t(x)] = n > 0.8 * (lLower - lUpper);
    }
    std::vector<std::pair<int, int>> lHighest; // column, highest trace pixel
    for (int x = lLeft; x < lRight; ++x) {
        if (lGridColumn[std::size_t(x)])
            continue;
        for (int y = lUpper; y < lLower; ++y)
            if (dark(lDetail, x, y) && !lGridRow[std::size_t(y)]) {
                lHighest.emplace_back(x, y);
                break;
            }
    }
    ASSERT_FALSE(lHighest.empty());
    int lTopMost = lLower;
    for (const auto& h : lHighest)
        lTopMost = std::min(lTopMost, h.second);
    std::vector<double> lPeaks;
    const int lNear = lTopMost + mmToPixels(2.0);
    for (std::size_t i = 0; i < lHighest.size();) {
        if (lHighest[i].second > lNear) {
            ++i;
            continue;
        }
        // One beat: the columns near the top; its peak the centre of the highest.
        std::size_t j = i;
        int lBest = lHighest[i].second;
        while (j < lHighest.size() && lHighest[j].second <= lNear && lHighest[j].first - lHighest[i].first < mmToPixels(5.0))
            lBest = std::min(lBest, lHighest[j++].second);
        double lSum = 0;
        int lCount = 0;
        for (std::size_t m = i; m < j; ++m)
            if (lHighest[m].second == lBest) {
                lSum += lHighest[m].first;
                ++lCount;
            }
        lPeaks.push_back(lSum / lCount);
        i = j;
    }
    ASSERT_GE(lPeaks.size(), 8u);
    const double lSpacing = pixelsToMm((lPeaks.back() - lPeaks.front()) / double(lPeaks.size() - 1));
    EXPECT_NEAR(lSpacing, 25.0, 0.2);

    // Major grid lines, along a row above the trace. Rendered with thin lines
    // drawn by their shape, a minor line (0.05 mm) is grey where a major one
    // (0.15 mm) is black.
    const QString lPrefix = directory.filePath(QStringLiteral("grid"));
    bool lRendered = false;
    quarn::runTool(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(int(kDpi)), QStringLiteral("-gray"), QStringLiteral("-thinlinemode"),
                    QStringLiteral("shape"), QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"),
                    QStringLiteral("3"), QStringLiteral("-singlefile"), lPath, lPrefix},
                   &lRendered);
    ASSERT_TRUE(lRendered);
    const QImage lGrid(lPrefix + QStringLiteral(".pgm"));
    ASSERT_FALSE(lGrid.isNull());
    const int lRow = lDetailTop + mmToPixels(4.0);
    std::vector<double> lMajors;
    int lMinors = 0;
    for (int x = mmToPixels(60.0); x < mmToPixels(280.0);) {
        if (qGray(lGrid.pixel(x, lRow)) > 200) {
            ++x;
            continue;
        }
        int lFirst = x, lBlackest = 255;
        while (x < mmToPixels(280.0) && qGray(lGrid.pixel(x, lRow)) <= 200)
            lBlackest = std::min(lBlackest, qGray(lGrid.pixel(x++, lRow)));
        if (lBlackest < 50)
            lMajors.push_back((lFirst + x - 1) / 2.0);
        else
            ++lMinors;
    }
    ASSERT_GE(lMajors.size(), 30u);
    for (std::size_t i = 1; i < lMajors.size(); ++i)
        EXPECT_NEAR(pixelsToMm(lMajors[i] - lMajors[i - 1]), 5.0, 0.2) << i;
    // Minor lines lie between them, four to a square.
    EXPECT_GE(lMinors, int(lMajors.size() - 1) * 4);
}

} // namespace
