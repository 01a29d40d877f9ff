/*
 * Builds the printed ECG report from its own copy of the test record and steps through it with
 * band events. Construction makes the header labels, three sub-detail bands (analysis summary,
 * twelve leads, detail rhythm) and every chart once, sized in whole tenths of a millimetre. Paper
 * and series adapters are bound for each run and rebound at each stress period. The NeedData and
 * AfterPrint handlers decide how many bands each section prints and move the paper on.
 * QRMainEndPage fills the page header for the current stress period, and needData's second call
 * rebinds everything so a later run starts from the first page.
 */
#include "KTW/View/TfrmECGHardCopy.h"

#include "Common/View/ModelText.h"
#include "Common/View/WholeNumberText.h"
#include "Common/Model/HourGlass.h"
#include "Common/View/LocaleNumbers.h"
#include "Common/View/Translated.h"
#include "Diagnostic/ECG/Model/ECGData.h"
#include "Diagnostic/ECG/Model/ECGRhythmLead.h"
#include "External/ECGChartAdapter.h"
#include "External/ECGChartSeriesAdapter.h"
#include "Platform/Chart/Chart.h"

#include <algorithm>
#include <cmath>

namespace {

using quarn::wholeNumberText;

// Report sizes are kept in tenths of a millimetre, as whole numbers, so
// bands that share a page add up exactly.
constexpr double kNative = 0.1;
// Names of the chart properties where createReportChart stores each chart's paper size in
// millimetres; setPaper reads them back, so it only works on charts made there.
constexpr const char* kPaperWidth = "paperWidth";
constexpr const char* kPaperHeight = "paperHeight";

// Sizes the adapter's paper to the chart's recorded size; fixed layout is switched off only while
// the size is set and switched on again afterwards.
void setPaper(ECGChartAdapter& pPaper, const quarn::Chart& pChart)
{
    pPaper.setFixedLayout(false);
    pPaper.setPaperSize(Length(pChart.property(kPaperWidth).toDouble(), 2), Length(pChart.property(kPaperHeight).toDouble(), 2));
    pPaper.setFixedLayout(true);
}

using quarn::qText;
using quarn::translated;

QFont arial(int pPoints, bool pBold = false)
{
    QFont lFont(QStringLiteral("Arial"));
    lFont.setPointSize(pPoints);
    lFont.setBold(pBold);
    return lFont;
}

quarn::ReportLabel& headerLabel(quarn::ReportBand& pBand, const QString& pText, double pLeft, double pTop,
                                bool pBold)
{
    quarn::ReportLabel& lLabel = pBand.addLabel(pText, pLeft, pTop);
    lLabel.setFont(arial(10, pBold));
    lLabel.setBackground(Qt::white);
    return lLabel;
}

// Converts millimetres to whole tenths, rounding to nearest: 297 mm gives 2970 and 4.96 mm gives
// 50.
int tenths(double pMillimetres)
{
    return int(std::lround(pMillimetres / kNative));
}

// The heart rate as whole beats, as the "###" pattern prints it: nothing for
// a rate that could not be found (-1) or that rounds to 0. That blank zero is
// why it is not a reading's whole number (wholeNumberText).
QString beats(double pRate)
{
    // The negated test also rejects NaN, not only negative rates such as the -1 for a rate not
    // found.
    if (!(pRate >= 0.0))
        return {};
    // Rounds half up: 72.5 gives 73 and 72.4 gives 72, while 0.4 rounds to 0 and prints blank; the
    // 1e15 bound keeps the cast to long long in range.
    const double lWhole = std::trunc(pRate + 0.5);
    return lWhole >= 1.0 && lWhole < 1e15 ? QString::number(static_cast<long long>(lWhole)) : QString();
}

// Relies on the leads from ECG_I to ECG_V6 being consecutive in the enum; anything outside that
// range is treated as no lead before any waveform is looked up.
bool knownLead(ECGOutChannelEnum pChannel)
{
    return pChannel >= ECG_I && pChannel <= ECG_V6;
}

} // namespace

