#pragma once
// The printed report of a spirometry test: the patient, the flow-volume loops
// of all trials and of the best trials with the predicted curve, the table of
// every trial, the interpretation with its comments, and in the first page's
// footer the calibration date and the BTPS conditions. Works on its own copy
// of the record; every run of the report builds its content afresh.

#include "KTW/View/TfrmBaseDiagnosticTestHardCopy.h"

#include "Common/Model/CharString.h"

#include <array>
#include <memory>
#include <vector>

class SpiroData;
class SpiroStatsAssessment;
class TChartCustom;

namespace quarn {
class FastLineSeries;
}

class TfrmSpirometryHardCopy : public TfrmBaseDiagnosticTestHardCopy {
    Q_OBJECT
public:
    TfrmSpirometryHardCopy(QWidget* pOwner, const SpiroData& pData);
    ~TfrmSpirometryHardCopy() override;

    bool needData() override;
    void adjustLayout() override;

    bool QRSubDetailNeedData();
    bool QRSubDetailObstructionNeedData();
    bool QRSubDetailRestrictionNeedData();
    bool QRSubDetailBronchNeedData();
    void QRFooterAfterPrint();
    void QRChildBandInterpretationAfterPrint();

    TChartCustom* chartAll;
    TChartCustom* chartBest;
    quarn::FastLineSeries* seriesAll;
    quarn::FastLineSeries* seriesBest;
    quarn::ReportChart* QRChartAll;
    quarn::ReportChart* QRChartBest;
    quarn::ReportShape* shpLgnd;
    quarn::ReportShape* shpPreB;
    quarn::ReportLabel* lblPreB;
    quarn::ReportShape* shpPostB;
    quarn::ReportLabel* lblPostB;
    quarn::ReportShape* shpRM;
    quarn::ReportLabel* lblRM;
    quarn::ReportLabel* lblRefModel;
    quarn::ReportBand* QRBandHeader;
    std::array<quarn::ReportLabel*, 8> lblHeader;
    quarn::ReportBand* QRSubDetail;
    quarn::ReportLabel* edtStatisticName;
    quarn::ReportLabel* edtUnit;
    std::array<quarn::ReportLabel*, 8> edtValue;
    quarn::ReportBand* QRBandSpacer;
    quarn::ReportBand* QRChildBandInterpretation;
    quarn::ReportLabel* lblObstructionSuggested;
    quarn::ReportLabel* lblObstructionActual;
    quarn::ReportBand* QRSubDetailObstruction;
    quarn::ReportLabel* obstructionStatement;
    quarn::ReportBand* QRChildBandRestriction;
    quarn::ReportLabel* lblRestrictionSuggested;
    quarn::ReportLabel* lblRestrictionActual;
    quarn::ReportBand* QRSubDetailRestriction;
    quarn::ReportLabel* restrictionStatement;
    quarn::ReportBand* QRChildBandBroncho;
    quarn::ReportLabel* lblBronch;
    quarn::ReportLabel* QRLabelBronchSuggested;
    quarn::ReportLabel* lblBronchSuggested;
    quarn::ReportLabel* QRLabelBronchActual;
    quarn::ReportLabel* lblBronchActual;
    quarn::ReportBand* QRSubDetailBronch;
    quarn::ReportLabel* bronchStatement;
    quarn::ReportLabel* lblLastCalibrationDateCaption;
    quarn::ReportLabel* lblLastCalibrationDate;
    // lblBTPSTitle, lblBTPSInsp1, lblBTPSInsp2, lblBTPSExp1, lblBTPSExp2,
    // lblBTPSPressure1, lblBTPSPressure2, lblRH, lblBTPSRH.
    std::array<quarn::ReportLabel*, 9> btpsLabels;

private:
    // One comment list and the next line of it to print.
    struct Comments {
        std::vector<CharString> lines;
        std::size_t position = 0;
    };

    const SpiroData& data() const;
    void buildSpirometryBands();
    void showColumnTitles();
    void drawCharts();
    bool nextComment(Comments& pComments, quarn::ReportLabel* pStatement);
    void setBTPSEnabled(bool pOn);

    std::unique_ptr<SpiroStatsAssessment> fStatsAssessment;
    int fStatisticsRow = 1;
    Comments fObstruction;
    Comments fRestriction;
    Comments fBronch;
};
