// The ECG analysis box on its own: status window, tabs, the rhythm strip and
// the PQRST lead as the user picks them.

#include "Diagnostic/ECG/View/TECGAnalysis.h"
#include "Diagnostic/ECG/View/TECGAnalysisPeriod.h"
#include "Diagnostic/ECG/View/TECGGraphChannels.h"
#include "External/ECGChartAdapter.h"
#include "External/ECGChartSeriesAdapter.h"
#include "Support/AssertionCapture.h"

#include "EcgViewSupport.h"

#include "Common/View/TChartCustom.h"
#include "Diagnostic/ECG/View/TECGCaptureGraph.h"

#include <QComboBox>
#include <QLabel>
#include <QCoreApplication>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace quarn::ecgviewtest;

namespace {

class ECGAnalysisBox : public ::testing::Test {
protected:
    std::unique_ptr<ECGData> record(const std::string& pSample)
    {
        const std::string lPath = files.write(pSample);
        return lPath.empty() ? nullptr : readEcg(lPath);
    }

    // On screen at a size that shows every strip, showing the record.
    static void show(TECGAnalysis& pBox, ECGData& pData)
    {
        pBox.resize(900, 700);
        pBox.show();
        pBox.setData(&pData);
    }

    // The lead a chart adapter draws ("" for none).
    static std::string leadOf(const ECGChartAdapter* pAdapter, const ECGData& pData)
    {
        if (!pAdapter || pAdapter->leads().empty())
            return {};
        const Waveform* lDrawn = &pAdapter->leads().front()->waveform();
        for (const auto& [lLead, lWave] : pData.processedWaveforms().waveforms())
            if (&lWave == lDrawn)
                return channelName(lLead);
        return "?";
    }

