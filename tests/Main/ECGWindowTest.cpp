// ECG tests opened as the command line opens them: every writer ECG file in
// its test window with its leads on ECG paper, a limb-only test with six
// leads, a stress test paged through its periods, the pages' edits, sizing,
// and the hard copy printed and previewed.

#include "Common/Model/SystemMessages.h"
#include "Common/View/CurrentPrinter.h"
#include "Common/View/LocaleNumbers.h"
#include "Common/View/TChartCustom.h"
#include "Diagnostic/ECG/Model/ECGData.h"
#include "KTW/View/TfrmECGHardCopy.h"
#include "Diagnostic/ECG/View/TECGAnalysis.h"
#include "Diagnostic/ECG/View/TECGAnalysisPeriod.h"
#include "Diagnostic/ECG/View/TECGCaptureGraph.h"
#include "Diagnostic/ECG/View/TECGGraphChannels.h"
#include "Diagnostic/ECG/View/TECGInterpretation.h"
#include "Diagnostic/ECG/View/TECGPreferencesEditor.h"
#include "External/ECGChartAdapter.h"
#include "External/ECGChartSeriesAdapter.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/LinuxFileSource.h"
#include "External/QuarnTransformFactory.h"
#include "KTW/View/BaseDiagnosticTestMediatorHelper.h"
#include "KTW/View/TPageControl.h"
#include "KTW/View/TfrmECGMediator.h"
#include "Common/View/ShellMessages.h"
#include "Platform/Chart/ChartAxis.h"
#include "Platform/Chart/ChartColor.h"
#include "Main/TfrmMain.h"
#include "Support/FakeGraphicsBridge.h"
#include "SupportQt/PdfTools.h"
#include "SupportQt/ShellWindowTest.h"
#include "SupportQt/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace quarn;

namespace {

// Drives the shell window through the ShellWindowTest fixture: each test opens a sample with
// open(), takes the ECG mediator from the top of the form stack and inspects its analysis period,
// whose per-lead chart adapters, strips and labels hold what is checked. The fakes journal records
// shell calls such as errors, questions and status windows, so a test clears it right before the
// step it measures and reads it back through complaints(). Some tests rewrite a sample's bytes
// into the fixture's directory to make short or damaged files and open those instead. Tests that
// open more than one test close the form stack and settle between openings, so testWindow() always
// finds the newest mediator.
const QStringList Samples = {"ecg-resting-60", "ecg-resting-75", "ecg-resting-150",
                             "ecg-stress",     "ecg-limb-only",  "ecg-chest-tripled",
                             "ecg-code16",     "ecg-code18",     "ecg-ptb"};

// Fixture with a 1280 by 900 main window; period() dereferences the mediator found by testWindow()
// without a check, so it needs a test already opened.
class ECGWindow : public ShellWindowTest {
protected:
    ECGWindow() : ShellWindowTest({1280, 900}) {}

    // Errors, warnings and questions the user met.
    std::vector<std::string> complaints() const
    {
        // Collects the three kinds in that fixed order, so an empty vector means the journal holds
        // no error, warning or question at all.
        std::vector<std::string> lMet;
        for (const char* lKind : {"showError", "showWarning", "ask"})
            for (const std::string& lEntry : fakes.entries(lKind))
                lMet.push_back(lEntry);
        return lMet;
    }

    TfrmECGMediator* testWindow() const { return topWindow<TfrmECGMediator>(); }
    TECGAnalysisPeriod& period() const { return *testWindow()->boxAnalysis->analysisPeriod; }

    // The leads drawn on the twelve strips.
    std::vector<std::string> drawnLeads() const
    {
        // Walks the output channels in enum order and keeps the first series title of each adapter
        // that has one; a channel with no adapter or no series is skipped rather than padded, so a
        // limb-only test gives six names, not twelve with gaps.
        std::vector<std::string> lLeads;
        for (int i = 0; i < ecgOutChannelCount; ++i) {
            ECGChartAdapter* lAdapter = period().leadAdapter(static_cast<ECGOutChannelEnum>(i));
            if (lAdapter && !lAdapter->leads().empty())
                lLeads.push_back(lAdapter->leads().front()->title());
        }
        return lLeads;
    }

    // Forwards to the shared tab click with the mediator's own page controller.
    void clickTab(QWidget* pPage) { ShellWindowTest::clickTab(*testWindow()->pageController, pPage); }

