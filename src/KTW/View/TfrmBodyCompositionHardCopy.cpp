/*
 * Builds the printed body composition report. buildDetail lays out one tall detail band: labels
 * and value fields at positions from a 96-dpi design converted to millimetres, two hidden pie
 * charts, a ruled norms table beside each chart, and two footnotes. needData fills the fields once
 * per report, guarded by fNewReport. It then calls placeColumns, which moves the value and model
 * columns right where the filled texts run wider than the design, and fills the two pies last.
 * Every read of the record goes through data(), which views the copy handed to the base class.
 */
#include "KTW/View/TfrmBodyCompositionHardCopy.h"

#include "Common/View/LocaleNumbers.h"
#include "Common/View/TChartCustom.h"
#include "Common/View/Translated.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/BodyComposition/View/BodyCompositionNorms.h"
#include "Diagnostic/BodyComposition/View/BodyCompositionPies.h"
#include "Platform/Chart/ChartAxis.h"
#include "Platform/Chart/ChartSeries.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using quarn::formatLocaleFloat;
using quarn::pixels96ToMillimetres;

// The pies and the water legend share these fills: water is grey and bone and muscle white, while
// the fat pie uses white for fat and grey for lean.
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Grey(0x80, 0x80, 0x80);

using quarn::translated;

// Takes fractional point sizes and sets the weight separately.
QFont arial(double pPoints, bool pBold = false)
{
    QFont lFont(QStringLiteral("Arial"));
    lFont.setPointSizeF(pPoints);
    lFont.setBold(pBold);
    return lFont;
}

// Positions of the designed form are pixels of its 96-dpi design.
double mm(double pPixels) { return pixels96ToMillimetres(pPixels); }

quarn::ReportLabel& label(quarn::ReportBand& pBand, const QString& pText, double pLeft, double pTop,
                          const QFont& pFont)
{
    quarn::ReportLabel& lLabel = pBand.addLabel(pText, pLeft, pTop);
    lLabel.setFont(pFont);
    return lLabel;
}

// A value beside its label: a fixed width, wrapped when longer.
quarn::ReportLabel& value(quarn::ReportBand& pBand, double pLeft, double pTop, double pWidth)
{
    // Autosize is off so the given width holds and the text wraps within it. The height of 4.5 is
    // one row of 9-point text.
    quarn::ReportLabel& lLabel = pBand.addLabel({}, pLeft, pTop, pWidth, 4.5);
    lLabel.setFont(arial(9));
    lLabel.setAutoSize(false);
    lLabel.setWordWrap(true);
    lLabel.setAutoStretch(true);
    return lLabel;
}

// Draws a 1-thick shape centred on the line, with a 0.2 pen. Equal y values give a horizontal rule
// from pX1 to pX2; otherwise it draws a vertical rule at pX1 from pY1 to pY2. The two points must
// therefore share either their y or their x.
void line(quarn::ReportBand& pBand, double pX1, double pY1, double pX2, double pY2)
{
    if (pY1 == pY2)
        pBand.addShape(quarn::ReportShape::Kind::HorizontalLine, pX1, pY1 - 0.5, pX2 - pX1, 1.0).setPenWidth(0.2);
    else
        pBand.addShape(quarn::ReportShape::Kind::VerticalLine, pX1 - 0.5, pY1, 1.0, pY2 - pY1).setPenWidth(0.2);
}

