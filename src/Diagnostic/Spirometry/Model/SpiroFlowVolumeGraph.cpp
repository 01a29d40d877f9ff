/*
 * Draws the flow-volume curves of a spirometry test's trials on a pixel context, one context graph
 * per trial, plus an optional dashed predicted curve from a reference model. Trials sit in four
 * lists (inspiratory and expiratory, before and after a bronchodilator); each list keeps its
 * context graph indices, its raw trials and its best position, and each set keeps copies of its
 * calibrated trials, all aligned by position. The code treats context indices as closing up when a
 * graph is removed, so every stored index above a removed one is shifted down. Pens follow one
 * rule: the best trial is solid and the others dashed, in the set's colour, and a selected trial
 * is highlighted until the selection moves.
 */
#include "Diagnostic/Spirometry/Model/SpiroFlowVolumeGraph.h"

#include "Common/Model/Assertion.h"
#include "Diagnostic/Common/Model/StaticPixelContext.h"
#include "Diagnostic/Spirometry/Model/SpiroReferenceModel.h"

#include <algorithm>
#include <cmath>

namespace {

// Passed to every addPoint; the look of a curve comes from the pen of its graph, which the restyle
// and hard-copy methods replace.
const Pen kPointPen(clBlack, psSolid, 1);

} // namespace

// The context is held by reference, so it must outlive this object.
SpiroFlowVolumeGraph::SpiroFlowVolumeGraph(StaticPixelContext& pContext, const SpiroPreferences& pPreferences)
    : fContext(pContext), fPreferences(pPreferences)
{
}

// Empties every list and removes every context graph, the predicted curve included, so no stored
// index outlives the graphs it named. fHardCopyMode is left as it is.
void SpiroFlowVolumeGraph::clear()
{
    for (auto& lList : fInsp)
        lList.clear();
    for (auto& lList : fExp)
        lList.clear();
    for (auto& lList : fGraphs)
        lList.clear();
    for (auto& lList : fRaw)
        lList.clear();
    fContext.removeAllGraphs();
    fBest = {-1, -1, -1, -1};
    _selectedGraphIndex = -1;
    fPredictedGraph = -1;
}

// Series are appended while the raw list is replaced, so series and raw trials line up by position
// only if this set's lists were empty before, as after clear(). The best indices are taken as
// given, not recomputed. The selection index is dropped without restyling, since restyle(false)
// has just given every graph its normal pen.
void SpiroFlowVolumeGraph::setPreWaves(const std::deque<SpiroInspWaveform>& pInsp,
                                       const std::deque<SpiroExpWaveform>& pExp,
                                       const std::deque<PaddedRawWaveform>& pRawInsp,
                                       const std::deque<PaddedRawWaveform>& pRawExp, int pBestInsp, int pBestExp)
{
    for (const SpiroInspWaveform& lWave : pInsp)
        addInspSeries(lWave);
    fRaw[PRE_INSP] = pRawInsp;
    for (const SpiroExpWaveform& lWave : pExp)
        addExpSeries(lWave);
    fRaw[PRE_EXP] = pRawExp;
    fBest[PRE_INSP] = pBestInsp;
    fBest[PRE_EXP] = pBestExp;
    restyle(false);
    _selectedGraphIndex = -1;
}

// Same as setPreWaves for the post-bronchodilator lists.
void SpiroFlowVolumeGraph::setPostWaves(const std::deque<SpiroInspWaveform>& pInsp,
                                        const std::deque<SpiroExpWaveform>& pExp,
                                        const std::deque<PaddedRawWaveform>& pRawInsp,
                                        const std::deque<PaddedRawWaveform>& pRawExp, int pBestInsp, int pBestExp)
{
    for (const SpiroInspWaveform& lWave : pInsp)
        addPostInspSeries(lWave);
    fRaw[POST_INSP] = pRawInsp;
    for (const SpiroExpWaveform& lWave : pExp)
        addPostExpSeries(lWave);
    fRaw[POST_EXP] = pRawExp;
    fBest[POST_INSP] = pBestInsp;
    fBest[POST_EXP] = pBestExp;
    restyle(false);
    _selectedGraphIndex = -1;
}

// Unlike setPreWaves, the best trial is chosen again over all stored trials once the new one is
// in, and every pen is refreshed.
void SpiroFlowVolumeGraph::addInspWave(const SpiroInspWaveform& pWave, const PaddedRawWaveform& pRaw)
{
    addInspSeries(pWave);
    fRaw[PRE_INSP].push_back(pRaw);
    resetBestInsp();
    restyle(false);
}

