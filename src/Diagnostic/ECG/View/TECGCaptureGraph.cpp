/*
 * Draws one lead's strip as a raised box holding a title panel with a chart beside it, both placed
 * by hand inside the bevel on every resize. A left click released on either child is reported
 * through OnChannelChange with the strip's lead. setPreferences keeps both preference pointers,
 * colours the chart from the channel graph preferences and refreshes the title. scaleAxes, used in
 * capture mode, sets both axes in millimetres at the same scale. Until preferences are set,
 * updateTitle and scaleAxes do nothing.
 */
#include "Diagnostic/ECG/View/TECGCaptureGraph.h"

#include "Common/View/TChartCustom.h"
#include "Diagnostic/Common/Model/GraphicsBridge.h"
#include "Diagnostic/ECG/Model/ECGPreferences.h"
#include "Platform/Chart/ChartColor.h"
#include "Platform/Chart/ChartSeries.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

TECGCaptureGraph::TECGCaptureGraph(QWidget* pOwner, quarn::BoxStage pStage) : TBox(pOwner, quarn::BoxStage::Base)
{
    resize(300, 120);
    SetBevelOuter(bvRaised);
    panelTitle = new QLabel(this);
    panelTitle->setObjectName(QStringLiteral("panelTitle"));
    panelTitle->setAlignment(Qt::AlignCenter);
    panelTitle->setAutoFillBackground(true);
    panelTitle->installEventFilter(this);

    chartMain = new TChartCustom(this);
    chartMain->setObjectName(QStringLiteral("chartMain"));
    chartMain->setAllowZoom(false);
    chartMain->setAllowScroll(false);
    chartMain->setMargins(0, 0, 0, 0);
    chartMain->installEventFilter(this);
    seriesMain = new quarn::FastLineSeries(chartMain);
    seriesMain->setObjectName(QStringLiteral("seriesMain"));
    seriesMain->setColor(Qt::yellow);
    seriesMain->setParentChart(chartMain);
    placeChildren();
    formRead();
    completeCreation(pStage);
}

TECGCaptureGraph::~TECGCaptureGraph() = default;

void TECGCaptureGraph::placeChildren()
{
    // Inside the raised bevel.
    const int b = BevelWidth();
    // Children never get a negative size. The title takes at most kTitleWidth of the inner width:
    // a 20 px wide box with a 2 px bevel leaves 16 px, all of it title, and the chart gets 0 px.
    const int h = std::max(0, height() - 2 * b);
    const int title = fTitleVisible ? std::min(kTitleWidth, std::max(0, width() - 2 * b)) : 0;
    panelTitle->setGeometry(b, b, title, h);
    // A hidden title (as on the rhythm strip), or a box too narrow for one, collapses the panel to
    // width 0 and hides it, so the chart fills the row.
    panelTitle->setVisible(title > 0);
    chartMain->setGeometry(b + title, b, std::max(0, width() - 2 * b - title), h);
}

void TECGCaptureGraph::resizeEvent(QResizeEvent* pEvent)
{
    TBox::resizeEvent(pEvent);
    placeChildren();
}

bool TECGCaptureGraph::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Only a left-button release counts as a click. The event is not consumed here but handed on
    // to TBox::eventFilter.
    if ((pWatched == chartMain || pWatched == panelTitle) && pEvent->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(pEvent);
        if (mouse->button() == Qt::LeftButton)
            chartMainClick(pWatched);
    }
    return TBox::eventFilter(pWatched, pEvent);
}

void TECGCaptureGraph::chartMainClick(QObject*)
{
    if (OnChannelChange)
        OnChannelChange(fChannel);
}

void TECGCaptureGraph::setPreferences(const ECGPreferences* pPreferences,
                                      const ECGGraphPreferences* pGraphPreferences, bool pScaleNow)
{
    fPreferences = pPreferences;
    fGraphPreferences = pGraphPreferences;
    if (fPreferences) {
        // The rhythm strip's colours also come from the channel graph preferences;
        // pGraphPreferences is only kept.
        const ECGGraphPreferences& channel = fPreferences->channelGraphPreferences();
        const QColor back = quarn::colorFromRef(channel.backgroundColour());
        const QColor grid = quarn::colorFromRef(channel.majorGridColour());
        chartMain->setBackColor(back);
        for (quarn::ChartAxis* axis : {&chartMain->bottomAxis(), &chartMain->leftAxis()}) {
            QPen pen = axis->gridPen();
            pen.setColor(grid);
            axis->setGridPen(pen);
        }
        QPen frame = chartMain->framePen();
        frame.setColor(grid);
        chartMain->setFramePen(frame);
        SetColor(back);
    }
    updateTitle();
    if (pScaleNow)
        scaleAxes();
}

void TECGCaptureGraph::setTitle(const QString& pText)
{
    panelTitle->setText(pText);
}

QString TECGCaptureGraph::title() const
{
    return panelTitle->text();
}

void TECGCaptureGraph::setTitleVisible(bool pVisible)
{
    fTitleVisible = pVisible;
    placeChildren();
}

void TECGCaptureGraph::setSelected(bool pSelected)
{
    fSelected = pSelected;
    updateTitle();
}

void TECGCaptureGraph::updateTitle()
{
    if (!fPreferences)
        return;
    QPalette palette = panelTitle->palette();
    // A selected strip's title is filled with the rhythm strip colour; an unselected one takes the
    // chart's background. The text uses the trace colour either way.
    const QColor back = fSelected ? quarn::colorFromRef(fPreferences->rhythmStripChannelColour())
                                  : chartMain->backColor();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, quarn::colorFromRef(fPreferences->channelGraphPreferences().lineColour()));
    panelTitle->setPalette(palette);
    panelTitle->update();
}

void TECGCaptureGraph::scaleAxes()
{
    if (!fPreferences)
        return;
    const double h = fPreferences->rhythmGraphPreferences().verticalHalfRange().convertToMillimetres();
    chartMain->leftAxis().setMinMax(-h, h);
    chartMain->layoutForSize(chartMain->size());
    const int across = chartMain->bottomAxis().length();
    const int down = chartMain->leftAxis().length();
    // Makes a millimetre as long across as down. With h = 10 mm, a 400 x 100 px plot area and a
    // pixel aspect ratio of 1, the span is 2 x 10 x 400 / 100 = 80 mm. layoutForSize first gives
    // the axes their pixel lengths, and a zero height gives a span of 0 instead of a division by
    // zero.
    const double span = down > 0 ? GraphicsBridge::pixelAspectRatio() * 2.0 * h * double(across) / double(down) : 0.0;
    chartMain->bottomAxis().setMinMax(0.0, span);
    chartMain->bottomAxis().setIncrement(5.0);
    chartMain->leftAxis().setIncrement(5.0);
}

void TECGCaptureGraph::repaintSeries()
{
    // Only the chart's first series is repainted, and a chart with none is left alone.
    if (chartMain->seriesCount() > 0)
        chartMain->series(0)->repaint();
}
