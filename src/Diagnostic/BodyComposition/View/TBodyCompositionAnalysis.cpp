/*
 * Builds the Analysis page: a horizontal splitter with the value list over the two pie charts on
 * the left and the two norms tables on the right. setData sets the record and fill shows it,
 * rebuilding the list and both pies from nothing on each call. preferencesChanged and
 * patientDetailsChanged recalculate the record before filling. The pie charts sit in a panel
 * without a layout, so both a resize of that panel and a move of its splitter place them by hand.
 */
#include "Diagnostic/BodyComposition/View/TBodyCompositionAnalysis.h"

#include "Common/Model/Assertion.h"
#include "Common/View/LocaleNumbers.h"
#include "Common/View/TChartCustom.h"
#include "Common/View/TQorListView.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/BodyComposition/View/BodyCompositionNorms.h"
#include "Diagnostic/BodyComposition/View/BodyCompositionPies.h"
#include "Platform/Chart/ChartAxis.h"
#include "Platform/Chart/ChartColor.h"
#include "Platform/Chart/ChartSeries.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

using quarn::formatLocaleFloat;

// A caption, the fixed table under its headings, and the note below.
QWidget* normsPanel(QWidget* pOwner, const quarn::bodycomp::NormsTable& pTable, const QString& pGroupHeading)
{
    auto* lPanel = new QWidget(pOwner);
    auto* lLayout = new QGridLayout(lPanel);
    auto* lTitle = new QLabel(pTable.title, lPanel);
    lTitle->setWordWrap(true);
    QFont lBold = lTitle->font();
    lBold.setBold(true);
    lTitle->setFont(lBold);
    // The grid rows are: 0 the title, 1 the leading headings and the group heading, 2 the two
    // sexes' headings, and 3 onwards the cells. A table needs at least two headings and as many
    // cells in each row as headings.
    const int lColumns = static_cast<int>(pTable.headings.size());
    lLayout->addWidget(lTitle, 0, 0, 1, lColumns);
    // The group heading spans the two sexes' columns, the last two.
    for (int c = 0; c < lColumns - 2; ++c)
        lLayout->addWidget(new QLabel(pTable.headings[static_cast<std::size_t>(c)], lPanel), 1, c);
    // For the body fat table (3 headings) the group covers columns 1 and 2; for the disease risk
    // table (4 headings) it covers columns 2 and 3.
    lLayout->addWidget(new QLabel(pGroupHeading, lPanel), 1, lColumns - 2, 1, 2, Qt::AlignHCenter);
    for (int c = lColumns - 2; c < lColumns; ++c)
        lLayout->addWidget(new QLabel(pTable.headings[static_cast<std::size_t>(c)], lPanel), 2, c);
    int lRow = 3;
    for (const auto& lCells : pTable.rows) {
        for (int c = 0; c < lColumns; ++c)
            lLayout->addWidget(new QLabel(lCells[static_cast<std::size_t>(c)], lPanel), lRow, c);
        ++lRow;
    }
    lLayout->addWidget(new QLabel("See reference source in Online Help", lPanel), lRow, 0, 1, lColumns);
    return lPanel;
}

void preparePieChart(TChartCustom* pChart, quarn::PieSeries* pSeries, const QString& pTitle)
{
    pChart->setTitle(pTitle);
    // A pie needs no axes, zoom or scroll, so all are turned off before the series is attached.
    pChart->leftAxis().setVisible(false);
    pChart->bottomAxis().setVisible(false);
    pChart->setAllowZoom(false);
    pChart->setAllowScroll(false);
    pSeries->setParentChart(pChart);
    // Label and share of the whole, as "Fat 20.5 %".
    quarn::bodycomp::markSliceShares(*pSeries, QStringLiteral("##0.# %"));
}

} // namespace

TBodyCompositionAnalysis::TBodyCompositionAnalysis(QWidget* pOwner, quarn::BoxStage pStage)
    : TBox(pOwner, quarn::BoxStage::Base)
{
    // The box is built at the Base stage and completed with pStage only after every child exists
    // and formRead has run. fData is still null here, so the closing fill shows only the headings
    // and empty pies.
    resize(760, 480);
    SetBevelOuter(bvNone);
    pnlMainFormClientArea = new QWidget(this);
    auto* lOuter = new QVBoxLayout(this);
    lOuter->setContentsMargins(0, 0, 0, 0);
    lOuter->addWidget(pnlMainFormClientArea);
    auto* lMain = new QVBoxLayout(pnlMainFormClientArea);
    lMain->setContentsMargins(0, 0, 0, 0);

    splitterVertical = new QSplitter(Qt::Horizontal, pnlMainFormClientArea);
    lMain->addWidget(splitterVertical);

    pnlListAndGraphArea = new QWidget(splitterVertical);
    pnlListAndGraphArea->resize(360, pnlListAndGraphArea->height());
    auto* lLeft = new QVBoxLayout(pnlListAndGraphArea);
    lLeft->setContentsMargins(0, 0, 0, 0);
    splitterHorizontal1 = new QSplitter(Qt::Vertical, pnlListAndGraphArea);
    lLeft->addWidget(splitterHorizontal1);
    lvValues = new TQorListView(splitterHorizontal1);
    lvValues->resize(lvValues->width(), 137);
    lvValues->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvValues->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvValues->setRootIsDecorated(false);
    pnlPieCharts = new QWidget(splitterHorizontal1);
    chartBodyComposition = new TChartCustom(pnlPieCharts);
    seriesBodyComposition = new quarn::PieSeries(chartBodyComposition);
    preparePieChart(chartBodyComposition, seriesBodyComposition, "Body Fat Chart");
    chartWaterContent = new TChartCustom(pnlPieCharts);
    seriesWaterContent = new quarn::PieSeries(chartWaterContent);
    preparePieChart(chartWaterContent, seriesWaterContent, "Body Water Chart");
    // Matches the list's starting height of 137 set above.
    splitterHorizontal1->setSizes({137, 300});
    connect(splitterHorizontal1, &QSplitter::splitterMoved, this,
            [this](int, int) { splitterHorizontal1Moved(splitterHorizontal1); });

    pnlTablesPanel = new QWidget(splitterVertical);
    auto* lTables = new QVBoxLayout(pnlTablesPanel);
    lTables->addWidget(normsPanel(pnlTablesPanel, quarn::bodycomp::bodyFatNorms(), "Pecentage Fat"));
    lTables->addWidget(normsPanel(pnlTablesPanel, quarn::bodycomp::diseaseRiskNorms(), "Waist-hip-ratio"));
    lTables->addStretch();
    splitterVertical->setSizes({360, 400});

    // The pie charts are placed by pnlPieChartsResize, not by a layout; this filter and the
    // splitterMoved connection are what call it.
    pnlPieCharts->installEventFilter(this);
    formRead();
    completeCreation(pStage);
    fill();
}