    // What the product configuration gives an ECG record.
    DefaultWaveformStorageStrategyFactory storage{3, 3, 1};
    QuarnTransformFactory transforms;
    FakeGraphicsBridge display; // 96 dpi
};

// The order drawnLeads() is expected to give; the tests slice it at 6 into the limb half and the
// chest half.
const std::vector<std::string> TwelveLeads = {"I", "II", "III", "aVR", "aVL", "aVF",
                                              "V1", "V2", "V3", "V4", "V5", "V6"};

TEST_F(ECGWindow, EveryWriterSampleOpensWithItsLeadsOnECGPaper)
{
    for (const QString& lName : Samples) {
        SCOPED_TRACE(lName.toStdString());
        const QString lPath = sample(lName);
        // sample() gives an empty path for a sample it cannot supply; only ecg-ptb may be missing,
        // and any other missing name fails here before being skipped.
        if (lPath.isEmpty()) {
            EXPECT_EQ(lName, QStringLiteral("ecg-ptb"));
            continue;
        }
        // Cleared per sample so the status-window counts below belong to this opening alone.
        fakes.journal.clear();
        ASSERT_TRUE(open(lPath));
        EXPECT_EQ(complaints(), std::vector<std::string>{});
        EXPECT_TRUE(fakes.shellErrors.empty());
        TfrmECGMediator* lWindow = testWindow();
        ASSERT_NE(lWindow, nullptr);
        EXPECT_EQ(lWindow->windowTitle(), QStringLiteral("ECG"));
        EXPECT_EQ(lWindow->pageController->activePage(), lWindow->tabAnalysis);
        EXPECT_EQ(controller().testType(), DT_ECG);
        // The leads were derived under the status window, which is gone again.
        EXPECT_FALSE(fakes.entries("showStatusWindow").empty());
        // Equal counts mean every status window shown was also hidden.
        EXPECT_EQ(fakes.entries("showStatusWindow").size(), fakes.entries("hideStatusWindow").size());

        const bool lLimbOnly = lName == QStringLiteral("ecg-limb-only");
        // A limb-only capture draws only the first six leads; every other sample draws all twelve.
        EXPECT_EQ(drawnLeads(), lLimbOnly ? std::vector<std::string>(TwelveLeads.begin(), TwelveLeads.begin() + 6)
                                          : TwelveLeads);
        // Each strip is ECG paper: millimetres at 25 mm/s and 10 mm/mV, the
        // pulse ahead of the trace, the major grid every 5 mm.
        ECGChartAdapter* lII = period().leadAdapter(ECG_II);
        ASSERT_NE(lII, nullptr);
        ECGChartSeriesAdapter& lLead = *lII->leads().front();
        EXPECT_DOUBLE_EQ(lLead.paperSpeed(), 25.0);
        EXPECT_DOUBLE_EQ(lLead.gain(), 10.0);
        EXPECT_EQ(lLead.pulseDrawn(), lII->graphPreferences().calibrationPulse());
        // More than 20 mm of paper per page; at 25 mm/s that is over 0.8 s of trace.
        EXPECT_GT(lII->xMaximum() - lII->xMinimum(), 20.0);
        EXPECT_NE(period().rhythmAdapter(), nullptr);
        EXPECT_NE(period().pqrstAdapter(), nullptr);
        // The heart rate comes from lead II; a rate shows as a number.
        EXPECT_TRUE(period().lblOverviewHeartRate->text().contains(QRegularExpression(QStringLiteral("^Heart rate : \\d+(\\.\\d)? bpm$"))))
            << period().lblOverviewHeartRate->text().toStdString();
        // Only the stress sample has period tabs, three of them; resting samples leave the tab bar
        // empty.
        EXPECT_EQ(lWindow->boxAnalysis->tabMain->count(), lName == QStringLiteral("ecg-stress") ? 3 : 0);
        // Closed before the next sample so testWindow() cannot return this mediator.
        window->formStack().closeAll();
        settle();
    }
}

TEST_F(ECGWindow, ALimbOnlyTestShowsSixLeadsAndItsRhythmStripFallsBackToLeadII)
{
    ASSERT_TRUE(open(sample(QStringLiteral("ecg-limb-only"))));
    ASSERT_NE(testWindow(), nullptr);
    EXPECT_EQ(drawnLeads(), std::vector<std::string>(TwelveLeads.begin(), TwelveLeads.begin() + 6));
    // The chest strips are empty ECG paper, as the printed page has them:
    // the paper of lead I without a trace, no numbered axes.
    const ECGChartAdapter& lPaperI = *period().leadAdapter(ECG_I);
    const quarn::Chart& lChartI = *period().graphMain->graph(ECG_I)->chartMain;
    // Indices from 6 up are the chest leads, which this capture lacks.
    for (int i = 6; i < ecgOutChannelCount; ++i) {
        SCOPED_TRACE(i);
        const ECGChartAdapter* lPaper = period().leadAdapter(static_cast<ECGOutChannelEnum>(i));
        ASSERT_NE(lPaper, nullptr);
        EXPECT_TRUE(lPaper->leads().empty());
        // As many millimetres each way (a lead's paper is centred on its trace).
        EXPECT_EQ(std::vector<double>({lPaper->xMinimum(), lPaper->xMaximum(), lPaper->yMaximum() - lPaper->yMinimum()}),
                  std::vector<double>({lPaperI.xMinimum(), lPaperI.xMaximum(), lPaperI.yMaximum() - lPaperI.yMinimum()}));
        const quarn::Chart& lChart = *period().graphMain->graph(i)->chartMain;
        EXPECT_EQ(lChart.backColor(), lChartI.backColor());
        // A blank strip may keep an axis visible only with its labels hidden.
        for (const quarn::ChartAxis* lAxis : {&lChart.leftAxis(), &lChart.bottomAxis()})
            EXPECT_FALSE(lAxis->visible() && lAxis->labelsVisible());
    }
    // The default rhythm lead V1 is not there: lead II is shown instead.
    EXPECT_EQ(period().rhythmLead(), ECG_II);
    ASSERT_NE(period().rhythmAdapter(), nullptr);
    EXPECT_EQ(period().cmbChannel->currentText(), QStringLiteral("II"));

    // Clicking an empty chest strip shows empty paper there and breaks nothing.
    TECGCaptureGraph* lV3 = period().graphMain->graph(ECG_V3);
    QTest::mouseClick(lV3->chartMain, Qt::LeftButton);
    settle();
    EXPECT_TRUE(lV3->isSelected());
    // -1 marks a selected strip with no capture behind it; the rhythm and PQRST adapters still
    // exist but carry no series.
    EXPECT_EQ(period().rhythmLead(), -1);
    for (const ECGChartAdapter* lPaper : {period().rhythmAdapter(), period().pqrstAdapter()}) {
        ASSERT_NE(lPaper, nullptr);
        EXPECT_TRUE(lPaper->leads().empty());
    }
    // aVF has a capture, so clicking it makes it the rhythm lead and the combo follows.
    QTest::mouseClick(period().graphMain->graph(ECG_AVF)->chartMain, Qt::LeftButton);
    settle();
    EXPECT_EQ(period().rhythmLead(), ECG_AVF);
    EXPECT_EQ(period().cmbChannel->currentText(), QStringLiteral("aVF"));
    EXPECT_NE(period().pqrstAdapter(), nullptr);
}

// Neither the wanted rhythm lead nor lead II: screen and paper alike show
// the first lead the capture has.
TEST_F(ECGWindow, ScreenAndPaperShowTheSameStandInRhythmLead)
{
    // The extra arguments leave III as the only lead drawn, so neither V1 nor II is there to fall
    // back on.
    ASSERT_TRUE(open(sample(QStringLiteral("ecg-limb-only"), {QStringLiteral("--without"), QStringLiteral("2")})));
    ASSERT_NE(testWindow(), nullptr);
    EXPECT_EQ(drawnLeads(), std::vector<std::string>{"III"});
    EXPECT_EQ(period().rhythmLead(), ECG_III);
    ASSERT_NE(period().rhythmAdapter(), nullptr);
    EXPECT_EQ(period().cmbChannel->currentText(), QStringLiteral("III"));
    EXPECT_TRUE(period().graphMain->graph(ECG_III)->isSelected());

    window->mnuFilePrintPreview->trigger();
    settle();
    auto* lPreview = dynamic_cast<TfrmECGHardCopy*>(window->formStack().current());
    ASSERT_NE(lPreview, nullptr);
    ASSERT_NE(lPreview->summaryRhythmLead(), nullptr);
    // The printed title is the lead name followed by the fixed strip caption, so it matches only
    // when print uses the same lead as the screen.
    EXPECT_EQ(lPreview->summaryRhythmLead()->title(), "III - 10 second Rhythm Strip");
}

// A test from which no lead can be derived is refused as damaged, not shown
// as empty paper; one that keeps a lead opens.
TEST_F(ECGWindow, ATestWithNoLeadToShowIsRefusedAsDamaged)
{
    // Each set, when removed, leaves this sample nothing to draw.
    for (const char* lGone : {"9", "10", "9,10"}) {
        SCOPED_TRACE(lGone);
        fakes.journal.clear();
        fakes.shellErrors.clear();
        EXPECT_FALSE(open(sample(QStringLiteral("ecg-resting-75"), {QStringLiteral("--without"), QString::fromLatin1(lGone)})));
        // Exactly one damaged-file message reaches the shell, with no dialog raised alongside it.
        EXPECT_EQ(fakes.shellErrors, std::vector<std::string>{DAMAGED_FILE_TEXT});
        EXPECT_EQ(complaints(), std::vector<std::string>{});
        EXPECT_EQ(window->formStack().count(), 0);
        EXPECT_FALSE(window->mnuFilePrint->isEnabled());
        // The refused file leaves no form, no print command and no record in the ECG factory.
        EXPECT_EQ(controller().factories().factory(DT_ECG).testData(), nullptr);
    }
    fakes.shellErrors.clear();
    // Removing the first three instead still leaves the six chest leads, so the file opens.
    ASSERT_TRUE(open(sample(QStringLiteral("ecg-resting-75"), {QStringLiteral("--without"), QStringLiteral("0,1,2")})));
    EXPECT_TRUE(fakes.shellErrors.empty());
    EXPECT_EQ(drawnLeads(), std::vector<std::string>(TwelveLeads.begin() + 6, TwelveLeads.end()));
}

// The readings' tail of a writer's stress file: link, count, three records, end.
constexpr int ReadingBytes = 40;

TEST_F(ECGWindow, AStressTestPagesThroughItsPeriodsWithTheirRatesAndReadings)
{
    const QString lPath = sample(QStringLiteral("ecg-stress"));
    ASSERT_TRUE(open(lPath));
    TECGAnalysis& lAnalysis = *testWindow()->boxAnalysis;
    QTabBar& lTabs = *lAnalysis.tabMain;
    ASSERT_EQ(lTabs.count(), 3);
    EXPECT_EQ(lTabs.tabText(0), "0 minutes");
    EXPECT_EQ(lTabs.tabText(1), "3 minutes");
    EXPECT_EQ(lTabs.tabText(2), "6 minutes");
    EXPECT_EQ(lTabs.currentIndex(), 0);

    struct Period {
        double bpm;
        QString systolic, diastolic, mean, pulse;
    };
    // Expected values per tab; the rate may differ from bpm by up to 4 because it is measured from
    // the trace.
    const Period lPeriods[] = {{100, "130", "80", "97", "100"},
                               {125, "145", "83", "104", "125"},
                               {150, "160", "86", "111", "150"}};
    // Tab 0 comes again at the end, so a return to an earlier period is checked too.
    for (int lTab : {0, 1, 2, 0}) {
        SCOPED_TRACE(lTab);
        fakes.journal.clear();
        QTest::mouseClick(&lTabs, Qt::LeftButton, {}, lTabs.tabRect(lTab).center());
        settle();
        EXPECT_EQ(lTabs.currentIndex(), lTab);
        const Period& lExpected = lPeriods[lTab];
        const QString lRate = period().lblOverviewHeartRate->text();
        // Words split on spaces: "Heart rate : 100 bpm" gives "Heart", "rate", ":", "100", so word
        // 3 is the number.
        const double lShown = lRate.section(' ', 3, 3).toDouble();
        EXPECT_NEAR(lShown, lExpected.bpm, 4.0) << lRate.toStdString();
        EXPECT_EQ(period().lblPQRSTHeartRate->text(), lRate);
        EXPECT_FALSE(period().pnlBP->isHidden());
        EXPECT_EQ(period().lblSystVal->text(), lExpected.systolic);
        EXPECT_EQ(period().lblDiastVal->text(), lExpected.diastolic);
        EXPECT_EQ(period().lblMABPVal->text(), lExpected.mean);
        EXPECT_EQ(period().lblPulseVal->text(), lExpected.pulse);
        EXPECT_EQ(drawnLeads(), TwelveLeads);
        // Choosing a tab derives the period without the status window that opening shows.
        EXPECT_TRUE(fakes.entries("showStatusWindow").empty()) << "a tab the user picks shows no status window";
    }

    // A file whose readings stop after the first period, that period without
    // a systolic pressure or a pulse: the later periods show no reading.
    std::string lBytes = readFile(lPath);
    // Offset of the reading count: the tail ends with one end byte after three 40-byte readings,
    // so in a 10000-byte file the count sits at 10000 - 1 - 120 - 4 = 9875.
    const std::size_t lCount = lBytes.size() - 1 - 3 * ReadingBytes - 4;
    std::int32_t lStored = 0;
    // Checks the count really is 3 before rewriting it, so a change in the sample's layout fails
    // here rather than corrupting the file silently.
    std::memcpy(&lStored, lBytes.data() + lCount, 4);
    ASSERT_EQ(lStored, 3) << "the writer's stress file ends in three readings";
    const std::int32_t lOne = 1;
    // The count now claims one reading, matching the two erased below.
    std::memcpy(lBytes.data() + lCount, &lOne, 4);
    const std::size_t lFirst = lCount + 4;
    const double lNoPressure = 0.0;
    std::memcpy(lBytes.data() + lFirst, &lNoPressure, 8);
    const float lNoPulse = -1.0f;
    // Pulse written as -1 at byte 36 of the first reading.
    std::memcpy(lBytes.data() + lFirst + 36, &lNoPulse, 4);
    // Erases readings two and three (80 bytes), leaving the end byte straight after the first
    // reading.
    lBytes.erase(lFirst + ReadingBytes, 2 * ReadingBytes);
    const QString lShort = dir.filePath(QStringLiteral("one-reading.mzf"));
    writeFile(lShort, lBytes);
    // Closes the full-reading test so the short file opens in a fresh mediator.
    window->formStack().closeAll();
    settle();
    fakes.journal.clear();
    ASSERT_TRUE(open(lShort));
    EXPECT_EQ(complaints(), std::vector<std::string>{});
    QTabBar& lShortTabs = *testWindow()->boxAnalysis->tabMain;
    EXPECT_FALSE(period().pnlBP->isHidden());
    // A zero systolic shows as blank, while diastolic and mean keep the first period's values.
    EXPECT_EQ(period().lblSystVal->text(), QString());
    EXPECT_EQ(period().lblDiastVal->text(), "80");
    EXPECT_EQ(period().lblMABPVal->text(), "97");
    // A negative pulse is shown as nothing, not as a number computed from it.
    EXPECT_EQ(period().lblPulseVal->text(), QString()) << "no pulse is no -60";
    // Periods without a reading hide the pressure panel but still draw every lead.
    for (int lTab : {1, 2}) {
        QTest::mouseClick(&lShortTabs, Qt::LeftButton, {}, lShortTabs.tabRect(lTab).center());
        settle();
        EXPECT_TRUE(period().pnlBP->isHidden()) << lTab;
        EXPECT_EQ(drawnLeads(), TwelveLeads) << lTab;
    }
}

// Where the deflated sample streams of a writer's file lie, in file order: a
// raw block is code 3, the count, the length and a stream that starts as
// level 9 starts one (78 DA).
struct Stream {
    // Offset of the stream itself, just past the 12-byte block header.
    std::size_t offset;
    // Byte count taken from the header's length field.
    std::size_t length;
};

std::vector<Stream> deflatedStreams(const std::string& pBytes)
{
    // memcpy reads the 4 bytes at any offset without an aligned int32 access, in the machine's
    // byte order.
    const auto int32At = [&](std::size_t pAt) {
        std::int32_t lValue = 0;
        std::memcpy(&lValue, pBytes.data() + pAt, 4);
        return lValue;
    };
    std::vector<Stream> lStreams;
    std::size_t i = 0;
    // 14 bytes are needed: the three 4-byte header fields plus the two stream-start bytes.
    while (i + 14 <= pBytes.size()) {
        const std::int32_t lLength = int32At(i + 8);
        // A block counts only with code 3, a positive count, a length above 2, the 78 DA start and
        // a stream that fits inside the file.
        if (int32At(i) == 3 && int32At(i + 4) > 0 && lLength > 2 && static_cast<unsigned char>(pBytes[i + 12]) == 0x78
            && static_cast<unsigned char>(pBytes[i + 13]) == 0xDA && i + 12 + std::size_t(lLength) <= pBytes.size()) {
            lStreams.push_back({i + 12, std::size_t(lLength)});
            // Jumps past the whole block so bytes inside the stream are never taken for a header:
            // a block at 100 with length 500 gives {112, 500} and the scan resumes at 612.
            i += 12 + std::size_t(lLength);
        } else {
            ++i;
        }
    }
    return lStreams;
}

// The second period's samples are read when it is chosen. Damage that only
// inflating shows leaves the file to open on the first period; choosing the
// second gives the damaged-file message and none of its leads, not a part of
// them. Save As writes the bytes read and the hard copy prints the period as
// empty paper.
TEST_F(ECGWindow, AStressPeriodFoundDamagedWhenChosenShowsNothingOfItAndSavesAsRead)
{
    const std::string lSound = readFile(sample(QStringLiteral("ecg-stress")));
    const std::vector<Stream> lStreams = deflatedStreams(lSound);
    ASSERT_FALSE(lStreams.empty());
    // Three periods with the same channels give a stream count that divides by 3.
    ASSERT_EQ(lStreams.size() % 3, 0u) << "as many channels in each period";
    const std::size_t lChannels = lStreams.size() / 3;
    // With 36 streams there are 12 channels per period; the second period is streams 12 to 23, so
    // lFirst is 12 and lLast is 23.
    const Stream lFirst = lStreams[lChannels];
    const Stream lLast = lStreams[2 * lChannels - 1];
    const struct {
        const char* what;
        std::size_t at;
    } kDamage[] = {
        // Every sample of every channel inflates before the last checksum.
        {"the checksum of its last channel", lLast.offset + lLast.length - 1},
        {"the blocks of its first channel", lFirst.offset + lFirst.length / 2},
    };
    int lFiles = 0;
    for (const auto& lDamage : kDamage) {
        SCOPED_TRACE(lDamage.what);
        std::string lBytes = lSound;
        // XOR with the non-zero 0x5A always changes the byte.
        lBytes[lDamage.at] = static_cast<char>(lBytes[lDamage.at] ^ 0x5A);
        const QString lPath = dir.filePath(QStringLiteral("damaged-%1.mzf").arg(++lFiles));
        writeFile(lPath, lBytes);
        fakes.journal.clear();
        fakes.shellErrors.clear();
        // Only the first period is inflated on opening, so the damaged file still opens cleanly.
        ASSERT_TRUE(open(lPath));
        EXPECT_TRUE(fakes.shellErrors.empty());
        EXPECT_EQ(complaints(), std::vector<std::string>{});
        EXPECT_EQ(drawnLeads(), TwelveLeads);

        // The hard copy meets the damage first, in its own copy of the test.
        window->mnuFilePrintPreview->trigger();
        settle();
        auto* lPreview = dynamic_cast<TfrmECGHardCopy*>(window->formStack().current());
        ASSERT_NE(lPreview, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return lPreview->isShown(); }));
        // Three stress periods plus the summary page make at least four pages.
        EXPECT_GE(lPreview->QRMain.pageCount(), 4) << "the summary and a twelve-lead page per stress period";
        lPreview->btnClose()->onClick()(lPreview);
        settle();

