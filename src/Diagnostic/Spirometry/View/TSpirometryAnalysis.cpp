/*
 * A two-tab Qt panel for one spirometry test: a flow-volume chart beside a statistics table and
 * per-set trial tables, and a volume-time chart of the expiratory trials. setData must come first:
 * it builds the pixel contexts and the SpiroFlowVolumeGraph that holds the working trials, fills
 * every view from them and selects the reference model. Selecting a trial on the chart or in a
 * table updates the other and the menus. Make best, delete, revert and a model change alter the
 * graph, after which refreshStatistics writes it back to the SpiroData through storeData and
 * rebuilds the tables. fUpdating is raised while the code itself moves rows or combo items, so the
 * handlers those moves trigger return at once.
 */
#include "Diagnostic/Spirometry/View/TSpirometryAnalysis.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/CharString.h"
#include "Common/Model/MessageTextBridge.h"
#include "Common/View/ModelText.h"
#include "Common/View/TChartCustom.h"
#include "Diagnostic/Spirometry/Model/SpiroData.h"
#include "Diagnostic/Spirometry/Model/SpiroFlowVolumeGraph.h"
#include "Diagnostic/Spirometry/Model/SpiroReferenceModelFactory.h"
#include "Diagnostic/Spirometry/Model/SpiroStatsAssessment.h"
#include "External/TChartStaticPixelContext.h"
#include "Platform/Chart/ChartColor.h"
#include "Platform/Chart/ChartSeries.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

using quarn::qText;

QString trialNumber(int pNumber) { return qText(CharString(pNumber, 2, 0)); }
// The same CharString formatting the statistics table gives two decimals in a field of five.
QString trialValue(double pValue) { return qText(CharString(pValue, 2, false, 5, 2)); }

// A flow the trial cannot give (its volume never reaches the fraction, as in
// a damaged file) shows as an empty cell.
QString flowValue(const Flow& pFlow, bool pMagnitude = false)
{
    if (!pFlow.valid())
        return {};
    // pMagnitude is used for inspiratory flows, whose sign follows the calibration.
    return trialValue(pMagnitude ? std::fabs(pFlow.litresPerSecond()) : pFlow.litresPerSecond());
}

void setCell(QTableWidget* pGrid, int pRow, int pColumn, const QString& pText)
{
    // Items are reused when present; after QTableWidget::clear() none exist, so they are created
    // here. The flags leave cells selectable but never editable.
    auto* lItem = pGrid->item(pRow, pColumn);
    if (!lItem) {
        lItem = new QTableWidgetItem;
        pGrid->setItem(pRow, pColumn, lItem);
    }
    lItem->setText(pText);
    lItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

// A trial table: a title row over one row per trial, numbered in the first
// column.
void startTrialGrid(QTableWidget* pGrid, int pTrials, std::initializer_list<const char*> pTitles)
{
    // Row 0 holds the titles from column 1 on; column 0 of later rows holds trial numbers, so
    // trial k sits in row k.
    pGrid->clear();
    pGrid->setRowCount(pTrials + 1);
    pGrid->setColumnCount(int(pTitles.size()) + 1);
    int lColumn = 1;
    for (const char* lTitle : pTitles)
        setCell(pGrid, 0, lColumn++, QString::fromLatin1(lTitle));
}

// A column of trial values whose largest (the first of equals, and only when
// above zero) is starred.
class LargestTrial {
public:
    LargestTrial(QTableWidget* pGrid, int pColumn) : fGrid(pGrid), fColumn(pColumn) {}

    void offer(int pRow, double pValue)
    {
        setCell(fGrid, pRow, fColumn, trialValue(pValue));
        // The largest starts at 0 and the comparison is strict, so only a positive value is
        // starred and the first of equal values wins. For example, 3.1, 3.4, 3.4 stars row 2.
        if (pValue > fLargest) {
            fLargest = pValue;
            fRow = pRow;
        }
    }

    void mark() const
    {
        // fRow stays -1 when no value was above zero, so nothing is starred; otherwise that cell
        // is rewritten with a trailing '*'.
        if (fRow > 0)
            setCell(fGrid, fRow, fColumn, trialValue(fLargest) + QLatin1Char('*'));
    }

private:
    QTableWidget* fGrid;
    int fColumn;
    double fLargest = 0.0;
    int fRow = -1;
};

QTableWidget* makeGrid(QWidget* pParent, bool pRowSelect)
{
    // Monospaced 8-point text without headers or editing; trial tables select one whole row, the
    // statistics table nothing.
    auto* lGrid = new QTableWidget(pParent);
    QFont lFont(QStringLiteral("Courier New"));
    lFont.setStyleHint(QFont::Monospace);
    lFont.setPointSize(8);
    lGrid->setFont(lFont);
    lGrid->horizontalHeader()->setVisible(false);
    lGrid->verticalHeader()->setVisible(false);
    lGrid->verticalHeader()->setDefaultSectionSize(15);
    lGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lGrid->setTextElideMode(Qt::ElideNone);
    lGrid->setWordWrap(false);
    lGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (pRowSelect) {
        lGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        lGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    } else {
        lGrid->setSelectionMode(QAbstractItemView::NoSelection);
    }
    return lGrid;
}

QMenu* makeGridMenu(QWidget* pParent, const char* pMakeBest)
{
    auto* lMenu = new QMenu(pParent);
    // The action order matters: index 0 is make best and index 1 delete, which the connections and
    // disableMenus address by position.
    lMenu->addAction(QString::fromLatin1(pMakeBest));
    lMenu->addAction(QStringLiteral("Delete"));
    return lMenu;
}

void setupChart(TChartCustom* pChart)
{
    // Both axes are set to manual, with no zoom or scroll, so the ranges the pixel contexts set
    // stay fixed.
    pChart->SetShowHintX(true);
    pChart->SetShowHintY(true);
    pChart->setAllowZoom(false);
    pChart->setAllowScroll(false);
    for (quarn::ChartAxis* lAxis : {&pChart->leftAxis(), &pChart->bottomAxis()}) {
        lAxis->setAutomatic(false);
        lAxis->setLabelFormat(QStringLiteral("#,##0.#"));
    }
}

// A chart with its axis titles: the vertical one above, the horizontal one below.
QWidget* titledChart(QWidget* pParent, TChartCustom* pChart, const QString& pLeftTitle, const QString& pBottomTitle)
{
    auto* lPanel = new QWidget(pParent);
    auto* lLayout = new QVBoxLayout(lPanel);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);
    auto* lLeft = new QLabel(pLeftTitle, lPanel);
    lLayout->addWidget(lLeft);
    // The chart is moved into the new panel, so its parent becomes the panel rather than the
    // widget it was created on.
    pChart->setParent(lPanel);
    lLayout->addWidget(pChart, 1);
    auto* lBottom = new QLabel(pBottomTitle, lPanel);
    lBottom->setAlignment(Qt::AlignHCenter);
    lLayout->addWidget(lBottom);
    return lPanel;
}

} // namespace