// A ruled table of norms: its title with the footnote mark, the first
// columns' headings, the group heading over the two sexes' columns (the last
// two) above their own headings, then the rows.
void normsTable(quarn::ReportBand& pBand, const quarn::bodycomp::NormsTable& pTable, const QString& pGroupHeading,
                const QString& pMark, double pLeft, double pTop, const std::vector<double>& pWidths)
{
    const double lRow = 4.4;
    double lWidth = 0;
    for (double lColumn : pWidths)
        lWidth += lColumn;
    // The title box is 3 narrower than the table, which leaves room for the footnote mark at its
    // right, raised 0.8. The title wraps within a height of 8, and the ruled table starts 9 below
    // pTop.
    quarn::ReportLabel& lTitle = pBand.addLabel(pTable.title, pLeft, pTop, lWidth - 3, 8);
    lTitle.setFont(arial(9, true));
    lTitle.setAutoSize(false);
    lTitle.setWordWrap(true);
    label(pBand, pMark, pLeft + lWidth - 2.5, pTop - 0.8, arial(6));

    const double lTableTop = pTop + 9;
    const int lColumns = static_cast<int>(pWidths.size());
    // lX holds the column edges, one more than the number of columns. Widths 10, 20, 20 from a
    // left of 0 give edges 0, 10, 30, 50, and the group heading then spans from lX[1] = 10 to 50.
    std::vector<double> lX{pLeft};
    for (double lColumn : pWidths)
        lX.push_back(lX.back() + lColumn);
    const double lGroupLeft = lX[static_cast<std::size_t>(lColumns - 2)];
    // Each cell is inset 0.8 at both sides and 0.5 from its top, centred horizontally, with
    // autosize off so that its text stays within its column.
    const auto lCell = [&](const QString& pText, double pX, double pY, double pW, bool pBold) {
        quarn::ReportLabel& lLabel = pBand.addLabel(pText, pX + 0.8, pY + 0.5, pW - 1.6, lRow - 0.6);
        lLabel.setFont(arial(8, pBold));
        lLabel.setAutoSize(false);
        lLabel.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    };
    // The first columns' headings sit half a row down, so they centre across both heading rows.
    // The group heading takes the first row over the last two columns, and those columns' own
    // headings take the second row.
    for (int c = 0; c < lColumns - 2; ++c)
        lCell(pTable.headings[static_cast<std::size_t>(c)], lX[static_cast<std::size_t>(c)], lTableTop + lRow / 2,
              pWidths[static_cast<std::size_t>(c)], true);
    lCell(pGroupHeading, lGroupLeft, lTableTop, lX.back() - lGroupLeft, true);
    for (int c = lColumns - 2; c < lColumns; ++c)
        lCell(pTable.headings[static_cast<std::size_t>(c)], lX[static_cast<std::size_t>(c)], lTableTop + lRow,
              pWidths[static_cast<std::size_t>(c)], true);
    // Body rows start below the two heading rows. lY ends at the bottom of the last row, which
    // sets the frame's height.
    double lY = lTableTop + 2 * lRow;
    for (const auto& lCells : pTable.rows) {
        for (int c = 0; c < lColumns; ++c)
            lCell(lCells[static_cast<std::size_t>(c)], lX[static_cast<std::size_t>(c)], lY,
                  pWidths[static_cast<std::size_t>(c)], false);
        lY += lRow;
    }

    pBand.addShape(quarn::ReportShape::Kind::Rectangle, pLeft, lTableTop, lWidth, lY - lTableTop).setPenWidth(0.3);
    // The rule under the group heading spans only the last two columns.
    line(pBand, lGroupLeft, lTableTop + lRow, lX.back(), lTableTop + lRow);
    // Rules are drawn at every row boundary below the headings. The 0.01 margin stops rounding
    // from adding a second rule on the bottom edge, which the frame already draws.
    for (double lRowY = lTableTop + 2 * lRow; lRowY < lY - 0.01; lRowY += lRow)
        line(pBand, pLeft, lRowY, lX.back(), lRowY);
    // Inner column rules start at c = 1, because the frame draws the outer edges.
    for (int c = 1; c < lColumns; ++c) {
        const double lColumnX = lX[static_cast<std::size_t>(c)];
        // The sexes' columns share the group heading's row.
        line(pBand, lColumnX, c == lColumns - 1 ? lTableTop + lRow : lTableTop, lColumnX, lY);
    }
}

