/*
 * Builds and feeds the analysis page. The constructor lays out two trace charts and a statistics
 * chart holding four side-by-side bar series. setData() fills the mean labels and adds one bar
 * group per measurement. showMeasurement() redraws both traces of one measurement through two
 * drawing contexts that createContexts() makes on first use. fCurrentIndex is shared by
 * showMeasurement(), applyColours() and the top-axis labels.
 */
#include "Diagnostic/BloodPressure/View/TBloodPressureAnalysis.h"

#include "Common/View/WholeNumberText.h"
#include "Common/Model/Assertion.h"
#include "Common/Model/Time.h"
#include "Common/View/LocaleNumbers.h"
#include "Common/View/TChartCustom.h"
#include "Common/View/WaitCursor.h"
#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"
#include "External/TChartStaticPixelContext.h"
#include "Platform/Chart/ChartAxis.h"
#include "Platform/Chart/ChartColor.h"
#include "Platform/Chart/ChartSeries.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

using quarn::wholeNumberText;

using quarn::formatLocaleFloat;

// Axis ranges of a test without measurements: nothing to scale them by.
constexpr double EmptyPressureMaximum = 300.0;
constexpr double EmptyPulseMaximum = 200.0;

// Shared set-up for both trace charts. The time axis is fixed to 0..30 seconds and zoom and scroll
// are off, so the ranges set here and in createContexts stay in place.
void prepareTraceChart(TChartCustom* pChart, const QString& pTitle, const QString& pLeftTitle)
{
    pChart->setTitle(pTitle);
    pChart->bottomAxis().setTitle("Elapsed Time (seconds)");
    pChart->bottomAxis().setMinMax(0, 30);
    pChart->leftAxis().setTitle(pLeftTitle);
    pChart->setAllowZoom(false);
    pChart->setAllowScroll(false);
}

// Returns a panel holding a caption and a bold 14-point value label. The label is handed back
// through pValue so the caller can fill it later. The panel is sized to its contents because the
// resize handler centres it by its width.
QWidget* valuePanel(QWidget* pOwner, const char* pCaption, QLabel*& pValue)
{
    auto* lPanel = new QWidget(pOwner);
    auto* lLayout = new QHBoxLayout(lPanel);
    lLayout->setContentsMargins(2, 2, 2, 2);
    lLayout->addWidget(new QLabel(pCaption, lPanel));
    pValue = new QLabel(lPanel);
    QFont lFont = pValue->font();
    lFont.setBold(true);
    lFont.setPointSize(14);
    pValue->setFont(lFont);
    pValue->setMinimumWidth(48);
    lLayout->addWidget(pValue);
    lPanel->adjustSize();
    return lPanel;
}

} // namespace

