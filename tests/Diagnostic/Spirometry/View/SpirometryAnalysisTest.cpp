// The spirometry analysis box driven as the user meets it (offscreen): the
// trials on the charts and in the grids, selecting by grid and by chart,
// Make Best, Delete, Revert and another reference model, each reaching the
// chart, the tables and the window's copy of the record.

#include "Common/View/TChartCustom.h"
#include "Diagnostic/Spirometry/Model/SpiroFlowVolumeGraph.h"
#include "Diagnostic/Spirometry/Model/SpiroStatsAssessment.h"
#include "Diagnostic/Spirometry/View/SpiroViewFixture.h"
#include "Diagnostic/Spirometry/View/TSpirometryAnalysis.h"
#include "External/TChartStaticPixelContext.h"
#include "Platform/Chart/ChartColor.h"
#include "Platform/Chart/ChartSeries.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using quarn::spiro::SpiroViewFixture;

// Returns the text of the item at the given row and column, or an empty string where the grid
// holds no item, so tests can compare empty cells without checking for null first.
QString cell(const QTableWidget* pGrid, int pRow, int pColumn)
{
    const QTableWidgetItem* lItem = pGrid->item(pRow, pColumn);
    return lItem ? lItem->text() : QString();
}

// Collects each action's enabled flag in the menu's own order, so a whole menu is compared as one
// vector. Position k in the vector stands for actions()[k].
std::vector<bool> itemStates(const QMenu* pMenu)
{
    std::vector<bool> lStates;
    for (const QAction* lAction : pMenu->actions())
        lStates.push_back(lAction->isEnabled());
    return lStates;
}

// Fixture that opens one record in a shown analysis box. Each test then reaches the box's grids,
// charts and menus directly through its public members.
class SpirometryAnalysis : public SpiroViewFixture {
protected:
    // Loads the named sample through the base fixture's record() and hands it to show().
    void open(const std::string& pSample) { show(record(pSample)); }

    // ASSERT_TRUE here returns from show() on failure, so a test whose record is missing stops
    // before any box exists. Calling show() again replaces both the record and the box.
    void show(std::unique_ptr<SpiroData> pData)
    {
        ASSERT_TRUE(pData);
        data = std::move(pData);
        box = std::make_unique<TSpirometryAnalysis>();
        box->resize(1000, 700);
        // The box gets a raw pointer, while the fixture keeps ownership of the record in data.
        box->setData(data.get());
        box->show();
        // Waits until the window is exposed, so the cell rectangles and chart coordinates that the
        // clicks use come from a window that has been laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        // Activation comes last, once the box is visible. The incomplete-profile test counts each
        // activation as one entry.
        box->setActive(true);
    }

    // A click on a row of a trial grid, as the user makes it.
    void clickRow(QTableWidget* pGrid, int pRow)
    {
        // Scrolls first so the cell's visual rectangle lies inside the viewport. Column 1 is used
        // because column 0 holds the trial number. The click goes to the viewport, where the grid
        // receives mouse events; rows that the box moves itself select nothing.
        pGrid->scrollToItem(pGrid->item(pRow, 1));
        QTest::mouseClick(pGrid->viewport(), Qt::LeftButton, {}, pGrid->visualItemRect(pGrid->item(pRow, 1)).center());
    }

    // Pen style of one series, used to tell the best trial (solid) from the others (dashed or
    // dotted).
    Qt::PenStyle style(quarn::Chart* pChart, int pSeries) const { return pChart->series(pSeries)->pen().style(); }

    // A point on the flow-volume chart where a series is drawn.
    QPoint pointOf(int pSeries, int pIndex)
    {
        // Repaints first so the axes map values to pixels with the chart's current layout before
        // the point is computed.
        box->chartFlowVol->repaint();
        const quarn::ChartSeries* lSeries = box->chartFlowVol->series(pSeries);
        return QPoint(box->chartFlowVol->bottomAxis().valueToPixel(lSeries->x(pIndex)),
                      box->chartFlowVol->leftAxis().valueToPixel(lSeries->y(pIndex)));
    }

    // Declared before box, so the box, which holds a raw pointer into the record, is destroyed
    // first.
    std::unique_ptr<SpiroData> data;
    std::unique_ptr<TSpirometryAnalysis> box;
};