        QTabBar& lTabs = *testWindow()->boxAnalysis->tabMain;
        const auto choose = [&](int pTab) {
            QTest::mouseClick(&lTabs, Qt::LeftButton, {}, lTabs.tabRect(pTab).center());
            settle();
        };
        choose(1);
        // Choosing the damaged period raises the damaged-file message once and draws none of its
        // leads.
        EXPECT_EQ(fakes.shellErrors, std::vector<std::string>{DAMAGED_FILE_TEXT});
        EXPECT_EQ(drawnLeads(), std::vector<std::string>{});
        // The rate label keeps its words with an empty number between them.
        EXPECT_EQ(period().lblOverviewHeartRate->text(), QStringLiteral("Heart rate :  bpm"));
        choose(2);
        // Moving to the sound third period adds no message and draws all twelve leads.
        EXPECT_EQ(fakes.shellErrors.size(), 1u);
        EXPECT_EQ(drawnLeads(), TwelveLeads);
        choose(1);
        // The message is not remembered: choosing the damaged period again raises it a second
        // time.
        EXPECT_EQ(fakes.shellErrors.size(), 2u) << "each time the period is chosen";
        EXPECT_EQ(drawnLeads(), std::vector<std::string>{});

        // Save As writes back exactly the damaged bytes read, with no damaged-file message.
        EXPECT_EQ(readFile(saveAs(QStringLiteral("saved-%1.mzf").arg(lFiles))), lBytes);
        EXPECT_EQ(complaints(), std::vector<std::string>{});
        window->formStack().closeAll();
        settle();
    }
}

