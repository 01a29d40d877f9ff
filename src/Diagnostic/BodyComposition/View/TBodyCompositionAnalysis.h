#pragma once
// The "Analysis" page of a body composition test: the values of the record
// in a list, its fat and water shares as two pie charts, and two fixed
// tables of norms. The record is the test window's copy; a change of
// preferences or patient details computes it anew.

#include "Common/View/TBox.h"

class BodyCompositionData;
class QLabel;
class QSplitter;
class TChartCustom;
class TQorListView;

namespace quarn {
class PieSeries;
}

class TBodyCompositionAnalysis : public TBox {
    Q_OBJECT
public:
    explicit TBodyCompositionAnalysis(QWidget* pOwner = nullptr, quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TBodyCompositionAnalysis() override;

    QWidget* pnlMainFormClientArea;
    QWidget* pnlListAndGraphArea;
    TQorListView* lvValues;
    QSplitter* splitterHorizontal1;
    QWidget* pnlPieCharts;
    TChartCustom* chartBodyComposition;
    quarn::PieSeries* seriesBodyComposition;
    TChartCustom* chartWaterContent;
    quarn::PieSeries* seriesWaterContent;
    QSplitter* splitterVertical;
    QWidget* pnlTablesPanel;

    // The record to show (not owned); fills the box.
    void setData(BodyCompositionData* pData);
    void preferencesChanged();
    void patientDetailsChanged();
    bool isModified() const { return false; }
    void storeData() {}
    void setActive(bool) {}

    void splitterHorizontal1Moved(QObject* pSender);
    void pnlPieChartsResize(QObject* pSender);

protected:
    // Sizes the two charts whenever their panel is resized.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void fill();

    BodyCompositionData* fData = nullptr;
};