// A pie chart drawn only into the report: no axes, slices marked with their
// label and share.
TChartCustom* reportPie(QWidget* pOwner, const QString& pTitle, quarn::PieSeries*& pSeries, int pLegendSpace)
{
    // The chart is hidden and only drawn into a band through addChart. The bottom margin grows by
    // pLegendSpace, which the water pie uses to keep room for the legend that buildDetail draws
    // over it.
    auto* lChart = new TChartCustom(pOwner);
    lChart->hide();
    lChart->setTitle(pTitle);
    lChart->setTitleFont(arial(9, true));
    lChart->setBackColor(Qt::white);
    lChart->setFrameVisible(false);
    lChart->leftAxis().setVisible(false);
    lChart->bottomAxis().setVisible(false);
    lChart->setAllowZoom(false);
    lChart->setAllowScroll(false);
    lChart->setMargins(4, 4, 4, 4 + pLegendSpace);
    pSeries = new quarn::PieSeries(lChart);
    pSeries->setParentChart(lChart);
    quarn::bodycomp::markSliceShares(*pSeries, QStringLiteral("##0.#%"));
    return lChart;
}

} // namespace

// The base class receives a heap copy of pData. The whole layout is built once, here.
TfrmBodyCompositionHardCopy::TfrmBodyCompositionHardCopy(QWidget* pOwner, const BodyCompositionData& pData)
    : TfrmBaseDiagnosticTestHardCopy(pOwner, new BodyCompositionData(pData))
{
    setObjectName(QStringLiteral("frmBodyCompositionHardCopy"));
    setWindowTitle(translated("Body Composition Test"));
    buildDetail();
}

TfrmBodyCompositionHardCopy::~TfrmBodyCompositionHardCopy() = default;

// The cast holds because the constructor always gives the base class a BodyCompositionData.
const BodyCompositionData& TfrmBodyCompositionHardCopy::data() const
{
    return *static_cast<const BodyCompositionData*>(record());
}