// The order matters: the bands must exist before the orientation sets their width, fillRemarks and
// the chart builders read that width and the page height, and each bind step needs its charts
// already made.
TfrmECGHardCopy::TfrmECGHardCopy(QWidget* pOwner, const ECGData& pData)
    : TfrmBaseDiagnosticTestHardCopy(pOwner, new ECGData(pData))
{
    setObjectName(QStringLiteral("frmECGHardCopy"));
    buildHeader();
    buildBands();
    HourGlass lBusy;
    setPageOrientation();
    fillRemarks();
    build12LeadCharts();
    bind12LeadAdapters();
    buildDetailRhythmCharts();
    bindDetailRhythmAdapters();
}

// Each series adapter is built over a paper adapter, and each paper adapter over a chart held in
// fCharts, so the series go before their papers and fCharts, destroyed as a member, goes last.
TfrmECGHardCopy::~TfrmECGHardCopy()
{
    // Series first, then their paper, then the charts.
    fDetailSeries.clear();
    fDetailAdapters.clear();
    fSummarySeries.reset();
    fSummaryAdapter.reset();
    f12LeadSeries.clear();
    f12LeadAdapters.clear();
}

const ECGData& TfrmECGHardCopy::data() const
{
    // The constructor hands the base a new ECGData, so record() always holds an ECGData and the
    // static_cast holds.
    return static_cast<const ECGData&>(*record());
}

const ECGProcessedWaveforms& TfrmECGHardCopy::leadsOf(int pStressPeriod) const
{
    static const ECGProcessedWaveforms sNone;
    // A resting capture wins over any stress period, so leadsOf(2) on a resting test returns the
    // resting leads.
    if (data().hasCapturedWaveforms())
        return data().processedWaveforms();
    // A file may hold fewer than three periods: a missing one prints empty paper.
    if (data().hasStressWaveforms() && pStressPeriod >= 0 && pStressPeriod < quarn::ecgStressPeriodCount
        && data().stressCapturedWaveforms().count(static_cast<ECGStressPeriod>(pStressPeriod)) > 0)
        return data().processedStressWaveforms(static_cast<ECGStressPeriod>(pStressPeriod));
    return sNone;
}

void TfrmECGHardCopy::buildHeader()
{
    // Positions are millimetres on the title band; the heart-rate and blood-pressure values start
    // empty and QRMainEndPage fills them for each page.
    lblDoctor = &headerLabel(*QRTitle, translated("Doctor:"), 2, 7.2, true);
    lblHeartrate = &headerLabel(*QRTitle, translated("Heart Rate:"), 90, 9, true);
    lblHeartRateVal = &headerLabel(*QRTitle, {}, 114, 9, false);
    lblBPM = &headerLabel(*QRTitle, translated("(bpm)"), 124, 9, false);
    lblSystolic = &headerLabel(*QRTitle, translated("Systolic:"), 90, 14, true);
    lblSystolicVal = &headerLabel(*QRTitle, {}, 108, 14, false);
    lblmmHG1 = &headerLabel(*QRTitle, translated("(mmHg)"), 117, 14, false);
    lblDiastolic = &headerLabel(*QRTitle, translated("Diastolic:"), 136, 14, true);
    lblDiastolicVal = &headerLabel(*QRTitle, {}, 156, 14, false);
    lblmmHG2 = &headerLabel(*QRTitle, translated("(mmHg)"), 165, 14, false);
    lblMABP = &headerLabel(*QRTitle, translated("MABP:"), 184, 14, true);
    lblMABPVal = &headerLabel(*QRTitle, {}, 198, 14, false);
    lblmmHG3 = &headerLabel(*QRTitle, translated("(mmHg)"), 207, 14, false);
}