// The base box is built at Base stage, and completeCreation(pStage) runs only at the end, after
// every chart, series and label exists.
TBloodPressureAnalysis::TBloodPressureAnalysis(QWidget* pOwner, quarn::BoxStage pStage)
    : TBox(pOwner, quarn::BoxStage::Base)
{
    resize(760, 520);
    SetBevelOuter(bvNone);

    graphsPanel = new QWidget(this);
    ChartCuffPressure = new TChartCustom(graphsPanel);
    ChartCuffPressure->setObjectName(QStringLiteral("ChartCuffPressure"));
    prepareTraceChart(ChartCuffPressure, "Cuff Pressure", "mmHg");
    ChartCuffPressure->bottomAxis().setIncrement(5);
    seriesCuffPressure = new quarn::FastLineSeries(ChartCuffPressure);
    chartPulse = new TChartCustom(graphsPanel);
    chartPulse->setObjectName(QStringLiteral("chartPulse"));
    prepareTraceChart(chartPulse, "Pulse Oscillation", "A/D units");
    // The A/D scale of the oscillation is hidden. The top axis instead labels the same seconds
    // with the cuff pressure, through topAxisLabel.
    chartPulse->leftAxis().setVisible(false);
    chartPulse->topAxis().setVisible(true);
    chartPulse->topAxis().setTitle("Cuff Pressure (mmHg)");
    chartPulse->topAxis().setLabelFormat("#,##0.#");
    chartPulse->topAxis().setMinMax(0, 30);
    chartPulse->topAxis().setGridVisible(false);
    // The top axis tells the cuff pressure at each elapsed time.
    chartPulse->topAxis().setLabelFormatter([this](double pSeconds, const QString&) { return topAxisLabel(pSeconds); });
    seriesPulse = new quarn::FastLineSeries(chartPulse);
    seriesPulse->setHorizontalAxis(quarn::HorizontalAxis::Both);

    statsPanel = new QWidget(this);
    PanelSystolic = valuePanel(statsPanel, "Systolic:", MeanSystolicValue);
    PanelDiastolic = valuePanel(statsPanel, "Diastolic:", MeanDiastolicValue);
    PanelMABP = valuePanel(statsPanel, "MABP:", meanMABPValue);
    PanelPulse = valuePanel(statsPanel, "Pulse:", MeanPulseValue);
    MeanSystolicValue->setObjectName(QStringLiteral("MeanSystolicValue"));
    MeanDiastolicValue->setObjectName(QStringLiteral("MeanDiastolicValue"));
    meanMABPValue->setObjectName(QStringLiteral("meanMABPValue"));
    MeanPulseValue->setObjectName(QStringLiteral("MeanPulseValue"));

    ChartStats = new TChartCustom(statsPanel);
    ChartStats->setObjectName(QStringLiteral("ChartStats"));
    ChartStats->setAllowZoom(false);
    ChartStats->setAllowScroll(false);
    ChartStats->leftAxis().setTitle("mmHg");
    // The pulse bars read against a scale of their own.
    ChartStats->rightAxis().setVisible(true);
    ChartStats->rightAxis().setGridVisible(false);
    ChartStats->rightAxis().setTitle("Pulse Rate (bpm)");
    ChartStats->bottomAxis().setTitle("Measurements");
    ChartStats->bottomAxis().setLabelsVisible(false);
    // A tick under each measurement's bars, none between them.
    ChartStats->bottomAxis().setIncrement(1);
    ChartStats->bottomAxis().setGridVisible(false);
    // Makes one of four side-by-side bar series, at position pPosition of 4. Each bar's mark shows
    // its value through formatLocaleFloat with "#,###".
    const auto lBars = [this](int pPosition) {
        auto* lSeries = new quarn::BarSeries(ChartStats);
        lSeries->setParentChart(ChartStats);
        lSeries->setSideBySide(pPosition, 4);
        lSeries->setMarksVisible(true);
        lSeries->setMarkTextHandler(
            [](const quarn::ChartSeries& pSeries, int pIndex) { return formatLocaleFloat("#,###", pSeries.y(pIndex)); });
        return lSeries;
    };
    systolicBarGraph = lBars(0);
    diastolicBarGraph = lBars(1);
    MABPBarGraph = lBars(2);
    pulseBarGraph = lBars(3);
    pulseBarGraph->setBarWidthPercent(65);
    pulseBarGraph->setVerticalAxis(quarn::VerticalAxis::Right);
    // Hit-tests the bars by hand. Each bar rectangle is widened by one pixel above and below, so a
    // zero-height bar for a missing value can still be clicked. The first bar hit, in series
    // order, selects its measurement; bar index i equals the measurement index because setData
    // adds one point per measurement.
    ChartStats->handlers().mouseDown = [this](quarn::Chart&, Qt::MouseButton pButton, Qt::KeyboardModifiers, int pX,
                                              int pY) {
        if (pButton != Qt::LeftButton)
            return;
        for (quarn::BarSeries* lSeries : {systolicBarGraph, diastolicBarGraph, MABPBarGraph, pulseBarGraph})
            for (int i = 0; i < lSeries->count(); ++i)
                if (lSeries->barRect(i).adjusted(0, -1, 0, 1).contains(QPointF(pX, pY))) {
                    ChartStatsClickSeries(lSeries, i);
                    return;
                }
    };

    formRead();
    completeCreation(pStage);
    BloodPressureAnalysisResize(this);
}

TBloodPressureAnalysis::~TBloodPressureAnalysis()
{
    destroying();
    // The contexts leave their graphs to the charts, which are deleted with the box.
    fCuffContext.reset();
    fPulseContext.reset();
}

// Makes both contexts only once; fCuffContext stands for both because the two are always created
// together. Their value ranges are 0..300 and 0..4096, matching the mmHg and A/D-unit axes, and
// both span 0..30 seconds horizontally.
void TBloodPressureAnalysis::createContexts()
{
    if (fCuffContext)
        return;
    fCuffContext = std::make_unique<TChartStaticPixelContext>(*ChartCuffPressure, *seriesCuffPressure, 0.0, 300.0);
    fPulseContext = std::make_unique<TChartStaticPixelContext>(*chartPulse, *seriesPulse, 0.0, 4096.0);
    for (TChartStaticPixelContext* lContext : {fCuffContext.get(), fPulseContext.get()}) {
        lContext->setXMinimum(0);
        lContext->setXMaximum(30);
        lContext->setOrigin(0, 0);
    }
}