void TfrmBodyCompositionHardCopy::buildDetail()
{
    quarn::ReportBand& lBand = *QRDetail;
    // A height of 192.1 holds everything. The fat chart starts near 46.3 and the water chart ends
    // near 176.8. The two notes then start at about 178.3 and 183.9, each 5.4 high, ending near
    // 189.3.
    lBand.setHeight(192.1);
    const double lBandWidth = lBand.width();
    const QFont lBold = arial(9, true);

    // These are the design's three column starts in pixels: values at 200, model labels at 344 and
    // model values at 567. placeColumns may move them right once the texts are filled.
    const double lValueLeft = mm(200);
    const double lModelLeft = mm(344);
    const double lModelValueLeft = mm(567);
    lblLean = &label(lBand, translated("Lean mass"), mm(12), mm(12), lBold);
    lblFat = &label(lBand, translated("Fat mass"), mm(12), mm(36), lBold);
    lblWaterContent = &label(lBand, translated("Water content mass"), mm(12), mm(60), lBold);
    lblLeanFatRatio = &label(lBand, translated("Lean : Fat ratio"), mm(12), mm(84), lBold);
    lblBMI = &label(lBand, translated("Body Mass Index (BMI)"), mm(12), mm(108), lBold);
    lblBMM = &label(lBand, translated("Basal Metabolic Rate (BMR)"), mm(12), mm(130), lBold);
    lblImpedance = &label(lBand, translated("Impedance"), mm(12), mm(154), lBold);
    // Each value box ends 2 before the model labels: about 38.1 − 2 = 36.1 wide.
    const double lValueWidth = lModelLeft - lValueLeft - 2;
    edtLean = &value(lBand, lValueLeft, mm(12), lValueWidth);
    edtFat = &value(lBand, lValueLeft, mm(36), lValueWidth);
    edtWaterContent = &value(lBand, lValueLeft, mm(60), lValueWidth);
    edtLeanFatRatio = &value(lBand, lValueLeft, mm(84), lValueWidth);
    edtBMI = &value(lBand, lValueLeft, mm(108), lValueWidth);
    edtBMM = &value(lBand, lValueLeft, mm(130), lValueWidth);
    edtImpedance = &value(lBand, lValueLeft, mm(154), lValueWidth);

    // Model names wrap under themselves rather than leave the page.
    const double lModelWidth = lBandWidth - lModelValueLeft - 1;
    lblLBM_Model = &label(lBand, translated("Lean Body Mass Ref. Model"), lModelLeft, mm(12), lBold);
    lblTBW_Model = &label(lBand, translated("Total Body Water Ref. Model"), lModelLeft, mm(60), lBold);
    lblBMR_Model = &label(lBand, translated("Basal Metabolic Rate Ref. Model"), lModelLeft, mm(130), lBold);
    edtLBM_Model = &value(lBand, lModelValueLeft, mm(12), lModelWidth);
    edtTBW_Model = &value(lBand, lModelValueLeft, mm(60), lModelWidth);
    edtBMR_Model = &value(lBand, lModelValueLeft, mm(130), lModelWidth);

    // The charts keep their designed width; their height leaves the foot of
    // the band to the table sources.
    const double lChartLeft = mm(5);
    const double lChartWidth = mm(350);
    const double lChartHeight = 64.0;
    // The fat chart starts at mm(175), about 46.3. The water chart follows 2.5 below the fat
    // chart's bottom, at about 112.8.
    const double lFatTop = mm(175);
    const double lWaterTop = lFatTop + lChartHeight + 2.5;
    // The water pie keeps 22 pixels at its bottom for its legend, about 5.8 on paper.
    const int lLegendPixels = 22;
    chartBodyComposition = reportPie(this, translated("Body Fat Chart"), seriesBodyComposition, 0);
    chartWaterContent = reportPie(this, translated("Body Water Chart"), seriesWaterContent, lLegendPixels);
    // Laid out at their size on paper, in pixels of the design.
    const QSize lChartPixels(350, int(std::lround(quarn::millimetresToPixels96(lChartHeight))));
    chartBodyComposition->resize(lChartPixels);
    chartWaterContent->resize(lChartPixels);
    lBand.addChart(chartBodyComposition, lChartLeft, lFatTop, lChartWidth, lChartHeight);
    // Each chart gets a separate outline shape, because reportPie turns the chart's own frame off.
    lBand.addShape(quarn::ReportShape::Kind::Rectangle, lChartLeft, lFatTop, lChartWidth, lChartHeight)
        .setPenWidth(0.3);
    lBand.addChart(chartWaterContent, lChartLeft, lWaterTop, lChartWidth, lChartHeight);
    lBand.addShape(quarn::ReportShape::Kind::Rectangle, lChartLeft, lWaterTop, lChartWidth, lChartHeight)
        .setPenWidth(0.3);
    // The water chart's legend, at its bottom; the fat chart has none.
    const double lLegendTop = lWaterTop + lChartHeight - mm(lLegendPixels) + 1;
    // The legend sits 22 pixels (about 5.8) plus 1 above the water chart's bottom, inside the
    // margin that reportPie reserved. Entries start 18 in and are 28 apart; each is a 3 by 3
    // swatch with its text 4 to the right.
    double lLegendX = lChartLeft + 18;
    for (const auto& [lText, lColour] : {std::pair{translated("Water"), Grey},
                                         std::pair{translated("Bone and Muscle"), White}}) {
        quarn::ReportShape& lSwatch =
            lBand.addShape(quarn::ReportShape::Kind::Rectangle, lLegendX, lLegendTop + 0.6, 3, 3);
        lSwatch.setBrushColor(lColour);
        lSwatch.setPenWidth(0.2);
        label(lBand, lText, lLegendX + 4, lLegendTop, arial(8));
        lLegendX += 28;
    }

    // The tables take the space right of the charts, 4 from them and 1 from the band's edge, and
    // their tops line up with the charts' tops.
    const double lTableLeft = lChartLeft + lChartWidth + 4;
    const double lTableWidth = lBandWidth - lTableLeft - 1;
    // The column shares sum to 1: 0.36, 0.32, 0.32 for the fat table and 0.28, 0.24, 0.24, 0.24
    // for the risk table. In each table the last two columns fall under the group heading.
    normsTable(lBand, quarn::bodycomp::bodyFatNorms(), translated("Percentage Fat"), QStringLiteral("1"), lTableLeft,
               lFatTop, {lTableWidth * 0.36, lTableWidth * 0.32, lTableWidth * 0.32});
    normsTable(lBand, quarn::bodycomp::diseaseRiskNorms(), translated("Waist-hip-ratio"), QStringLiteral("2"),
               lTableLeft, lWaterTop, {lTableWidth * 0.28, lTableWidth * 0.24, lTableWidth * 0.24, lTableWidth * 0.24});

    // The notes are numbered from 1 in this order, matching the marks "1" and "2" set on the two
    // tables' titles.
    const char* const lNotes[] = {
        "Adapted from Body composition round table: Part 1. Scientific considerations. National Strength and "
        "Conditioning Association Journal, 9: 14 - 15, 1987",
        "Adapted from Principles and labs for physical fitness and wellness. Englewood, CO: Morton Publishing Co., "
        "1994, pp. 61-62"};
    // The notes start 1.5 below the water chart and step 5.6 apart, a little more than their 5.4
    // height. Each wraps across the band's width less 5.
    double lNoteTop = lWaterTop + lChartHeight + 1.5;
    for (int i = 0; i < 2; ++i) {
        label(lBand, QString::number(i + 1), 1.5, lNoteTop, arial(6));
        quarn::ReportLabel& lNote = lBand.addLabel(translated(lNotes[i]), 4, lNoteTop, lBandWidth - 5, 5.4);
        lNote.setFont(arial(7));
        lNote.setAutoSize(false);
        lNote.setWordWrap(true);
        lNoteTop += 5.6;
    }
}

