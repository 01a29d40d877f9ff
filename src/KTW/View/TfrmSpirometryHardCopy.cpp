/*
 * Builds the printed spirometry report and fills it on each run. The constructor lays out every
 * band once: the detail band with the two flow-volume charts and their legend, a sub-detail band
 * with one row per statistics row, three comment sub-details each under a titled header band, and
 * the footer's calibration and BTPS labels. needData fills the captions and charts once per run
 * and resets the row and comment cursors. Each sub-detail's need-data callback then advances its
 * own cursor and returns false when it runs out. The footer and interpretation after-print hooks
 * switch the footer labels off again, so they appear only in the first footer printed in a run.
 */
#include "KTW/View/TfrmSpirometryHardCopy.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Conventions.h"
#include "Common/Model/DateTimeBridge.h"
#include "Common/View/ModelText.h"
#include "Common/View/TChartCustom.h"
#include "Diagnostic/Spirometry/Model/SpiroAirwayObstruction.h"
#include "Diagnostic/Spirometry/Model/SpiroBronchResponse.h"
#include "Diagnostic/Spirometry/Model/SpiroChestRestriction.h"
#include "Diagnostic/Spirometry/Model/SpiroData.h"
#include "Diagnostic/Spirometry/Model/SpiroFlowVolumeGraph.h"
#include "Diagnostic/Spirometry/Model/SpiroStatsAssessment.h"
#include "External/TChartStaticPixelContext.h"
#include "Platform/Chart/ChartColor.h"
#include "Platform/Chart/ChartSeries.h"

#include <QFontMetricsF>

#include <cmath>

using namespace quarn;

namespace {

// Arial at the given point size, optionally bold; every font passed to label() and column() in the
// report comes from here.
QFont arial(int pPoints, bool pBold = false)
{
    QFont lFont(QStringLiteral("Arial"), pPoints);
    lFont.setBold(pBold);
    return lFont;
}

// Adds a label at a fixed position with the given font and returns it by reference, so callers can
// keep its address or set more properties on it.
ReportLabel& label(ReportBand& pBand, const QString& pText, double pLeft, double pTop, const QFont& pFont)
{
    ReportLabel& lLabel = pBand.addLabel(pText, pLeft, pTop);
    lLabel.setFont(pFont);
    return lLabel;
}

// An empty, fixed-width value cell 5 high, aligned right. Auto-size is off so the alignment works
// inside pWidth instead of the label shrinking to its text. The header titles and the row values
// share this helper, so their columns line up.
ReportLabel& column(ReportBand& pBand, double pLeft, double pTop, double pWidth, const QFont& pFont)
{
    ReportLabel& lLabel = pBand.addLabel({}, pLeft, pTop, pWidth, 5);
    lLabel.setFont(pFont);
    lLabel.setAutoSize(false);
    lLabel.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return lLabel;
}

// The class text of a list; empty outside it.
QString classText(const std::vector<CharString>& pClasses, int pClass)
{
    // For a list of four classes, indices 0 to 3 give their text, while -1 or 4 give an empty
    // caption instead of indexing out of range.
    return pClass >= 0 && pClass < int(pClasses.size()) ? qText(pClasses[std::size_t(pClass)]) : QString();
}

// Shared by the band layout and by drawCharts, which lays the charts out at this same width and
// height. Value column i starts at 36 + 18 × i, so the eighth column spans 162 to 180.
constexpr double kChartTop = 10.0;
constexpr double kChartHeight = 100.0;
constexpr double kChartWidth = 88.0;
constexpr double kValueLeft = 36.0;
constexpr double kValueWidth = 18.0;

// Prepares a chart for print. Its axes are manual, and drawCharts sets their ranges. Zoom and
// scroll are off, and the chart widget is hidden, so it is seen only through the report's chart
// element.
void setupChart(TChartCustom* pChart, const QString& pTitle)
{
    pChart->setTitle(pTitle);
    pChart->setBackColor(Qt::white);
    pChart->setAllowZoom(false);
    pChart->setAllowScroll(false);
    for (ChartAxis* lAxis : {&pChart->leftAxis(), &pChart->bottomAxis()}) {
        lAxis->setAutomatic(false);
        lAxis->setLabelFormat(QStringLiteral("#,##0.#"));
        lAxis->setAxisPen(QPen(Qt::black));
    }
    // The volume label at the right end of the axis is centred on its tick:
    // room for half of a two-digit one, so "10" is not cut.
    const QFontMetricsF lLabels(chartFont(pChart->bottomAxis().labelsFont()));
    // For example, if "00" advances 13 pixels, the right margin is 4 + ceil(6.5) = 11, while the
    // other three margins stay at 4.
    pChart->setMargins(4, 4, 4 + int(std::ceil(lLabels.horizontalAdvance(QStringLiteral("00")) / 2)), 4);
    pChart->hide();
}

} // namespace