void TBloodPressureAnalysis::setActive(bool) { createContexts(); }

// The bars are cleared first, so a null record leaves an empty statistics chart; the mean labels
// keep whatever text they had.
void TBloodPressureAnalysis::setData(BloodPressureData* pData)
{
    WaitCursor lBusy;
    fData = pData;
    for (quarn::BarSeries* lSeries : {systolicBarGraph, diastolicBarGraph, MABPBarGraph, pulseBarGraph})
        lSeries->clear();
    if (!fData)
        return;
    const BloodPressureData& lData = *fData;
    // A mean the test lacks shows as empty text rather than as zero.
    MeanSystolicValue->setText(lData.hasMeanSystolicPressure() ? wholeNumberText(lData.meanSystolicPressure().convertToMmHg())
                                                               : QString());
    MeanDiastolicValue->setText(
        lData.hasMeanDiastolicPressure() ? wholeNumberText(lData.meanDiastolicPressure().convertToMmHg()) : QString());
    meanMABPValue->setText(lData.hasMeanMeanArterialPressure()
                               ? wholeNumberText(lData.meanMeanArterialPressure().convertToMmHg())
                               : QString());
    MeanPulseValue->setText(lData.hasMeanPulseRate() ? QString::number(lData.meanPulseRatePerMinute()) : QString());

    const int n = lData.numMeasurements();
    for (int i = 0; i < n; ++i) {
        const BloodPressureMeasurement& lMeasurement = lData.measurement(i);
        // Measurement i is drawn at x = i + 1, and a missing value becomes a zero-height bar. With
        // n = 3 the axis below runs from 0.5 to 3.5, leaving half a bar of margin at each end.
        // With n = 0, std::max keeps the axis at 0.5..1.5.
        const double x = i + 1;
        systolicBarGraph->addXY(x, lMeasurement.hasSystolicPressure() ? lMeasurement.systolicPressure().convertToMmHg() : 0.0);
        diastolicBarGraph->addXY(x, lMeasurement.hasDiastolicPressure() ? lMeasurement.diastolicPressure().convertToMmHg()
                                                                        : 0.0);
        MABPBarGraph->addXY(x, lMeasurement.hasMeanArterialPressure()
                                   ? lMeasurement.meanArterialPressure().convertToMmHg()
                                   : 0.0);
        pulseBarGraph->addXY(x, lMeasurement.canDeterminePulseRate() ? lMeasurement.pulseRate().perMinute() : 0.0);
    }
    ChartStats->bottomAxis().setMinMax(0.5, std::max(n, 1) + 0.5);
    // Always starts at the first measurement. showMeasurement also creates the contexts, which
    // applyColours needs, because it returns early without them.
    showMeasurement(0);
    applyColours();
    const double lPressure = lData.maximumPressure().convertToMmHg();
    const double lPulse = lData.maximumPulseRate().perMinute();
    // Both value axes get 30% headroom, so a maximum of 180 mmHg gives a left axis of 0..234. With
    // no positive maximum, the fixed empty ranges are used.
    ChartStats->leftAxis().setMinMax(0, lPressure > 0 ? 1.3 * lPressure : EmptyPressureMaximum);
    ChartStats->rightAxis().setMinMax(0, lPulse > 0 ? 1.3 * lPulse : EmptyPulseMaximum);
}

// Rereads colours and preferences from the same record, but the shown measurement goes back to the
// first one.
void TBloodPressureAnalysis::preferencesChanged() { setData(fData); }

void TBloodPressureAnalysis::showMeasurement(int pIndex)
{
    createContexts();
    if (!fData)
        return;
    // Stored before the checks, so topAxisLabel sees the new index even when nothing is drawn;
    // topAxisLabel range-checks the index itself.
    fCurrentIndex = pIndex;
    fCuffContext->removeAllGraphs();
    fPulseContext->removeAllGraphs();
    const int n = fData->numMeasurements();
    if (n == 0) {
        // Nothing to draw: a test may hold no measurement.
        ChartStats->bottomAxis().setTitle("Measurements");
        return;
    }
    QUARN_ASSERT(pIndex >= 0 && pIndex < n, "index<fData->numMeasurements()", "TBloodPressureAnalysis");
    const BloodPressureMeasurement& lMeasurement = fData->measurement(pIndex);
    chartPulse->topAxis().setMaximum(lMeasurement.oscillationWaveform().duration().convertToSeconds());
    lMeasurement.plot(*fCuffContext, *fPulseContext, fData->preferences());
    // Example: pIndex 1 of 5 measurements gives "Measurements (2 of 5)".
    ChartStats->bottomAxis().setTitle(QStringLiteral("Measurements (%1 of %2)").arg(pIndex + 1).arg(n));
}