TSpirometryAnalysis::TSpirometryAnalysis(QWidget* pOwner, quarn::BoxStage pStage)
    : TBox(pOwner, quarn::BoxStage::Base)
{
    resize(740, 510);
    SetBevelOuter(bvNone);
    auto* lOuter = new QVBoxLayout(this);
    lOuter->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(this);
    lOuter->addWidget(PageControl);

    // Flow/Volume: the chart on the left, the tables on the right.
    TabSheetFV = new QWidget(PageControl);
    auto* lFV = new QHBoxLayout(TabSheetFV);
    lFV->setContentsMargins(0, 0, 0, 0);
    splitterGraphStats = new QSplitter(Qt::Horizontal, TabSheetFV);
    lFV->addWidget(splitterGraphStats);
    panelGraph = new QWidget(splitterGraphStats);
    auto* lGraph = new QVBoxLayout(panelGraph);
    lGraph->setContentsMargins(0, 0, 0, 0);
    chartFlowVol = new TChartCustom(panelGraph);
    chartFlowVol->setObjectName(QStringLiteral("chartFlowVol"));
    setupChart(chartFlowVol);
    // Prototype series are handed to the pixel contexts in setData; they are parented to the box,
    // not placed on a chart here.
    seriesPrototype = new quarn::FastLineSeries(this);
    seriesPrototype->setColor(Qt::black);
    seriesPrototype->setShowInLegend(false);
    lGraph->addWidget(titledChart(panelGraph, chartFlowVol, QStringLiteral("Flow (L/Sec)"),
                                  QStringLiteral("Volume (L)")),
                      1);
    panelBottom = new QWidget(panelGraph);
    panelBottom->setFixedHeight(40);
    auto* lBottom = new QHBoxLayout(panelBottom);
    lBottom->setContentsMargins(4, 0, 4, 0);
    labelReferenceModel = new QLabel(QStringLiteral("Reference:"), panelBottom);
    comboBoxReferenceModel = new QComboBox(panelBottom);
    comboBoxReferenceModel->setObjectName(QStringLiteral("comboBoxReferenceModel"));
    comboBoxReferenceModel->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lBottom->addWidget(labelReferenceModel);
    lBottom->addWidget(comboBoxReferenceModel);
    Panel2 = new QWidget(panelBottom);
    auto* lBTPS = new QGridLayout(Panel2);
    lBTPS->setContentsMargins(0, 0, 0, 0);
    lBTPS->setVerticalSpacing(0);
    const auto lPair = [this, lBTPS](const char* pCaption, const char* pPlaceholder, int pRow, int pColumn) {
        lBTPS->addWidget(new QLabel(QString::fromLatin1(pCaption), Panel2), pRow, pColumn);
        auto* lValue = new QLabel(QString::fromLatin1(pPlaceholder), Panel2);
        lBTPS->addWidget(lValue, pRow, pColumn + 1);
        return lValue;
    };
    // Placeholder texts; showBTPSConditions replaces all four from the calibration when data is
    // set.
    lblBTPSInsp2 = lPair("Insp:", "25.2 Celcius", 0, 0);
    lblBTPSExp2 = lPair("Exp:", "Exp :", 1, 0);
    lblBTPSPressure2 = lPair("Baro:", "760mmHg", 0, 2);
    lblBTPSRH2 = lPair("RH:", "RH", 1, 2);
    // The conditions give way when the page is narrow, so the chart keeps half of it.
    Panel2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lBottom->addWidget(Panel2, 1);
    lGraph->addWidget(panelBottom);

    panelStats = new QWidget(splitterGraphStats);
    auto* lStats = new QVBoxLayout(panelStats);
    lStats->setContentsMargins(0, 0, 0, 0);
    lStats->setSpacing(0);
    Label4 = new QLabel(QStringLiteral("Best"), panelStats);
    QFont lBold = Label4->font();
    lBold.setBold(true);
    Label4->setFont(lBold);
    lStats->addWidget(Label4);
    // The statistics table has no row selection; layoutGrids keeps it disabled.
    IvStringGridStats = makeGrid(panelStats, false);
    IvStringGridStats->setObjectName(QStringLiteral("IvStringGridStats"));
    // Disabled, so it takes neither focus nor clicks, yet painted as the
    // trial tables are; its height follows its rows (layoutGrids).
    QPalette lReadable = IvStringGridStats->palette();
    for (QPalette::ColorRole lRole : {QPalette::Text, QPalette::Base, QPalette::WindowText, QPalette::Window})
        lReadable.setColor(QPalette::Disabled, lRole, lReadable.color(QPalette::Active, lRole));
    IvStringGridStats->setPalette(lReadable);
    IvStringGridStats->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lStats->addWidget(IvStringGridStats);
    PanelAllStats = new QWidget(panelStats);
    // Resizes of this panel reach eventFilter, which recomputes whether the post-bronchodilator
    // half is shown.
    PanelAllStats->installEventFilter(this);
    lStats->addWidget(PanelAllStats, 1);
    auto* lAll = new QVBoxLayout(PanelAllStats);
    lAll->setContentsMargins(0, 0, 0, 0);
    lAll->setSpacing(0);

    // Each trial table is returned through pGrid, so the member pointers are set by these calls;
    // the custom context menu policy makes right clicks raise customContextMenuRequested.
    const auto lTrialPanel = [](QWidget* pParent, const char* pCaption, QTableWidget*& pGrid, const char* pName) {
        auto* lPanel = new QWidget(pParent);
        auto* lLayout = new QVBoxLayout(lPanel);
        lLayout->setContentsMargins(0, 0, 0, 0);
        lLayout->setSpacing(0);
        lLayout->addWidget(new QLabel(QString::fromLatin1(pCaption), lPanel));
        pGrid = makeGrid(lPanel, true);
        pGrid->setObjectName(QString::fromLatin1(pName));
        pGrid->setContextMenuPolicy(Qt::CustomContextMenu);
        lLayout->addWidget(pGrid, 1);
        return lPanel;
    };
    PanelPreBronchStats = new QWidget(PanelAllStats);
    auto* lPre = new QVBoxLayout(PanelPreBronchStats);
    lPre->setContentsMargins(0, 0, 0, 0);
    lPre->setSpacing(0);
    PanelPreBronchExp = lTrialPanel(PanelPreBronchStats, "Expiratory", IvStringGridExp, "IvStringGridExp");
    PanelPreBronchInsp = lTrialPanel(PanelPreBronchStats, "Inspiratory", IvStringGridInsp, "IvStringGridInsp");
    lPre->addWidget(PanelPreBronchExp, 1);
    lPre->addWidget(PanelPreBronchInsp, 1);
    lAll->addWidget(PanelPreBronchStats, 1);
    PanelPostBronchStats = new QWidget(PanelAllStats);
    auto* lPost = new QVBoxLayout(PanelPostBronchStats);
    lPost->setContentsMargins(0, 0, 0, 0);
    lPost->setSpacing(0);
    PanelPostBronchExp =
        lTrialPanel(PanelPostBronchStats, "Post Bronch Expiratory", IvStringGridPostExp, "IvStringGridPostExp");
    PanelPostBronchInsp =
        lTrialPanel(PanelPostBronchStats, "Post Bronch Inspiratory", IvStringGridPostInsp, "IvStringGridPostInsp");
    lPost->addWidget(PanelPostBronchExp, 1);
    lPost->addWidget(PanelPostBronchInsp, 1);
    // Equal stretches split each panel in halves as it resizes.
    lAll->addWidget(PanelPostBronchStats, 1);
    PageControl->addTab(TabSheetFV, QStringLiteral("Flow/Volume"));

    TabSheetVolumeTime = new QWidget(PageControl);
    auto* lVT = new QVBoxLayout(TabSheetVolumeTime);
    lVT->setContentsMargins(0, 0, 0, 0);
    ChartVolumeTime = new TChartCustom(TabSheetVolumeTime);
    ChartVolumeTime->setObjectName(QStringLiteral("ChartVolumeTime"));
    setupChart(ChartVolumeTime);
    ChartVolumeTime->bottomAxis().setIncrement(0.2);
    seriesVolumeTimePrototype = new quarn::FastLineSeries(this);
    seriesVolumeTimePrototype->setColor(Qt::black);
    seriesVolumeTimePrototype->setShowInLegend(false);
    lVT->addWidget(titledChart(TabSheetVolumeTime, ChartVolumeTime, QStringLiteral("Volume (L/Sec)"),
                               QStringLiteral("Time (Seconds)")));
    PageControl->addTab(TabSheetVolumeTime, QStringLiteral("Volume/Time"));
    PageControl->setCurrentWidget(TabSheetFV);

    // Graph menu actions by index: 0 make best, 1 delete, 2 show all, 3 show best, 4 revert. The
    // connections below depend on this order.
    PopupMenuGraph = new QMenu(this);
    PopupMenuGraph->addAction(QStringLiteral("Make Best"));
    PopupMenuGraph->addAction(QStringLiteral("Delete"));
    PopupMenuGraph->addAction(QStringLiteral("Show All"));
    PopupMenuGraph->addAction(QStringLiteral("Show Best"));
    PopupMenuGraph->addAction(QStringLiteral("Revert to defaults"));
    PopupMenuExp = makeGridMenu(this, "Make Best");
    PopupMenuInsp = makeGridMenu(this, "Make Best");
    PopupMenuPostExp = makeGridMenu(this, "Make Best");
    PopupMenuPostInsp = makeGridMenu(this, "MakeBest");

    // Events.
    connect(comboBoxReferenceModel, &QComboBox::currentIndexChanged, this, [this](int) {
        comboBoxReferenceModelChange();
    });
    // Every menu sends make best and delete to the same handlers; the graph's current selection,
    // not the menu used, decides which trial is affected.
    for (QMenu* lMenu : {PopupMenuGraph, PopupMenuExp, PopupMenuInsp, PopupMenuPostExp, PopupMenuPostInsp}) {
        const QList<QAction*> lItems = lMenu->actions();
        connect(lItems[0], &QAction::triggered, this, [this] { makebestMenuSelectionClick(); });
        connect(lItems[1], &QAction::triggered, this, [this] { deleteMenuSelectionClick(); });
    }
    connect(PopupMenuGraph->actions()[2], &QAction::triggered, this, [this] { showAllMenuSelectionClick(); });
    connect(PopupMenuGraph->actions()[3], &QAction::triggered, this, [this] { showBestMenuSelectionClick(); });
    connect(PopupMenuGraph->actions()[4], &QAction::triggered, this, [this] { ReverttodefaultsSelectionClick(); });
    for (TChartCustom* lChart : {chartFlowVol, ChartVolumeTime}) {
        lChart->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(lChart, &QWidget::customContextMenuRequested, this,
                [this, lChart](const QPoint& pAt) { PopupMenuGraph->popup(lChart->mapToGlobal(pAt)); });
    }
    // A press within the hit tolerance of a line selects that series; anywhere else counts as a
    // background click.
    chartFlowVol->handlers().mouseDown = [this](quarn::Chart&, Qt::MouseButton pButton, Qt::KeyboardModifiers, int pX,
                                                int pY) {
        const int lSeries = seriesAt(QPoint(pX, pY));
        if (lSeries >= 0)
            chartFlowVolClickSeries(lSeries);
        else
            chartFlowVolClickBackground(pButton);
    };
    const auto lGridEvents = [this](QTableWidget* pGrid, QMenu* pMenu, void (TSpirometryAnalysis::*pClick)()) {
        // A click on the current row changes no cell, so both are heard; rows
        // the box moves itself are silenced by fUpdating.
        connect(pGrid, &QTableWidget::cellClicked, this, [this, pClick](int, int) { (this->*pClick)(); });
        connect(pGrid, &QTableWidget::currentCellChanged, this, [this, pClick](int, int, int, int) {
            (this->*pClick)();
        });
        connect(pGrid, &QWidget::customContextMenuRequested, this,
                [pGrid, pMenu](const QPoint& pAt) { pMenu->popup(pGrid->viewport()->mapToGlobal(pAt)); });
    };
    lGridEvents(IvStringGridExp, PopupMenuExp, &TSpirometryAnalysis::IvStringGridExpClick);
    lGridEvents(IvStringGridInsp, PopupMenuInsp, &TSpirometryAnalysis::IvStringGridInspClick);
    lGridEvents(IvStringGridPostExp, PopupMenuPostExp, &TSpirometryAnalysis::IvStringGridPostExpClick);
    lGridEvents(IvStringGridPostInsp, PopupMenuPostInsp, &TSpirometryAnalysis::IvStringGridPostInspClick);

    // Menus start disabled because nothing is selected until the user picks a trial.
    formRead();
    completeCreation(pStage);
    disableMenus();
}

