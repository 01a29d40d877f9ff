/*
 * Builds the printed blood pressure report on top of the base hard copy. The constructor lays out
 * a summary band of means and classifications on QRDetail. It also adds a SubDetail band holding
 * one row of values and two hidden charts, which that band draws onto the page. needData fills the
 * summary once per report, guarded by fNewReport, and resets fMeasurementCount. Each call of
 * MeasurementBandNeedData then advances that counter to the next measurement, fills its values and
 * replots both charts, until the counter passes the record's measurement count and the call
 * answers false. Every read of the record goes through data(), which views the copy handed to the
 * base class.
 */
#include "KTW/View/TfrmBloodPressureHardCopy.h"

#include "Common/View/ModelText.h"
#include "Common/View/WholeNumberText.h"
#include "Common/View/TChartCustom.h"
#include "Common/View/Translated.h"
#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"
#include "External/TChartStaticPixelContext.h"
#include "Platform/Chart/ChartAxis.h"
#include "Platform/Chart/ChartSeries.h"

#include <cmath>

using quarn::ReportBand;
using quarn::ReportLabel;

namespace {

using quarn::qText;
using quarn::wholeNumberText;

using quarn::translated;

// Takes the weight and the italic flag separately, so arial(14, true, true) gives a bold italic
// font of 14 points.
QFont arial(int pPoints, bool pBold = false, bool pItalic = false)
{
    QFont lFont(QStringLiteral("Arial"), pPoints, pBold ? QFont::Bold : QFont::Normal);
    lFont.setItalic(pItalic);
    return lFont;
}

// Adds an auto-sized label at the given position and sets its font. The returned reference lets
// callers keep the label's address as a field whose caption they fill later.
ReportLabel& label(ReportBand& pBand, const QString& pText, double pLeft, double pTop, const QFont& pFont)
{
    ReportLabel& lLabel = pBand.addLabel(pText, pLeft, pTop);
    lLabel.setFont(pFont);
    return lLabel;
}

// "Systolic:" value "(mmHg)" and the three others in a row; answers the value labels.
void valueRow(ReportBand& pBand, double pTop, const QFont& pFont, ReportLabel*& pSystolic, ReportLabel*& pDiastolic,
              ReportLabel*& pMABP, ReportLabel*& pPulse)
{
    // The three arrays line up by index: a column's caption, its unit, and the out-parameter that
    // receives its value label.
    const char* const lCaptions[] = {"Systolic:", "Diastolic:", "MABP:", "Pulse:"};
    const char* const lUnits[] = {"(mmHg)", "(mmHg)", "(mmHg)", "(bpm)"};
    ReportLabel** const lValues[] = {&pSystolic, &pDiastolic, &pMABP, &pPulse};
    // There are four columns 46 apart from a left of 2. For k = 2 (MABP) the caption is at 94, the
    // value box runs from 116 to 128 and the unit starts at 129; the next column starts at 140.
    for (int k = 0; k < 4; ++k) {
        const double lLeft = 2 + 46.0 * k;
        label(pBand, translated(lCaptions[k]), lLeft, pTop, pFont);
        // The value box is a fixed 12 by 6.5 and right-aligned, so numbers of different widths all
        // end at the same edge before the unit. It stays empty until needData or
        // MeasurementBandNeedData sets its caption.
        ReportLabel& lValue = pBand.addLabel({}, lLeft + 22, pTop, 12, 6.5);
        lValue.setAutoSize(false);
        lValue.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lValue.setFont(pFont);
        *lValues[k] = &lValue;
        // The unit is set in 8 points and placed 2 lower than its caption.
        label(pBand, translated(lUnits[k]), lLeft + 35, pTop + 2, arial(8));
    }
}

// A chart drawn only into the report: titled axes, no grid, white.
TChartCustom* reportChart(QWidget* pOwner, const QString& pTitle, const QString& pLeftTitle,
                          quarn::FastLineSeries*& pTemplate)
{
    // The chart is created hidden and is never shown on screen; it is only drawn into a band
    // through addChart.
    auto* lChart = new TChartCustom(pOwner);
    lChart->hide();
    lChart->setTitle(pTitle);
    lChart->setTitleFont(arial(9, true));
    lChart->setBackColor(Qt::white);
    lChart->setAllowZoom(false);
    lChart->setAllowScroll(false);
    lChart->bottomAxis().setTitle(translated("Elapsed Time (seconds)"));
    // The elapsed-time axis is labelled every 5 seconds.
    lChart->bottomAxis().setIncrement(5);
    lChart->leftAxis().setTitle(pLeftTitle);
    for (quarn::ChartAxis* lAxis : {&lChart->bottomAxis(), &lChart->leftAxis()}) {
        lAxis->setGridVisible(false);
        lAxis->setLabelsFont(arial(7));
        lAxis->setTitleFont(arial(8));
    }
    // The series is created on the chart and handed back through pTemplate.
    // MeasurementBandNeedData later plots through TChartStaticPixelContext with this series.
    pTemplate = new quarn::FastLineSeries(lChart);
    return lChart;
}

// These are millimetres, as the conversion to 96-dpi pixels shows. The charts start at ChartTop,
// below the value row, and the band adds 3 below them: 9 + 66 + 3 = 78.
constexpr double ChartWidth = 90.0;
constexpr double ChartHeight = 66.0;
constexpr double ChartTop = 9.0;
// The charts' white backgrounds stay clear of the page frame's lines.
constexpr double ChartInset = 1.0;

} // namespace

