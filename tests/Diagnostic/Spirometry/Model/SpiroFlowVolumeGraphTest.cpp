/*
 * Drives SpiroFlowVolumeGraph through a recording GraphPixelContext and checks what it leaves
 * there: the points of each curve, the pen each graph carries, which graphs stay active and how
 * often an axis is fitted. A shared load step fills a fixed set of pre- and post-bronchodilator
 * trials, so every graph number is known in advance. Each test then selects, deletes, promotes or
 * redraws, and reads pens back as "colour/style/width" strings. Broken rules are read back as
 * assertion messages through AssertionCapture.
 */
#include "Diagnostic/Spirometry/Model/SpiroFlowVolumeGraph.h"

#include "Diagnostic/Spirometry/Model/DefaultSpiroReferenceModelFactory.h"
#include "FakeSpiroReferenceModel.h"
#include "GraphPixelContext.h"
#include "SpiroTestSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/CoreFakes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace quarn::spiro;

// A model whose predicted curve is two points.
class LineModel : public FakeSpiroReferenceModel {
public:
    // Draws a straight two-point line, so the predicted curve becomes one graph with a known index
    // whatever the patient, date or preferences.
    void plotPredictedCurve(PixelContext& pContext, const PatientParameters&, const DateTime&,
                            const SpiroPreferences&) const override
    {
        pContext.addPoint(0.0, 0.0, Pen(clBlack, psSolid, 1));
        pContext.addPoint(1.0, 5.0, Pen(clBlack, psSolid, 1));
    }
    // A copy made through the base pointer stays a LineModel and keeps drawing the same line.
    SpiroReferenceModel* clone() const override { return new LineModel(*this); }
};

// Both helpers sample at 100 Hz, so each pair of samples spans 0.01 s; the point tests rely on
// that step.
SpiroExpWaveform expiration(const std::vector<double>& pFlows) { return SpiroExpWaveform(waveformOf(pFlows, 100)); }
SpiroInspWaveform inspiration(const std::vector<double>& pFlows) { return SpiroInspWaveform(waveformOf(pFlows, 100)); }

// Gives text in the same form as GraphPixelContext::pen, so the colour's number, the style's
// number and the width are compared in one string.
std::string pen(PenColorEnum pColour, PenStyleEnum pStyle, int pWidth)
{
    return std::to_string(pColour) + "/" + std::to_string(pStyle) + "/" + std::to_string(pWidth);
}

class FlowVolumeGraph : public ::testing::Test {
protected:
    // Three distinct colours let the pen checks tell pre trials, post trials and the predicted
    // curve apart.
    FlowVolumeGraph()
    {
        fPreferences.setPreBronchColour(clBlue);
        fPreferences.setPostBronchColour(clRed);
        fPreferences.setReferenceModelColour(clGreen);
    }

    // Pre: one inspiration (graph 0), three expirations (graphs 1-3; the
    // largest is the second); post: one expiration (graph 4).
    void load(SpiroFlowVolumeGraph& pGraph)
    {
        // The tests later read bestInsp() as 0, bestExp() as 1 and bestPostExp() as 0, matching
        // the trailing numbers passed below.
        const std::deque<SpiroInspWaveform> lInsp{inspiration({0, -2, -3, -2, 0})};
        const std::deque<SpiroExpWaveform> lExp{expiration({0, 2, 3, 2, 0}), expiration({0, 5, 6, 4, 2, 0}),
                                                expiration({0, 4, 5, 3, 0})};
        // The raw lists are default-filled but sized to match the trial lists, one entry per
        // trial; the delete test checks that rawExpWaves shrinks together with expWaves.
        pGraph.setPreWaves(lInsp, lExp, std::deque<PaddedRawWaveform>(1), std::deque<PaddedRawWaveform>(3), 0, 1);
        pGraph.setPostWaves({}, {expiration({0, 3, 4, 3, 0})}, {}, std::deque<PaddedRawWaveform>(1), -1, 0);
    }

    quarn::CoreFakes fFakes;
    DefaultSpiroReferenceModelFactory fModels;
    quarn::AssertionCapture fCapture;
    SpiroPreferences fPreferences;
    GraphPixelContext fContext;
    PatientParameters fPatient;
    DateTime fAt{2003, 1, 10, 9, 0, 0};
};