// The base receives a new copy of pData, so later changes to the caller's record do not reach the
// report. fStatsAssessment has to be built after the base, because data() reads that copy through
// record().
TfrmSpirometryHardCopy::TfrmSpirometryHardCopy(QWidget* pOwner, const SpiroData& pData)
    : TfrmBaseDiagnosticTestHardCopy(pOwner, new SpiroData(pData))
{
    setObjectName(QStringLiteral("frmSpirometryHardCopy"));
    setWindowTitle(QStringLiteral("Spirometry Test"));
    fStatsAssessment = std::make_unique<SpiroStatsAssessment>(data(), true);
    // The bands are built only once here; whatever changes between runs is set in needData.
    buildSpirometryBands();
}

TfrmSpirometryHardCopy::~TfrmSpirometryHardCopy() = default;

const SpiroData& TfrmSpirometryHardCopy::data() const
{
    // This cast holds only because the constructor gave the base a SpiroData, and record() is
    // expected to return that same object.
    return *static_cast<const SpiroData*>(record());
}

void TfrmSpirometryHardCopy::buildSpirometryBands()
{
    // The right chart, the legend frame and the comment statement widths are all placed relative
    // to this band width.
    const double lWidth = QRMain.bandWidth();

    // The charts: all trials on the left, the best with the prediction on the right.
    QRDetail->setHeight(pixels96ToMillimetres(496));
    chartAll = new TChartCustom(this);
    setupChart(chartAll, QStringLiteral("All Trials"));
    seriesAll = new FastLineSeries(this);
    seriesAll->setColor(Qt::black);
    chartBest = new TChartCustom(this);
    setupChart(chartBest, QStringLiteral("Best Trials"));
    seriesBest = new FastLineSeries(this);
    seriesBest->setColor(Qt::black);
    // The right chart mirrors the left one, which starts at 2. With a band width of 190, it starts
    // at 100 and ends at 188.
    const double lBestLeft = lWidth - kChartWidth - 2;
    // Both charts get the same axis captions: the flow caption 5 above the chart, and the volume
    // caption centred under it across the full chart width.
    for (double lLeft : {2.0, lBestLeft}) {
        label(*QRDetail, QStringLiteral("Flow (L/Sec)"), lLeft, kChartTop - 5, arial(8));
        ReportLabel& lVolume = QRDetail->addLabel(QStringLiteral("Volume (L)"), lLeft, kChartTop + kChartHeight,
                                                  kChartWidth, 4.5);
        lVolume.setFont(arial(8));
        lVolume.setAutoSize(false);
        lVolume.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    QRChartAll = &QRDetail->addChart(chartAll, 2, kChartTop, kChartWidth, kChartHeight);
    QRChartBest = &QRDetail->addChart(chartBest, lBestLeft, kChartTop, kChartWidth, kChartHeight);

    // The legend under the charts.
    const double lLegendTop = kChartTop + kChartHeight + 6;
    // The legend frame spans the band less 2 on each side. Inside it, the pre-bronch, post-bronch
    // and reference-model entries each get a sample stroke followed by a caption. drawCharts later
    // sets the heights of the pre and post strokes to the printed line width.
    shpLgnd = &QRDetail->addShape(ReportShape::Kind::Rectangle, 2, lLegendTop, lWidth - 4, 9);
    shpPreB = &QRDetail->addShape(ReportShape::Kind::Rectangle, 6, lLegendTop + 4, 12, 0.5);
    shpPreB->setBrushColor(Qt::black);
    lblPreB = &label(*QRDetail, QStringLiteral("Pre-Bronch"), 20, lLegendTop + 2, arial(9));
    shpPostB = &QRDetail->addShape(ReportShape::Kind::Rectangle, 50, lLegendTop + 4, 12, 0.5);
    shpPostB->setPenColor(QColor(192, 192, 192));
    shpPostB->setBrushColor(QColor(192, 192, 192));
    lblPostB = &label(*QRDetail, QStringLiteral("Post-Bronch"), 64, lLegendTop + 2, arial(9));
    shpRM = &QRDetail->addShape(ReportShape::Kind::HorizontalLine, 96, lLegendTop + 3.5, 12, 1);
    shpRM->setPenStyle(Qt::DashLine);
    lblRM = &label(*QRDetail, QStringLiteral("Reference Model:"), 110, lLegendTop + 2, arial(9));
    lblRefModel = &label(*QRDetail, {}, 140, lLegendTop + 2, arial(9));

    // The table of every trial, from the top of the next page.
    QRSubDetail = &QRMain.addBand(ReportBandKind::SubDetail);
    QRSubDetail->setName(QStringLiteral("QRSubDetail"));
    QRSubDetail->setHeight(6);
    QRSubDetail->setNeedData([this](ReportBand&) { return QRSubDetailNeedData(); });
    QRBandHeader = &QRSubDetail->addHeaderBand();
    QRBandHeader->setName(QStringLiteral("QRBandHeader"));
    QRBandHeader->setHeight(8);
    QRBandHeader->setForceNewPage(true);
    QRBandHeader->setFrame(ReportFrame{false, false, false, true, 0.5, Qt::black});
    for (std::size_t i = 0; i < lblHeader.size(); ++i)
        lblHeader[i] = &column(*QRBandHeader, kValueLeft + kValueWidth * double(i), 2, kValueWidth, arial(9, true));
    // The statistic name and unit take the left part of each row; the eight value cells follow
    // from 36 onwards, under the header titles.
    edtStatisticName = &label(*QRSubDetail, {}, 2, 0.5, arial(10, true));
    edtUnit = &label(*QRSubDetail, {}, 22, 0.5, arial(10));
    for (std::size_t i = 0; i < edtValue.size(); ++i)
        edtValue[i] = &column(*QRSubDetail, kValueLeft + kValueWidth * double(i), 0.5, kValueWidth, arial(10));
    QRBandSpacer = &QRSubDetail->addFooterBand();
    QRBandSpacer->setName(QStringLiteral("QRBandSpacer"));
    QRBandSpacer->setHeight(pixels96ToMillimetres(40));

    // The interpretation, from the top of the page after the table.
    QRSubDetailObstruction = &QRMain.addBand(ReportBandKind::SubDetail);
    QRSubDetailObstruction->setName(QStringLiteral("QRSubDetailObstruction"));
    QRSubDetailObstruction->setHeight(5.5);
    QRSubDetailObstruction->setPrintIfEmpty(true);
    QRSubDetailObstruction->setNeedData([this](ReportBand&) { return QRSubDetailObstructionNeedData(); });
    obstructionStatement = &QRSubDetailObstruction->addLabel({}, 6, 0.5, lWidth - 8, 5);
    obstructionStatement->setAutoSize(false);
    QRChildBandInterpretation = &QRSubDetailObstruction->addHeaderBand();
    QRChildBandInterpretation->setName(QStringLiteral("QRChildBandInterpretation"));
    QRChildBandInterpretation->setHeight(34);
    QRChildBandInterpretation->setForceNewPage(true);
    QRChildBandInterpretation->setAfterPrint([this](ReportBand&, bool) { QRChildBandInterpretationAfterPrint(); });
    ReportLabel& lTitle = label(*QRChildBandInterpretation, QStringLiteral("Interpretation"), 0, 2, arial(16, true));
    lTitle.setAlignToBand(ReportPrintable::BandAlignment::Center);
    label(*QRChildBandInterpretation, QStringLiteral("Airway Obstruction:"), 2, 14, arial(11, true));
    label(*QRChildBandInterpretation, QStringLiteral("Suggested Diagnosis:"), 6, 21, arial(10));
    lblObstructionSuggested = &label(*QRChildBandInterpretation, {}, 48, 21, arial(10, true));
    label(*QRChildBandInterpretation, QStringLiteral("Actual diagnosis:"), 6, 27, arial(10));
    lblObstructionActual = &label(*QRChildBandInterpretation, {}, 48, 27, arial(10, true));

    // Builds a comment group like the obstruction one, but with a plainer 22-high header. The
    // three optional out-parameters hand back the caption labels. Restriction passes null because
    // its captions never change, whereas the bronchodilator group needs them so that needData can
    // blank them when there are no post-bronch waves.
    const auto lGroup = [&](ReportBand*& pSubDetail, ReportBand*& pHeader, ReportLabel*& pStatement,
                            const char* pName, const char* pTitle, const char* pSuggestedCaption,
                            ReportLabel*& pSuggested, ReportLabel*& pActual, std::function<bool()> pNeedData,
                            ReportLabel** pTitleLabel, ReportLabel** pSuggestedLabel, ReportLabel** pActualLabel) {
        pSubDetail = &QRMain.addBand(ReportBandKind::SubDetail);
        pSubDetail->setName(QString::fromLatin1(pName));
        pSubDetail->setHeight(5.5);
        pSubDetail->setPrintIfEmpty(true);
        // pNeedData is captured by value, so the callback remains valid after this lambda returns.
        pSubDetail->setNeedData([pNeedData](ReportBand&) { return pNeedData(); });
        pStatement = &pSubDetail->addLabel({}, 6, 0.5, lWidth - 8, 5);
        pStatement->setAutoSize(false);
        pHeader = &pSubDetail->addHeaderBand();
        pHeader->setHeight(22);
        pHeader->setFrame(ReportFrame{false, true, false, false, 0.5, Qt::black});
        ReportLabel& lTitleLabel = label(*pHeader, QString::fromLatin1(pTitle), 2, 2, arial(11, true));
        ReportLabel& lSuggestedLabel = label(*pHeader, QString::fromLatin1(pSuggestedCaption), 6, 9, arial(10));
        pSuggested = &label(*pHeader, {}, 48, 9, arial(10, true));
        ReportLabel& lActualLabel = label(*pHeader, QStringLiteral("Actual diagnosis:"), 6, 15, arial(10));
        pActual = &label(*pHeader, {}, 48, 15, arial(10, true));
        if (pTitleLabel)
            *pTitleLabel = &lTitleLabel;
        if (pSuggestedLabel)
            *pSuggestedLabel = &lSuggestedLabel;
        if (pActualLabel)
            *pActualLabel = &lActualLabel;
    };
    lGroup(QRSubDetailRestriction, QRChildBandRestriction, restrictionStatement, "QRSubDetailRestriction",
           "Chest Restriction:", "Suggested Diagnosis:", lblRestrictionSuggested, lblRestrictionActual,
           [this] { return QRSubDetailRestrictionNeedData(); }, nullptr, nullptr, nullptr);
    lGroup(QRSubDetailBronch, QRChildBandBroncho, bronchStatement, "QRSubDetailBronch", "Bronchodilator Response:",
           "Suggested diagnosis:", lblBronchSuggested, lblBronchActual, [this] { return QRSubDetailBronchNeedData(); },
           &lblBronch, &QRLabelBronchSuggested, &QRLabelBronchActual);

    // The footer: the calibration date and the BTPS conditions, on the first page only.
    const double lTop = 21.5;
    // The calibration caption and date start empty and get their text in needData on each run.
    lblLastCalibrationDateCaption = &label(*QRFooter, {}, 2, lTop, arial(9));
    lblLastCalibrationDate = &label(*QRFooter, {}, 32, lTop, arial(9));
    // Nine parallel entries. Index 0 is the bold "BTPS:" title. Each caption is followed by its
    // value slot: inspiration and expiration sit one row apart at 74 and 84, and pressure and
    // humidity at 140 and 152. The value slots 2, 4, 6 and 8 are filled in needData.
    const char* const lCaptions[] = {"BTPS:", "Insp:", "", "Exp:", "", "Baro:", "", "RH:", ""};
    const double lLefts[] = {62, 74, 84, 74, 84, 140, 152, 140, 152};
    const double lTops[] = {lTop, lTop, lTop, lTop + 4.5, lTop + 4.5, lTop, lTop, lTop + 4.5, lTop + 4.5};
    for (std::size_t i = 0; i < btpsLabels.size(); ++i)
        btpsLabels[i] = &label(*QRFooter, QString::fromLatin1(lCaptions[i]), lLefts[i], lTops[i], arial(9, i == 0));
    // After the footer first prints, its calibration and BTPS labels are disabled. Later pages'
    // footers therefore lack them until needData enables them on the next run.
    QRFooter->setAfterPrint([this](ReportBand&, bool) { QRFooterAfterPrint(); });
}

void TfrmSpirometryHardCopy::adjustLayout()
{
    TfrmBaseDiagnosticTestHardCopy::adjustLayout();
    // The footer keeps whichever is larger, the base layout's height or the 116-pixel minimum, so
    // the two label rows at lTop and lTop + 4.5 keep their room.
    QRFooter->setHeight(std::max(QRFooter->height(), pixels96ToMillimetres(116)));
}

void TfrmSpirometryHardCopy::setBTPSEnabled(bool pOn)
{
    // All nine BTPS labels switch together, titles as well as values.
    for (ReportLabel* lLabel : btpsLabels)
        lLabel->setEnabled(pOn);
}

void TfrmSpirometryHardCopy::showColumnTitles()
{
    QUARN_ASSERT(fStatsAssessment, "fStatsAssessment", "TfrmSpirometryHardCopy");
    // Titles beyond the eighth are dropped, and columns with no title are blanked so that nothing
    // from an earlier run remains.
    const std::vector<std::string> lTitles = fStatsAssessment->columnTitles();
    for (std::size_t i = 0; i < lblHeader.size(); ++i)
        lblHeader[i]->setCaption(i < lTitles.size() ? qText(lTitles[i]) : QString());
}

void TfrmSpirometryHardCopy::drawCharts()
{
    const SpiroData& lData = data();
    // Works on a copy of the preferences, so the print colours never change the record. Pre-bronch
    // and reference curves are black, and post-bronch gets 128 in each of the three colour bytes.
    SpiroPreferences Q(lData.preferences());
    Q.setPreBronchColour(clBlack);
    Q.setPostBronchColour(PenColorEnum(128 + 256 * 128 + 65536 * 128));
    Q.setReferenceModelColour(clBlack);
    const bool lPost = lData.hasPostBronchoWaves();

    // Both charts are prepared the same way. A zero-width QPen is Qt's cosmetic one-pixel pen. The
    // flow range comes from the preferences, and the volume axis runs from 0 to the maximum
    // volume, with the origin at 0,0. The returned context is kept in a local for as long as the
    // graph built on it is used.
    const auto lSetUp = [&](TChartCustom* pChart, FastLineSeries* pTemplate) {
        QPen lPen = pTemplate->pen();
        lPen.setWidth(0);
        pTemplate->setPen(lPen);
        auto lContext = std::make_unique<TChartStaticPixelContext>(*pChart, *pTemplate, Q.minFlow().litresPerSecond(),
                                                                   Q.maxFlow().litresPerSecond());
        // A run of the report starts from empty charts.
        lContext->removeAllGraphs();
        lContext->setXMaximum(Q.maxVolume().litres());
        lContext->setXMinimum(0);
        lContext->setOrigin(0, 0);
        return lContext;
    };

    auto lAllContext = lSetUp(chartAll, seriesAll);
    SpiroFlowVolumeGraph lAll(*lAllContext, Q);
    lAll.setHardCopyMode();
    // The all-trials chart gets every pre-bronch wave together with the best indices, and gets
    // every post-bronch wave as well when any were recorded.
    lAll.setPreWaves(lData.inspSpiroWaves(), lData.expSpiroWaves(), lData.inspWaves(), lData.expWaves(),
                     lData.bestInsp(), lData.bestExp());
    if (lPost)
        lAll.setPostWaves(lData.postInspSpiroWaves(), lData.postExpSpiroWaves(), lData.postInspWaves(),
                          lData.postExpWaves(), lData.bestPostInsp(), lData.bestPostExp());

    auto lBestContext = lSetUp(chartBest, seriesBest);
    SpiroFlowVolumeGraph lBest(*lBestContext, Q);
    lBest.setHardCopyMode();
    // A best wave is drawn only if its index lies inside both its spirometry-wave list and its
    // wave list. For example, a best index of -1, or of 3 when only three waves exist, skips that
    // curve.
    const auto lInside = [](int pIndex, std::size_t pSize) { return pIndex >= 0 && std::size_t(pIndex) < pSize; };
    if (lInside(lData.bestInsp(), lData.inspSpiroWaves().size()) && lData.bestInsp() < int(lData.inspWaves().size()))
        lBest.addInspWave(lData.inspSpiroWaves()[std::size_t(lData.bestInsp())],
                          lData.inspWaves()[std::size_t(lData.bestInsp())]);
    if (lInside(lData.bestExp(), lData.expSpiroWaves().size()) && lData.bestExp() < int(lData.expWaves().size()))
        lBest.addExpWave(lData.expSpiroWaves()[std::size_t(lData.bestExp())],
                         lData.expWaves()[std::size_t(lData.bestExp())]);
    if (lPost) {
        const int lPostInsp = lData.bestPostInsp();
        const int lPostExp = lData.bestPostExp();
        if (lInside(lPostInsp, lData.postInspSpiroWaves().size()) && lPostInsp < int(lData.postInspWaves().size()))
            lBest.addPostInspWave(lData.postInspSpiroWaves()[std::size_t(lPostInsp)],
                                  lData.postInspWaves()[std::size_t(lPostInsp)]);
        if (lInside(lPostExp, lData.postExpSpiroWaves().size()) && lPostExp < int(lData.postExpWaves().size()))
            lBest.addPostExpWave(lData.postExpSpiroWaves()[std::size_t(lPostExp)],
                                 lData.postExpWaves()[std::size_t(lPostExp)]);
    }
    // The predicted curve depends on the reference model, the patient parameters and the test
    // date, and the legend names the same model.
    lBest.showReferenceCurve(lData.referenceModel(), lData.patientParameters(), lData.testDate());
    lblRefModel->setCaption(qText(lData.referenceModel().name()));

    // The printed line width sets both the chart pens and the heights of the legend strokes, so
    // the legend samples match the curves.
    const int lLineWidth = int(Q.graphLineWidth());
    lBest.setHardCopyPens(lLineWidth);
    lAll.setHardCopyPens(lLineWidth);
    shpPreB->setHeight(pixels96ToMillimetres(lLineWidth));
    shpPostB->setHeight(pixels96ToMillimetres(lLineWidth));

    // Both charts get the grid pen from the preferences. Each chart is laid out at the report
    // chart size converted to whole pixels, so it renders at the size the report element shows.
    const QPen lGrid(colorFromRef(Q.gridColour()), int(Q.gridLineWidth()));
    const QSize lSize(int(std::lround(millimetresToPixels96(kChartWidth))),
                      int(std::lround(millimetresToPixels96(kChartHeight))));
    for (TChartCustom* lChart : {chartAll, chartBest}) {
        lChart->leftAxis().setGridPen(lGrid);
        lChart->bottomAxis().setGridPen(lGrid);
        lChart->layoutForSize(lSize);
        scaleBottomAxis(*lChart, 2.0);
    }
    // The graph models and contexts go; their series stay on the charts.
}

// Serves the main band. Only the first call while fNewReport is set fills the content and returns
// true, so the detail prints once; later calls return false and end the band. The report title is
// reset on every call.
bool TfrmSpirometryHardCopy::needData()
{
    lblReportTitle->setCaption(QStringLiteral("Spirometry"));
    if (!fNewReport)
        return false;
    fNewReport = false;
    showPatientDetails();
    const SpiroData& lData = data();
    drawCharts();

    // Statistics rows are numbered from 1 up to numRows inclusive, so the table restarts at row 1
    // on each run.
    fStatisticsRow = 1;
    showColumnTitles();

    // Suggested diagnoses and comment lists are read only when a best expiration wave exists. The
    // unique_ptrs delete the model objects when the block ends.
    if (lData.hasBestExpWave()) {
        const std::unique_ptr<SpiroAirwayObstruction> lObstruction(lData.airwayObstruction());
        const std::unique_ptr<SpiroChestRestriction> lRestriction(lData.chestRestriction());
        lblObstructionSuggested->setCaption(
            classText(SpiroAirwayObstruction::diagnoses(), lObstruction->diagnosis()));
        fObstruction.lines = lObstruction->comments();
        lblRestrictionSuggested->setCaption(
            classText(SpiroChestRestriction::diagnoses(), lRestriction->diagnosis()));
        fRestriction.lines = lRestriction->comments();
    }
    // The cursors are reset on every run, so printing again shows the comments from the first
    // line.
    fObstruction.position = 0;
    fRestriction.position = 0;
    lblObstructionActual->setCaption(classText(SpiroAirwayObstruction::diagnoses(), lData.actualAirwayObstruction()));
    lblRestrictionActual->setCaption(classText(SpiroChestRestriction::diagnoses(), lData.actualChestRestriction()));
    // The bronchodilator comments are cleared each run and filled only when post-bronch waves
    // exist.
    fBronch = Comments();
    if (lData.hasPostBronchoWaves()) {
        const std::unique_ptr<SpiroBronchResponse> lResponse(lData.bronchResponse());
        lblBronch->setCaption(QStringLiteral("Bronchodilator Response:"));
        QRLabelBronchSuggested->setCaption(QStringLiteral("Suggested diagnosis:"));
        QRLabelBronchActual->setCaption(QStringLiteral("Actual diagnosis:"));
        lblBronchSuggested->setCaption(classText(SpiroBronchResponse::diagnoses(), lResponse->diagnosis()));
        lblBronchActual->setCaption(classText(SpiroBronchResponse::diagnoses(), lData.actualBronchResponse()));
        fBronch.lines = lResponse->comments();
    } else {
        // Without post-bronch waves, the group's captions and statement are blanked, so its header
        // prints with no text.
        for (ReportLabel* lLabel :
             {lblBronch, QRLabelBronchSuggested, lblBronchSuggested, lblBronchActual, QRLabelBronchActual, bronchStatement})
            lLabel->setCaption({});
    }

    lblLastCalibrationDateCaption->setCaption(QStringLiteral("Calibration date: "));
    lblLastCalibrationDate->setCaption(
        qText(DateTimeBridge::format(lData.calibration().calibrationDate(), Conventions::shortDateFormat())));
    // Only the value slots 2, 4, 6 and 8 change here; the other BTPS captions were fixed when the
    // bands were built.
    if (lData.preferences().showBTPSInHardCopy()) {
        setBTPSEnabled(true);
        const SpiroBTPSConversion& lConversion = lData.calibration().btpsConversion();
        btpsLabels[2]->setCaption(qText(lConversion.inspiratoryConversionText()));
        btpsLabels[4]->setCaption(qText(lConversion.expiratoryConversionText()));
        btpsLabels[6]->setCaption(qText(lConversion.pressureText()));
        btpsLabels[8]->setCaption(qText(lConversion.humidityText()));
    } else {
        setBTPSEnabled(false);
    }
    // These are enabled again on every run, because QRFooterAfterPrint disabled them after the
    // previous run's first footer.
    lblLastCalibrationDateCaption->setEnabled(true);
    lblLastCalibrationDate->setEnabled(true);
    return true;
}

bool TfrmSpirometryHardCopy::QRSubDetailNeedData()
{
    QUARN_ASSERT(fStatsAssessment, "fStatsAssessment", "TfrmSpirometryHardCopy");
    // With numRows of 5, the calls for rows 1 to 5 fill a row and return true, and the sixth call
    // returns false, which ends the table. The row number advances even then, and needData resets
    // it.
    const bool lMore = fStatisticsRow <= fStatsAssessment->numRows();
    if (lMore) {
        edtStatisticName->setCaption(qText(fStatsAssessment->rowTitle(fStatisticsRow)));
        edtUnit->setCaption(qText(fStatsAssessment->rowUnits(fStatisticsRow)));
        const std::vector<std::string> lCells = fStatsAssessment->rowInfo(fStatisticsRow);
        for (std::size_t i = 0; i < edtValue.size(); ++i)
            edtValue[i]->setCaption(i < lCells.size() ? qText(lCells[i]) : QString());
    }
    ++fStatisticsRow;
    return lMore;
}

bool TfrmSpirometryHardCopy::nextComment(Comments& pComments, ReportLabel* pStatement)
{
    // A group without comments prints one blank line per run.
    const std::size_t lCount = std::max<std::size_t>(pComments.lines.size(), 1);
    // With three comment lines, positions 0 to 2 print a line and return true, and position 3
    // returns false. With none, position 0 prints three spaces and position 1 ends the group.
    const bool lMore = pComments.position < lCount;
    if (lMore)
        pStatement->setCaption(pComments.lines.empty() ? QStringLiteral("   ")
                                                       : qText(pComments.lines[pComments.position]));
    ++pComments.position;
    return lMore;
}

// Each group advances only its own cursor and writes only its own statement label.
bool TfrmSpirometryHardCopy::QRSubDetailObstructionNeedData() { return nextComment(fObstruction, obstructionStatement); }
bool TfrmSpirometryHardCopy::QRSubDetailRestrictionNeedData() { return nextComment(fRestriction, restrictionStatement); }
bool TfrmSpirometryHardCopy::QRSubDetailBronchNeedData() { return nextComment(fBronch, bronchStatement); }

void TfrmSpirometryHardCopy::QRFooterAfterPrint()
{
    // Runs once the footer has printed, so the footers on later pages of the run print without the
    // calibration and BTPS labels.
    lblLastCalibrationDateCaption->setEnabled(false);
    lblLastCalibrationDate->setEnabled(false);
    setBTPSEnabled(false);
}

void TfrmSpirometryHardCopy::QRChildBandInterpretationAfterPrint()
{
    // Also leaves the BTPS labels disabled once the interpretation header has printed, so any
    // footer printed after it shows no BTPS values.
    setBTPSEnabled(false);
}