TEST_F(SpirometryAnalysis, ShowsTheTrialsAndMovesRowsWithoutCountingThemAsClicks)
{
    open("spiro-normal");
    const SpiroFlowVolumeGraph& lGraph = *box->graph();
    EXPECT_EQ(box->chartFlowVol->seriesCount(), 7) << "three inspirations, three expirations, the predicted curve";
    // The predicted curve is added after the six trial curves, so it takes the last series index.
    EXPECT_EQ(lGraph.predictedCurveGraphIndex(), 6);
    EXPECT_EQ(box->comboBoxReferenceModel->currentText(), "ECCS (1983)");
    // Later tests pick among these three reference models by their text.
    ASSERT_EQ(box->comboBoxReferenceModel->count(), 3);

    // Trial 3 expired most (efforts 0.97, 0.94, 1.0): it is best, solid and marked.
    EXPECT_EQ(data->bestExp(), 2);
    // One title row plus a row per trial, and a label column plus the six measures named in the
    // titles.
    EXPECT_EQ(box->IvStringGridExp->rowCount(), 4);
    EXPECT_EQ(box->IvStringGridExp->columnCount(), 7);
    const QStringList lTitles{"", "FVC", "FEV1", "PEFR", "FEF25", "FEF50", "FEF75"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(cell(box->IvStringGridExp, 0, c), lTitles[c]);
    // Trial numbers carry a trailing space.
    EXPECT_EQ(cell(box->IvStringGridExp, 1, 0), "1 ");
    // The best trial, index 2, sits at row 3 because row 0 holds the titles. Its FVC cell ends
    // with the best mark.
    EXPECT_TRUE(cell(box->IvStringGridExp, 3, 1).endsWith('*')) << cell(box->IvStringGridExp, 3, 1).toStdString();
    EXPECT_FALSE(cell(box->IvStringGridExp, 1, 1).endsWith('*'));
    // Values are right-aligned in a field five characters wide, so a marked cell is six characters
    // long.
    EXPECT_EQ(cell(box->IvStringGridExp, 3, 1).size(), 6) << "a field of five and the mark";
    EXPECT_EQ(cell(box->IvStringGridInsp, 0, 1), "FIVC");
    EXPECT_TRUE(cell(box->IvStringGridInsp, 1, 1).endsWith('*'));
    EXPECT_FALSE(cell(box->IvStringGridInsp, 1, 1).startsWith('-')) << "inspiration listed as positive";
    // expGraphs() maps a trial index to its series index on the flow-volume chart. There the best
    // expiration is solid and the others dashed.
    EXPECT_EQ(style(box->chartFlowVol, lGraph.expGraphs()[2]), Qt::SolidLine);
    EXPECT_EQ(style(box->chartFlowVol, lGraph.expGraphs()[0]), Qt::DashLine);
    EXPECT_EQ(box->chartFlowVol->series(0)->color(), quarn::colorFromRef(clBlue));

    // The tables: the best trial against the predictions, no post columns.
    EXPECT_EQ(box->IvStringGridStats->rowCount(), 10);
    EXPECT_EQ(box->IvStringGridStats->columnCount(), 4);
    EXPECT_EQ(cell(box->IvStringGridStats, 0, 2), "Best");
    EXPECT_EQ(cell(box->IvStringGridStats, 2, 0), "FIVC");
    // The statistics grid is disabled, so it takes no input.
    EXPECT_FALSE(box->IvStringGridStats->isEnabled());
    // Without post-bronchodilator trials, their statistics panel stays hidden while the
    // pre-bronchodilator inspiration panel shows.
    EXPECT_TRUE(box->PanelPostBronchStats->isHidden());
    EXPECT_FALSE(box->PanelPreBronchInsp->isHidden());

    // Only expirations on the volume-time chart, the best solid, the others dotted.
    ASSERT_EQ(box->ChartVolumeTime->seriesCount(), 3);
    // The volume-time chart has one series per expiration, in trial order, so index 2 is the best.
    EXPECT_EQ(style(box->ChartVolumeTime, 2), Qt::SolidLine);
    EXPECT_EQ(style(box->ChartVolumeTime, 0), Qt::DotLine);
    // The volume axis reaches above the largest plateau, which so does not run along the frame.
    const double lPlateau = data->expSpiroWaves()[2].FVC().litres();
    // Worked example: a plateau of 4.0 litres allows a maximum between 4.2 and 4.9 litres.
    EXPECT_GE(box->ChartVolumeTime->leftAxis().maximum(), lPlateau * 1.05);
    EXPECT_LE(box->ChartVolumeTime->leftAxis().maximum(), lPlateau * 1.1 + 0.5);

    // The grid rows sit on the best trials, yet nothing is selected: the box moved them.
    EXPECT_EQ(box->IvStringGridExp->currentRow(), 3);
    EXPECT_EQ(box->IvStringGridInsp->currentRow(), 1);
    EXPECT_FALSE(lGraph.hasSelection());
    // The first two graph actions act on a selected trial, so they are disabled while nothing is
    // selected. Later tests use index 1 to delete and index 4 to revert.
    EXPECT_EQ(itemStates(box->PopupMenuGraph), (std::vector<bool>{false, false, true, true, true}));
    // Opening a record is not an edit.
    EXPECT_FALSE(box->isModified());
    EXPECT_NE(box->lblBTPSInsp2->text(), "25.2 Celcius");
    // fFakes logs calls to the faked message boxes by name. An empty list means no warning was
    // shown.
    EXPECT_TRUE(fFakes.entries("showWarning").empty()) << "a complete profile";
}

TEST_F(SpirometryAnalysis, MakeBestReachesChartsTablesAndRecord)
{
    open("spiro-normal");
    const SpiroFlowVolumeGraph& lGraph = *box->graph();
    // The Best column of statistics row 1 before any change, kept for comparison after Make Best
    // and after Revert.
    const QString lBestBefore = cell(box->IvStringGridStats, 1, 2);
    // Grid row 1 is trial 1, so the selection holds trial index 0.
    clickRow(box->IvStringGridExp, 1);
    ASSERT_TRUE(lGraph.hasSelection());
    EXPECT_EQ(lGraph.selection().position, 0);
    // With an expiration selected, every graph action and both expiration-menu actions are
    // offered, while the inspiration menu's actions are not.
    EXPECT_EQ(itemStates(box->PopupMenuGraph), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(itemStates(box->PopupMenuExp), (std::vector<bool>{true, true}));
    EXPECT_EQ(itemStates(box->PopupMenuInsp), (std::vector<bool>{false, false}));

    // The expiration menu's first action makes the selected trial the best.
    box->PopupMenuExp->actions()[0]->trigger();
    EXPECT_EQ(data->bestExp(), 0);
    EXPECT_TRUE(box->isModified());
    // Solid and broken styles trade places between trials 1 and 3 on both charts.
    EXPECT_EQ(style(box->chartFlowVol, lGraph.expGraphs()[0]), Qt::SolidLine);
    EXPECT_EQ(style(box->chartFlowVol, lGraph.expGraphs()[2]), Qt::DashLine);
    EXPECT_EQ(style(box->ChartVolumeTime, 0), Qt::SolidLine);
    EXPECT_EQ(style(box->ChartVolumeTime, 2), Qt::DotLine);
    const QString lBestAfter = cell(box->IvStringGridStats, 1, 2);
    EXPECT_NE(lBestAfter, lBestBefore);
    // Trimmed because grid values are padded to a fixed field.
    EXPECT_EQ(lBestAfter.trimmed(), cell(box->IvStringGridExp, 1, 1).trimmed()) << "FVC of trial 1";
    EXPECT_EQ(box->IvStringGridExp->currentRow(), 1);

    // Revert brings the default best back and marks the box changed.
    box->storeData();
    EXPECT_FALSE(box->isModified());
    // Revert restores the best trial the analysis chooses itself (trial 3), puts the expiration
    // grid back on that row and clears the selection.
    box->PopupMenuGraph->actions()[4]->trigger();
    EXPECT_EQ(data->bestExp(), 2);
    EXPECT_EQ(box->IvStringGridExp->currentRow(), 3);
    EXPECT_TRUE(box->isModified());
    EXPECT_FALSE(lGraph.hasSelection());
    EXPECT_EQ(cell(box->IvStringGridStats, 1, 2), lBestBefore);
}

TEST_F(SpirometryAnalysis, DeleteRemovesTheTrialEverywhereButNeverTheLastOfASet)
{
    open("spiro-normal");
    const SpiroFlowVolumeGraph& lGraph = *box->graph();
    // The time-axis span before the deletion, used to check that it does not grow afterwards.
    const double lLongest = box->ChartVolumeTime->bottomAxis().maximum();
    clickRow(box->IvStringGridExp, 3); // the best
    // Graph action 1 deletes the selected trial.
    box->PopupMenuGraph->actions()[1]->trigger();
    // The raw waves and their analysed forms shrink together.
    EXPECT_EQ(data->expWaves().size(), 2u);
    EXPECT_EQ(data->expSpiroWaves().size(), 2u);
    // The best is chosen again from the two trials left.
    EXPECT_EQ(data->bestExp(), 0) << "the larger of the two left (effort 0.97)";
    // Six curves remain: three inspirations, two expirations and the prediction.
    EXPECT_EQ(box->chartFlowVol->seriesCount(), 6);
    EXPECT_EQ(box->ChartVolumeTime->seriesCount(), 2);
    EXPECT_LE(box->ChartVolumeTime->bottomAxis().maximum(), lLongest);
    EXPECT_EQ(box->IvStringGridExp->rowCount(), 3);
    // The last row now holds trial 2.
    EXPECT_EQ(cell(box->IvStringGridExp, 2, 0), "2 ");
    // The best mark has moved to row 1, trial 1.
    EXPECT_TRUE(cell(box->IvStringGridExp, 1, 1).endsWith('*')) << "the mark moved";
    EXPECT_EQ(style(box->chartFlowVol, lGraph.expGraphs()[0]), Qt::SolidLine);
    EXPECT_EQ(itemStates(box->PopupMenuGraph)[1], false);
    EXPECT_TRUE(box->isModified());
    EXPECT_TRUE(data->valid());

    // Down to one expiration: Make Best stays offered, Delete never.
    clickRow(box->IvStringGridExp, 2);
    box->PopupMenuExp->actions()[1]->trigger();
    clickRow(box->IvStringGridExp, 1);
    // With one expiration left, Make Best stays enabled while Delete is disabled in both menus.
    EXPECT_EQ(itemStates(box->PopupMenuExp), (std::vector<bool>{true, false}));
    EXPECT_EQ(itemStates(box->PopupMenuGraph)[1], false);
    // Triggering the disabled action directly must still leave one expiration and its grid row.
    box->PopupMenuExp->actions()[1]->trigger(); // even a stale menu deletes nothing
    EXPECT_EQ(data->expWaves().size(), 1u);
    EXPECT_EQ(box->IvStringGridExp->rowCount(), 2);
}

TEST_F(SpirometryAnalysis, ClickingCurvesSelectsAndTheBackgroundClears)
{
    open("spiro-normal");
    const SpiroFlowVolumeGraph& lGraph = *box->graph();
    // Series index of trial 2's expiration.
    const int lSeries = lGraph.expGraphs()[1];
    // A point of the curve where no other curve lies as near.
    QPoint lOnCurve(-1, -1);
    // Walks the curve's points and keeps the first one where seriesAt() answers this series,
    // because other curves may cross it or lie nearer elsewhere. The x() < 0 test stops the loop
    // once a point is found.
    for (int i = 0; i < box->chartFlowVol->series(lSeries)->count() && lOnCurve.x() < 0; ++i)
        if (box->seriesAt(pointOf(lSeries, i)) == lSeries)
            lOnCurve = pointOf(lSeries, i);
    ASSERT_GE(lOnCurve.x(), 0);

    // A right click selects the curve before its menu opens.
    QTest::mousePress(box->chartFlowVol, Qt::RightButton, {}, lOnCurve);
    QTest::mouseRelease(box->chartFlowVol, Qt::RightButton, {}, lOnCurve);
    EXPECT_EQ(lGraph.selectedGraphIndex(), lSeries);
    // Trial 2 is row 2 of the expiration grid, and the selected curve turns white.
    EXPECT_EQ(box->IvStringGridExp->currentRow(), 2);
    EXPECT_EQ(box->chartFlowVol->series(lSeries)->color(), quarn::colorFromRef(clWhite));
    EXPECT_TRUE(box->PopupMenuGraph->actions()[0]->isEnabled());
    // Hides the context menu the right click opened, so the clicks that follow reach the chart.
    box->PopupMenuGraph->hide();

    // The predicted curve selects no trial.
    const QPoint lOnPrediction = pointOf(lGraph.predictedCurveGraphIndex(), 1);
    if (box->seriesAt(lOnPrediction) == lGraph.predictedCurveGraphIndex()) {
        QTest::mouseClick(box->chartFlowVol, Qt::LeftButton, {}, lOnPrediction);
        EXPECT_FALSE(lGraph.hasSelection());
        // With no trial selected, the first graph action is disabled.
        EXPECT_FALSE(box->PopupMenuGraph->actions()[0]->isEnabled());
    }

    QTest::mouseClick(box->chartFlowVol, Qt::LeftButton, {}, lOnCurve);
    ASSERT_TRUE(lGraph.hasSelection());
    // A click at (2, 2), near the chart's top left corner, hits no curve. It clears the selection,
    // returns the grid to the best row and the curve to blue.
    QTest::mouseClick(box->chartFlowVol, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(lGraph.hasSelection());
    EXPECT_EQ(box->IvStringGridExp->currentRow(), 3) << "back on the best";
    EXPECT_EQ(box->chartFlowVol->series(lSeries)->color(), quarn::colorFromRef(clBlue));
}

TEST_F(SpirometryAnalysis, AnotherReferenceModelInterpretsTheRecordAgain)
{
    open("spiro-obstructed");
    // The predicted value in statistics row 1 and the predicted curve's series index, both taken
    // before the model changes.
    const QString lPredicted = cell(box->IvStringGridStats, 1, 1);
    const int lPredictedCurve = box->graph()->predictedCurveGraphIndex();
    // Choosing a combo entry writes the model into the record at once and marks the box modified.
    box->comboBoxReferenceModel->setCurrentIndex(box->comboBoxReferenceModel->findText("None"));
    EXPECT_EQ(data->referenceModel().name().toString(), "None");
    EXPECT_TRUE(box->isModified());
    EXPECT_EQ(cell(box->IvStringGridStats, 1, 1).trimmed(), "") << "no prediction without a model";
    EXPECT_NE(lPredicted.trimmed(), "");
    // The predicted curve keeps its series index but loses all its points.
    EXPECT_EQ(box->graph()->predictedCurveGraphIndex(), lPredictedCurve);
    EXPECT_EQ(box->chartFlowVol->series(lPredictedCurve)->count(), 0);
    // The interpretation runs again on the change, and without predictions it gives class 0.
    EXPECT_EQ(data->suggestedAirwayObstruction(), 0) << "interpreted again: unknown without predictions";

    // Another model refills the predicted curve, and the obstructed sample is classed at least 3
    // again.
    box->comboBoxReferenceModel->setCurrentIndex(box->comboBoxReferenceModel->findText("Schoenberg (1978)"));
    EXPECT_EQ(data->referenceModel().name().toString(), "Schoenberg (1978)");
    EXPECT_GT(box->chartFlowVol->series(lPredictedCurve)->count(), 0);
    EXPECT_GE(data->suggestedAirwayObstruction(), 3);
}

TEST_F(SpirometryAnalysis, PostBronchodilatorTrialsGetTheirGridsAndColour)
{
    open("spiro-post");
    // Post-bronchodilator trials show their statistics panel and add three columns, the last one
    // titled %Change.
    EXPECT_FALSE(box->PanelPostBronchStats->isHidden());
    EXPECT_EQ(box->IvStringGridStats->columnCount(), 7);
    EXPECT_EQ(cell(box->IvStringGridStats, 0, 6), "%Change");
    EXPECT_EQ(box->IvStringGridPostExp->rowCount(), 4);
    // Thirteen curves: three inspirations and three expirations before and after the
    // bronchodilator, plus the prediction.
    EXPECT_EQ(box->chartFlowVol->seriesCount(), 13);
    ASSERT_EQ(box->ChartVolumeTime->seriesCount(), 6);
    // On the volume-time chart the post expirations follow the three pre ones and are drawn red.
    EXPECT_EQ(box->ChartVolumeTime->series(4)->color(), quarn::colorFromRef(clRed));

    // Row 2 of the post inspiration grid is trial 2, so Make Best sets bestPostInsp to index 1.
    clickRow(box->IvStringGridPostInsp, 2);
    EXPECT_FALSE(box->graph()->selection().preBronchodilator);
    EXPECT_TRUE(box->graph()->selection().inspiratory);
    EXPECT_EQ(itemStates(box->PopupMenuPostInsp), (std::vector<bool>{true, true}));
    box->PopupMenuPostInsp->actions()[0]->trigger();
    EXPECT_EQ(data->bestPostInsp(), 1);
}

TEST_F(SpirometryAnalysis, AnIncompleteProfileWarnsOnEveryEntry)
{
    // The box is never shown here; only setData and activation run.
    data = record("spiro-normal");
    PatientParameters lPatient = data->patientParameters();
    // A height of zero with a recorded date leaves the patient profile incomplete.
    lPatient.height() = PerishableGen<Length>(Length(0.0, 0), DateTime(2003, 3, 5, 8, 0, 0));
    data->setPatientParameters(lPatient);
    TSpirometryAnalysis lBox;
    lBox.setData(data.get());
    lBox.setActive(true);
    // Two activations with a deactivation between them give one warning each.
    lBox.setActive(false);
    lBox.setActive(true);
    EXPECT_EQ(fFakes.entries("showWarning").size(), 2u);
}

// A damaged file whose trial volumes never reach a fraction of their FVC:
// those flows show as empty cells, the trial's other values as they are.
TEST_F(SpirometryAnalysis, AFlowATrialCannotGiveShowsAsAnEmptyCell)
{
    // Read straight from a file in the fuzz corpus rather than a named sample, then shown like the
    // others.
    LinuxFileSource lSource(QUARN_SOURCE_DIR "/fuzz/corpus/TestWindow/spiro-flow-never-reached");
    auto lData = std::make_unique<SpiroData>(lSource);
    ASSERT_TRUE(lSource.valid());
    show(std::move(lData));
    int lEmpty = 0;
    const auto& lExpirations = data->expSpiroWaves();
    // One title row plus one row per expiration.
    ASSERT_EQ(box->IvStringGridExp->rowCount(), int(lExpirations.size()) + 1);
    for (std::size_t i = 0; i < lExpirations.size(); ++i) {
        const SpiroExpWaveform& lWave = lExpirations[i];
        const int lRow = int(i) + 1;
        // FEV1 is shown for every trial, whatever its flows.
        EXPECT_FALSE(cell(box->IvStringGridExp, lRow, 2).isEmpty()) << "FEV1 of trial " << lRow;
        const Flow lFlows[] = {lWave.FEF25(), lWave.FEF50(), lWave.FEF75()};
        for (int f = 0; f < 3; ++f) {
            // Columns 4 to 6 hold FEF25, FEF50 and FEF75. Each is empty exactly when the trial's
            // flow is not valid.
            EXPECT_EQ(cell(box->IvStringGridExp, lRow, 4 + f).isEmpty(), !lFlows[f].valid())
                << "trial " << lRow << " column " << 4 + f;
            lEmpty += lFlows[f].valid() ? 0 : 1;
        }
    }
    const auto& lInspirations = data->inspSpiroWaves();
    for (std::size_t i = 0; i < lInspirations.size(); ++i) {
        // Column 3 of the inspiration grid holds FIF50, which is empty in the same way.
        EXPECT_EQ(cell(box->IvStringGridInsp, int(i) + 1, 3).isEmpty(), !lInspirations[i].FIF50().valid()) << i;
        lEmpty += lInspirations[i].FIF50().valid() ? 0 : 1;
    }
    // Makes sure the file really holds at least one flow that cannot be computed, so the checks
    // above covered an empty cell.
    EXPECT_GT(lEmpty, 0) << "the file has a flow its trial cannot give";
}

} // namespace