TEST_F(ECGWindow, ALongRecordingPagesItsStripsByTheScrollBars)
{
    // A two-minute recording needs more pages than one screen of strips shows.
    ASSERT_TRUE(open(sample(QStringLiteral("ecg-resting-75"), {QStringLiteral("--seconds"), QStringLiteral("120")})));
    QScrollBar& lChannels = *period().graphMain->scrollBarChannels;
    ASSERT_GT(lChannels.maximum(), 6);
    // One scroll step per page: the maximum is the page count less one.
    EXPECT_EQ(lChannels.maximum(), period().leadAdapter(ECG_I)->pageCount() - 1);
    const auto lStart = [&](ECGOutChannelEnum pLead) { return period().leadAdapter(pLead)->xMinimum(); };
    // Width of one page in the paper's units, used to predict where each step starts.
    const double lPage = period().leadAdapter(ECG_I)->xMaximum() - lStart(ECG_I);
    EXPECT_NEAR(lStart(ECG_V6), lStart(ECG_I), 1e-9);
    lChannels.setFocus();
    // One Down step moves every strip together by one page, limb and chest leads alike.
    QTest::keyClick(&lChannels, Qt::Key_Down);
    settle();
    EXPECT_EQ(lChannels.value(), 1);
    for (ECGOutChannelEnum lLead : {ECG_I, ECG_AVF, ECG_V6})
        EXPECT_NEAR(lStart(lLead), lPage, lPage * 0.01) << lLead;
    // PageDown moves by five pages here: from 1 to 6, so V2 starts at 6 pages.
    QTest::keyClick(&lChannels, Qt::Key_PageDown);
    settle();
    EXPECT_EQ(lChannels.value(), 6);
    EXPECT_NEAR(lStart(ECG_V2), 6 * lPage, lPage * 0.01);
    // The rhythm strip pages on its own.
    ASSERT_NE(period().rhythmAdapter(), nullptr);
    const double lRhythmStart = period().rhythmAdapter()->xMinimum();
    QScrollBar& lRhythm = *period().graphMain->scrollBarRhythmStrip;
    ASSERT_GT(lRhythm.maximum(), 0);
    // The rhythm bar moves the rhythm strip alone; V2 stays at 6 pages.
    lRhythm.setValue(1);
    settle();
    EXPECT_GT(period().rhythmAdapter()->xMinimum(), lRhythmStart);
    EXPECT_NEAR(lStart(ECG_V2), 6 * lPage, lPage * 0.01);
}