void TfrmECGHardCopy::buildBands()
{
    using quarn::ReportBand;
    using quarn::ReportBandKind;
    // 5 mm on every side; printableHeight subtracts the top and bottom ones.
    QRMain.setMargins(QMarginsF(5, 5, 5, 5));
    QRMain.setEndPage([this](int) { QRMainEndPage(); });
    QRDetail->setHeight(0);
    QRDetail->setBeforePrint([this](ReportBand&) { return QRDetailBeforePrint(); });

    // Each sub-detail band is white, prints even when empty and does not force its own page; they
    // are added as analysis summary, then twelve leads, then detail rhythm.
    const auto subDetail = [this](const char* pName) {
        ReportBand& lBand = QRMain.addBand(ReportBandKind::SubDetail);
        lBand.setName(QString::fromLatin1(pName));
        lBand.setColor(Qt::white);
        lBand.setForceNewPage(false);
        lBand.setPrintIfEmpty(true);
        return &lBand;
    };
    AnalysisSubDetail = subDetail("AnalysisSubDetail");
    AnalysisSubDetail->setHeight(25);
    quarn::ReportLabel& lSummary = AnalysisSubDetail->addLabel(translated("Analysis Summary:"), 0, 2);
    lSummary.setFont(arial(10, true));
    lSummary.setAlignToBand(quarn::ReportPrintable::BandAlignment::Center);
    // The rich text gets its real size in fillRemarks, once the band width is known.
    QRedtInterpretations = &AnalysisSubDetail->addRichText(1, 8, 10, 10);
    QRedtInterpretations->setFont(arial(10));
    QRedtInterpretations->setAutoStretch(true);
    AnalysisSubDetail->setNeedData([this](ReportBand&) { return AnalysisSubDetailNeedData(); });
    AnalysisSubDetail->setAfterPrint([this](ReportBand&, bool pPrinted) { AnalysisSubDetailAfterPrint(pPrinted); });

    AllChannelSubDetail = subDetail("AllChannelSubDetail");
    AllChannelSubDetail->setNeedData([this](ReportBand&) { return AllChannelSubDetailNeedData(); });
    AllChannelSubDetail->setAfterPrint([this](ReportBand&, bool pPrinted) { AllChannelSubDetailAfterPrint(pPrinted); });

    RhythmSubDetail = subDetail("RhythmSubDetail");
    RhythmSubDetail->setNeedData([this](ReportBand&) { return RhythmSubDetailNeedData(); });
    RhythmSubDetail->setAfterPrint([this](ReportBand&, bool pPrinted) { RhythmSubDetailAfterPrint(pPrinted); });
}

void TfrmECGHardCopy::setPageOrientation()
{
    // The width before the orientation change, so the difference afterwards can move the
    // right-hand header items.
    const double lDesignedWidth = QRMain.bandWidth();
    QRMain.setOrientation(data().preferences().hardCopyPreferences().printLayout().isPortrait()
                              ? QPageLayout::Portrait
                              : QPageLayout::Landscape);
    // The header's right-hand items and the footer's line follow the width.
    const double lShift = QRMain.bandWidth() - lDesignedWidth;
    // Each right-hand item moves by the width change: if the band width grows from 200 to 287 mm,
    // each one moves 87 mm to the right.
    for (quarn::ReportPrintable* lItem :
         std::initializer_list<quarn::ReportPrintable*>{QRImageCopyRight, QRLabelLindqarvel, QRLabelURL, QRImageLindqarvel})
        lItem->setLeft(lItem->geometry().left() + lShift);
    shapeSigSeperator->setWidth(QRMain.bandWidth());
    adjustLayout();
}

int TfrmECGHardCopy::printableHeight() const
{
    const QSizeF lPage = QRMain.pageSize();
    // Each term is rounded to whole tenths before subtracting, so the result matches bands sized
    // in tenths. With a 297 mm page, a 20 mm footer and a 25 mm title: 2970 - 50 - 50 - 200 - 250
    // - 3 = 2417.
    return tenths(lPage.height()) - tenths(QRMain.margins().top()) - tenths(QRMain.margins().bottom())
           - tenths(QRFooter->height()) - tenths(QRTitle->height()) - 3;
}

void TfrmECGHardCopy::fillRemarks()
{
    const double lWidth = AnalysisSubDetail->width();
    // Insets the remarks 1 mm from each side and starts them 8 mm down, under the heading. In the
    // 25 mm band they are 16 mm tall; the height is never under 1 mm and the width never negative.
    QRedtInterpretations->setGeometry(1.0, 8.0, std::max(0.0, lWidth - 2.0),
                                      std::max(1.0, AnalysisSubDetail->height() - 1.0 - 8.0));
    QRedtInterpretations->setPlainText(qText(data().remarks()));
}

