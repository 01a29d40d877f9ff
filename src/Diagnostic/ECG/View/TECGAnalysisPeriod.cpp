/*
 * Shows one ECG period on two tabs: an overview of every lead strip with a rhythm strip and the
 * readings, and an enlarged PQRST chart of one lead. setData borrows the waveforms and
 * preferences, rebuilds a chart and series adapter pair per lead, picks the rhythm lead and fills
 * the labels; showRhythmStrip then redraws the rhythm and PQRST charts. The scroll bars move whole
 * pages of paper through the adapters, and their ranges follow each layout change. Signal blockers
 * and fBusy keep changes made by the code from re-entering these handlers.
 */
#include "Diagnostic/ECG/View/TECGAnalysisPeriod.h"

#include "Common/View/LocaleNumbers.h"
#include "Common/View/TChartCustom.h"
#include "Common/View/Translated.h"
#include "Common/View/WholeNumberText.h"
#include "Diagnostic/ECG/Model/ECGPreferences.h"
#include "Diagnostic/ECG/Model/ECGProcessedWaveforms.h"
#include "Diagnostic/ECG/Model/ECGRhythmLead.h"
#include "Diagnostic/ECG/Model/TrivialBloodPressureMeasurement.h"
#include "Diagnostic/ECG/View/TECGCaptureGraph.h"
#include "Diagnostic/ECG/View/TECGGraphChannels.h"
#include "External/ECGChartAdapter.h"
#include "External/ECGChartSeriesAdapter.h"
#include "Platform/Chart/ChartSeries.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using quarn::translated;
using quarn::wholeNumberText;

} // namespace

void TECGAnalysisPeriod::Pair::reset()
{
    // The series first: it belongs to the chart adapter.
    series.reset();
    chart.reset();
}

