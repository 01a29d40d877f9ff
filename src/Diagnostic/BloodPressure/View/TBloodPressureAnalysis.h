#pragma once
// The "Analysis" page of a blood pressure test: the means of the test, a
// statistics chart with one group of bars per measurement (a click on a bar
// shows that measurement), and the cuff-pressure and pulse-oscillation
// charts of the measurement shown. The record is the test window's copy; the
// box edits nothing.
//
// Means a test cannot give (no measurement has the value) show empty.

#include "Common/View/TBox.h"

#include <memory>

class BloodPressureData;
class QLabel;
class QWidget;
class TChartCustom;
class TChartStaticPixelContext;

namespace quarn {
class BarSeries;
class FastLineSeries;
}

class TBloodPressureAnalysis : public TBox {
    Q_OBJECT
public:
    explicit TBloodPressureAnalysis(QWidget* pOwner = nullptr, quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TBloodPressureAnalysis() override;

    QWidget* graphsPanel;
    TChartCustom* ChartCuffPressure;
    quarn::FastLineSeries* seriesCuffPressure;
    TChartCustom* chartPulse;
    quarn::FastLineSeries* seriesPulse;
    QWidget* statsPanel;
    QWidget* PanelSystolic;
    QLabel* MeanSystolicValue;
    QWidget* PanelDiastolic;
    QLabel* MeanDiastolicValue;
    QWidget* PanelMABP;
    QLabel* meanMABPValue;
    QWidget* PanelPulse;
    QLabel* MeanPulseValue;
    TChartCustom* ChartStats;
    quarn::BarSeries* systolicBarGraph;
    quarn::BarSeries* diastolicBarGraph;
    quarn::BarSeries* MABPBarGraph;
    quarn::BarSeries* pulseBarGraph;

    // The record to show (not owned).
    void setData(BloodPressureData* pData);
    void preferencesChanged();
    void patientDetailsChanged() {}
    bool isModified() const { return false; }
    void storeData() {}
    // The first call makes the two drawing contexts.
    void setActive(bool pEntered);

    // Draws measurement pIndex (from 0) in the two charts.
    void showMeasurement(int pIndex);
    void applyColours();
    int currentIndex() const { return fCurrentIndex; }

    void ChartStatsClickSeries(quarn::BarSeries* pSeries, int pValueIndex);
    void BloodPressureAnalysisResize(QObject* pSender);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void createContexts();
    QString topAxisLabel(double pSeconds) const;

    std::unique_ptr<TChartStaticPixelContext> fCuffContext;
    std::unique_ptr<TChartStaticPixelContext> fPulseContext;
    BloodPressureData* fData = nullptr;
    int fCurrentIndex = 0;
};