// The selection pen is white unless pre or post already uses white, then black, and red when white
// and black are both taken; each case forces one of these choices.
TEST_F(FlowVolumeGraph, HighlightColourAvoidsBothSetColours)
{
    struct Case {
        PenColorEnum pre, post, highlight;
    };
    const Case lCases[] = {{clWhite, clBlack, clRed}, {clBlue, clRed, clWhite}, {clBlue, clWhite, clBlack},
                           {clBlack, clWhite, clRed}};
    for (const Case& c : lCases) {
        fPreferences.setPreBronchColour(c.pre);
        fPreferences.setPostBronchColour(c.post);
        // A fresh graph per case picks up the new colours, and clear() lets the next load start
        // again at graph 0.
        SpiroFlowVolumeGraph lGraph(fContext, fPreferences);
        load(lGraph);
        // Selecting the first expiration repaints graph 1, so its pen is the highlight.
        lGraph.selectExp(0);
        EXPECT_EQ(fContext.pen(1), pen(c.highlight, psSolid, 1)) << c.pre << " " << c.post;
        lGraph.clear();
    }
}

TEST_F(FlowVolumeGraph, PensFollowBestAndSelection)
{
    SpiroFlowVolumeGraph lGraph(fContext, fPreferences);
    load(lGraph);
    lGraph.showReferenceCurve(LineModel(), fPatient, fAt);
    // Six graphs: inspiration 0, expirations 1 to 3, post expiration 4 and the predicted curve 5.
    ASSERT_EQ(fContext.graphCount(), 6);
    // The best trial of each list is drawn solid and the others dashed: graph 2 holds best
    // expiration 1, graph 1 does not.
    EXPECT_EQ(fContext.pen(0), pen(clBlue, psSolid, 1));
    EXPECT_EQ(fContext.pen(1), pen(clBlue, psDash, 1));
    EXPECT_EQ(fContext.pen(2), pen(clBlue, psSolid, 1));
    EXPECT_EQ(fContext.pen(4), pen(clRed, psSolid, 1));
    EXPECT_EQ(fContext.pen(5), pen(clGreen, psDash, 0)) << "the predicted curve as first drawn";

    // Selecting the predicted curve stores it and highlights nothing.
    lGraph.selectGraph(5);
    EXPECT_FALSE(lGraph.hasSelection());
    EXPECT_EQ(lGraph.selection().position, -1);
    EXPECT_EQ(fContext.pen(5), pen(clGreen, psDash, 0));

    // The selection records position 2 in the pre expiration list, not graph number 3.
    lGraph.selectExp(2);
    EXPECT_TRUE(lGraph.hasSelection());
    EXPECT_EQ(lGraph.selection().position, 2);
    EXPECT_FALSE(lGraph.selection().inspiratory);
    EXPECT_TRUE(lGraph.selection().preBronchodilator);
    EXPECT_EQ(fContext.pen(3), pen(clWhite, psSolid, 1));

    // Make best: the trial keeps the selection and shows its normal (now solid) pen.
    lGraph.makeSelectedBest();
    // The promoted trial keeps graph 3 as the selected graph, and the former best, graph 2, falls
    // back to a dashed pen.
    EXPECT_EQ(lGraph.bestExp(), 2);
    EXPECT_EQ(lGraph.selectedGraphIndex(), 3);
    EXPECT_EQ(fContext.pen(3), pen(clBlue, psSolid, 1));
    EXPECT_EQ(fContext.pen(2), pen(clBlue, psDash, 1));

    // Another selection gives the earlier one its normal pen back.
    lGraph.selectPostExp(0);
    EXPECT_EQ(fContext.pen(3), pen(clBlue, psSolid, 1));
    EXPECT_EQ(fContext.pen(4), pen(clWhite, psSolid, 1));
    EXPECT_FALSE(lGraph.selection().preBronchodilator);
    // Clearing restores the post trial's red pen and sets the selected index to -1.
    lGraph.clearSelection();
    EXPECT_EQ(fContext.pen(4), pen(clRed, psSolid, 1));
    EXPECT_EQ(lGraph.selectedGraphIndex(), -1);

    // With best expiration now 2, only graphs 0, 3, 4 and 5 stay active; graphs 1 and 2 are
    // hidden.
    lGraph.showBestOnly();
    std::vector<bool> lActive;
    for (const auto& g : fContext.graphs)
        lActive.push_back(g.active);
    EXPECT_EQ(lActive, (std::vector<bool>{true, false, false, true, true, true}));
    lGraph.showAll();
    for (const auto& g : fContext.graphs)
        EXPECT_TRUE(g.active);
}