    EcgWorld world;
    SampleFiles files;
};

TEST_F(ECGAnalysisBox, ARestTestShowsNoTabsAndItsLeadsUnderTheStatusWindow)
{
    std::unique_ptr<ECGData> lData = record("ecg-resting-60");
    ASSERT_TRUE(lData);
    TECGAnalysis lBox;
    show(lBox, *lData);
    EXPECT_EQ(lBox.tabMain->count(), 0);
    EXPECT_EQ(world.messages.calls(),
              (std::vector<std::string>{"showStatusWindow: \r\r\rProcessing ECG data...Please wait.", "hideStatusWindow"}));
    EXPECT_FALSE(lBox.isModified());
    TECGAnalysisPeriod& lPeriod = *lBox.analysisPeriod;
    EXPECT_EQ(lPeriod.graphMain->ECGFunction(), ECG_ANALYSIS);
    EXPECT_TRUE(lPeriod.pnlBP->isHidden());
    EXPECT_EQ(leadOf(lPeriod.rhythmAdapter(), *lData), "V1") << "the preferences' default rhythm lead";
    EXPECT_EQ(leadOf(lPeriod.pqrstAdapter(), *lData), "V1");
    EXPECT_EQ(lPeriod.lblOverviewHeartRate->text(), lPeriod.lblPQRSTHeartRate->text());

    // Preferences changed in the window: derived again under the status window.
    lBox.preferencesChanged();
    EXPECT_EQ(world.messages.calls().size(), 4u);
    EXPECT_EQ(world.messages.calls().back(), "hideStatusWindow");
    EXPECT_EQ(leadOf(lPeriod.leadAdapter(ECG_V6), *lData), "V6");
}

TEST_F(ECGAnalysisBox, ThePQRSTLeadFollowsAChosenStripButNotTheOtherWayRound)
{
    std::unique_ptr<ECGData> lData = record("ecg-resting-75");
    ASSERT_TRUE(lData);
    TECGAnalysis lBox;
    show(lBox, *lData);
    TECGAnalysisPeriod& lPeriod = *lBox.analysisPeriod;
    QCoreApplication::processEvents();

    lPeriod.cmbChannel->setCurrentIndex(ECG_AVL);
    EXPECT_EQ(leadOf(lPeriod.pqrstAdapter(), *lData), "aVL");
    EXPECT_EQ(leadOf(lPeriod.rhythmAdapter(), *lData), "V1");

    QTest::mouseClick(lPeriod.graphMain->graph(ECG_V3)->chartMain, Qt::LeftButton);
    EXPECT_EQ(leadOf(lPeriod.rhythmAdapter(), *lData), "V3");
    EXPECT_EQ(leadOf(lPeriod.pqrstAdapter(), *lData), "V3");
    EXPECT_EQ(lPeriod.cmbChannel->currentText(), "V3");
    EXPECT_TRUE(lPeriod.graphMain->graph(ECG_V3)->isSelected());
    EXPECT_FALSE(lPeriod.graphMain->graph(ECG_V1)->isSelected());
    // Each chart follows its own graph kind of the preferences.
    EXPECT_EQ(lPeriod.pqrstAdapter()->graphType(), ECG_PQRST);
    EXPECT_EQ(lPeriod.rhythmAdapter()->graphType(), ECG_ANALYSIS_RHYTHM);
    EXPECT_EQ(lPeriod.leadAdapter(ECG_I)->graphType(), ECG_ANALYSIS_CHANNEL);
}

// The rhythm strip zooms by a left drag down and right, a drag up and left
// undoes it, and a right drag pans it both ways; the lead strips do none of it.
TEST_F(ECGAnalysisBox, OnlyTheRhythmStripZoomsAndPans)
{
    std::unique_ptr<ECGData> lData = record("ecg-resting-75");
    ASSERT_TRUE(lData);
    TECGAnalysis lBox;
    show(lBox, *lData);
    QCoreApplication::processEvents();
    TECGAnalysisPeriod& lPeriod = *lBox.analysisPeriod;
    struct Range {
        double x0, x1, y0, y1;
    };
    const auto lRange = [](const ECGChartAdapter& pPaper) {
        return Range{pPaper.xMinimum(), pPaper.xMaximum(), pPaper.yMinimum(), pPaper.yMaximum()};
    };
    const auto lDrag = [](QWidget& pChart, Qt::MouseButton pButton, QPoint pFrom, QPoint pTo) {
        QTest::mousePress(&pChart, pButton, {}, pFrom);
        QTest::mouseMove(&pChart, (pFrom + pTo) / 2);
        QTest::mouseMove(&pChart, pTo);
        QTest::mouseRelease(&pChart, pButton, {}, pTo);
        QCoreApplication::processEvents();
    };

    TChartCustom& lStrip = *lPeriod.graphMain->rhythmStripGraph()->chartMain;
    const ECGChartAdapter& lPaper = *lPeriod.rhythmAdapter();
    const QRect lPlot = lStrip.plotRect();
    ASSERT_GT(lPlot.height(), 40);
    const Range lWhole = lRange(lPaper);
    const QPoint lCentre = lPlot.center();
    lDrag(lStrip, Qt::LeftButton, lCentre - QPoint(60, 15), lCentre + QPoint(60, 15));
    const Range lZoomed = lRange(lPaper);
    EXPECT_TRUE(lStrip.zoomed());
    EXPECT_LT(lZoomed.y1 - lZoomed.y0, (lWhole.y1 - lWhole.y0) * 0.6);
    // The grid stays square: the time axis narrows with the amplitude axis.
    EXPECT_NEAR((lZoomed.x1 - lZoomed.x0) / (lZoomed.y1 - lZoomed.y0), (lWhole.x1 - lWhole.x0) / (lWhole.y1 - lWhole.y0),
                0.05 * (lWhole.x1 - lWhole.x0) / (lWhole.y1 - lWhole.y0));

    // The paper dragged left and up: later paper and lower millivolts come in.
    lDrag(lStrip, Qt::RightButton, lCentre, lCentre + QPoint(-80, -20));
    const Range lPanned = lRange(lPaper);
    EXPECT_GT(lPanned.x0, lZoomed.x0 + 1.0);
    EXPECT_LT(lPanned.y0, lZoomed.y0 - 0.5);
    EXPECT_NEAR(lPanned.x1 - lPanned.x0, lZoomed.x1 - lZoomed.x0, 1e-6);

    lDrag(lStrip, Qt::LeftButton, lCentre + QPoint(60, 15), lCentre - QPoint(60, 15));
    EXPECT_FALSE(lStrip.zoomed());
    EXPECT_NEAR(lRange(lPaper).y1 - lRange(lPaper).y0, lWhole.y1 - lWhole.y0, 1e-6);

    // A lead strip keeps its paper whatever is dragged over it.
    TChartCustom& lLeadI = *lPeriod.graphMain->graph(ECG_I)->chartMain;
    const ECGChartAdapter& lPaperI = *lPeriod.leadAdapter(ECG_I);
    const Range lBefore = lRange(lPaperI);
    const QPoint lMiddle = lLeadI.plotRect().center();
    lDrag(lLeadI, Qt::LeftButton, lMiddle - QPoint(30, 8), lMiddle + QPoint(30, 8));
    lDrag(lLeadI, Qt::RightButton, lMiddle, lMiddle + QPoint(-40, -10));
    EXPECT_FALSE(lLeadI.zoomed());
    const Range lAfter = lRange(lPaperI);
    EXPECT_EQ(std::vector<double>({lAfter.x0, lAfter.x1, lAfter.y0, lAfter.y1}),
              std::vector<double>({lBefore.x0, lBefore.x1, lBefore.y0, lBefore.y1}));
}

TEST_F(ECGAnalysisBox, AStressTestStartsWithItsFirstPeriod)
{
    std::unique_ptr<ECGData> lData = record("ecg-stress");
    ASSERT_TRUE(lData);
    TECGAnalysis lBox;
    show(lBox, *lData);
    ASSERT_EQ(lBox.tabMain->count(), 3);
    EXPECT_EQ(lBox.tabMain->currentIndex(), 0);
    EXPECT_FALSE(lBox.analysisPeriod->pnlBP->isHidden());
    EXPECT_EQ(lBox.analysisPeriod->lblSystVal->text(), "130");
    // The same box given a rest test drops the tabs.
    std::unique_ptr<ECGData> lRest = record("ecg-code16");
    ASSERT_TRUE(lRest);
    lBox.setData(lRest.get());
    EXPECT_EQ(lBox.tabMain->count(), 0);
    EXPECT_TRUE(lBox.analysisPeriod->pnlBP->isHidden());
}

// A damaged file's trace width of 4.7e61 mm: its strips draw at the widest
// pen Qt takes, none keeps a width the file did not ask for.
TEST_F(ECGAnalysisBox, ATraceWidthNoPenHoldsDrawsAtTheWidestPen)
{
    std::unique_ptr<ECGData> lData = readEcg(QUARN_SOURCE_DIR "/fuzz/corpus/TestWindow/ecg-trace-width-beyond-int");
    ASSERT_TRUE(lData);
    TECGAnalysis lBox;
    show(lBox, *lData);
    TECGAnalysisPeriod& lPeriod = *lBox.analysisPeriod;
    ASSERT_FALSE(lBox.grab().isNull());
    std::vector<const ECGChartAdapter*> lCharts{lPeriod.rhythmAdapter(), lPeriod.pqrstAdapter()};
    for (const auto& [lLead, lWave] : lData->processedWaveforms().waveforms())
        lCharts.push_back(lPeriod.leadAdapter(lLead));
    int lWidest = 0;
    for (const ECGChartAdapter* lAdapter : lCharts) {
        if (!lAdapter || lAdapter->leads().empty())
            continue;
        const double lPixels = lAdapter->graphPreferences().traceWidth().convertToMillimetres() / lAdapter->mmPerPixelX();
        if (lPixels > ChartAdapter::WidestPen) {
            ++lWidest;
            EXPECT_EQ(lAdapter->leads().front()->series()->pen().width(), ChartAdapter::WidestPen)
                << int(lAdapter->graphType());
        }
    }
    EXPECT_GT(lWidest, 0);
}

TEST_F(ECGAnalysisBox, PreferencesChangedBeforeAnyRecordIsABrokenCall)
{
    quarn::AssertionCapture lAssertions;
    TECGAnalysis lBox;
    const std::string lMessage = quarn::AssertionCapture::messageOf([&] { lBox.preferencesChanged(); });
    EXPECT_NE(lMessage.find("fData"), std::string::npos) << lMessage;
}

} // namespace