TSpirometryAnalysis::~TSpirometryAnalysis()
{
    // The graph is reset before the contexts because it was built on the flow-volume context.
    destroying();
    // The graphs stay on their charts, which free them.
    fGraph.reset();
    fFlowVolumeContext.reset();
    fVolumeTimeContext.reset();
}

void TSpirometryAnalysis::setData(SpiroData* pData)
{
    // Held for the whole call, so the combo and row changes below do not run their handlers
    // against half-set data.
    fUpdating = true;
    fModified = false;
    fData = pData;
    const SpiroPreferences& P = fData->preferences();
    // Contexts and graph are created only on the first call, with the preferences of that moment;
    // later changes arrive through preferencesChanged.
    if (!fFlowVolumeContext) {
        fFlowVolumeContext = std::make_unique<TChartStaticPixelContext>(
            *chartFlowVol, *seriesPrototype, P.minFlow().litresPerSecond(), P.maxFlow().litresPerSecond());
        fFlowVolumeContext->setXMaximum(P.maxVolume().litres());
        fFlowVolumeContext->setXMinimum(0);
        fFlowVolumeContext->setOrigin(0, 0);
    }
    if (!fGraph)
        fGraph = std::make_unique<SpiroFlowVolumeGraph>(*fFlowVolumeContext, P);
    setBackground();
    // The old trials go first; the post set is given only when the data has one.
    fGraph->clear();
    fGraph->setPreWaves(fData->inspSpiroWaves(), fData->expSpiroWaves(), fData->inspWaves(), fData->expWaves(),
                        fData->bestInsp(), fData->bestExp());
    if (fData->hasPostBronchoWaves())
        fGraph->setPostWaves(fData->postInspSpiroWaves(), fData->postExpSpiroWaves(), fData->postInspWaves(),
                             fData->postExpWaves(), fData->bestPostInsp(), fData->bestPostExp());
    if (!fVolumeTimeContext) {
        fVolumeTimeContext = std::make_unique<TChartStaticPixelContext>(*ChartVolumeTime, *seriesVolumeTimePrototype,
                                                                        0.0, P.maxVolume().litres());
        fVolumeTimeContext->setXMinimum(0);
        fVolumeTimeContext->setXMaximum(1.0);
    }
    // Reads its trials from the graph, so it must follow setPreWaves and setPostWaves.
    drawVolumeTimeChart();
    fGraph->showReferenceCurve(fData->referenceModel(), fData->patientParameters(), fData->testDate());

    comboBoxReferenceModel->clear();
    const CharString lName = fData->referenceModel().name();
    int lSelected = -1;
    for (const CharString& lModel : SpiroReferenceModelFactory::names()) {
        comboBoxReferenceModel->addItem(qText(lModel));
        // Names are compared as std::string; the index of the match in the factory's list becomes
        // the combo selection.
        if (lModel.toString() == lName.toString())
            lSelected = comboBoxReferenceModel->count() - 1;
    }
    // The data's model must be one the factory lists; otherwise no entry would be selected.
    QUARN_ASSERT(lSelected >= 0, "selectedModel>=0", "TSpirometryAnalysis");
    comboBoxReferenceModel->setCurrentIndex(lSelected);

    // refreshStatistics writes the graph's trials back into fData before building the tables,
    // which also clears fModified.
    refreshStatistics();
    showBTPSConditions();
    disableMenus();
    fUpdating = false;
}