quarn::Chart* TfrmECGHardCopy::createReportChart(const QString& pName, quarn::ReportBand& pBand, int pLeft, int pTop,
                                                 int pWidth, int pHeight)
{
    // fCharts owns the chart, so the pointer returned below stays valid for the life of the form.
    auto lChart = std::make_unique<quarn::Chart>();
    lChart->setObjectName(pName);
    lChart->resize(10, 10);
    lChart->setMargins(0, 0, 0, 0);
    lChart->setTitle({});
    lChart->setAllowZoom(false);
    lChart->setAllowScroll(false);
    // Positions arrive in tenths and are converted to millimetres: a width of 717 gives a 71.7 mm
    // chart.
    pBand.addChart(lChart.get(), pLeft * kNative, pTop * kNative, pWidth * kNative, pHeight * kNative);
    // The paper the adapters lay it out as, millimetres.
    lChart->setProperty(kPaperWidth, pWidth * kNative);
    lChart->setProperty(kPaperHeight, pHeight * kNative);
    fCharts.push_back(std::move(lChart));
    return fCharts.back().get();
}

std::unique_ptr<ECGChartAdapter> TfrmECGHardCopy::paperOn(quarn::Chart& pChart, int pGraphType)
{
    auto lPaper = std::make_unique<ECGChartAdapter>(pChart, ChartAdapter::ForPrinting{}, &data().preferences(),
                                                    pGraphType);
    // Grid 1 is ruled every 1.0 and grid 0 every 5.0 in both directions, and both grids are shown.
    lPaper->setGridSpacing(1, 1.0, 1.0);
    lPaper->setGridSpacing(0, 5.0, 5.0);
    lPaper->showGrid(1);
    lPaper->showGrid(0);
    return lPaper;
}

void TfrmECGHardCopy::build12LeadCharts()
{
    const ECGHardCopyPreferences& lPrint = data().preferences().hardCopyPreferences();
    const ECGPrintLayout lLayout = lPrint.printLayout();
    // A negative count from the layout counts as zero, which leaves the band without charts.
    f12LeadColumns = std::max(0, lLayout.columns());
    f12LeadRows = std::max(0, lLayout.rows());
    const bool lSummary = lPrint.printSummaryRhythm();
    const int h = printableHeight();
    // The band gets the full printable height even when the early return below leaves it without
    // charts.
    AllChannelSubDetail->setHeight(h * kNative);
    const int w = tenths(AllChannelSubDetail->width());
    if (f12LeadColumns == 0 || f12LeadRows == 0)
        return;
    // Integer division drops the remainder. With w 2870, h 2417, four columns, three rows and a
    // summary row, each chart is 717 by 604 and sits at (j*717, i*604), leaving 2 tenths of width
    // and 1 of height unused.
    const int cw = w / f12LeadColumns;
    const int ch = h / (f12LeadRows + (lSummary ? 1 : 0));
    for (int i = 0; i < f12LeadRows; ++i)
        for (int j = 0; j < f12LeadColumns; ++j)
            f12LeadCharts.push_back(
                createReportChart(QStringLiteral("ECGChannelChart"), *AllChannelSubDetail, j * cw, i * ch, cw, ch));
    if (lSummary)
        fSummaryChart = createReportChart(QStringLiteral("ECGRhythmChart"), *AllChannelSubDetail, 0, f12LeadRows * ch, w, ch);
}

