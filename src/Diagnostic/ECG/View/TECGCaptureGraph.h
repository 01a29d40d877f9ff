#pragma once
// One lead's strip: a chart (no zoom, no panning, no margins) with a title
// panel on its left. A click on either tells OnChannelChange the strip's lead.
// The charts' series and adapters belong to the view that draws into the
// strip (chartMain is handed to an ECGChartAdapter); the strip only colours
// itself from the preferences and, in capture mode, scales its own axes.

#include "Common/View/TBox.h"
#include "Diagnostic/ECG/Model/ECGChannels.h"

#include <functional>

class ECGGraphPreferences;
class ECGPreferences;
class QLabel;
class TChartCustom;

namespace quarn {
class FastLineSeries;
}

enum TECGFunction { ECG_UNKNOWN = 0, ECG_CAPTURE = 1, ECG_ANALYSIS = 2 };

class TECGCaptureGraph : public TBox {
    Q_OBJECT
public:
    using TChannelChangeEvent = std::function<void(ECGOutChannelEnum pChannel)>;

    explicit TECGCaptureGraph(QWidget* pOwner = nullptr, quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TECGCaptureGraph() override;

    TChartCustom* chartMain;
    quarn::FastLineSeries* seriesMain;
    QLabel* panelTitle;

    // Width of the title panel while shown, pixels.
    static constexpr int kTitleWidth = 33;

    // Both kept, not owned. The chart's colours come from the channel graph
    // preferences of pPreferences; pGraphPreferences steers capture scaling.
    // Both point into a record's preferences, which the record keeps valid
    // (ECGData::setPreferences assigns into them).
    void setPreferences(const ECGPreferences* pPreferences, const ECGGraphPreferences* pGraphPreferences,
                        bool pScaleNow);
    void setChannel(ECGOutChannelEnum pChannel) { fChannel = pChannel; }
    ECGOutChannelEnum channel() const { return fChannel; }
    void setTitle(const QString& pText);
    QString title() const;
    void setTitleVisible(bool pVisible);
    bool titleVisible() const { return fTitleVisible; }
    void setSelected(bool pSelected);
    bool isSelected() const { return fSelected; }
    void updateTitle();
    // Capture mode: axes in mm around 0 at the rhythm graph's half range.
    void scaleAxes();
    void repaintSeries();

    const ECGPreferences* preferences() const { return fPreferences; }
    const ECGGraphPreferences* graphPreferences() const { return fGraphPreferences; }

    TChannelChangeEvent OnChannelChange;

    void chartMainClick(QObject* pSender);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void placeChildren();

    ECGOutChannelEnum fChannel = ECG_I;
    bool fTitleVisible = true;
    const ECGGraphPreferences* fGraphPreferences = nullptr;
    const ECGPreferences* fPreferences = nullptr;
    bool fSelected = false;
};
