#pragma once
// A chart as ECG paper: both axes in millimetres of paper, the look (grid,
// colours, line widths, paper speed, gain, calibration pulse) taken from one
// graph type of the test's ECG preferences. A screen chart draws 0.25 mm per
// drawing unit until it is fitted to its widget; a chart for a printed report
// lays itself out at 1/96 mm per drawing unit, so a trace printed from it is
// true to the millimetre.
//
// Typical use (a screen strip):
//   ECGChartAdapter chart(*strip, &preferences, ECG_ANALYSIS_CHANNEL);
//   chart.setGridSpacing(1, 1.0, 1.0); chart.setGridSpacing(0, 5.0, 5.0);
//   chart.hideGrid(1); chart.showGrid(0);
//   ECGChartSeriesAdapter lead(chart, waveform, &preferences, true);
//   chart.fitPaperToChart();   // after the strip's widget got its size
// On paper: construct with ChartAdapter::ForPrinting and call setPaperSize.

#include "Common/Model/Length.h"
#include "Diagnostic/ECG/Model/ECGGraphPreferences.h"
#include "External/ChartAdapter.h"
#include "Platform/Chart/ChartSeries.h"

#include <vector>

class ECGChartSeriesAdapter;
class ECGPreferences;

class ECGChartAdapter : public ChartAdapter {
public:
    // Millimetres per drawing unit of a screen and of a report chart.
    static constexpr double kScreenMmPerUnit = 0.25;
    static constexpr double kReportMmPerUnit = 1.0 / 96.0;

    // Screen chart. pGraphType is an ECGGraphTypeEnum (0 to 7); the
    // preferences (not owned, may be null: defaults) must outlive the
    // adapter: a record's, which the record keeps valid for its lifetime.
    ECGChartAdapter(quarn::Chart& pChart, const ECGPreferences* pPreferences, int pGraphType);
    // Chart of a printed report: fixed layout.
    ECGChartAdapter(quarn::Chart& pChart, ForPrinting, const ECGPreferences* pPreferences, int pGraphType);
    ~ECGChartAdapter() override;

    // Takes the graph type's settings afresh and re-applies every lead.
    void applyPreferences(const ECGPreferences* pPreferences);
    // Called by the series adapter's constructor.
    void addSeries(ECGChartSeriesAdapter* pSeries);
    // Called by the series adapter's destructor.
    void removeSeries(ECGChartSeriesAdapter* pSeries);
    // Y range of pSpan mm centred on the data of the leads (about 0 with none).
    void setVerticalSpan(double pSpan);
    // Lays the chart out as a piece of paper of that size (drawing units of
    // millimetresPerUnit) and shows that many millimetres on both axes.
    void setPaperSize(const Length& pWidth, const Length& pHeight);
    // Fits the chart to its widget; X then spans as many millimetres as keep
    // the grid squares square at the display's metrics.
    void fitPaperToChart();

    const ECGPreferences* preferences() const { return fPreferences; }
    const ECGGraphPreferences& graphPreferences() const { return fGraphPreferences; }
    int graphType() const { return fGraphType; }
    double millimetresPerUnit() const { return fMmPerUnit; }
    Length paperWidth() const { return fPaperWidth; }
    Length paperHeight() const { return fPaperHeight; }
    const std::vector<ECGChartSeriesAdapter*>& leads() const { return fLeads; }

    // Current axis ranges in mm.
    double xMinimum() const;
    double xMaximum() const;
    double yMinimum() const;
    double yMaximum() const;

    void chartZoom(quarn::Chart& pSender) override;
    void chartUndoZoom(quarn::Chart& pSender) override;
    void chartScroll(quarn::Chart& pSender) override;
    void chartResize(quarn::Chart& pSender) override;
    void chartBeforeDrawSeries(quarn::Chart& pSender, QPainter& pPainter) override;
    void layoutChanged() override;

private:
    void construct(const ECGPreferences* pPreferences, int pGraphType, double pMmPerUnit);
    void fixVerticalRange();
    // X span that keeps the grid square over the current plot.
    double aspectSpan() const;

    const ECGPreferences* fPreferences = nullptr;
    ECGGraphPreferences fGraphPreferences;
    int fGraphType = 0;
    double fMmPerUnit = kScreenMmPerUnit;
    Length fPaperWidth{10.0, 2};
    Length fPaperHeight{10.0, 2};
    std::vector<ECGChartSeriesAdapter*> fLeads;
};
