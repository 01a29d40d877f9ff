/*
 * Lays out the twelve lead strips and the rhythm strip by hand. relayout splits the box into a
 * rhythm panel above a channels panel and sizes the scroll bars; layoutGraphs then cuts the
 * channels panel into a grid filled column by column in channelOrder. A click on any strip reaches
 * selectRhythmStrip, which marks that strip alone selected, gives its lead to the rhythm strip and
 * tells OnSelectRhythmStrip. fBuilding keeps construction from toggling updates or firing
 * OnLayoutChanged, and fSizing defers layout while the window is being sized.
 */
#include "Diagnostic/ECG/View/TECGGraphChannels.h"

#include "Common/View/TChartCustom.h"
#include "Diagnostic/ECG/Model/ECGPreferences.h"

#include <QScrollBar>

TECGGraphChannels::TECGGraphChannels(QWidget* pOwner, quarn::BoxStage pStage) : TBox(pOwner, quarn::BoxStage::Base)
{
    resize(640, 480);
    SetBevelOuter(bvNone);
    pnlRhythmStrip = new QWidget(this);
    pnlRhythmStrip->setObjectName(QStringLiteral("pnlRhythmStrip"));
    graphRhythmStrip = new TECGCaptureGraph(pnlRhythmStrip);
    graphRhythmStrip->setObjectName(QStringLiteral("graphRhythmStrip"));
    scrollBarRhythmStrip = new QScrollBar(Qt::Horizontal, pnlRhythmStrip);
    scrollBarRhythmStrip->setObjectName(QStringLiteral("scrollBarRhythmStrip"));
    pnlChannels = new QWidget(this);
    pnlChannels->setObjectName(QStringLiteral("pnlChannels"));
    scrollBarChannels = new QScrollBar(Qt::Horizontal, pnlChannels);
    scrollBarChannels->setObjectName(QStringLiteral("scrollBarChannels"));
    scrollBarRhythmStrip->setVisible(false);
    scrollBarChannels->setVisible(false);
    formRead();
    completeCreation(pStage);

    createGraphs();
    graphRhythmStrip->setTitleVisible(false);
    relayout();
}

TECGGraphChannels::~TECGGraphChannels() = default;

const std::array<ECGOutChannelEnum, quarn::ecgOutChannelCount>& TECGGraphChannels::channelOrder()
{
    static const std::array<ECGOutChannelEnum, quarn::ecgOutChannelCount> order = {
        ECG_I, ECG_II, ECG_III, ECG_AVR, ECG_AVL, ECG_AVF, ECG_V1, ECG_V2, ECG_V3, ECG_V4, ECG_V5, ECG_V6};
    return order;
}

void TECGGraphChannels::createGraphs()
{
    fBuilding = true;
    for (int i = 0; i < quarn::ecgOutChannelCount; ++i) {
        auto* g = new TECGCaptureGraph(pnlChannels);
        g->setObjectName(QStringLiteral("TECGCaptureGraph%1").arg(i));
        g->setTitleVisible(true);
        g->setChannel(ECGOutChannelEnum(i));
        g->setTitle(QString::fromStdString(channelName(ECGOutChannelEnum(i))));
        // Strip i shows lead i in ECGOutChannelEnum order; its place in the grid comes from
        // channelOrder, not from i.
        g->OnChannelChange = [this](ECGOutChannelEnum c) { selectRhythmStrip(c); };
        g->setSelected(true);
        fGraphs[std::size_t(i)] = g;
    }
    fGraphs[0]->setSelected(true);
    // Leaves only lead I's strip selected, with the rhythm strip on lead I.
    selectRhythmStrip(ECG_I);
    fBuilding = false;
}

TECGCaptureGraph* TECGGraphChannels::graph(int pIndex) const
{
    // An out-of-range index gives null instead of reading past the array.
    if (pIndex < 0 || pIndex >= quarn::ecgOutChannelCount)
        return nullptr;
    return fGraphs[std::size_t(pIndex)];
}

void TECGGraphChannels::setPreferences(const ECGPreferences* pPreferences, bool pScaleNow)
{
    fPreferences = pPreferences;
    if (!fPreferences)
        return;
    const ECGOutChannelEnum wanted = fPreferences->defaultRhythmChannel();
    // A lead outside the twelve (a damaged file) leaves the rhythm strip alone.
    if (wanted != graphRhythmStrip->channel() && wanted >= ECG_I && wanted <= ECG_V6)
        selectRhythmStrip(wanted);
    // Every strip, the rhythm strip included, is coloured from the channel graph preferences. Only
    // the kept graph preferences differ: the rhythm strip keeps the rhythm graph's.
    for (TECGCaptureGraph* g : fGraphs)
        g->setPreferences(fPreferences, &fPreferences->channelGraphPreferences(), pScaleNow);
    graphRhythmStrip->setPreferences(fPreferences, &fPreferences->rhythmGraphPreferences(), pScaleNow);
    // Every display format other than tiled gives the 6 x 2 stacked grid.
    fStacked = fPreferences->displayFormat() != ECG_DISPLAY_TILED;
    relayout();
}