TEST_F(FlowVolumeGraph, DeleteKeepsIndicesInStepAndChoosesANewBest)
{
    SpiroFlowVolumeGraph lGraph(fContext, fPreferences);
    load(lGraph);
    lGraph.showReferenceCurve(LineModel(), fPatient, fAt);
    ASSERT_EQ(lGraph.predictedCurveGraphIndex(), 5);

    // Graph 3 (the third expiration) goes: the predicted curve and the post trial move down.
    lGraph.selectGraph(3);
    // Removing graph 3 shifts every later graph down by one, so the graph lists and the predicted
    // index are renumbered along with the context.
    lGraph.deleteSelected();
    EXPECT_EQ(lGraph.predictedCurveGraphIndex(), 4);
    EXPECT_EQ(lGraph.expGraphs(), (std::deque<int>{1, 2}));
    EXPECT_EQ(lGraph.postExpGraphs(), (std::deque<int>{3}));
    EXPECT_EQ(lGraph.expWaves().size(), 2u);
    EXPECT_EQ(lGraph.rawExpWaves().size(), 2u);
    // The deleted trial came after the best, so best index 1 stays and the selection is dropped.
    EXPECT_EQ(lGraph.bestExp(), 1);
    EXPECT_EQ(lGraph.selectedGraphIndex(), -1);
    EXPECT_EQ(fContext.graphCount(), 5);

    // The best goes: the larger remaining trial becomes best and is drawn solid.
    lGraph.selectExp(1);
    lGraph.deleteSelected();
    EXPECT_EQ(lGraph.bestExp(), 0);
    EXPECT_EQ(fContext.pen(1), pen(clBlue, psSolid, 1));

    // Deleting a trial before the best lowers the best index.
    lGraph.clear();
    // Reloading restores the five original trials with best expiration 1.
    load(lGraph);
    lGraph.selectExp(0);
    // Position 0 lies ahead of best 1, so the best moves to 0 and still names the same trial.
    lGraph.deleteSelected();
    EXPECT_EQ(lGraph.bestExp(), 0);
    EXPECT_EQ(lGraph.expWaves().size(), 2u);

    // The last trial of a list leaves no best.
    lGraph.selectPostExp(0);
    // Both post lists are now empty, so the best becomes -1 and both post queries report false.
    lGraph.deleteSelected();
    EXPECT_EQ(lGraph.bestPostExp(), -1);
    EXPECT_FALSE(lGraph.hasPostExpWaves());
    EXPECT_FALSE(lGraph.hasPostWaves());

    // The predicted curve re-drawn after deletes replaces itself.
    lGraph.showReferenceCurve(LineModel(), fPatient, fAt);
    const int lCount = fContext.graphCount();
    // A second draw takes the place of the first, so the count holds and the curve stays the last
    // graph.
    lGraph.showReferenceCurve(LineModel(), fPatient, fAt);
    EXPECT_EQ(fContext.graphCount(), lCount);
    EXPECT_EQ(lGraph.predictedCurveGraphIndex(), lCount - 1);
}

TEST_F(FlowVolumeGraph, EditsWithoutASelectionAreBrokenRules)
{
    SpiroFlowVolumeGraph lGraph(fContext, fPreferences);
    load(lGraph);
    // messageOf runs the call and returns the message raised, which isAssertion matches against
    // the rule text and the class name.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lGraph.makeSelectedBest(); }),
                                   "_selectedGraphIndex>=0", "SpiroFlowVolumeGraph"));
    lGraph.showReferenceCurve(LineModel(), fPatient, fAt);
    // The predicted curve can be selected but not deleted.
    lGraph.selectGraph(lGraph.predictedCurveGraphIndex());
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lGraph.deleteSelected(); }), "deleted",
                                   "SpiroFlowVolumeGraph"));
    EXPECT_EQ(fContext.graphCount(), 6) << "nothing removed";
}