// The base class receives a heap copy of pData, and the constructor does not read the caller's
// object after this.
TfrmBloodPressureHardCopy::TfrmBloodPressureHardCopy(QWidget* pOwner, const BloodPressureData& pData)
    : TfrmBaseDiagnosticTestHardCopy(pOwner, new BloodPressureData(pData))
{
    setObjectName(QStringLiteral("frmBloodPressureHardCopy"));
    setWindowTitle(translated("Blood Pressure Test"));

    // The summary reuses the base class's detail band. Its height of 26 holds the rows at 2 and 11
    // and the Actual row at 18, inside a 0.5 black frame with the first and third of its four
    // sides set.
    ReportBand& lSummary = *QRDetail;
    lSummary.setHeight(26);
    lSummary.setFrame(quarn::ReportFrame{true, false, true, false, 0.5, Qt::black});
    valueRow(lSummary, 2, arial(14, true), edtSystolic, edtDiastolic, edtMABP, edtPulse);
    label(lSummary, translated("Classification:"), 2, 11, arial(14, true));
    // These empty labels become fields. needData writes the reference model's name here in
    // parentheses, and the suggested and actual classifications beside it.
    edtReference = &label(lSummary, {}, 42, 11, arial(14, true, true));
    label(lSummary, translated("Suggested:"), 80, 11, arial(14, true));
    edtSuggested = &label(lSummary, {}, 110, 11, arial(14, true, true));
    label(lSummary, translated("Actual:"), 80, 18, arial(14, true));
    edtActual = &label(lSummary, {}, 110, 18, arial(14, true, true));

    // The band asks MeasurementBandNeedData for its data through this lambda; a false answer ends
    // the measurement bands.
    MeasurementBand = &QRMain.addBand(quarn::ReportBandKind::SubDetail);
    MeasurementBand->setName(QStringLiteral("MeasurementBand"));
    MeasurementBand->setHeight(ChartTop + ChartHeight + 3);
    MeasurementBand->setNeedData([this](ReportBand&) { return MeasurementBandNeedData(this); });
    valueRow(*MeasurementBand, 1, arial(12, true), lblSystolic, lblDiastolic, lblMABP, lblPulse);

    chartCuffPressure = reportChart(this, translated("Cuff Pressure"), translated("Cuff Pressure (mmHg)"), seriesCuff);
    chartPulseOscillation =
        reportChart(this, translated("Pulse Oscillation"), translated("Pulse Pressure (A/D)"), seriesPulse);
    chartPulseOscillation->leftAxis().setVisible(false);
    // Each hidden chart is sized in pixels to match its box on paper at 96 dpi. With truncation,
    // 90 by 66 becomes 340 by 249 pixels.
    const QSize lPixels(static_cast<int>(quarn::millimetresToPixels96(ChartWidth)),
                        static_cast<int>(quarn::millimetresToPixels96(ChartHeight)));
    chartCuffPressure->resize(lPixels);
    chartPulseOscillation->resize(lPixels);
    // The pulse chart sits at the right with the same inset of 1 that the cuff chart has on the
    // left. On a band 190 wide it would start at 99.
    const double lRight = MeasurementBand->width() - ChartWidth - ChartInset;
    chartCuff = &MeasurementBand->addChart(chartCuffPressure, ChartInset, ChartTop, ChartWidth, ChartHeight);
    chartPulse = &MeasurementBand->addChart(chartPulseOscillation, lRight, ChartTop, ChartWidth, ChartHeight);
    fMeasurementCount = 0;
}

