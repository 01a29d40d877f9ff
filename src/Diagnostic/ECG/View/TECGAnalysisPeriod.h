#pragma once
// One set of leads of an ECG test on ECG paper (the rest recording or one
// stress period): the twelve strips under a rhythm strip with the heart rate
// and any blood-pressure reading, and a "PQRST" tab with one lead enlarged.
// Clicking a strip makes its lead the rhythm strip's and the PQRST lead; the
// rhythm strip alone zooms and pans. A lead the capture lacks shows as empty
// ECG paper.

#include "Common/View/TBox.h"
#include "Diagnostic/ECG/Model/ECGChannels.h"

#include <map>
#include <memory>

class ECGChartAdapter;
class ECGChartSeriesAdapter;
class ECGPreferences;
class ECGProcessedWaveforms;
class QComboBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class TChartCustom;
class TECGGraphChannels;
class TrivialBloodPressureMeasurement;

namespace quarn {
class Chart;
}

class TECGAnalysisPeriod : public TBox {
    Q_OBJECT
public:
    explicit TECGAnalysisPeriod(QWidget* pOwner = nullptr, quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TECGAnalysisPeriod() override;

    QTabWidget* pageMain;
    QWidget* tabOverview;
    TECGGraphChannels* graphMain;
    QWidget* pnlHeartRateValues;
    QLabel* lblOverviewHeartRate;
    QLabel* lblOverviewMaxExpRate;
    QWidget* pnlBP;
    QLabel* lblSystVal;
    QLabel* lblDiastVal;
    QLabel* lblMABPVal;
    QLabel* lblPulseVal;
    QWidget* tabPQRST;
    QWidget* grpPQRST;
    QLabel* lblPQRSTHeartRate;
    QComboBox* cmbChannel;
    TChartCustom* chartPQRST;
    QTableWidget* grdMeasurements;

    // The leads and preferences are not owned and must outlive their use
    // here; the preferences are a record's, which the record keeps valid
    // (ECGData::setPreferences assigns into them).
    void setData(const ECGProcessedWaveforms& pWaveforms, const ECGPreferences& pPreferences,
                 const TrivialBloodPressureMeasurement& pReading);
    // A lead the capture lacks shows as empty paper.
    void showRhythmStrip(ECGOutChannelEnum pLead);
    void showPQRST();
    void clearCharts();

    void ECGAnalysisPeriodCreate(QObject* pSender);
    void graphMainSelectRhythmStrip(ECGOutChannelEnum pLead);
    void cmbChannelChange(QObject* pSender);
    void graphMainLayoutChanged(QObject* pSender);

    // The paper of each chart, without a lead where the capture lacks it;
    // null before any data.
    ECGChartAdapter* leadAdapter(ECGOutChannelEnum pLead) const;
    ECGChartAdapter* rhythmAdapter() const { return fRhythm.chart.get(); }
    ECGChartAdapter* pqrstAdapter() const { return fPQRST.chart.get(); }
    // The lead drawn on the rhythm strip (-1 when none).
    int rhythmLead() const { return fRhythmLead; }

private:
    struct Pair {
        std::unique_ptr<ECGChartAdapter> chart;
        std::unique_ptr<ECGChartSeriesAdapter> series;
        void reset();
    };
    void drawLead(Pair& pPair, quarn::Chart& pChart, int pGraphType, ECGOutChannelEnum pLead, bool pMinorGrid);
    void updateScrollRanges();
    void channelsScrolled(int pPage);
    void rhythmScrolled(int pPage);

    const ECGPreferences* fPreferences = nullptr;
    const ECGProcessedWaveforms* fWaveforms = nullptr;
    std::map<ECGOutChannelEnum, Pair> fLeads;
    Pair fRhythm;
    Pair fPQRST;
    int fRhythmLead = -1;
    bool fBusy = false;
};