void TSpirometryAnalysis::setBackground()
{
    const QColor lBack = quarn::colorFromRef(fData->preferences().graphBackgroundColour());
    chartFlowVol->setBackColor(lBack);
    ChartVolumeTime->setBackColor(lBack);
}

void TSpirometryAnalysis::drawVolumeTimeChart()
{
    fVolumeTimeContext->removeAllGraphs();
    double lLongest = 0.0;
    double lLargest = 0.0;
    const auto lDraw = [&](const std::deque<SpiroExpWaveform>& pWaves, int pBest, PenColorEnum pColour) {
        // Each expiratory trial is its own graph: the best one drawn solid, the others dotted.
        for (std::size_t t = 0; t < pWaves.size(); ++t) {
            const SpiroExpWaveform& lWave = pWaves[t];
            fVolumeTimeContext->newGraph(Pen(pColour, int(t) == pBest ? psSolid : psDot, 1));
            double lVolume = 0.0;
            for (int i = 0; i < lWave.size(); ++i) {
                // Indices run from 0 in order, as runningVolume requires; after the loop lVolume
                // holds the trial's final volume.
                lVolume = lWave.runningVolume(i).litres();
                fVolumeTimeContext->addPoint(lWave.time(i).seconds(), lVolume, Pen(pColour, psSolid, 1));
            }
            lLongest = std::max(lLongest, lWave.duration().convertToSeconds());
            lLargest = std::max(lLargest, lVolume);
        }
    };
    const SpiroPreferences& P = fData->preferences();
    lDraw(fGraph->expWaves(), fGraph->bestExp(), P.preBronchColour());
    if (fGraph->hasPostWaves())
        lDraw(fGraph->postExpWaves(), fGraph->bestPostExp(), P.postBronchColour());
    fVolumeTimeContext->setXMaximum(lLongest);
    // Room above the largest plateau, so it does not run along the frame:
    // the next half litre beyond a tenth more.
    fVolumeTimeContext->setYMaximum(std::max(0.5, std::ceil(lLargest * 1.1 / 0.5) * 0.5));
    fVolumeTimeContext->enableRepaint();
}