// Built at the base stage; completeCreation(pStage) at the end runs once every widget and handler
// exists.
TECGAnalysisPeriod::TECGAnalysisPeriod(QWidget* pOwner, quarn::BoxStage pStage) : TBox(pOwner, quarn::BoxStage::Base)
{
    setObjectName(QStringLiteral("ECGAnalysisPeriod"));
    resize(640, 480);
    SetBevelOuter(bvNone);
    auto* lOuter = new QVBoxLayout(this);
    lOuter->setContentsMargins(0, 0, 0, 0);
    pageMain = new QTabWidget(this);
    pageMain->setObjectName(QStringLiteral("pageMain"));
    lOuter->addWidget(pageMain);

    // Overview: the leads, the heart rate and the blood pressure under them.
    tabOverview = new QWidget(pageMain);
    tabOverview->setObjectName(QStringLiteral("tabOverview"));
    auto* lOverview = new QVBoxLayout(tabOverview);
    lOverview->setContentsMargins(0, 0, 0, 0);
    lOverview->setSpacing(0);
    graphMain = new TECGGraphChannels(tabOverview);
    graphMain->setObjectName(QStringLiteral("graphMain"));
    lOverview->addWidget(graphMain, 1);
    pnlHeartRateValues = new QWidget(tabOverview);
    pnlHeartRateValues->setObjectName(QStringLiteral("pnlHeartRateValues"));
    pnlHeartRateValues->setFixedHeight(24);
    QFont lBold = pnlHeartRateValues->font();
    lBold.setBold(true);
    pnlHeartRateValues->setFont(lBold);
    auto* lValues = new QHBoxLayout(pnlHeartRateValues);
    lValues->setContentsMargins(6, 0, 6, 0);
    // Placeholder texts: setData replaces the heart rate and leaves the expected-rate label
    // hidden.
    lblOverviewHeartRate = new QLabel(translated("Heart rate : 0 bpm"), pnlHeartRateValues);
    lblOverviewMaxExpRate = new QLabel(translated("Maximum expected heart rate : 0 bpm"), pnlHeartRateValues);
    lblOverviewMaxExpRate->setVisible(false);
    lValues->addWidget(lblOverviewHeartRate);
    lValues->addWidget(lblOverviewMaxExpRate);
    lValues->addStretch();
    // pnlBP sits in the heart-rate row and stays hidden until setData gets a reading with a mean
    // arterial pressure.
    pnlBP = new QWidget(pnlHeartRateValues);
    pnlBP->setObjectName(QStringLiteral("pnlBP"));
    auto* lBP = new QHBoxLayout(pnlBP);
    lBP->setContentsMargins(0, 0, 0, 0);
    lBP->setSpacing(3);
    // Adds caption, right-aligned value and unit to the row and returns the value label, the only
    // one setData writes.
    const auto lReading = [this, lBP](const char* pCaption, const char* pUnit) {
        lBP->addSpacing(6);
        lBP->addWidget(new QLabel(translated(pCaption), pnlBP));
        auto* lValue = new QLabel(pnlBP);
        lValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lBP->addWidget(lValue);
        lBP->addWidget(new QLabel(translated(pUnit), pnlBP));
        return lValue;
    };
    lblSystVal = lReading("Systolic:", "(mmHg)");
    lblDiastVal = lReading("Diastolic:", "(mmHg)");
    lblMABPVal = lReading("MABP:", "(mmHg)");
    lblPulseVal = lReading("Pulse:", "(bpm)");
    pnlBP->setVisible(false);
    lValues->addWidget(pnlBP);
    lOverview->addWidget(pnlHeartRateValues);
    pageMain->addTab(tabOverview, translated("Overview"));

    // PQRST: one lead enlarged.
    tabPQRST = new QWidget(pageMain);
    tabPQRST->setObjectName(QStringLiteral("tabPQRST"));
    auto* lPQRST = new QVBoxLayout(tabPQRST);
    grpPQRST = new QWidget(tabPQRST);
    auto* lTop = new QHBoxLayout(grpPQRST);
    lTop->setContentsMargins(0, 0, 0, 0);
    lblPQRSTHeartRate = new QLabel(translated("Heart rate : 0 bpm"), grpPQRST);
    lblPQRSTHeartRate->setFont(lBold);
    lTop->addWidget(lblPQRSTHeartRate);
    lTop->addStretch();
    auto* lChannelLabel = new QLabel(translated("Channel:"), grpPQRST);
    cmbChannel = new QComboBox(grpPQRST);
    cmbChannel->setObjectName(QStringLiteral("cmbChannel"));
    lChannelLabel->setBuddy(cmbChannel);
    lTop->addWidget(lChannelLabel);
    lTop->addWidget(cmbChannel);
    lPQRST->addWidget(grpPQRST);
    chartPQRST = new TChartCustom(tabPQRST);
    chartPQRST->setObjectName(QStringLiteral("chartPQRST"));
    chartPQRST->setBackColor(QColor(192, 192, 192));
    auto* lDesigned = new quarn::FastLineSeries(chartPQRST);
    lDesigned->setTitle(QStringLiteral("PQRST"));
    lDesigned->setColor(Qt::red);
    chartPQRST->addSeries(lDesigned);
    lPQRST->addWidget(chartPQRST, 1);
    grdMeasurements = new QTableWidget(tabPQRST);
    grdMeasurements->setFixedHeight(120);
    grdMeasurements->setVisible(false);
    lPQRST->addWidget(grdMeasurements);
    pageMain->addTab(tabPQRST, translated("PQRST"));

    graphMain->SetECGFunction(ECG_ANALYSIS);
    // The rhythm strip alone zooms and pans both ways; the lead strips stay put.
    graphMain->rhythmStripGraph()->chartMain->setAllowZoom(true);
    graphMain->rhythmStripGraph()->chartMain->setAllowScroll(true);
    // Selecting a strip in the overview and changing the list both end in showPQRST: the first
    // through showRhythmStrip, the second directly unless fBusy.
    graphMain->OnSelectRhythmStrip = [this](ECGOutChannelEnum pLead) { graphMainSelectRhythmStrip(pLead); };
    graphMain->OnLayoutChanged = [this](QObject* pSender) { graphMainLayoutChanged(pSender); };
    connect(cmbChannel, &QComboBox::currentIndexChanged, this, [this](int) { cmbChannelChange(cmbChannel); });

    // The scroll bars' positions are pages of paper: a line is one page, a page five.
    for (QScrollBar* lBar : {graphMain->scrollBarChannels, graphMain->scrollBarRhythmStrip}) {
        // Range 0 to 0 until setData fits the paper and updateScrollRanges sets the page counts.
        lBar->setRange(0, 0);
        lBar->setValue(0);
        lBar->setSingleStep(1);
        lBar->setPageStep(5);
    }
    connect(graphMain->scrollBarChannels, &QScrollBar::valueChanged, this, [this](int pPage) { channelsScrolled(pPage); });
    connect(graphMain->scrollBarRhythmStrip, &QScrollBar::valueChanged, this, [this](int pPage) { rhythmScrolled(pPage); });

    OnCreate = [this](QObject* pSender) { ECGAnalysisPeriodCreate(pSender); };
    formRead();
    completeCreation(pStage);
}

TECGAnalysisPeriod::~TECGAnalysisPeriod()
{
    destroying();
    // Runs after destroying() while the chart widgets the adapters were built on still exist,
    // since child widgets are deleted only in the base class destructor.
    clearCharts();
}

void TECGAnalysisPeriod::ECGAnalysisPeriodCreate(QObject*)
{
    // Opens on the overview; fBusy keeps the first added row, which Qt selects and signals, from
    // drawing a PQRST chart, and the selection is cleared afterwards.
    pageMain->setCurrentWidget(tabOverview);
    fBusy = true;
    for (const std::string& lName : allChannelNames())
        cmbChannel->addItem(QString::fromStdString(lName));
    cmbChannel->setCurrentIndex(-1);
    fBusy = false;
}