// The title is set on every call, but the fields are filled only on the first call after
// fNewReport is set. Later calls answer false.
bool TfrmBodyCompositionHardCopy::needData()
{
    lblReportTitle->setCaption(translated("Body Composition"));
    if (!fNewReport)
        return false;
    showPatientDetails();
    fNewReport = false;

    const BodyCompositionData& lData = data();
    // lNumber formats by a locale-aware pattern. lText turns any string-like value into a QString
    // through std::string.
    const auto lNumber = [](const char* pPattern, double pValue) { return formatLocaleFloat(pPattern, pValue); };
    const auto lText = [](const auto& pText) { return QString::fromStdString(std::string(pText)); };
    // The masses are compared in one unit; without a weight there is no share to print.
    const auto lShareOfWeight = [&](const Mass& pMass) {
        const QString lMass = lText(pMass.preferredText());
        const auto lShare = lData.percentageOfWeight(pMass);
        // When a share exists, the result is the mass's preferred text followed by "; ", the share
        // to one decimal and a percent sign, such as "; 42.3%". Without a share, only the mass's
        // text is printed.
        return lShare ? QStringLiteral("%1; %2%3").arg(lMass, lNumber("0.0", *lShare), QStringLiteral("%")) : lMass;
    };
    edtLean->setCaption(lShareOfWeight(lData.leanBodyMass()));
    edtFat->setCaption(lShareOfWeight(lData.fatMass()));
    edtWaterContent->setCaption(lShareOfWeight(lData.totalBodyWater()));
    // The ratio is shown against 1 with two decimals, such as "3.25 : 1".
    edtLeanFatRatio->setCaption(lNumber("0.00", lData.leanToFatRatio()) + QStringLiteral(" : 1"));
    edtBMI->setCaption(lNumber("0.0", lData.bodyMassIndex()));
    edtBMM->setCaption(lNumber("0", lData.basalMetabolicRate()) + QStringLiteral(" k.cal/day"));
    edtImpedance->setCaption(lNumber("0.00", lData.impedance().value()) + QStringLiteral(" ohms"));
    const BodyCompositionPreferencesData& lPrefs = lData.preferences();
    edtLBM_Model->setCaption(lText(lPrefs.leanBodyMassModelName().c_str()));
    edtTBW_Model->setCaption(lText(lPrefs.totalBodyWaterModelName().c_str()));
    edtBMR_Model->setCaption(lText(lPrefs.basalMetabolicRateModelName().c_str()));

    // This call must come after the captions are set, because placeColumns measures the filled
    // texts.
    placeColumns();

    quarn::bodycomp::fillFatPie(*seriesBodyComposition, lData, {translated("Fat"), White}, {translated("Lean"), Grey});

    const double lWater = lData.waterPercentage();
    seriesWaterContent->clear();
    seriesWaterContent->add(lWater, translated("Water"), Grey);
    seriesWaterContent->add(lData.boneAndMusclePercentage(), translated("Bone and Muscle"), White);
    // The water pie's starting angle depends on its share: 35 or more gives a rotation of 330,
    // anything less gives 90.
    seriesWaterContent->setRotationAngle(lWater >= 35.0 ? 330 : 90);
    return true;
}