void SpiroFlowVolumeGraph::addExpWave(const SpiroExpWaveform& pWave, const PaddedRawWaveform& pRaw)
{
    addExpSeries(pWave);
    fRaw[PRE_EXP].push_back(pRaw);
    resetBestExp();
    restyle(false);
}

void SpiroFlowVolumeGraph::addPostInspWave(const SpiroInspWaveform& pWave, const PaddedRawWaveform& pRaw)
{
    addPostInspSeries(pWave);
    fRaw[POST_INSP].push_back(pRaw);
    resetBestPostInsp();
    restyle(false);
}

void SpiroFlowVolumeGraph::addPostExpWave(const SpiroExpWaveform& pWave, const PaddedRawWaveform& pRaw)
{
    addPostExpSeries(pWave);
    fRaw[POST_EXP].push_back(pRaw);
    resetBestPostExp();
    restyle(false);
}

void SpiroFlowVolumeGraph::addInspSeries(const SpiroInspWaveform& pWave) { addSeries(PRE_INSP, &pWave, nullptr); }
void SpiroFlowVolumeGraph::addExpSeries(const SpiroExpWaveform& pWave) { addSeries(PRE_EXP, nullptr, &pWave); }
void SpiroFlowVolumeGraph::addPostInspSeries(const SpiroInspWaveform& pWave) { addSeries(POST_INSP, &pWave, nullptr); }
void SpiroFlowVolumeGraph::addPostExpSeries(const SpiroExpWaveform& pWave) { addSeries(POST_EXP, nullptr, &pWave); }

// addPoint takes no graph index, so the trial is plotted straight after its graph is created. The
// plotted trial is the stored copy; push_back on a deque leaves references to earlier elements
// valid.
void SpiroFlowVolumeGraph::addSeries(int pList, const SpiroInspWaveform* pInsp, const SpiroExpWaveform* pExp)
{
    const int lGraph = fContext.newGraph(Pen(setColour(pList), psSolid, 1));
    fGraphs[std::size_t(pList)].push_back(lGraph);
    if (pInsp) {
        fInsp[std::size_t(setOf(pList))].push_back(*pInsp);
        plotInspWave(fInsp[std::size_t(setOf(pList))].back());
    } else {
        fExp[std::size_t(setOf(pList))].push_back(*pExp);
        plotExpWave(fExp[std::size_t(setOf(pList))].back());
    }
}

// Removing the old predicted graph shifts every trial graph index above it down by one, keeping
// fGraphs matched to the context. The model then plots onto the graph just created.
void SpiroFlowVolumeGraph::showReferenceCurve(const SpiroReferenceModel& pModel, const PatientParameters& pPatient,
                                              const DateTime& pAt)
{
    if (fPredictedGraph >= 0) {
        fContext.removeGraph(fPredictedGraph);
        for (auto& lList : fGraphs)
            for (int& lGraph : lList)
                if (lGraph > fPredictedGraph)
                    --lGraph;
    }
    fPredictedGraph = fContext.newGraph(Pen(fPreferences.referenceModelColour(), psDash, 0));
    pModel.plotPredictedCurve(fContext, pPatient, pAt, fPreferences);
}

// White by default, black if either set is drawn in white, and red if that choice still matches a
// set colour. Example: pre blue, post green gives white; pre black, post white first gives black,
// which matches pre, so red.
PenColorEnum SpiroFlowVolumeGraph::highlightColour() const
{
    const PenColorEnum lPre = fPreferences.preBronchColour();
    const PenColorEnum lPost = fPreferences.postBronchColour();
    PenColorEnum lColour = (lPre == clWhite || lPost == clWhite) ? clBlack : clWhite;
    if (lPre == lColour || lPost == lColour)
        lColour = clRed;
    return lColour;
}

// The old selection gets its normal pen back before the index changes. Only an index found in a
// trial list is highlighted; any other value is stored but draws nothing.
void SpiroFlowVolumeGraph::selectGraph(int pGraphIndex)
{
    if (hasSelection())
        restyle(true);
    _selectedGraphIndex = pGraphIndex;
    if (hasSelection())
        fContext.changeGraphAppearance(_selectedGraphIndex, Pen(highlightColour(), psSolid, 1));
}

