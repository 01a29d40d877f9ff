#pragma once
// The trials of a spirometry test as flow-volume loops on a pixel context:
// the pre- and post-bronchodilator sets (calibrated and raw trials, the graph
// of each trial, the best trial of each list), the predicted curve of a
// reference model, and the edits the analysis page offers (select, make
// best, delete, show only the best). The context and its graphs are not
// owned; graph indices are kept in step when a graph is removed.

#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Pen.h"
#include "Diagnostic/Spirometry/Model/SpiroPreferences.h"
#include "Diagnostic/Spirometry/Model/SpiroWaveform.h"

#include <array>
#include <deque>

class DateTime;
class PatientParameters;
class SpiroReferenceModel;
class StaticPixelContext;

class SpiroFlowVolumeGraph {
public:
    // Where the selected graph lies: position -1 when no trial holds it.
    struct Selection {
        int position = -1;
        bool inspiratory = false;
        bool preBronchodilator = false;
    };

    SpiroFlowVolumeGraph(StaticPixelContext& pContext, const SpiroPreferences& pPreferences);
    SpiroFlowVolumeGraph(const SpiroFlowVolumeGraph&) = delete;
    SpiroFlowVolumeGraph& operator=(const SpiroFlowVolumeGraph&) = delete;

    // Empties every list and removes every graph of the context.
    void clear();
    // Appends the trials (callers clear first) and takes the best indices.
    void setPreWaves(const std::deque<SpiroInspWaveform>& pInsp, const std::deque<SpiroExpWaveform>& pExp,
                     const std::deque<PaddedRawWaveform>& pRawInsp, const std::deque<PaddedRawWaveform>& pRawExp,
                     int pBestInsp, int pBestExp);
    void setPostWaves(const std::deque<SpiroInspWaveform>& pInsp, const std::deque<SpiroExpWaveform>& pExp,
                      const std::deque<PaddedRawWaveform>& pRawInsp, const std::deque<PaddedRawWaveform>& pRawExp,
                      int pBestInsp, int pBestExp);
    // One more trial; the list's best is chosen again.
    void addInspWave(const SpiroInspWaveform& pWave, const PaddedRawWaveform& pRaw);
    void addExpWave(const SpiroExpWaveform& pWave, const PaddedRawWaveform& pRaw);
    void addPostInspWave(const SpiroInspWaveform& pWave, const PaddedRawWaveform& pRaw);
    void addPostExpWave(const SpiroExpWaveform& pWave, const PaddedRawWaveform& pRaw);
    void addInspSeries(const SpiroInspWaveform& pWave);
    void addExpSeries(const SpiroExpWaveform& pWave);
    void addPostInspSeries(const SpiroInspWaveform& pWave);
    void addPostExpSeries(const SpiroExpWaveform& pWave);

    // Replaces the predicted curve by the model's for the patient at pAt.
    void showReferenceCurve(const SpiroReferenceModel& pModel, const PatientParameters& pPatient, const DateTime& pAt);

    void selectGraph(int pGraphIndex);
    bool hasSelection() const;
    Selection selection() const;
    void selectInsp(int pPosition);
    void selectExp(int pPosition);
    void selectPostInsp(int pPosition);
    void selectPostExp(int pPosition);
    void clearSelection();
    int selectedGraphIndex() const { return _selectedGraphIndex; }
    int predictedCurveGraphIndex() const { return fPredictedGraph; }
    // The pen a selected trial is drawn with.
    PenColorEnum highlightColour() const;

    // Need a selected trial.
    void makeSelectedBest();
    void deleteSelected();
    void showBestOnly();
    void showAll();
    void resetBestInsp();
    void resetBestExp();
    void resetBestPostInsp();
    void resetBestPostExp();

    void setPreferences(const SpiroPreferences& pPreferences);
    const SpiroPreferences& preferences() const { return fPreferences; }
    // pSelectionOnly: only the selected graph gets its normal pen back.
    void restyle(bool pSelectionOnly = false);
    // From now on the full restyle leaves every pen as it is.
    void setHardCopyMode() { fHardCopyMode = true; }
    void setHardCopyPens(int pWidth);

    const std::deque<SpiroInspWaveform>& inspWaves() const { return fInsp[PRE]; }
    const std::deque<SpiroExpWaveform>& expWaves() const { return fExp[PRE]; }
    const std::deque<SpiroInspWaveform>& postInspWaves() const { return fInsp[POST]; }
    const std::deque<SpiroExpWaveform>& postExpWaves() const { return fExp[POST]; }
    const std::deque<PaddedRawWaveform>& rawInspWaves() const { return fRaw[PRE_INSP]; }
    const std::deque<PaddedRawWaveform>& rawExpWaves() const { return fRaw[PRE_EXP]; }
    const std::deque<PaddedRawWaveform>& rawPostInspWaves() const { return fRaw[POST_INSP]; }
    const std::deque<PaddedRawWaveform>& rawPostExpWaves() const { return fRaw[POST_EXP]; }
    int bestInsp() const { return fBest[PRE_INSP]; }
    int bestExp() const { return fBest[PRE_EXP]; }
    int bestPostInsp() const { return fBest[POST_INSP]; }
    int bestPostExp() const { return fBest[POST_EXP]; }
    bool hasInspWaves() const { return !fInsp[PRE].empty(); }
    bool hasExpWaves() const { return !fExp[PRE].empty(); }
    bool hasPostInspWaves() const { return !fInsp[POST].empty(); }
    bool hasPostExpWaves() const { return !fExp[POST].empty(); }
    bool hasPostWaves() const { return !fRaw[POST_INSP].empty() || !fRaw[POST_EXP].empty(); }
    // The graph indices of a list, in trial order.
    const std::deque<int>& inspGraphs() const { return fGraphs[PRE_INSP]; }
    const std::deque<int>& expGraphs() const { return fGraphs[PRE_EXP]; }
    const std::deque<int>& postInspGraphs() const { return fGraphs[POST_INSP]; }
    const std::deque<int>& postExpGraphs() const { return fGraphs[POST_EXP]; }

private:
    // The four lists, in the order every search walks them.
    enum List { PRE_INSP = 0, PRE_EXP = 1, POST_INSP = 2, POST_EXP = 3 };
    enum Set { PRE = 0, POST = 1 };
    static bool isInspiratory(int pList) { return pList == PRE_INSP || pList == POST_INSP; }
    static int setOf(int pList) { return pList < POST_INSP ? PRE : POST; }

    PenColorEnum setColour(int pList) const;
    Pen normalPen(int pList, int pPosition) const;
    Pen predictedPen() const;
    // The list and position of a graph index; list -1 when no trial has it.
    std::pair<int, int> locate(int pGraphIndex) const;
    void addSeries(int pList, const SpiroInspWaveform* pInsp, const SpiroExpWaveform* pExp);
    void resetBest(int pList);
    void plotInspWave(const SpiroInspWaveform& pWave);
    void plotExpWave(const SpiroExpWaveform& pWave);
    void fitAxes();

    std::array<std::deque<SpiroInspWaveform>, 2> fInsp;
    std::array<std::deque<SpiroExpWaveform>, 2> fExp;
    std::array<std::deque<int>, 4> fGraphs;
    std::array<int, 4> fBest{-1, -1, -1, -1};
    std::array<std::deque<PaddedRawWaveform>, 4> fRaw;
    StaticPixelContext& fContext;
    int _selectedGraphIndex = -1;
    int fPredictedGraph = -1;
    SpiroPreferences fPreferences;
    bool fHardCopyMode = false;
};