TBodyCompositionAnalysis::~TBodyCompositionAnalysis() { destroying(); }

void TBodyCompositionAnalysis::setData(BodyCompositionData* pData)
{
    fData = pData;
    fill();
}

void TBodyCompositionAnalysis::preferencesChanged()
{
    // Only valid after setData has been given a record.
    QUARN_ASSERT(fData, "fData", "TBodyCompositionAnalysis");
    // A refused computation leaves the record as it was; it is shown as it is.
    fData->recalculate();
    fill();
}

void TBodyCompositionAnalysis::patientDetailsChanged()
{
    QUARN_ASSERT(fData, "fData", "TBodyCompositionAnalysis");
    fData->recalculate();
    fill();
}

void TBodyCompositionAnalysis::splitterHorizontal1Moved(QObject*) { pnlPieChartsResize(pnlPieCharts); }

void TBodyCompositionAnalysis::pnlPieChartsResize(QObject*)
{
    // Each chart takes half the panel's height by integer division, so a 301-pixel panel gives two
    // 150-pixel charts.
    const int lHalf = pnlPieCharts->height() / 2;
    chartBodyComposition->setGeometry(0, 0, pnlPieCharts->width(), lHalf);
    chartWaterContent->setGeometry(0, lHalf, pnlPieCharts->width(), lHalf);
}

bool TBodyCompositionAnalysis::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == pnlPieCharts && pEvent->type() == QEvent::Resize)
        pnlPieChartsResize(pnlPieCharts);
    return TBox::eventFilter(pWatched, pEvent);
}

void TBodyCompositionAnalysis::fill()
{
    lvValues->clear();
    // Dropping every column first means PopulateColumns starts from none, so repeated fills keep
    // just two columns.
    lvValues->setColumnCount(0);
    seriesBodyComposition->clear();
    seriesWaterContent->clear();
    lvValues->PopulateColumns(StringVector{"Description", "Actual value"});
    // A missing record or a weight of 0 leaves only the headings and two empty pies.
    if (!fData || fData->weight().value() == 0.0)
        return;

    const BodyCompositionData& lData = *fData;
    // Formats through formatLocaleFloat with pPattern and converts to std::string for the list
    // row.
    const auto lNumber = [](const char* pPattern, double pValue) {
        return formatLocaleFloat(pPattern, pValue).toStdString();
    };
    // Masses use their preferredText; the derived numbers use fixed patterns with units appended.
    const std::vector<std::pair<std::string, std::string>> lRows = {
        {"Total body mass", lData.weight().preferredText()},
        {"Lean mass", lData.leanBodyMass().preferredText()},
        {"Fat mass", lData.fatMass().preferredText()},
        {"Water content mass", lData.totalBodyWater().preferredText()},
        {"Lean : Fat ratio", lNumber("0.00", lData.leanToFatRatio())},
        {"BMI", lNumber("0.0", lData.bodyMassIndex())},
        {"BMR", lNumber("0", lData.basalMetabolicRate()) + " k.cal/day"},
        {"Impedance", lNumber("0.00", lData.impedance().value()) + " ohms"},
    };
    for (const auto& [lLabel, lValue] : lRows)
        lvValues->PopulateValues(StringVector{lLabel, lValue});
    lvValues->AlignColumns(Qt::AlignRight | Qt::AlignVCenter);
    lvValues->AutoSizeColumns(true);
    // Set after the auto-size, so the value column is held at 115 pixels whatever its content.
    lvValues->setColumnWidth(1, 115);

    const BodyCompositionPreferencesData& lPrefs = lData.preferences();
    quarn::bodycomp::fillFatPie(*seriesBodyComposition, lData, {"Fat", quarn::colorFromRef(lPrefs.bcChartFatColour())},
                                {"Lean", quarn::colorFromRef(lPrefs.bcChartLeanColour())});

    // The water pie follows the fat pie's rule: 55 % water turns it to 270 degrees, 45 % to 135.
    const double lWater = lData.waterPercentage();
    seriesWaterContent->add(lWater, "Water", quarn::colorFromRef(lPrefs.wcChartWaterColour()));
    seriesWaterContent->add(lData.boneAndMusclePercentage(), "Bone+Muscle",
                            quarn::colorFromRef(lPrefs.wcBoneMuscleColour()));
    seriesWaterContent->setRotationAngle(lWater >= 50.0 ? 270 : 135);
}