ECGChartAdapter* TECGAnalysisPeriod::leadAdapter(ECGOutChannelEnum pLead) const
{
    const auto lFound = fLeads.find(pLead);
    // Null when the lead has no entry or drawLead built no chart for it.
    return lFound == fLeads.end() ? nullptr : lFound->second.chart.get();
}

void TECGAnalysisPeriod::clearCharts()
{
    // Each pair is reset first, so every series goes before its chart.
    for (auto& [lLead, lPair] : fLeads)
        lPair.reset();
    fLeads.clear();
    fRhythm.reset();
    fPQRST.reset();
    // -1 marks that no rhythm strip shows a lead.
    fRhythmLead = -1;
}

void TECGAnalysisPeriod::drawLead(Pair& pPair, quarn::Chart& pChart, int pGraphType, ECGOutChannelEnum pLead,
                                  bool pMinorGrid)
{
    // Released before the early return, so missing data leaves the target chart with neither
    // adapter.
    pPair.reset();
    if (!fWaveforms || !fPreferences)
        return;
    // A lead the capture lacks (a chest lead of a limb-only test) gets empty
    // paper, as on the printed page.
    pPair.chart = std::make_unique<ECGChartAdapter>(pChart, fPreferences, pGraphType);
    // Grid 1 gets spacing 1 and grid 0 spacing 5 on both axes; grid 0 always shows, grid 1 only
    // when pMinorGrid.
    pPair.chart->setGridSpacing(1, 1.0, 1.0);
    pPair.chart->setGridSpacing(0, 5.0, 5.0);
    if (pMinorGrid)
        pPair.chart->showGrid(1);
    else
        pPair.chart->hideGrid(1);
    pPair.chart->showGrid(0);
    // The series is built on the chart adapter just made, which is why Pair::reset drops it first.
    if (fWaveforms->hasWaveform(pLead))
        pPair.series = std::make_unique<ECGChartSeriesAdapter>(*pPair.chart, fWaveforms->waveform(pLead), fPreferences, true);
}

void TECGAnalysisPeriod::setData(const ECGProcessedWaveforms& pWaveforms, const ECGPreferences& pPreferences,
                                 const TrivialBloodPressureMeasurement& pReading)
{
    // Old adapters go before the new pointers are kept; both objects are borrowed by address, so
    // they must outlive this view or the next setData.
    clearCharts();
    fWaveforms = &pWaveforms;
    fPreferences = &pPreferences;
    graphMain->setPreferences(&pPreferences, false);

    // A lead without a rate (or a capture without the lead) shows no number.
    QString lRate;
    // The rate comes from the preferences' heartbeat lead, which can differ from the rhythm lead.
    if (pWaveforms.hasWaveform(pPreferences.heartbeatChannel())) {
        const double lBeats = pWaveforms.waveform(pPreferences.heartbeatChannel()).heartRate();
        if (lBeats >= 0)
            lRate = quarn::formatLocaleFloat(QStringLiteral("###.#"), lBeats);
    }
    const QString lHeartRate = translated("Heart rate : ") + lRate + translated(" bpm");
    lblOverviewHeartRate->setText(lHeartRate);
    lblPQRSTHeartRate->setText(lHeartRate);

    int lSelected = -1;
    // fLeads[lLead] creates each lead's entry and both pointers are set by now, so after this loop
    // every out channel has a chart adapter, with a series only when the capture has the lead.
    for (int i = 0; i < quarn::ecgOutChannelCount; ++i) {
        const auto lLead = static_cast<ECGOutChannelEnum>(i);
        TECGCaptureGraph* lGraph = graphMain->graph(i);
        drawLead(fLeads[lLead], *lGraph->chartMain, ECG_ANALYSIS_CHANNEL, lLead, false);
        if (fLeads[lLead].series)
            fLeads[lLead].series->setTitle(channelName(lLead));
        if (lSelected < 0 && lGraph->isSelected())
            lSelected = i;
    }
    // A rhythm lead the capture lacks (a chest lead of a limb-only test)
    // gives way as it does on paper, and its stand-in's strip is selected.
    const ECGOutChannelEnum lWanted = lSelected < 0 ? ECG_I : static_cast<ECGOutChannelEnum>(lSelected);
    const ECGOutChannelEnum lRhythm = rhythmStripLead(pWaveforms, lWanted);
    if (lRhythm == lWanted) {
        showRhythmStrip(lRhythm);
    } else {
        graphMain->selectRhythmStrip(lRhythm);
        if (fRhythmLead != lRhythm)
            showRhythmStrip(lRhythm);
    }
    if (cmbChannel->currentIndex() < 0)
        cmbChannel->setCurrentIndex(lRhythm);

    {
        // Blocked so the reset does not page the new charts before graphMainLayoutChanged fits
        // them and sets the ranges.
        const QSignalBlocker lQuiet(graphMain->scrollBarChannels);
        graphMain->scrollBarChannels->setValue(0);
    }
    graphMainLayoutChanged(this);

    // The panel needs a mean arterial pressure; systolic and diastolic are tested before their
    // accessors, which assert presence.
    if (pReading.hasMeanArterialPressure()) {
        lblSystVal->setText(
            pReading.hasSystolicPressure() ? wholeNumberText(pReading.systolicPressure().convertToMmHg()) : QString());
        lblDiastVal->setText(
            pReading.hasDiastolicPressure() ? wholeNumberText(pReading.diastolicPressure().convertToMmHg()) : QString());
        lblMABPVal->setText(wholeNumberText(pReading.meanArterialPressure().convertToMmHg()));
        // A pulse rate that was not taken (-1 Hz) shows nothing, not -60.
        lblPulseVal->setText(pReading.pulseRate().valid() ? wholeNumberText(pReading.pulseRate().perMinute()) : QString());
        pnlBP->setVisible(true);
    } else {
        pnlBP->setVisible(false);
    }
}