int TSpirometryAnalysis::seriesAt(const QPoint& pPoint) const
{
    const quarn::ChartAxis& lX = chartFlowVol->bottomAxis();
    const quarn::ChartAxis& lY = chartFlowVol->leftAxis();
    // Distances are measured in pixels, so a click within 4 pixels of a line hits it whatever the
    // axis ranges.
    const double lTolerance = 4.0;
    int lBest = -1;
    double lBestDistance = lTolerance;
    for (int s = 0; s < chartFlowVol->seriesCount(); ++s) {
        const quarn::ChartSeries* lSeries = chartFlowVol->series(s);
        if (!lSeries->active())
            continue;
        QPointF lPrevious;
        for (int i = 0; i < lSeries->count(); ++i) {
            const QPointF lPoint(lX.valueToPixelF(lSeries->x(i)), lY.valueToPixelF(lSeries->y(i)));
            double lDistance;
            if (i == 0) {
                lDistance = std::hypot(lPoint.x() - pPoint.x(), lPoint.y() - pPoint.y());
            } else {
                // Distance to the segment from the previous point.
                const QPointF d = lPoint - lPrevious;
                const double lLength2 = d.x() * d.x() + d.y() * d.y();
                // Projects the click onto the segment and clamps t to [0, 1] so the nearest point
                // stays on it; a zero-length segment measures to its start.
                double t = lLength2 > 0 ? ((pPoint.x() - lPrevious.x()) * d.x() + (pPoint.y() - lPrevious.y()) * d.y()) /
                                              lLength2
                                        : 0.0;
                t = std::clamp(t, 0.0, 1.0);
                const QPointF lNearest = lPrevious + t * d;
                lDistance = std::hypot(lNearest.x() - pPoint.x(), lNearest.y() - pPoint.y());
            }
            // The comparison is inclusive, so on equal distances the later series wins; the
            // returned value is the chart's series index, or -1.
            if (lDistance <= lBestDistance) {
                lBestDistance = lDistance;
                lBest = s;
            }
            lPrevious = lPoint;
        }
    }
    return lBest;
}

void TSpirometryAnalysis::chartFlowVolClickSeries(int pSeriesIndex)
{
    if (fUpdating || !fGraph)
        return;
    fGraph->selectGraph(pSeriesIndex);
    // The table row is moved under fUpdating so its currentCellChanged does not select the trial a
    // second time.
    fUpdating = true;
    if (fGraph->hasSelection())
        showSelectionInGrid();
    updateMenus();
    fUpdating = false;
}

void TSpirometryAnalysis::chartFlowVolClickBackground(Qt::MouseButton pButton)
{
    // Only the left button clears the selection; a right click opens the graph menu and keeps it.
    if (fUpdating || !fGraph || pButton != Qt::LeftButton)
        return;
    fGraph->clearSelection();
    fUpdating = true;
    disableMenus();
    showBestRows();
    fUpdating = false;
}

void TSpirometryAnalysis::gridClick(QTableWidget* pGrid, void (SpiroFlowVolumeGraph::*pSelect)(int))
{
    if (fUpdating || !fGraph)
        return;
    const int lRow = pGrid->currentRow();
    // Row 0 holds the titles, so only rows 1 and up map to trials (row r is trial r - 1).
    if (lRow < 1 || lRow >= pGrid->rowCount())
        return;
    ((*fGraph).*pSelect)(lRow - 1);
    fUpdating = true;
    updateMenus();
    fUpdating = false;
}

void TSpirometryAnalysis::IvStringGridExpClick() { gridClick(IvStringGridExp, &SpiroFlowVolumeGraph::selectExp); }
void TSpirometryAnalysis::IvStringGridInspClick() { gridClick(IvStringGridInsp, &SpiroFlowVolumeGraph::selectInsp); }
void TSpirometryAnalysis::IvStringGridPostExpClick()
{
    gridClick(IvStringGridPostExp, &SpiroFlowVolumeGraph::selectPostExp);
}
void TSpirometryAnalysis::IvStringGridPostInspClick()
{
    gridClick(IvStringGridPostInsp, &SpiroFlowVolumeGraph::selectPostInsp);
}