void TECGGraphChannels::setSizing(bool pSizing)
{
    fSizing = pSizing;
    // While sizing is on, resizes skip layout. Ending it lays out once and, in capture mode,
    // repaints every trace.
    if (fSizing)
        return;
    relayout();
    if (fECGFunction == ECG_CAPTURE) {
        for (TECGCaptureGraph* g : fGraphs)
            g->repaintSeries();
        graphRhythmStrip->repaintSeries();
    }
}

void TECGGraphChannels::selectRhythmStrip(ECGOutChannelEnum pChannel)
{
    for (TECGCaptureGraph* g : fGraphs)
        if (g)
            g->setSelected(g->channel() == pChannel);
    graphRhythmStrip->setChannel(pChannel);
    if (OnSelectRhythmStrip)
        OnSelectRhythmStrip(pChannel);
}

void TECGGraphChannels::SetECGFunction(TECGFunction pFunction)
{
    fECGFunction = pFunction;
    const bool analysis = pFunction == ECG_ANALYSIS;
    // The bars' room is claimed at the next relayout, which reads isHidden.
    scrollBarChannels->setVisible(analysis);
    scrollBarRhythmStrip->setVisible(analysis);
}

void TECGGraphChannels::resizeEvent(QResizeEvent* pEvent)
{
    TBox::resizeEvent(pEvent);
    ECGGraphChannelsResize(this);
}

void TECGGraphChannels::ECGGraphChannelsResize(QObject*)
{
    if (!fSizing)
        relayout();
}

void TECGGraphChannels::relayout()
{
    // Painting is frozen while strips move, except during building, when updates are left as they
    // are.
    if (!fBuilding)
        setUpdatesEnabled(false);
    const int w = width();
    const int h = height();
    // The rhythm strip takes a fifth of the height when stacked and three tenths when tiled: 480
    // px stacked gives it 96 px and the leads 384 px.
    const int rhythm = int(h * (fStacked ? 0.2 : 0.3));
    pnlRhythmStrip->setGeometry(0, 0, w, rhythm);
    pnlChannels->setGeometry(0, rhythm, w, std::max(0, h - rhythm));
    const int bar = scrollBarRhythmStrip->sizeHint().height();
    // isHidden reflects an explicit hide even before the widget is shown, so a hidden bar takes no
    // room. A shown bar is never taller than its panel.
    const int rhythmBar = scrollBarRhythmStrip->isHidden() ? 0 : std::min(bar, rhythm);
    graphRhythmStrip->setGeometry(0, 0, w, rhythm - rhythmBar);
    scrollBarRhythmStrip->setGeometry(0, rhythm - rhythmBar, w, rhythmBar);
    const int channelsHeight = pnlChannels->height();
    const int channelsBar = scrollBarChannels->isHidden() ? 0 : std::min(bar, channelsHeight);
    scrollBarChannels->setGeometry(0, channelsHeight - channelsBar, w, channelsBar);
    if (!fBuilding) {
        graphRhythmStrip->chartMain->update();
        if (fECGFunction == ECG_CAPTURE)
            graphRhythmStrip->scaleAxes();
    }
    if (fStacked)
        layoutGraphs(6, 2);
    else
        layoutGraphs(3, 4);
    if (!fBuilding) {
        setUpdatesEnabled(true);
        if (OnLayoutChanged)
            OnLayoutChanged(this);
    }
}

void TECGGraphChannels::layoutGraphs(int pRows, int pColumns)
{
    const int width = pnlChannels->width() / pColumns;
    const int bar = scrollBarChannels->isHidden() ? 0 : scrollBarChannels->height();
    // Cells use integer division, so 641 px over 2 columns gives 320 px cells with 1 px left over.
    // A panel too small for a pixel per cell leaves the strips where they were.
    const int height = (pnlChannels->height() - bar) / pRows;
    if (width <= 0 || height <= 0)
        return;
    std::size_t next = 0;
    for (int c = 0; c < pColumns; ++c)
        for (int r = 0; r < pRows; ++r) {
            TECGCaptureGraph* g = fGraphs[std::size_t(channelOrder()[next++])];
            g->setGeometry(c * width, r * height, width, height);
            if (!fBuilding)
                g->chartMain->update();
            if (fECGFunction == ECG_CAPTURE)
                g->scaleAxes();
        }
}