void TfrmECGHardCopy::bind12LeadAdapters()
{
    // Series are cleared before their paper, as in the destructor, since each one is built over a
    // paper adapter.
    f12LeadSeries.clear();
    f12LeadAdapters.clear();
    fSummarySeries.reset();
    fSummaryAdapter.reset();
    const ECGHardCopyPreferences& lPrint = data().preferences().hardCopyPreferences();
    // The channel stack is reloaded on every bind. Charts take leads in grid order, row by row,
    // each taking the top of the stack and popping it.
    fChannels = lPrint.printLayout().channels();
    const ECGProcessedWaveforms& lLeads = leadsOf(fStressPeriod);
    const ECGPreferences* lPreferences = &data().preferences();

    for (quarn::Chart* lChart : f12LeadCharts) {
        // With fewer channels than charts, the remaining charts get no adapter at all.
        if (fChannels.empty())
            break;
        const ECGOutChannelEnum lLead = fChannels.top();
        fChannels.pop();
        auto lPaper = paperOn(*lChart, ECG_HARDCOPY_CHANNEL);
        std::unique_ptr<ECGChartSeriesAdapter> lSeries;
        // A lead the capture lacks leaves its paper empty.
        if (knownLead(lLead) && lLeads.hasWaveform(lLead)) {
            lSeries = std::make_unique<ECGChartSeriesAdapter>(*lPaper, lLeads.waveform(lLead), lPreferences, true);
            lSeries->setTitle(channelName(lLead));
        }
        setPaper(*lPaper, *lChart);
        lPaper->createTitleLabels();
        f12LeadAdapters.push_back(std::move(lPaper));
        if (lSeries)
            f12LeadSeries.push_back(std::move(lSeries));
        // Set only when some chart gets paper. With no channel charts it keeps its earlier value,
        // 0 on the first bind, and the twelve-lead band does not print.
        f12LeadPages = 1;
    }
    // Restarts the band count so the period just bound prints its page.
    f12LeadBandsPrinted = 0;

    if (!lPrint.printSummaryRhythm() || !fSummaryChart)
        return;
    const ECGOutChannelEnum lLead = rhythmStripLead(lLeads, lPrint.summaryRhythmChannel());
    fSummaryAdapter = paperOn(*fSummaryChart, ECG_HARDCOPY_SUMMARY_RHYTHM);
    setPaper(*fSummaryAdapter, *fSummaryChart);
    if (lLeads.hasWaveform(lLead)) {
        fSummarySeries = std::make_unique<ECGChartSeriesAdapter>(*fSummaryAdapter, lLeads.waveform(lLead), lPreferences, true);
        // The strip shows at most 10 seconds; a shorter recording is titled with its own length,
        // such as 7.5, rather than 10.
        fSummarySeries->limitDuration(10.0);
        const double d = std::min(fSummarySeries->duration(), 10.0);
        fSummarySeries->setTitle(channelName(lLead) + " - " + quarn::formatLocaleFloat(QStringLiteral("###.#"), d).toStdString()
                                 + " second Rhythm Strip");
    }
    fSummaryAdapter->createTitleLabels();
}

void TfrmECGHardCopy::buildDetailRhythmCharts()
{
    const ECGHardCopyPreferences& lPrint = data().preferences().hardCopyPreferences();
    if (!lPrint.printDetailRhythm())
        return;
    const int h = printableHeight();
    // Stress data with no resting capture gets one strip per stress period, three in all.
    const bool lStress = data().hasStressWaveforms() && !data().hasCapturedWaveforms();
    const int lCharts = lStress ? 3 : 1;
    // With a printable height of 2417, a stress test gets a 2417 band holding three 805 strips; a
    // resting test gets one 805 strip in an 805 band.
    const int lBand = lStress ? h : h / 3;
    RhythmSubDetail->setHeight(lBand * kNative);
    const int w = tenths(RhythmSubDetail->width());
    const int lEach = lBand / lCharts;
    for (int k = 0; k < lCharts; ++k)
        fDetailCharts.push_back(createReportChart(QStringLiteral("ECGDetailRhythm"), *RhythmSubDetail, 0, k * lEach, w, lEach));
}