void TBloodPressureAnalysis::applyColours()
{
    if (!fCuffContext || !fData)
        return;
    const BloodPressurePreferences& lPreferences = fData->preferences();
    // Paints each bar series and its mean label in one colour, so each label also serves as the
    // legend for its bars.
    const auto lPaint = [](quarn::BarSeries* pSeries, QLabel* pValue, PenColorEnum pColour) {
        const QColor lColour = quarn::colorFromRef(pColour);
        pSeries->setColor(lColour);
        QPalette lPalette = pValue->palette();
        lPalette.setColor(QPalette::WindowText, lColour);
        pValue->setPalette(lPalette);
    };
    lPaint(systolicBarGraph, MeanSystolicValue, lPreferences.systolicColour());
    lPaint(diastolicBarGraph, MeanDiastolicValue, lPreferences.diastolicColour());
    lPaint(MABPBarGraph, meanMABPValue, lPreferences.meanArterialColour());
    lPaint(pulseBarGraph, MeanPulseValue, lPreferences.pulseColour());
    const QColor lBackground = quarn::colorFromRef(lPreferences.backgroundColour());
    for (TChartCustom* lChart : {ChartStats, ChartCuffPressure, chartPulse})
        lChart->setBackColor(lBackground);
    showMeasurement(fCurrentIndex);
}

// The series argument is ignored: every series has one bar per measurement, so the bar index alone
// picks the measurement. An index out of range does nothing, rather than failing the assertion in
// showMeasurement.
void TBloodPressureAnalysis::ChartStatsClickSeries(quarn::BarSeries*, int pValueIndex)
{
    if (fData && pValueIndex >= 0 && pValueIndex < fData->numMeasurements())
        showMeasurement(pValueIndex);
}

// Labels a top-axis tick with the cuff pressure at that elapsed time in the shown measurement,
// rounded to whole mmHg. An invalid index or a non-finite pressure gives an empty label.
QString TBloodPressureAnalysis::topAxisLabel(double pSeconds) const
{
    if (!fData || fCurrentIndex < 0 || fCurrentIndex >= fData->numMeasurements())
        return QString();
    const BloodPressureOscillometricData& lAnalysis = fData->measurement(fCurrentIndex).oscillometricData();
    const double lPressure = lAnalysis.cuffPressureAt(Time(static_cast<float>(pSeconds), 1)).convertToMmHg();
    return std::isfinite(lPressure) ? formatLocaleFloat("0", lPressure) : QString();
}

void TBloodPressureAnalysis::resizeEvent(QResizeEvent* pEvent)
{
    TBox::resizeEvent(pEvent);
    BloodPressureAnalysisResize(this);
}

// Lays out the children by hand. The trace charts share the top half, and the stats panel takes
// the bottom half. The value panels are centred at 20%, 40%, 60% and 80% of the width; at w = 760
// the first centre is x = 152. The stats chart fills the panel below the tallest value panel, and
// its height is clamped at zero.
void TBloodPressureAnalysis::BloodPressureAnalysisResize(QObject*)
{
    const int w = width();
    const int h = height();
    graphsPanel->setGeometry(0, 0, w, h / 2);
    ChartCuffPressure->setGeometry(0, 0, w / 2, h / 2);
    // w - w / 2 keeps odd widths covered: at w = 761 the two charts are 380 and 381 pixels wide.
    chartPulse->setGeometry(w / 2, 0, w - w / 2, h / 2);
    statsPanel->setGeometry(0, h / 2, w, h - h / 2);
    const double x = 0.2 * w;
    int lRow = 0;
    int k = 1;
    for (QWidget* lPanel : {PanelSystolic, PanelDiastolic, PanelMABP, PanelPulse}) {
        lPanel->move(static_cast<int>(k * x - lPanel->width() * 0.5), 0);
        lRow = std::max(lRow, lPanel->height());
        ++k;
    }
    ChartStats->setGeometry(0, lRow, w, std::max(statsPanel->height() - lRow, 0));
}