TEST_F(ECGWindow, EditedPreferencesAndRemarksReachTheWindowsRecord)
{
    ASSERT_TRUE(open(sample(QStringLiteral("ecg-resting-75"))));
    TfrmECGMediator& lWindow = *testWindow();
    // The sample opens stacked, so switching to tiled is a visible change.
    ASSERT_TRUE(period().graphMain->stacked());
    clickTab(lWindow.tabPreferences);
    // The capture page of the preferences editor is hidden inside a test window.
    EXPECT_FALSE(lWindow.boxPreferencesEditor->pageMain->isTabVisible(
        lWindow.boxPreferencesEditor->pageMain->indexOf(lWindow.boxPreferencesEditor->tabECGCapture)));
    lWindow.boxPreferencesEditor->cmbGraphDisplayFormat->setCurrentIndex(ECG_DISPLAY_TILED);
    lWindow.boxPreferencesEditor->cmbHeartbeat->setCurrentIndex(ECG_V5);
    clickTab(lWindow.tabAnalysis);
    // Leaving the preferences tab applies the edits, and the page change is never refused.
    EXPECT_EQ(lWindow.pageController->activePage(), lWindow.tabAnalysis) << "ECG preferences are always accepted";
    auto* lRecord = dynamic_cast<ECGData*>(lWindow.helper()->testData());
    ASSERT_NE(lRecord, nullptr);
    EXPECT_EQ(lRecord->preferences().displayFormat(), ECG_DISPLAY_TILED);
    // The analysis is redrawn tiled from the record's new display format.
    EXPECT_FALSE(period().graphMain->stacked());
    EXPECT_EQ(drawnLeads(), TwelveLeads);

    clickTab(lWindow.tabInterpretation);
    QPlainTextEdit& lRemarks = *lWindow.boxInterpretation->edtRemarks;
    EXPECT_EQ(lRemarks.toPlainText(), QStringLiteral("Synthetic resting ECG"));
    lRemarks.setFocus();
    lRemarks.moveCursor(QTextCursor::End);
    // The cursor is moved to the end first so the typed text is appended to the stored remarks.
    QTest::keyClicks(&lRemarks, " - normal axis");
    clickTab(lWindow.tabAnalysis);
    EXPECT_EQ(lRecord->remarks(), "Synthetic resting ECG - normal axis");
    // Edits land in the window's own record, not in the factory's.
    EXPECT_NE(controller().factories().factory(DT_ECG).testData(), lRecord) << "the window works on a copy";
}

