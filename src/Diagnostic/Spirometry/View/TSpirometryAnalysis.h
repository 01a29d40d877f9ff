#pragma once
// The "Analysis" page of a spirometry test: the trials as flow-volume loops
// with the predicted curve of the test's reference model, as volume-time
// curves, and as tables. The one place where the trial sets are edited
// (select, make best, delete, show best, revert, another reference model);
// every edit goes to the flow-volume graph first and reaches the window's
// copy of the record through storeData. Changes the box makes to its own
// controls never count as the user's.

#include "Common/View/TBox.h"

#include <deque>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QSplitter;
class QTableWidget;
class QTabWidget;
class SpiroData;
class SpiroExpWaveform;
class SpiroInspWaveform;
class SpiroFlowVolumeGraph;
class TChartCustom;
class TChartStaticPixelContext;

namespace quarn {
class FastLineSeries;
}

class TSpirometryAnalysis : public TBox {
    Q_OBJECT
public:
    explicit TSpirometryAnalysis(QWidget* pOwner = nullptr, quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TSpirometryAnalysis() override;

    QTabWidget* PageControl;
    QWidget* TabSheetFV;
    QWidget* TabSheetVolumeTime;
    QWidget* panelGraph;
    QSplitter* splitterGraphStats;
    TChartCustom* chartFlowVol;
    quarn::FastLineSeries* seriesPrototype;
    QWidget* panelBottom;
    QLabel* labelReferenceModel;
    QComboBox* comboBoxReferenceModel;
    QWidget* Panel2;
    QLabel* lblBTPSInsp2;
    QLabel* lblBTPSExp2;
    QLabel* lblBTPSPressure2;
    QLabel* lblBTPSRH2;
    QWidget* panelStats;
    QLabel* Label4;
    QTableWidget* IvStringGridStats;
    QWidget* PanelAllStats;
    QWidget* PanelPreBronchStats;
    QWidget* PanelPreBronchExp;
    QTableWidget* IvStringGridExp;
    QWidget* PanelPreBronchInsp;
    QTableWidget* IvStringGridInsp;
    QWidget* PanelPostBronchStats;
    QWidget* PanelPostBronchExp;
    QTableWidget* IvStringGridPostExp;
    QWidget* PanelPostBronchInsp;
    QTableWidget* IvStringGridPostInsp;
    TChartCustom* ChartVolumeTime;
    quarn::FastLineSeries* seriesVolumeTimePrototype;
    QMenu* PopupMenuGraph;
    QMenu* PopupMenuExp;
    QMenu* PopupMenuInsp;
    QMenu* PopupMenuPostExp;
    QMenu* PopupMenuPostInsp;

    // The record to show and edit (the window's copy, not owned).
    void setData(SpiroData* pData);
    void preferencesChanged();
    void patientDetailsChanged();
    bool isModified() const { return fModified; }
    void storeData();
    void setActive(bool pEntered);

    void SpirometryAnalysisResize();
    void comboBoxReferenceModelChange();
    // The series index on chartFlowVol.
    void chartFlowVolClickSeries(int pSeriesIndex);
    void chartFlowVolClickBackground(Qt::MouseButton pButton);
    void makebestMenuSelectionClick();
    void deleteMenuSelectionClick();
    void showAllMenuSelectionClick();
    void showBestMenuSelectionClick();
    void ReverttodefaultsSelectionClick();
    void IvStringGridExpClick();
    void IvStringGridInspClick();
    void IvStringGridPostExpClick();
    void IvStringGridPostInspClick();
    void PanelAllStatsResize();

    SpiroFlowVolumeGraph* graph() const { return fGraph.get(); }
    TChartStaticPixelContext* flowVolumeContext() const { return fFlowVolumeContext.get(); }
    // The index of the active flow-volume series drawn within a few pixels
    // of a point of the chart; -1 when none is.
    int seriesAt(const QPoint& pPoint) const;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void refreshStatistics();
    void fillExpiratoryGrid(QTableWidget* pGrid, const std::deque<SpiroExpWaveform>& pWaves);
    void fillInspiratoryGrid(QTableWidget* pGrid, const std::deque<SpiroInspWaveform>& pWaves);
    void layoutGrids();
    void showBestRows();
    void showSelectionInGrid();
    void updateMenus();
    void disableMenus();
    void drawVolumeTimeChart();
    void showBTPSConditions();
    void gridClick(QTableWidget* pGrid, void (SpiroFlowVolumeGraph::*pSelect)(int));
    void setCurrentRow(QTableWidget* pGrid, int pRow);
    void setBackground();

    std::unique_ptr<TChartStaticPixelContext> fFlowVolumeContext;
    std::unique_ptr<TChartStaticPixelContext> fVolumeTimeContext;
    std::unique_ptr<SpiroFlowVolumeGraph> fGraph;
    bool fModified = false;
    SpiroData* fData = nullptr;
    bool fUpdating = false;
};
