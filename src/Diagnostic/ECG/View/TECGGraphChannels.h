#pragma once
// The twelve lead strips in a 6 x 2 ("Stacked") or 3 x 4 ("Tiled") grid under
// a rhythm strip, each with a scroll bar in analysis mode. Clicking a strip
// makes its lead the rhythm strip's (OnSelectRhythmStrip). While the window
// is being sized nothing is laid out; the layout runs once when sizing ends
// and then tells OnLayoutChanged, whose handler fits the charts' paper.
//
// graph(i) is lead i's strip (ECGOutChannelEnum order); rhythmStripGraph() is
// the rhythm strip. Their chartMain members are what a view puts
// ECGChartAdapters on.

#include "Common/View/NotifyEvent.h"
#include "Common/View/TBox.h"
#include "Diagnostic/ECG/Model/ECGChannels.h"
#include "Diagnostic/ECG/View/TECGCaptureGraph.h"

#include <array>
#include <functional>

class ECGPreferences;
class QScrollBar;

class TECGGraphChannels : public TBox {
    Q_OBJECT
public:
    using TSelectRhythmStripEvent = std::function<void(ECGOutChannelEnum pChannel)>;

    explicit TECGGraphChannels(QWidget* pOwner = nullptr, quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TECGGraphChannels() override;

    QWidget* pnlRhythmStrip;
    TECGCaptureGraph* graphRhythmStrip;
    QScrollBar* scrollBarRhythmStrip;
    QWidget* pnlChannels;
    QScrollBar* scrollBarChannels;

    // Strip colours from the preferences (kept, not owned: a record's, which
    // the record keeps valid), the layout from their display format, the
    // rhythm lead from their default when it differs.
    void setPreferences(const ECGPreferences* pPreferences, bool pScaleNow);
    // True while the main window is sized or moved; false lays out once.
    void setSizing(bool pSizing);
    bool sizing() const { return fSizing; }
    // Selects lead pChannel's strip alone and shows it in the rhythm strip.
    void selectRhythmStrip(ECGOutChannelEnum pChannel);
    TECGCaptureGraph* graph(int pIndex) const;
    TECGCaptureGraph* rhythmStripGraph() const { return graphRhythmStrip; }
    bool stacked() const { return fStacked; }

    TECGFunction ECGFunction() const { return fECGFunction; }
    void SetECGFunction(TECGFunction pFunction);

    TSelectRhythmStripEvent OnSelectRhythmStrip;
    NotifyEvent OnLayoutChanged;

    void relayout();
    void ECGGraphChannelsResize(QObject* pSender);

    // Leads in the order the strips are filled, column by column.
    static const std::array<ECGOutChannelEnum, quarn::ecgOutChannelCount>& channelOrder();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void createGraphs();
    void layoutGraphs(int pRows, int pColumns);

    std::array<TECGCaptureGraph*, quarn::ecgOutChannelCount> fGraphs{};
    const ECGPreferences* fPreferences = nullptr;
    bool fBuilding = false;
    bool fStacked = true;
    TECGFunction fECGFunction = ECG_UNKNOWN;
    bool fSizing = false;
};