void TSpirometryAnalysis::setCurrentRow(QTableWidget* pGrid, int pRow)
{
    // Out-of-range rows are ignored, for example a best index shown in a table that has no trials.
    if (pRow >= 0 && pRow < pGrid->rowCount())
        pGrid->setCurrentCell(pRow, 0);
}

void TSpirometryAnalysis::showBestRows()
{
    // Indices are 0-based trials; the +1 skips the title row.
    if (fGraph->hasExpWaves())
        setCurrentRow(IvStringGridExp, fGraph->bestExp() + 1);
    if (fGraph->hasInspWaves())
        setCurrentRow(IvStringGridInsp, fGraph->bestInsp() + 1);
    if (fGraph->hasPostExpWaves())
        setCurrentRow(IvStringGridPostExp, fGraph->bestPostExp() + 1);
    if (fGraph->hasPostInspWaves())
        setCurrentRow(IvStringGridPostInsp, fGraph->bestPostInsp() + 1);
}

void TSpirometryAnalysis::showSelectionInGrid()
{
    QUARN_ASSERT(fGraph->hasSelection(), "fGraph->hasSelection()", "TSpirometryAnalysis");
    const SpiroFlowVolumeGraph::Selection lSelection = fGraph->selection();
    // The selection's two flags pick one of the four tables.
    QTableWidget* lGrid = lSelection.inspiratory ? (lSelection.preBronchodilator ? IvStringGridInsp : IvStringGridPostInsp)
                                                 : (lSelection.preBronchodilator ? IvStringGridExp : IvStringGridPostExp);
    setCurrentRow(lGrid, lSelection.position + 1);
}

void TSpirometryAnalysis::disableMenus()
{
    for (QMenu* lMenu : {PopupMenuGraph, PopupMenuExp, PopupMenuInsp, PopupMenuPostExp, PopupMenuPostInsp}) {
        // Only make best and delete depend on a selection; show all, show best and revert stay
        // available.
        lMenu->actions()[0]->setEnabled(false);
        lMenu->actions()[1]->setEnabled(false);
    }
}

void TSpirometryAnalysis::updateMenus()
{
    disableMenus();
    if (!fGraph->hasSelection())
        return;
    const SpiroFlowVolumeGraph::Selection lSelection = fGraph->selection();
    QMenu* lMenu;
    std::size_t lSize;
    if (lSelection.inspiratory) {
        lMenu = lSelection.preBronchodilator ? PopupMenuInsp : PopupMenuPostInsp;
        lSize = (lSelection.preBronchodilator ? fGraph->inspWaves() : fGraph->postInspWaves()).size();
    } else {
        lMenu = lSelection.preBronchodilator ? PopupMenuExp : PopupMenuPostExp;
        lSize = (lSelection.preBronchodilator ? fGraph->expWaves() : fGraph->postExpWaves()).size();
    }
    // Make best is allowed for any selected trial, in the graph menu and in the table menu of the
    // selection's set; every other table menu stays disabled.
    PopupMenuGraph->actions()[0]->setEnabled(true);
    lMenu->actions()[0]->setEnabled(true);
    // Delete needs at least two trials in the selected set, so no set can be emptied from the
    // menus.
    if (lSize >= 2) {
        PopupMenuGraph->actions()[1]->setEnabled(true);
        lMenu->actions()[1]->setEnabled(true);
    }
}

void TSpirometryAnalysis::makebestMenuSelectionClick()
{
    if (fUpdating)
        return;
    QUARN_ASSERT(fGraph, "fGraph", "TSpirometryAnalysis");
    if (!fGraph->hasSelection())
        return; // a stale menu: the selection went meanwhile
    fGraph->makeSelectedBest();
    refreshStatistics();
    // Set after refreshStatistics, because its storeData call clears fModified.
    fModified = true;
    drawVolumeTimeChart();
}

void TSpirometryAnalysis::deleteMenuSelectionClick()
{
    QUARN_ASSERT(fGraph, "fGraph", "TSpirometryAnalysis");
    if (!fGraph->hasSelection())
        return;
    // The last trial of a set stays, whatever route the command took.
    const SpiroFlowVolumeGraph::Selection lSelection = fGraph->selection();
    const std::size_t lSize =
        lSelection.inspiratory ? (lSelection.preBronchodilator ? fGraph->inspWaves() : fGraph->postInspWaves()).size()
                               : (lSelection.preBronchodilator ? fGraph->expWaves() : fGraph->postExpWaves()).size();
    // Repeats the menus' rule so that a handler reached while its action was still enabled cannot
    // remove the last trial.
    if (lSize < 2)
        return;
    fGraph->deleteSelected();
    refreshStatistics();
    fModified = true;
    // Both selection actions are disabled again after the delete.
    disableMenus();
    drawVolumeTimeChart();
}

void TSpirometryAnalysis::showAllMenuSelectionClick()
{
    if (fUpdating)
        return;
    QUARN_ASSERT(fGraph, "fGraph", "TSpirometryAnalysis");
    fGraph->showAll();
}

void TSpirometryAnalysis::showBestMenuSelectionClick()
{
    if (fUpdating)
        return;
    QUARN_ASSERT(fGraph, "fGraph", "TSpirometryAnalysis");
    fGraph->showBestOnly();
}

void TSpirometryAnalysis::ReverttodefaultsSelectionClick()
{
    if (fUpdating || !fGraph)
        return;
    fGraph->clearSelection();
    fUpdating = true;
    disableMenus();
    // Each set's best trial is reset only when that set has trials.
    if (fGraph->hasExpWaves())
        fGraph->resetBestExp();
    if (fGraph->hasInspWaves())
        fGraph->resetBestInsp();
    if (fGraph->hasPostExpWaves())
        fGraph->resetBestPostExp();
    if (fGraph->hasPostInspWaves())
        fGraph->resetBestPostInsp();
    // The best rows are moved while fUpdating is raised, so the table handlers do not select them
    // as trials.
    showBestRows();
    fGraph->restyle(false);
    fUpdating = false;
    // The tables, the volume-time chart and the record follow at once, so a
    // print made now shows the default best trials too.
    refreshStatistics();
    drawVolumeTimeChart();
    // Set after refreshStatistics, since storeData clears the flag.
    fModified = true;
}