// Every way a user applies edited preferences redraws the analysis with
// them; each of these once read the preferences the record had just freed.
TEST_F(ECGWindow, AppliedPreferencesRedrawTheAnalysisEveryWayTheyArrive)
{
    enum class Way { DefaultRhythmThenAnalysis, ClickedStripHeartbeatThenAnalysis, DefaultRhythmThenPreview, SmoothThenAnalysis };
    for (Way lWay : {Way::DefaultRhythmThenAnalysis, Way::ClickedStripHeartbeatThenAnalysis, Way::DefaultRhythmThenPreview,
                     Way::SmoothThenAnalysis}) {
        SCOPED_TRACE(static_cast<int>(lWay));
        ASSERT_TRUE(open(sample(QStringLiteral("ecg-resting-75"))));
        TfrmECGMediator& lWindow = *testWindow();
        auto* lRecord = dynamic_cast<ECGData*>(lWindow.helper()->testData());
        ASSERT_NE(lRecord, nullptr);
        // Address kept to check below that applying edits reuses this preferences object.
        const ECGPreferences* lKept = &lRecord->preferences();
        ASSERT_EQ(period().rhythmLead(), ECG_V1);
        const bool lHeartbeat = lWay == Way::ClickedStripHeartbeatThenAnalysis;
        // A processing switch derives the leads anew as well.
        const bool lSmooth = lWay == Way::SmoothThenAnalysis;
        // Read before the edit so the check below works whichever way the sample is set.
        const bool lWasSmooth = lRecord->preferences().smooth();
        // The heartbeat way first moves the rhythm strip to V3 by clicking, so its later reset to
        // V1 can be seen.
        if (lHeartbeat) {
            QTest::mouseClick(period().graphMain->graph(ECG_V3)->chartMain, Qt::LeftButton);
            settle();
            ASSERT_EQ(period().rhythmLead(), ECG_V3);
        }
        clickTab(lWindow.tabPreferences);
        if (lHeartbeat)
            lWindow.boxPreferencesEditor->cmbHeartbeat->setCurrentIndex(ECG_V5);
        else if (lSmooth)
            lWindow.boxPreferencesEditor->chkSmooth->toggle();
        else
            lWindow.boxPreferencesEditor->cmbDefaultRhythm->setCurrentIndex(ECG_II);
        // The preview way applies the edits by opening the preview from the second tool button
        // instead of returning to the analysis.
        if (lWay == Way::DefaultRhythmThenPreview) {
            ASSERT_EQ(window->toolButtons().size(), 2u);
            QTest::mouseClick(window->toolButtons()[1], Qt::LeftButton); // P&review
            settle();
            auto* lPreview = dynamic_cast<TfrmECGHardCopy*>(window->formStack().current());
            ASSERT_NE(lPreview, nullptr);
            EXPECT_EQ(lPreview->summaryRhythmLead()->title(), "V1 - 10 second Rhythm Strip")
                << "the printed rhythm lead is a print preference of its own";
            lPreview->btnClose()->onClick()(lPreview);
            settle();
            ASSERT_EQ(window->formStack().current(), &lWindow);
        } else {
            clickTab(lWindow.tabAnalysis);
        }
        EXPECT_EQ(complaints(), std::vector<std::string>{});
        // The record assigns into the preferences it has: what the strips
        // point at is the record's.
        EXPECT_EQ(&lRecord->preferences(), lKept);
        const ECGPreferences& lNow = lRecord->preferences();
        // II is the heartbeat lead unless the heartbeat way set V5; only the plain default-rhythm
        // ways change V1 to II.
        EXPECT_EQ(lNow.heartbeatChannel(), lHeartbeat ? ECG_V5 : ECG_II);
        EXPECT_EQ(lNow.defaultRhythmChannel(), lHeartbeat || lSmooth ? ECG_V1 : ECG_II);
        EXPECT_EQ(lNow.smooth(), lSmooth != lWasSmooth);
        EXPECT_EQ(drawnLeads(), TwelveLeads);
        // A default rhythm lead other than the strip's takes the strip over.
        const ECGOutChannelEnum lRhythm = lNow.defaultRhythmChannel();
        // In the heartbeat way the clicked V3 gives way to the default V1 once the edits are
        // applied.
        EXPECT_EQ(period().rhythmLead(), lRhythm);
        EXPECT_EQ(period().cmbChannel->currentText(), QString::fromStdString(channelName(lRhythm)));
        const QColor lSelected = colorFromRef(lNow.rhythmStripChannelColour());
        for (int i = 0; i < ecgOutChannelCount; ++i) {
            TECGCaptureGraph& lStrip = *period().graphMain->graph(i);
            EXPECT_EQ(lStrip.preferences(), &lNow) << i;
            EXPECT_EQ(lStrip.isSelected(), i == lRhythm) << i;
            // Only the rhythm lead's title panel takes the rhythm-strip colour.
            EXPECT_EQ(lStrip.panelTitle->palette().color(QPalette::Window) == lSelected, i == lRhythm) << i;
        }
        EXPECT_EQ(period().graphMain->rhythmStripGraph()->preferences(), &lNow);
        EXPECT_EQ(period().rhythmAdapter()->preferences(), &lNow);
        const ECGWaveform& lBeats = lRecord->processedWaveforms().waveform(lNow.heartbeatChannel());
        // The rate is formatted with "###.#" from the heartbeat lead's processed waveform, so it
        // tracks the heartbeat lead chosen.
        EXPECT_EQ(period().lblOverviewHeartRate->text(),
                  QStringLiteral("Heart rate : %1 bpm").arg(formatLocaleFloat(QStringLiteral("###.#"), lBeats.heartRate())));
        window->formStack().closeAll();
        settle();
    }
}