void TECGAnalysisPeriod::showRhythmStrip(ECGOutChannelEnum pLead)
{
    drawLead(fRhythm, *graphMain->rhythmStripGraph()->chartMain, ECG_ANALYSIS_RHYTHM, pLead, false);
    // A lead without a series leaves -1, so the check in setData draws the strip again.
    fRhythmLead = fRhythm.series ? pLead : -1;
    {
        // Blocked because showPQRST is called next anyway; the lead's enum value is used as its
        // row.
        const QSignalBlocker lQuiet(cmbChannel);
        cmbChannel->setCurrentIndex(pLead);
    }
    showPQRST();
    {
        const QSignalBlocker lQuiet(graphMain->scrollBarRhythmStrip);
        // A new strip starts on page 0 without the scroll handler firing.
        graphMain->scrollBarRhythmStrip->setValue(0);
    }
    updateScrollRanges();
}

void TECGAnalysisPeriod::updateScrollRanges()
{
    // The pages follow the paper the strips were fitted to.
    const auto lRange = [](QScrollBar& pBar, const ECGChartAdapter* pAdapter) {
        const QSignalBlocker lQuiet(pBar);
        // Pages count from 0: 3 pages of paper give the range 0 to 2, and no adapter or no pages
        // give 0 to 0.
        pBar.setRange(0, pAdapter ? std::max(0, pAdapter->pageCount() - 1) : 0);
    };
    // Lead I's adapter stands for every lead strip, since channelsScrolled moves them all
    // together.
    lRange(*graphMain->scrollBarChannels, leadAdapter(ECG_I));
    lRange(*graphMain->scrollBarRhythmStrip, fRhythm.chart.get());
}

void TECGAnalysisPeriod::showPQRST()
{
    fPQRST.reset();
    // The lead is found by matching the selected row's text against each lead's name, so the row
    // order of the list does not matter here.
    const std::string lName = cmbChannel->currentText().toStdString();
    for (int i = 0; i < quarn::ecgOutChannelCount; ++i) {
        const auto lLead = static_cast<ECGOutChannelEnum>(i);
        if (channelName(lLead) == lName) {
            // Only the enlarged PQRST chart shows the minor grid.
            drawLead(fPQRST, *chartPQRST, ECG_PQRST, lLead, true);
            return;
        }
    }
}

void TECGAnalysisPeriod::graphMainSelectRhythmStrip(ECGOutChannelEnum pLead)
{
    showRhythmStrip(pLead);
}

void TECGAnalysisPeriod::cmbChannelChange(QObject*)
{
    // fBusy is set only while the creation handler fills the list.
    if (!fBusy)
        showPQRST();
}

void TECGAnalysisPeriod::graphMainLayoutChanged(QObject*)
{
    // Each adapter refits its paper to the chart's new size, which can change the page counts read
    // next.
    for (auto& [lLead, lPair] : fLeads)
        if (lPair.chart)
            lPair.chart->fitPaperToChart();
    if (fRhythm.chart)
        fRhythm.chart->fitPaperToChart();
    updateScrollRanges();
}

void TECGAnalysisPeriod::channelsScrolled(int pPage)
{
    // Nothing to move before setData has built lead I's chart.
    if (!leadAdapter(ECG_I))
        return;
    for (auto& [lLead, lPair] : fLeads)
        if (lPair.chart)
            lPair.chart->goToPage(pPage);
}

void TECGAnalysisPeriod::rhythmScrolled(int pPage)
{
    if (fRhythm.chart)
        fRhythm.chart->goToPage(pPage);
}