void TSpirometryAnalysis::comboBoxReferenceModelChange()
{
    if (fUpdating || !fData)
        return;
    const CharString lName(comboBoxReferenceModel->currentText().toStdString());
    // The factory hands over a new model; unique_ptr frees it when this handler returns.
    std::unique_ptr<SpiroReferenceModel> lModel(SpiroReferenceModelFactory::model(lName));
    QUARN_ASSERT(lModel, "refModel", "TSpirometryAnalysis");
    fData->setReferenceModel(*lModel);
    fGraph->showReferenceCurve(fData->referenceModel(), fData->patientParameters(), fData->testDate());
    refreshStatistics();
    fModified = true;
}

void TSpirometryAnalysis::storeData()
{
    if (!fData)
        return;
    QUARN_ASSERT(fGraph, "fGraph", "TSpirometryAnalysis");
    // The data now matches the graph, so nothing is pending; every trial set and best index is
    // copied, then the data must pass its own validity check.
    fModified = false;
    fData->setInspWaves(fGraph->rawInspWaves());
    fData->setExpWaves(fGraph->rawExpWaves());
    fData->setPostInspWaves(fGraph->rawPostInspWaves());
    fData->setPostExpWaves(fGraph->rawPostExpWaves());
    fData->setInspSpiroWaves(fGraph->inspWaves());
    fData->setExpSpiroWaves(fGraph->expWaves());
    fData->setPostInspSpiroWaves(fGraph->postInspWaves());
    fData->setPostExpSpiroWaves(fGraph->postExpWaves());
    fData->setBestInsp(fGraph->bestInsp());
    fData->setBestExp(fGraph->bestExp());
    fData->setBestPostInsp(fGraph->bestPostInsp());
    fData->setBestPostExp(fGraph->bestPostExp());
    QUARN_ASSERT(fData->valid(), "fData->valid()", "TSpirometryAnalysis");
}

void TSpirometryAnalysis::preferencesChanged()
{
    if (!fData)
        return;
    const SpiroPreferences& P = fData->preferences();
    fGraph->setPreferences(P);
    drawVolumeTimeChart();
    setBackground();
    // setData sets these ranges only when it creates the context, so a preference change applies
    // them here.
    fFlowVolumeContext->setXMaximum(P.maxVolume().litres());
    fFlowVolumeContext->setXMinimum(0);
    fFlowVolumeContext->setYMinimum(P.minFlow().litresPerSecond());
    fFlowVolumeContext->setYMaximum(P.maxFlow().litresPerSecond());
    fFlowVolumeContext->setOrigin(0, 0);
}

void TSpirometryAnalysis::patientDetailsChanged()
{
    if (!fData)
        return;
    // The prediction curve and the predicted columns both depend on the patient, so both are
    // redone.
    fGraph->showReferenceCurve(fData->referenceModel(), fData->patientParameters(), fData->testDate());
    refreshStatistics();
}

void TSpirometryAnalysis::setActive(bool pEntered)
{
    // Only on entry, and only with data, is the user warned that the patient details are
    // incomplete; the tables are laid out again every time the box becomes active.
    if (pEntered && fData && !fData->patientParameters().isComplete())
        MessageTextBridge::showWarning(MSG_SPIROMETRY, 10);
    layoutGrids();
}

void TSpirometryAnalysis::showBTPSConditions()
{
    const SpiroBTPSConversion& lConversion = fData->calibration().btpsConversion();
    lblBTPSInsp2->setText(qText(lConversion.inspiratoryConversionText()));
    lblBTPSExp2->setText(qText(lConversion.expiratoryConversionText()));
    lblBTPSPressure2->setText(qText(lConversion.pressureText()));
    lblBTPSRH2->setText(qText(lConversion.humidityText()));
}

void TSpirometryAnalysis::refreshStatistics()
{
    // Restores the caller's value at the end, so a refresh inside setData or revert leaves
    // fUpdating raised.
    const bool lWasUpdating = fUpdating;
    fUpdating = true;
    // Statistics read fData, so the graph's current trials and best indices are stored first.
    storeData();
    // Without all trials, the columns are Pred, Best and %Pred, or the post-bronchodilator layout
    // when post trials exist.
    const SpiroStatsAssessment lStats(*fData, false);
    const std::vector<std::string> lTitles = lStats.columnTitles();
    IvStringGridStats->clear();
    IvStringGridStats->setRowCount(lStats.numRows() + 1);
    IvStringGridStats->setColumnCount(int(lTitles.size()) + 1);
    for (std::size_t c = 0; c < lTitles.size(); ++c)
        setCell(IvStringGridStats, 0, int(c) + 1, qText(lTitles[c]));
    for (int r = 1; r <= lStats.numRows(); ++r) {
        setCell(IvStringGridStats, r, 0, qText(lStats.rowTitle(r)));
        const std::vector<std::string> lCells = lStats.rowInfo(r);
        for (std::size_t c = 0; c < lCells.size(); ++c)
            setCell(IvStringGridStats, r, int(c) + 1, qText(lCells[c]));
    }

    if (fGraph->hasPostWaves()) {
        // A hidden post panel is shown through the same visibility rule that panel resizes apply.
        if (PanelPostBronchStats->isHidden())
            PanelAllStatsResize();
        PanelPostBronchStats->show();
        fillExpiratoryGrid(IvStringGridExp, fGraph->expWaves());
        fillInspiratoryGrid(IvStringGridInsp, fGraph->inspWaves());
        fillExpiratoryGrid(IvStringGridPostExp, fGraph->postExpWaves());
        fillInspiratoryGrid(IvStringGridPostInsp, fGraph->postInspWaves());
    } else {
        PanelPostBronchStats->hide();
        fillExpiratoryGrid(IvStringGridExp, fGraph->expWaves());
        fillInspiratoryGrid(IvStringGridInsp, fGraph->inspWaves());
    }
    showBestRows();
    // The selected trial's row wins over the best row in its own table.
    if (fGraph->hasSelection())
        showSelectionInGrid();
    // The statistics table may have gained or lost rows.
    layoutGrids();
    fUpdating = lWasUpdating;
}

