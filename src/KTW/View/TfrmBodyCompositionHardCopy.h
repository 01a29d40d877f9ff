#pragma once
// The printed report of a body composition test: one A4 page with the
// patient, the computed values, the names of the three reference models, the
// fat and water pies (always white and grey, whatever the screen's colours)
// and the two fixed tables of norms with their sources.

#include "KTW/View/TfrmBaseDiagnosticTestHardCopy.h"

class BodyCompositionData;
class TChartCustom;

namespace quarn {
class PieSeries;
}

class TfrmBodyCompositionHardCopy : public TfrmBaseDiagnosticTestHardCopy {
    Q_OBJECT
public:
    // Prints its own copy of the record.
    TfrmBodyCompositionHardCopy(QWidget* pOwner, const BodyCompositionData& pData);
    ~TfrmBodyCompositionHardCopy() override;

    bool needData() override;

    quarn::ReportLabel* lblLean;
    quarn::ReportLabel* lblFat;
    quarn::ReportLabel* lblWaterContent;
    quarn::ReportLabel* lblLeanFatRatio;
    quarn::ReportLabel* lblBMI;
    quarn::ReportLabel* lblBMM;
    quarn::ReportLabel* lblImpedance;
    quarn::ReportLabel* edtLean;
    quarn::ReportLabel* edtFat;
    quarn::ReportLabel* edtWaterContent;
    quarn::ReportLabel* edtLeanFatRatio;
    quarn::ReportLabel* edtBMI;
    quarn::ReportLabel* edtBMM;
    quarn::ReportLabel* edtImpedance;
    quarn::ReportLabel* lblLBM_Model;
    quarn::ReportLabel* lblTBW_Model;
    quarn::ReportLabel* lblBMR_Model;
    quarn::ReportLabel* edtLBM_Model;
    quarn::ReportLabel* edtTBW_Model;
    quarn::ReportLabel* edtBMR_Model;
    TChartCustom* chartBodyComposition;
    quarn::PieSeries* seriesBodyComposition;
    TChartCustom* chartWaterContent;
    quarn::PieSeries* seriesWaterContent;

private:
    const BodyCompositionData& data() const;
    void buildDetail();
    void placeColumns();
};