bool SpiroFlowVolumeGraph::hasSelection() const
{
    // The predicted curve is not in any trial list, so it never counts as a selection.
    return _selectedGraphIndex >= 0 && locate(_selectedGraphIndex).first >= 0;
}

SpiroFlowVolumeGraph::Selection SpiroFlowVolumeGraph::selection() const
{
    // When nothing is selected the Selection keeps its default fields.
    Selection lSelection;
    const auto [lList, lPosition] = locate(_selectedGraphIndex);
    if (lList >= 0) {
        lSelection.position = lPosition;
        lSelection.inspiratory = isInspiratory(lList);
        lSelection.preBronchodilator = setOf(lList) == PRE;
    }
    return lSelection;
}

// at() throws std::out_of_range for a position outside the list.
void SpiroFlowVolumeGraph::selectInsp(int pPosition) { selectGraph(fGraphs[PRE_INSP].at(std::size_t(pPosition))); }
void SpiroFlowVolumeGraph::selectExp(int pPosition) { selectGraph(fGraphs[PRE_EXP].at(std::size_t(pPosition))); }
void SpiroFlowVolumeGraph::selectPostInsp(int pPosition)
{
    selectGraph(fGraphs[POST_INSP].at(std::size_t(pPosition)));
}
void SpiroFlowVolumeGraph::selectPostExp(int pPosition) { selectGraph(fGraphs[POST_EXP].at(std::size_t(pPosition))); }

void SpiroFlowVolumeGraph::clearSelection()
{
    if (hasSelection())
        restyle(true);
    _selectedGraphIndex = -1;
}

// restyle(false) repaints every trial, the selected one included, with its normal pen; the
// selection index itself is kept.
void SpiroFlowVolumeGraph::makeSelectedBest()
{
    QUARN_ASSERT(_selectedGraphIndex >= 0, "_selectedGraphIndex>=0", "SpiroFlowVolumeGraph");
    const auto [lList, lPosition] = locate(_selectedGraphIndex);
    if (lList >= 0)
        fBest[std::size_t(lList)] = lPosition;
    restyle(false);
}

// Example: list graphs [2, 5, 7] with best 2 (graph 7); deleting graph 5 finds position 1, below
// the best, so the best becomes 1, graph 7 becomes 6 and the list ends as [2, 6].
void SpiroFlowVolumeGraph::deleteSelected()
{
    QUARN_ASSERT(_selectedGraphIndex >= 0, "_selectedGraphIndex>=0", "SpiroFlowVolumeGraph");
    const int s = _selectedGraphIndex;
    // The predicted graph sits above the removed one, so its index moves down with the context.
    if (s < fPredictedGraph)
        --fPredictedGraph;
    std::array<bool, 4> lBestDeleted{false, false, false, false};
    bool lDeleted = false;
    for (int lList = 0; lList < 4; ++lList) {
        std::deque<int>& lGraphs = fGraphs[std::size_t(lList)];
        int& lBest = fBest[std::size_t(lList)];
        int lFound = -1;
        for (std::size_t i = 0; i < lGraphs.size(); ++i) {
            if (lGraphs[i] == s) {
                lFound = int(i);
                if (lFound == lBest)
                    lBestDeleted[std::size_t(lList)] = true;
                else if (lFound < lBest)
                    --lBest;
            } else if (lGraphs[i] > s) {
                --lGraphs[i];
            }
        }
        if (lFound >= 0) {
            fContext.removeGraph(s);
            lGraphs.erase(lGraphs.begin() + lFound);
            if (isInspiratory(lList))
                fInsp[std::size_t(setOf(lList))].erase(fInsp[std::size_t(setOf(lList))].begin() + lFound);
            else
                fExp[std::size_t(setOf(lList))].erase(fExp[std::size_t(setOf(lList))].begin() + lFound);
            std::deque<PaddedRawWaveform>& lRaw = fRaw[std::size_t(lList)];
            // The raw list can be shorter than the series list, so only a raw trial at that
            // position is erased.
            if (std::size_t(lFound) < lRaw.size())
                lRaw.erase(lRaw.begin() + lFound);
            lDeleted = true;
        }
    }
    QUARN_ASSERT(lDeleted, "deleted", "SpiroFlowVolumeGraph");
    // Only lists that lost their best trial get a new one, chosen over the remaining trials and
    // drawn solid; other pens are left alone, and a list left empty gets -1.
    for (int lList = 0; lList < 4; ++lList) {
        if (!lBestDeleted[std::size_t(lList)])
            continue;
        resetBest(lList);
        const int lBest = fBest[std::size_t(lList)];
        if (lBest >= 0)
            fContext.changeGraphAppearance(fGraphs[std::size_t(lList)][std::size_t(lBest)],
                                           Pen(setColour(lList), psSolid, 1));
    }
    _selectedGraphIndex = -1;
}