void TfrmECGHardCopy::bindDetailRhythmAdapters()
{
    const ECGHardCopyPreferences& lPrint = data().preferences().hardCopyPreferences();
    if (!lPrint.printDetailRhythm())
        return;
    fDetailSeries.clear();
    fDetailAdapters.clear();
    const char* const lPrefixes[] = {"0 Minutes : ", "3 Minutes : ", "6 Minutes : "};
    fDetailRhythmPages = 0;
    // The k <= 2 bound keeps the index inside the three prefixes.
    for (int k = 0; k < int(fDetailCharts.size()) && k <= 2; ++k) {
        quarn::Chart& lChart = *fDetailCharts[std::size_t(k)];
        const bool lResting = data().hasCapturedWaveforms();
        // On a resting test leadsOf ignores k; on a stress test chart k shows period k, and a
        // period the file lacks gets paper but no series.
        const ECGProcessedWaveforms& lLeads = leadsOf(k);
        const std::string lPrefix = lResting ? std::string() : std::string(lPrefixes[k]);
        const ECGOutChannelEnum lLead = rhythmStripLead(lLeads, lPrint.detailRhythmChannel());
        auto lPaper = paperOn(lChart, ECG_HARDCOPY_DETAIL_RHYTHM);
        setPaper(*lPaper, lChart);
        lPaper->createTitleLabels();
        if (lLeads.hasWaveform(lLead)) {
            auto lSeries = std::make_unique<ECGChartSeriesAdapter>(*lPaper, lLeads.waveform(lLead), &data().preferences(), false);
            lSeries->setTitle(lPrefix + channelName(lLead));
            lPaper->drawTitleLabels();
            fDetailSeries.push_back(std::move(lSeries));
        }
        // Overwritten for each chart, so the page count of the last chart bound decides how many
        // detail bands print.
        fDetailRhythmPages = lPaper->pageCount();
        fDetailAdapters.push_back(std::move(lPaper));
    }
    fDetailRhythmBandsPrinted = 0;
}

void TfrmECGHardCopy::clearHeaderValues()
{
    // Blanks the fixed titles as well as the values, leaving lblDoctor alone; QRMainEndPage puts
    // back the titles each page needs.
    for (quarn::ReportLabel* lLabel : {lblHeartrate, lblHeartRateVal, lblBPM, lblSystolic, lblSystolicVal, lblDiastolic,
                                       lblDiastolicVal, lblMABP, lblMABPVal, lblmmHG1, lblmmHG2, lblmmHG3})
        lLabel->setCaption({});
}

bool TfrmECGHardCopy::needData()
{
    HourGlass lBusy;
    // Restores the plain title on every call, since QRMainEndPage rewrites it for each stress
    // period.
    lblReportTitle->setCaption(data().hasCapturedWaveforms() ? translated("ECG") : translated("Stress ECG"));
    clearHeaderValues();
    // The first call shows the patient and returns true for the report's single record; every
    // later call takes the path below.
    if (fNewReport) {
        fNewReport = false;
        showPatientDetails();
        return true;
    }
    // The run is over: the next one starts from the first page of paper.
    fAnalysisPending = true;
    bind12LeadAdapters();
    bindDetailRhythmAdapters();
    return false;
}

bool TfrmECGHardCopy::QRDetailBeforePrint()
{
    return true;
}

bool TfrmECGHardCopy::AnalysisSubDetailNeedData()
{
    // True once per run, until AnalysisSubDetailAfterPrint clears it; needData and
    // AllChannelSubDetailNeedData set it again.
    return fAnalysisPending;
}

void TfrmECGHardCopy::AnalysisSubDetailAfterPrint(bool pPrinted)
{
    if (!pPrinted)
        return;
    // Starts a new page so the twelve leads do not share the summary's page; the flag is cleared
    // only when the band really printed.
    QRMain.newPage();
    fAnalysisPending = false;
}

bool TfrmECGHardCopy::AllChannelSubDetailNeedData()
{
    // Continues while twelve-lead printing is on and the current period has pages left; on a
    // stress test, AllChannelSubDetailAfterPrint's rebind opens the next period's page.
    const bool lMore =
        data().preferences().hardCopyPreferences().print12Lead() && f12LeadBandsPrinted < f12LeadPages;
    // Once the section is done, the period, the analysis flag and the band counters go back to
    // their start for a later run; needData rebinds the adapters themselves.
    if (!lMore) {
        lblHeartrate->setCaption({});
        fStressPeriod = 0;
        fAnalysisPending = true;
        f12LeadBandsPrinted = 0;
        fDetailRhythmBandsPrinted = 0;
    }
    return lMore;
}