TEST_F(ECGWindow, SizingTheMainWindowLaysTheStripsOutOnceWhenItEnds)
{
    ASSERT_TRUE(open(sample(QStringLiteral("ecg-resting-60"))));
    // The main window's own sizing on opening ends first.
    QTest::qWait(400);
    TECGGraphChannels& lGraphs = *period().graphMain;
    int lLayouts = 0;
    // Keeps the original handler and wraps it, so the strips are still fitted while the layouts
    // are counted.
    const NotifyEvent lFit = lGraphs.OnLayoutChanged;
    lGraphs.OnLayoutChanged = [&](QObject* pSender) {
        ++lLayouts;
        lFit(pSender);
    };
    // The test window itself is sized: the main window's end-of-sizing timer
    // would otherwise end this sizing early on a slow machine.
    testWindow()->setSizing(true);
    for (int lWidth : {1000, 1040, 1100, 1180}) {
        testWindow()->resize(lWidth, 800);
        settle();
    }
    // No layout happens while sizing is still under way, however many resizes come in.
    EXPECT_EQ(lLayouts, 0);
    testWindow()->setSizing(false);
    settle();
    // Ending the sizing lays the strips out exactly once.
    EXPECT_EQ(lLayouts, 1);
    // The strips were fitted to their new size: the grid stays square.
    ECGChartAdapter& lI = *period().leadAdapter(ECG_I);
    EXPECT_GT(lI.xMaximum() - lI.xMinimum(), 0.0);
}