// Only hides: a best trial hidden earlier stays hidden until showAll(), and the predicted curve is
// never touched.
void SpiroFlowVolumeGraph::showBestOnly()
{
    for (int lList = 0; lList < 4; ++lList) {
        const std::deque<int>& lGraphs = fGraphs[std::size_t(lList)];
        for (std::size_t i = 0; i < lGraphs.size(); ++i)
            if (int(i) != fBest[std::size_t(lList)])
                fContext.setGraphActive(lGraphs[i], false);
    }
}

// Reactivates every trial graph; the predicted curve is not in fGraphs and keeps its state.
void SpiroFlowVolumeGraph::showAll()
{
    for (const auto& lGraphs : fGraphs)
        for (int lGraph : lGraphs)
            fContext.setGraphActive(lGraph, true);
}

// Chosen by the waveform class over the stored calibrated trials of the set; an empty set gives
// -1, which normalPen never matches.
void SpiroFlowVolumeGraph::resetBest(int pList)
{
    int& lBest = fBest[std::size_t(pList)];
    if (isInspiratory(pList)) {
        const auto& lWaves = fInsp[std::size_t(setOf(pList))];
        lBest = lWaves.empty() ? -1 : SpiroInspWaveform::bestWave(lWaves);
    } else {
        const auto& lWaves = fExp[std::size_t(setOf(pList))];
        lBest = lWaves.empty() ? -1 : SpiroExpWaveform::bestWave(lWaves);
    }
}

void SpiroFlowVolumeGraph::resetBestInsp() { resetBest(PRE_INSP); }
void SpiroFlowVolumeGraph::resetBestExp() { resetBest(PRE_EXP); }
void SpiroFlowVolumeGraph::resetBestPostInsp() { resetBest(POST_INSP); }
void SpiroFlowVolumeGraph::resetBestPostExp() { resetBest(POST_EXP); }

// Colours change at once on screen; in hard-copy mode restyle(false) returns early and the print
// pens stay.
void SpiroFlowVolumeGraph::setPreferences(const SpiroPreferences& pPreferences)
{
    fPreferences = pPreferences;
    restyle(false);
}

// With pSelectionOnly only the selected graph gets its normal pen back. A full restyle is skipped
// in hard-copy mode so it cannot overwrite the pens set by setHardCopyPens.
void SpiroFlowVolumeGraph::restyle(bool pSelectionOnly)
{
    if (pSelectionOnly) {
        const auto [lList, lPosition] = locate(_selectedGraphIndex);
        if (lList >= 0)
            fContext.changeGraphAppearance(_selectedGraphIndex, normalPen(lList, lPosition));
        else if (fPredictedGraph >= 0)
            fContext.changeGraphAppearance(fPredictedGraph, predictedPen());
        return;
    }
    if (fHardCopyMode)
        return;
    for (int lList = 0; lList < 4; ++lList) {
        const std::deque<int>& lGraphs = fGraphs[std::size_t(lList)];
        for (std::size_t i = 0; i < lGraphs.size(); ++i)
            fContext.changeGraphAppearance(lGraphs[i], normalPen(lList, int(i)));
    }
    if (fPredictedGraph >= 0)
        fContext.changeGraphAppearance(fPredictedGraph, predictedPen());
}

void SpiroFlowVolumeGraph::setHardCopyPens(int pWidth)
{
    // Print pens ignore the colour preferences: pre-bronchodilator trials are black and post ones
    // light gray, best or not, at the given width.
    for (int lList = 0; lList < 4; ++lList) {
        const Pen lPen(setOf(lList) == PRE ? clBlack : clLightGray, psSolid, pWidth);
        for (int lGraph : fGraphs[std::size_t(lList)])
            fContext.changeGraphAppearance(lGraph, lPen);
    }
    // A hairline's dashes are device pixels, too fine to see on paper: the
    // predicted curve keeps the dashes of the screen and the legend at the
    // printed width.
    if (fPredictedGraph >= 0)
        fContext.changeGraphAppearance(fPredictedGraph,
                                       Pen(fPreferences.referenceModelColour(), psDash, std::max(1, pWidth)));
}