void TSpirometryAnalysis::fillExpiratoryGrid(QTableWidget* pGrid, const std::deque<SpiroExpWaveform>& pWaves)
{
    const int n = int(pWaves.size());
    startTrialGrid(pGrid, n, {"FVC", "FEV1", "PEFR", "FEF25", "FEF50", "FEF75"});
    // FVC (column 1) and PEFR (column 3) get their largest value starred; FEV1 and the fractional
    // flows do not.
    LargestTrial lFVC(pGrid, 1), lPEF(pGrid, 3);
    for (int i = 1; i <= n; ++i) {
        const SpiroExpWaveform& lWave = pWaves[std::size_t(i - 1)];
        setCell(pGrid, i, 0, trialNumber(i));
        lFVC.offer(i, lWave.FVC().litres());
        setCell(pGrid, i, 2, trialValue(lWave.FEV1().litres()));
        lPEF.offer(i, lWave.PEF().litresPerSecond());
        setCell(pGrid, i, 4, flowValue(lWave.FEF25()));
        setCell(pGrid, i, 5, flowValue(lWave.FEF50()));
        setCell(pGrid, i, 6, flowValue(lWave.FEF75()));
    }
    lPEF.mark();
    lFVC.mark();
}

void TSpirometryAnalysis::fillInspiratoryGrid(QTableWidget* pGrid, const std::deque<SpiroInspWaveform>& pWaves)
{
    const int n = int(pWaves.size());
    // Only the pre-bronchodilator inspiratory panel is hidden when it has no trials.
    if (pGrid == IvStringGridInsp)
        PanelPreBronchInsp->setVisible(n > 0);
    startTrialGrid(pGrid, n, {"FIVC", "PIFR", "FIF50"});
    LargestTrial lFIVC(pGrid, 1), lPIF(pGrid, 2);
    for (int i = 1; i <= n; ++i) {
        const SpiroInspWaveform& lWave = pWaves[std::size_t(i - 1)];
        setCell(pGrid, i, 0, trialNumber(i));
        // Magnitudes are shown and compared, so the strongest inspiration is starred whatever sign
        // the calibration gives.
        lFIVC.offer(i, std::fabs(lWave.FIVC().litres()));
        lPIF.offer(i, std::fabs(lWave.PIF().litresPerSecond()));
        setCell(pGrid, i, 3, flowValue(lWave.FIF50(), true));
    }
    lFIVC.mark();
    lPIF.mark();
}

void TSpirometryAnalysis::layoutGrids()
{
    const auto lColumns = [](QTableWidget* pGrid) {
        if (pGrid->columnCount() > 0) {
            // Columns share the viewport width equally, less 2 pixels each and at least 1. For
            // example, 350 pixels over 7 columns gives 48.
            const int lWidth = std::max(1, pGrid->viewport()->width() / pGrid->columnCount() - 2);
            pGrid->horizontalHeader()->setDefaultSectionSize(lWidth);
            for (int c = 0; c < pGrid->columnCount(); ++c)
                pGrid->setColumnWidth(c, lWidth);
        }
    };
    const auto lRows = [](QTableWidget* pGrid, int pHeight) {
        pGrid->verticalHeader()->setMinimumSectionSize(pHeight);
        pGrid->verticalHeader()->setDefaultSectionSize(pHeight);
        for (int r = 0; r < pGrid->rowCount(); ++r)
            pGrid->setRowHeight(r, pHeight);
    };
    // Rows as high as their text needs, and the statistics table as high as
    // its rows: it cannot be scrolled, so every row must show.
    const int h = std::max(15, IvStringGridStats->fontMetrics().height() + 4);
    lColumns(IvStringGridStats);
    lRows(IvStringGridStats, h);
    // Ten rows of 15 pixels make the table 150 pixels plus its two frame widths.
    IvStringGridStats->setFixedHeight(IvStringGridStats->rowCount() * h + 2 * IvStringGridStats->frameWidth());
    // Disabling the table stops it taking focus or clicks; its palette was made to look enabled.
    IvStringGridStats->setCurrentCell(0, 0);
    IvStringGridStats->setEnabled(false);
    for (QTableWidget* lGrid : {IvStringGridExp, IvStringGridInsp, IvStringGridPostExp, IvStringGridPostInsp}) {
        lColumns(lGrid);
        lRows(lGrid, h);
    }
}

void TSpirometryAnalysis::PanelAllStatsResize()
{
    // The layout's equal stretches give the halves.
    PanelPostBronchStats->setVisible(!fGraph || fGraph->hasPostWaves());
}

void TSpirometryAnalysis::SpirometryAnalysisResize()
{
    // Splits the width between chart and tables, giving the odd pixel to the tables: 741 becomes
    // 370 and 371.
    splitterGraphStats->setSizes({width() / 2, width() - width() / 2});
    layoutGrids();
}

void TSpirometryAnalysis::resizeEvent(QResizeEvent* pEvent)
{
    TBox::resizeEvent(pEvent);
    SpirometryAnalysisResize();
}

bool TSpirometryAnalysis::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == PanelAllStats && pEvent->type() == QEvent::Resize)
        PanelAllStatsResize();
    return TBox::eventFilter(pWatched, pEvent);
}
