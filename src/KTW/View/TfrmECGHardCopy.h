#pragma once
// The printed report of an ECG test on A4 with 5 mm margins: a summary page
// with the remarks; the twelve leads on one page (one per stress period) in
// the print layout of the preferences, optionally with a 10-second rhythm
// strip under them; optionally the whole recording of one lead as
// consecutive detail strips. Every trace is ECG paper at its true size: 25 mm
// on the page is 25 mm on paper. The page header carries the heart rate and,
// for a stress period with a recorded reading, the blood pressure; values
// the test lacks print empty.
//
// Made like every hard copy from the test window's record:
//   auto* form = new TfrmECGHardCopy(owner, ecgData);   // its own copy
//   form->print();                                       // or preview it
// The leads a capture lacks leave their strips empty; a rhythm strip whose
// lead is missing shows lead II instead.

#include "KTW/View/TfrmBaseDiagnosticTestHardCopy.h"
#include "Diagnostic/ECG/Model/ECGChannels.h"

#include <memory>
#include <stack>
#include <vector>

class ECGChartAdapter;
class ECGChartSeriesAdapter;
class ECGData;
class ECGProcessedWaveforms;

namespace quarn {
class Chart;
class ReportChart;
class ReportRichText;
}

class TfrmECGHardCopy : public TfrmBaseDiagnosticTestHardCopy {
    Q_OBJECT
public:
    // Prints its own copy of the record.
    TfrmECGHardCopy(QWidget* pOwner, const ECGData& pData);
    ~TfrmECGHardCopy() override;

    bool needData() override;

    quarn::ReportLabel* lblDoctor;
    quarn::ReportLabel* lblHeartrate;
    quarn::ReportLabel* lblHeartRateVal;
    quarn::ReportLabel* lblBPM;
    quarn::ReportLabel* lblSystolic;
    quarn::ReportLabel* lblSystolicVal;
    quarn::ReportLabel* lblDiastolic;
    quarn::ReportLabel* lblDiastolicVal;
    quarn::ReportLabel* lblMABP;
    quarn::ReportLabel* lblMABPVal;
    quarn::ReportLabel* lblmmHG1;
    quarn::ReportLabel* lblmmHG2;
    quarn::ReportLabel* lblmmHG3;
    quarn::ReportBand* AnalysisSubDetail;
    quarn::ReportRichText* QRedtInterpretations;
    quarn::ReportBand* AllChannelSubDetail;
    quarn::ReportBand* RhythmSubDetail;

    // Band events.
    bool QRDetailBeforePrint();
    bool AnalysisSubDetailNeedData();
    void AnalysisSubDetailAfterPrint(bool pPrinted);
    bool AllChannelSubDetailNeedData();
    void AllChannelSubDetailAfterPrint(bool pPrinted);
    bool RhythmSubDetailNeedData();
    void RhythmSubDetailAfterPrint(bool pPrinted);
    void QRMainEndPage();

    // What the report holds, for whoever checks it.
    int stressPeriod() const { return fStressPeriod; }
    int twelveLeadPages() const { return f12LeadPages; }
    int detailRhythmPages() const { return fDetailRhythmPages; }
    // Printable height between page header and footer, tenths of a millimetre.
    int printableHeight() const;
    const std::vector<quarn::Chart*>& channelCharts() const { return f12LeadCharts; }
    quarn::Chart* summaryRhythmChart() const { return fSummaryChart; }
    const std::vector<quarn::Chart*>& detailRhythmCharts() const { return fDetailCharts; }
    const std::vector<std::unique_ptr<ECGChartSeriesAdapter>>& channelLeads() const { return f12LeadSeries; }
    ECGChartSeriesAdapter* summaryRhythmLead() const { return fSummarySeries.get(); }
    const std::vector<std::unique_ptr<ECGChartSeriesAdapter>>& detailRhythmLeads() const { return fDetailSeries; }

private:
    const ECGData& data() const;
    const ECGProcessedWaveforms& leadsOf(int pStressPeriod) const;
    void buildHeader();
    void buildBands();
    void setPageOrientation();
    void fillRemarks();
    void build12LeadCharts();
    void bind12LeadAdapters();
    void buildDetailRhythmCharts();
    void bindDetailRhythmAdapters();
    quarn::Chart* createReportChart(const QString& pName, quarn::ReportBand& pBand, int pLeft, int pTop, int pWidth,
                                    int pHeight);
    std::unique_ptr<ECGChartAdapter> paperOn(quarn::Chart& pChart, int pGraphType);
    void clearHeaderValues();

    int fStressPeriod = 0;
    int f12LeadColumns = 0;
    int f12LeadRows = 0;
    bool fAnalysisPending = true;
    int f12LeadPages = 0;
    int f12LeadBandsPrinted = 0;
    int fDetailRhythmPages = 0;
    int fDetailRhythmBandsPrinted = 0;
    std::stack<ECGOutChannelEnum> fChannels;

    // Charts and their printables, made once; adapters are bound per run.
    std::vector<std::unique_ptr<quarn::Chart>> fCharts;
    std::vector<quarn::Chart*> f12LeadCharts;
    quarn::Chart* fSummaryChart = nullptr;
    std::vector<quarn::Chart*> fDetailCharts;
    std::vector<std::unique_ptr<ECGChartAdapter>> f12LeadAdapters;
    std::vector<std::unique_ptr<ECGChartSeriesAdapter>> f12LeadSeries;
    std::unique_ptr<ECGChartAdapter> fSummaryAdapter;
    std::unique_ptr<ECGChartSeriesAdapter> fSummarySeries;
    std::vector<std::unique_ptr<ECGChartAdapter>> fDetailAdapters;
    std::vector<std::unique_ptr<ECGChartSeriesAdapter>> fDetailSeries;
};