TEST_F(FlowVolumeGraph, PointsOfExpirationAndInspiration)
{
    SpiroFlowVolumeGraph lGraph(fContext, fPreferences);
    // A negative flow adds no point, yet its volume counts in the next.
    lGraph.addExpWave(expiration({0, 2, -2, 2, 0}), PaddedRawWaveform());
    // For {0, 2, -2, 2, 0}: the first pair adds (0 + 2) / 2 × 0.01 = 0.01 l; the two pairs around
    // -2 add 0 between them, so the point for the third sample sits at 0.01 with flow 2, and the
    // closing point drops to zero flow at the last point's volume.
    const auto& lExp = fContext.graphs[0].points;
    ASSERT_EQ(lExp.size(), 5u);
    EXPECT_DOUBLE_EQ(lExp[1].first, 0.01);
    EXPECT_DOUBLE_EQ(lExp[2].first, 0.01) << "0.01 + 0 for the pair around the negative sample";
    EXPECT_DOUBLE_EQ(lExp[2].second, 2.0);
    EXPECT_EQ(lExp.back(), std::make_pair(lExp[3].first, 0.0));

    // Inspiration runs from its full volume back to the origin.
    lGraph.addInspWave(inspiration({0, -2, -2, 0}), PaddedRawWaveform());
    // Volume by the same rule is 0.01 + 0.02 + 0.01 = 0.04 l, so the first point lies at 0.04, the
    // fourth at 0 and a closing point at the origin.
    const auto& lInsp = fContext.graphs[1].points;
    ASSERT_EQ(lInsp.size(), 5u);
    EXPECT_NEAR(lInsp[0].first, 0.04, 1e-12);
    EXPECT_NEAR(lInsp[3].first, 0.0, 1e-12);
    EXPECT_EQ(lInsp.back(), std::make_pair(0.0, 0.0));
    // A single trial added to an empty list becomes that list's best.
    EXPECT_EQ(lGraph.bestInsp(), 0);
    EXPECT_EQ(lGraph.bestExp(), 0);
}

TEST_F(FlowVolumeGraph, AxesWidenForTheLastTrialOfEachListOnly)
{
    fContext.yMax = 5;
    SpiroFlowVolumeGraph lGraph(fContext, fPreferences);
    // The trial peaks at 8, above yMax 5, so the axis is fitted once and widens to 8.
    lGraph.addExpWave(expiration({0, 8, 0}), PaddedRawWaveform());
    EXPECT_EQ(fContext.yFits, 1);
    EXPECT_DOUBLE_EQ(fContext.yMax, 8.0);
    fContext.yMax = 5; // the earlier, larger trial is not looked at again
    // This trial peaks at 4, within 5, so no further fit happens and yMax stays 5 even though the
    // earlier peak of 8 would not fit.
    lGraph.addExpWave(expiration({0, 4, 0}), PaddedRawWaveform());
    EXPECT_EQ(fContext.yFits, 1);
    EXPECT_DOUBLE_EQ(fContext.yMax, 5.0);
}

TEST_F(FlowVolumeGraph, HardCopyModeKeepsItsPens)
{
    SpiroFlowVolumeGraph lGraph(fContext, fPreferences);
    load(lGraph);
    // In hard copy mode every pre graph, best or not, gets a solid black pen of the given width,
    // and post graphs get light gray.
    lGraph.setHardCopyMode();
    lGraph.setHardCopyPens(3);
    EXPECT_EQ(fContext.pen(0), pen(clBlack, psSolid, 3));
    EXPECT_EQ(fContext.pen(1), pen(clBlack, psSolid, 3));
    EXPECT_EQ(fContext.pen(4), pen(clLightGray, psSolid, 3));
    // A new pre colour, a selection and a promotion all leave the hard copy pens unchanged.
    fPreferences.setPreBronchColour(clYellow);
    lGraph.setPreferences(fPreferences);
    lGraph.selectExp(0);
    lGraph.clearSelection();
    lGraph.selectExp(0);
    lGraph.makeSelectedBest();
    EXPECT_EQ(fContext.pen(2), pen(clBlack, psSolid, 3));
    EXPECT_EQ(lGraph.bestExp(), 0);
}

} // namespace