PenColorEnum SpiroFlowVolumeGraph::setColour(int pList) const
{
    return setOf(pList) == PRE ? fPreferences.preBronchColour() : fPreferences.postBronchColour();
}

// Width 1 always; with no best (-1) every trial of the list is dashed.
Pen SpiroFlowVolumeGraph::normalPen(int pList, int pPosition) const
{
    return Pen(setColour(pList), pPosition == fBest[std::size_t(pList)] ? psSolid : psDash, 1);
}

Pen SpiroFlowVolumeGraph::predictedPen() const
{
    return Pen(fPreferences.referenceModelColour(), psDash, 1);
}

// Linear search of the four lists in order; (-1, -1) for a negative index or one held by no trial
// list, such as the predicted curve.
std::pair<int, int> SpiroFlowVolumeGraph::locate(int pGraphIndex) const
{
    if (pGraphIndex < 0)
        return {-1, -1};
    for (int lList = 0; lList < 4; ++lList) {
        const std::deque<int>& lGraphs = fGraphs[std::size_t(lList)];
        const auto lAt = std::find(lGraphs.begin(), lGraphs.end(), pGraphIndex);
        if (lAt != lGraphs.end())
            return {lList, int(lAt - lGraphs.begin())};
    }
    return {-1, -1};
}

// Repaint is held off while the points go in. Negative flows are skipped, and a last point at the
// final volume and zero flow brings the curve down to the axis; an empty trial adds only (0, 0).
void SpiroFlowVolumeGraph::plotExpWave(const SpiroExpWaveform& pWave)
{
    fContext.disableRepaint();
    double lVolume = 0.0;
    for (int i = 0; i < pWave.size(); ++i) {
        lVolume = pWave.runningVolume(i).litres();
        const double lFlow = pWave[i].value();
        if (lFlow >= 0.0)
            fContext.addPoint(lVolume, lFlow, kPointPen);
    }
    fContext.addPoint(lVolume, 0.0, kPointPen);
    fContext.enableRepaint();
    fitAxes();
}

// Shifting by the absolute total volume puts the end at the origin when the running volume reaches
// the total: with a total of -3 L and a running volume going from 0 to -3 L, x runs from 3 down to
// 0. The closing point (0, 0) ends every curve there.
void SpiroFlowVolumeGraph::plotInspWave(const SpiroInspWaveform& pWave)
{
    fContext.disableRepaint();
    const double lFull = std::fabs(pWave.volume().litres());
    for (int i = 0; i < pWave.size(); ++i)
        fContext.addPoint(pWave.runningVolume(i).litres() + lFull, pWave[i].value(), kPointPen);
    fContext.addPoint(0.0, 0.0, kPointPen);
    fContext.enableRepaint();
    fitAxes();
}

// Only the last trial of each of the four lists is measured, the one just added when called from
// plotting, and the bounds start at zero. The context refits an axis only when one of these values
// falls outside its current range, so ranges never shrink here.
void SpiroFlowVolumeGraph::fitAxes()
{
    double lMaxFlow = 0.0, lMinFlow = 0.0, lMaxVolume = 0.0, lMinVolume = 0.0;
    const auto lWiden = [&](const SpiroWaveform& pWave) {
        const double lFlow = pWave.peakFlow().litresPerSecond();
        const double lVolume = pWave.volume().litres();
        lMaxFlow = std::max(lMaxFlow, lFlow);
        lMinFlow = std::min(lMinFlow, lFlow);
        lMaxVolume = std::max(lMaxVolume, lVolume);
        lMinVolume = std::min(lMinVolume, lVolume);
    };
    for (int lSet = PRE; lSet <= POST; ++lSet) {
        if (!fInsp[std::size_t(lSet)].empty())
            lWiden(fInsp[std::size_t(lSet)].back());
        if (!fExp[std::size_t(lSet)].empty())
            lWiden(fExp[std::size_t(lSet)].back());
    }
    if (lMinFlow < fContext.yMinimum() || lMaxFlow > fContext.yMaximum())
        fContext.fitYRange();
    if (lMinVolume < fContext.xMinimum() || lMaxVolume > fContext.xMaximum())
        fContext.fitXRange();
}