void TfrmECGHardCopy::AllChannelSubDetailAfterPrint(bool)
{
    // Every paper in the grid moves on one page for each band printed.
    for (const auto& lPaper : f12LeadAdapters)
        lPaper->pageForward(1);
    ++f12LeadBandsPrinted;
    // On a stress test, each period's last band moves to the next period and rebinds, which resets
    // the band counter, so three bands print, for periods 0, 1 and 2. After period 2 no rebind
    // happens and NeedData returns false.
    if (f12LeadBandsPrinted >= f12LeadPages && data().hasStressWaveforms() && !data().hasCapturedWaveforms()
        && fStressPeriod != 2) {
        ++fStressPeriod;
        bind12LeadAdapters();
    }
}

bool TfrmECGHardCopy::RhythmSubDetailNeedData()
{
    // One band for each detail page counted by bindDetailRhythmAdapters; the papers move on
    // together after each band.
    return data().preferences().hardCopyPreferences().printDetailRhythm()
           && fDetailRhythmBandsPrinted < fDetailRhythmPages;
}

void TfrmECGHardCopy::RhythmSubDetailAfterPrint(bool)
{
    for (const auto& lPaper : fDetailAdapters)
        lPaper->pageForward(1);
    ++fDetailRhythmBandsPrinted;
}

void TfrmECGHardCopy::QRMainEndPage()
{
    // Fills the header for fStressPeriod as it stands when the page ends, starting from all
    // captions blank.
    clearHeaderValues();
    lblHeartrate->setCaption(translated("Heart Rate:"));
    lblBPM->setCaption(translated("(bpm)"));
    const bool lResting = data().hasCapturedWaveforms();
    const ECGProcessedWaveforms& lLeads = leadsOf(fStressPeriod);
    // Blood pressure prints only for a stress test, from the reading at the period's index; a
    // resting test shows the heart rate only.
    if (!lResting && data().hasBloodPressureMeasurements()) {
        const auto& lReadings = data().bloodPressureMeasurements();
        // A file may hold fewer readings than periods: those periods show none.
        if (fStressPeriod >= 0 && std::size_t(fStressPeriod) < lReadings.size()) {
            const TrivialBloodPressureMeasurement& lReading = lReadings[std::size_t(fStressPeriod)];
            // Without a mean arterial pressure nothing of the reading prints, not even systolic or
            // diastolic; with it, each of those prints only when present.
            if (lReading.hasMeanArterialPressure()) {
                lblSystolic->setCaption(translated("Systolic:"));
                lblDiastolic->setCaption(translated("Diastolic:"));
                lblMABP->setCaption(translated("MABP:"));
                for (quarn::ReportLabel* lUnit : {lblmmHG1, lblmmHG2, lblmmHG3})
                    lUnit->setCaption(translated("(mmHg)"));
                if (lReading.hasSystolicPressure())
                    lblSystolicVal->setCaption(wholeNumberText(lReading.systolicPressure().convertToMmHg()));
                if (lReading.hasDiastolicPressure())
                    lblDiastolicVal->setCaption(wholeNumberText(lReading.diastolicPressure().convertToMmHg()));
                lblMABPVal->setCaption(wholeNumberText(lReading.meanArterialPressure().convertToMmHg()));
            }
        }
    }
    const ECGOutChannelEnum lBeat = data().preferences().heartbeatChannel();
    // The heart rate comes from the preferences' heartbeat lead in the current leads. A lead out
    // of range or missing prints blank, as does a rate that beats() rejects.
    lblHeartRateVal->setCaption(knownLead(lBeat) && lLeads.hasWaveform(lBeat) ? beats(lLeads.waveform(lBeat).heartRate())
                                                                              : QString());
    if (!lResting) {
        const char* const lMinutes[] = {"0)", "3)", "6)"};
        // Period 1 gives "Stress ECG (Minute 3)"; the clamp keeps the index within the three
        // suffixes.
        lblReportTitle->setCaption(translated("Stress ECG (Minute ") + QString::fromLatin1(lMinutes[std::clamp(fStressPeriod, 0, 2)]));
    }
}
