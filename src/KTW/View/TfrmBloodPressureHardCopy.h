#pragma once
// The printed report of a blood pressure test: the base report with the
// test's means and classifications, then one band per measurement with its
// values, its cuff-pressure chart and its pulse-oscillation chart, drawn in
// black on white.

#include "KTW/View/TfrmBaseDiagnosticTestHardCopy.h"

class BloodPressureData;
class TChartCustom;

namespace quarn {
class FastLineSeries;
}

class TfrmBloodPressureHardCopy : public TfrmBaseDiagnosticTestHardCopy {
    Q_OBJECT
public:
    // The hard copy works on its own copy of the record.
    TfrmBloodPressureHardCopy(QWidget* pOwner, const BloodPressureData& pData);
    ~TfrmBloodPressureHardCopy() override;

    bool needData() override;
    // Fills the band of the next measurement; false when none is left.
    bool MeasurementBandNeedData(QObject* pSender);

    quarn::ReportLabel* edtSystolic;
    quarn::ReportLabel* edtDiastolic;
    quarn::ReportLabel* edtMABP;
    quarn::ReportLabel* edtPulse;
    quarn::ReportLabel* edtReference;
    quarn::ReportLabel* edtSuggested;
    quarn::ReportLabel* edtActual;
    quarn::ReportBand* MeasurementBand;
    quarn::ReportLabel* lblSystolic;
    quarn::ReportLabel* lblDiastolic;
    quarn::ReportLabel* lblMABP;
    quarn::ReportLabel* lblPulse;
    quarn::ReportChart* chartCuff;
    TChartCustom* chartCuffPressure;
    quarn::FastLineSeries* seriesCuff;
    quarn::ReportChart* chartPulse;
    TChartCustom* chartPulseOscillation;
    quarn::FastLineSeries* seriesPulse;

    int measurementCount() const { return fMeasurementCount; }

private:
    const BloodPressureData& data() const;

    int fMeasurementCount = 0;
};