// Each column start is the larger of its designed place and the widest natural text to its left
// plus a gap. For example, a label that ends at 60 pushes the value column from about 52.9 to 62.
void TfrmBodyCompositionHardCopy::placeColumns()
{
    // The designed columns hold where the texts fit; where the system's
    // fonts run wider, a column moves right so that no text covers another.
    const auto lNatural = [](const quarn::ReportLabel* pLabel) {
        // Width is measured on a fresh label with the same caption and font. The placed labels
        // have fixed or already-set widths, which would not show how far the text runs.
        return quarn::ReportLabel(pLabel->caption(), pLabel->font()).placedGeometry(0).width();
    };
    const double lBandWidth = QRDetail->width();
    double lValueLeft = mm(200);
    for (const quarn::ReportLabel* lLabel : {lblLean, lblFat, lblWaterContent, lblLeanFatRatio, lblBMI, lblBMM,
                                             lblImpedance})
        lValueLeft = std::max(lValueLeft, lLabel->geometry().left() + lNatural(lLabel) + 2);
    double lModelLeft = mm(344);
    for (const quarn::ReportLabel* lValue : {edtLean, edtFat, edtWaterContent, edtLeanFatRatio, edtBMI, edtBMM,
                                             edtImpedance})
        lModelLeft = std::max(lModelLeft, lValueLeft + lNatural(lValue) + 3);
    double lModelValueLeft = mm(567);
    for (const quarn::ReportLabel* lLabel : {lblLBM_Model, lblTBW_Model, lblBMR_Model})
        lModelValueLeft = std::max(lModelValueLeft, lModelLeft + lNatural(lLabel) + 2);

    // The value boxes take the new start and end 1 before the model labels.
    for (quarn::ReportLabel* lValue : {edtLean, edtFat, edtWaterContent, edtLeanFatRatio, edtBMI, edtBMM,
                                       edtImpedance}) {
        lValue->setLeft(lValueLeft);
        lValue->setWidth(lModelLeft - lValueLeft - 1);
    }
    for (quarn::ReportLabel* lLabel : {lblLBM_Model, lblTBW_Model, lblBMR_Model})
        lLabel->setLeft(lModelLeft);
    for (quarn::ReportLabel* lValue : {edtLBM_Model, edtTBW_Model, edtBMR_Model}) {
        lValue->setLeft(lModelValueLeft);
        // The model values take what remains up to the band's edge, but never less than 10. A
        // column pushed far right therefore keeps a usable width even if it then runs past the
        // band.
        lValue->setWidth(std::max(10.0, lBandWidth - lModelValueLeft - 1));
    }
}