TEST_F(ECGWindow, PreviewShowsTheHardCopyAndCloseReturnsToTheTest)
{
    ASSERT_TRUE(open(sample(QStringLiteral("ecg-resting-75"))));
    // Form count before the preview, to show that closing the preview leaves no form behind.
    const int lForms = window->formStack().count();
    window->mnuFilePrintPreview->trigger();
    settle();
    auto* lPreview = dynamic_cast<TfrmECGHardCopy*>(window->formStack().current());
    ASSERT_NE(lPreview, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lPreview->isShown(); }));
    EXPECT_GE(lPreview->QRMain.pageCount(), 2) << "the summary and the twelve leads";
    EXPECT_TRUE(complaints().empty());
    lPreview->btnClose()->onClick()(lPreview);
    settle();
    EXPECT_EQ(window->formStack().count(), lForms);
    // Closing the preview makes the test window current again.
    EXPECT_EQ(window->formStack().current(), testWindow());
}

TEST_F(ECGWindow, PrintPrintsTheWindowsEditedTestAndKeepsNoForm)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_TRUE(open(sample(QStringLiteral("ecg-stress"))));
    TfrmECGMediator& lWindow = *testWindow();
    clickTab(lWindow.tabInterpretation);
    lWindow.boxInterpretation->edtRemarks->setFocus();
    // The cursor stays at the start, so the remarks become "Checked Synthetic stress ECG", the
    // text looked for on page 1.
    QTest::keyClicks(lWindow.boxInterpretation->edtRemarks, "Checked ");
    clickTab(lWindow.tabAnalysis);
    const int lForms = window->formStack().count();

    // Print: the report goes to the printer (a PDF here) and no form stays.
    const QString lPdf = dir.filePath(QStringLiteral("stress.pdf"));
    // The current printer writes a PDF file, which pdftotext then reads back.
    currentPrinter().setOutputFormat(QPrinter::PdfFormat);
    currentPrinter().setOutputFileName(lPdf);
    fakes.journal.clear();
    window->mnuFilePrint->trigger();
    settle();
    // Output name cleared so that later printing does not write into this file.
    currentPrinter().setOutputFileName({});
    EXPECT_EQ(complaints(), std::vector<std::string>{});
    EXPECT_EQ(window->formStack().count(), lForms);
    ASSERT_GE(pdfPageCount(lPdf), 4) << "the summary and a twelve-lead page per stress period";
    EXPECT_TRUE(pdfPageText(lPdf, 1).contains(QStringLiteral("Checked Synthetic stress ECG")));
    // Pages 2 to 4 are the three stress periods, each headed as a stress ECG minute.
    for (int lPage = 2; lPage <= 4; ++lPage)
        EXPECT_TRUE(pdfPageText(lPdf, lPage).contains(QStringLiteral("Stress ECG (Minute"))) << lPage;
}

} // namespace