TfrmBloodPressureHardCopy::~TfrmBloodPressureHardCopy() = default;

// The cast holds because the constructor always gives the base class a BloodPressureData.
const BloodPressureData& TfrmBloodPressureHardCopy::data() const
{
    return static_cast<const BloodPressureData&>(*record());
}

// The title is set on every call, but the summary is filled only on the first call after
// fNewReport is set. Later calls answer false.
bool TfrmBloodPressureHardCopy::needData()
{
    lblReportTitle->setCaption(translated("Blood Pressure"));
    if (!fNewReport)
        return false;
    showPatientDetails();
    fNewReport = false;
    // Resetting the counter here makes a new print or preview start its measurement bands at the
    // first measurement again.
    fMeasurementCount = 0;
    const BloodPressureData& lData = data();
    // Means the test cannot give print empty.
    edtSystolic->setCaption(lData.hasMeanSystolicPressure() ? wholeNumberText(lData.meanSystolicPressure().convertToMmHg())
                                                            : QString());
    edtDiastolic->setCaption(
        lData.hasMeanDiastolicPressure() ? wholeNumberText(lData.meanDiastolicPressure().convertToMmHg()) : QString());
    edtMABP->setCaption(lData.hasMeanMeanArterialPressure()
                            ? wholeNumberText(lData.meanMeanArterialPressure().convertToMmHg())
                            : QString());
    // The pulse rate is printed as a plain number per minute. The pressures, by contrast, go
    // through wholeNumberText after conversion to mmHg.
    edtPulse->setCaption(lData.hasMeanPulseRate() ? QString::number(lData.meanPulseRatePerMinute()) : QString());
    const NIBPReferenceModel& lModel = lData.referenceModel();
    edtReference->setCaption("(" + qText(lModel.name()) + "):");
    edtSuggested->setCaption(qText(lModel.classification(lData)));
    edtActual->setCaption(qText(lData.actualClassification()));
    return true;
}

// The counter is 1-based after the increment. With 3 measurements, calls 1 to 3 fill measurements
// 0 to 2, and the fourth call answers false because 3 < 4. With no measurements, the first call
// already answers false.
bool TfrmBloodPressureHardCopy::MeasurementBandNeedData(QObject*)
{
    ++fMeasurementCount;
    const BloodPressureData& lData = data();
    if (lData.numMeasurements() < fMeasurementCount)
        return false;
    const BloodPressureMeasurement& lMeasurement = lData.measurement(fMeasurementCount - 1);
    lblSystolic->setCaption(lMeasurement.hasSystolicPressure()
                                ? wholeNumberText(lMeasurement.systolicPressure().convertToMmHg())
                                : QString());
    lblDiastolic->setCaption(lMeasurement.hasDiastolicPressure()
                                 ? wholeNumberText(lMeasurement.diastolicPressure().convertToMmHg())
                                 : QString());
    lblMABP->setCaption(lMeasurement.hasMeanArterialPressure()
                            ? wholeNumberText(lMeasurement.meanArterialPressure().convertToMmHg())
                            : QString());
    lblPulse->setCaption(lMeasurement.canDeterminePulseRate() ? wholeNumberText(lMeasurement.pulseRate().perMinute())
                                                              : QString());

    // Each call builds fresh pixel contexts with vertical ranges of 0 to 300 and 0 to 4095. It
    // then removes the graphs drawn for the previous measurement, so no band shows another band's
    // curves.
    TChartStaticPixelContext lCuff(*chartCuffPressure, *seriesCuff, 0.0, 300.0);
    TChartStaticPixelContext lPulse(*chartPulseOscillation, *seriesPulse, 0.0, 4095.0);
    lCuff.removeAllGraphs();
    lPulse.removeAllGraphs();
    // The cuff chart's top is set to 1.1 times this waveform's peak, so a peak of 180 gives 198
    // and the curve stays below the top.
    lCuff.setYMaximum(1.1 * lMeasurement.cuffPressureWaveform().maximum().value());
    // Black on paper; the method and display flags stay the record's.
    BloodPressurePreferences lColours;
    lColours.setSystolicColour(clBlack);
    lColours.setDiastolicColour(clBlack);
    lColours.setMeanArterialColour(clBlack);
    lColours.setPulseColour(clBlack);
    lColours.setGraphLineColour(clBlack);
    lMeasurement.plot(lCuff, lPulse, lColours);
    return true;
}
