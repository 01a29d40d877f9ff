/*
 * Switches the analysis view between rest and stress data: setData rebuilds the period tabs,
 * showPeriod hands either the rest leads or the current tab's stress period to TECGAnalysisPeriod,
 * and a damaged period is reported only after the status window closes. fBusy silences the tab
 * signal while the tabs are rebuilt, and the tab handler reports damage the same way.
 */
#include "Diagnostic/ECG/View/TECGAnalysis.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/MessageTextBridge.h"
#include "Common/View/ShellMessages.h"
#include "Common/View/Translated.h"
#include "Diagnostic/ECG/Model/ECGData.h"
#include "Diagnostic/ECG/Model/TrivialBloodPressureMeasurement.h"
#include "Diagnostic/ECG/View/TECGAnalysisPeriod.h"
#include "Diagnostic/ECG/View/TECGGraphChannels.h"

#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Hides the status window however the work under it ends.
struct StatusWindow {
    StatusWindow() { MessageTextBridge::showStatusWindow(MSG_ECG, 2); }
    ~StatusWindow() { MessageTextBridge::hideStatusWindow(); }
    StatusWindow(const StatusWindow&) = delete;
    StatusWindow& operator=(const StatusWindow&) = delete;
};

} // namespace

// Builds at the base stage and completes to pStage only after the widgets exist and the form is
// read.
TECGAnalysis::TECGAnalysis(QWidget* pOwner, quarn::BoxStage pStage) : TBox(pOwner, quarn::BoxStage::Base)
{
    setObjectName(QStringLiteral("ECGAnalysis"));
    resize(640, 480);
    SetBevelOuter(bvNone);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);
    tabMain = new QTabBar(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    tabMain->setExpanding(false);
    tabMain->setDrawBase(true);
    lLayout->addWidget(tabMain);
    analysisPeriod = new TECGAnalysisPeriod(this);
    analysisPeriod->setObjectName(QStringLiteral("analysisPeriod"));
    lLayout->addWidget(analysisPeriod, 1);
    connect(tabMain, &QTabBar::currentChanged, this, [this](int) {
        // Tab changes made while setData rebuilds the tabs are ignored; setData shows the period
        // itself afterwards.
        if (!fBusy)
            tabMainChange(tabMain);
    });
    formRead();
    completeCreation(pStage);
}

TECGAnalysis::~TECGAnalysis() { destroying(); }

void TECGAnalysis::setData(ECGData* pData)
{
    // The message waits until the status window is gone.
    bool lShown = true;
    {
        StatusWindow lStatus;
        fData = pData;
        fBusy = true;
        // Removing tabs and adding the first one move the current tab and emit currentChanged,
        // which fBusy keeps from showing periods halfway.
        while (tabMain->count() > 0)
            tabMain->removeTab(0);
        if (fData && fData->hasStressWaveforms())
            for (const char* lTab : {"0 minutes", "3 minutes", "6 minutes"})
                tabMain->addTab(quarn::translated(lTab));
        tabMain->setVisible(tabMain->count() > 0);
        fBusy = false;
        // After the three tabs are added the first is current, so stress data opens on period 0.
        lShown = showPeriod();
    }
    if (!lShown)
        reportDamage();
}

void TECGAnalysis::preferencesChanged()
{
    // Preferences may change only once data has been set.
    QUARN_ASSERT(fData, "fData", "ECGAnalysis");
    bool lShown = true;
    {
        StatusWindow lStatus;
        lShown = showPeriod();
    }
    if (!lShown)
        reportDamage();
}

bool TECGAnalysis::showPeriod()
{
    // No data and rest data both count as undamaged.
    if (!fData)
        return true;
    if (fData->hasStressWaveforms())
        return showStressPeriod();
    // A rest test has no reading, so the default one keeps the pressure panel hidden.
    if (fData->hasCapturedWaveforms())
        analysisPeriod->setData(fData->processedWaveforms(), fData->preferences(), TrivialBloodPressureMeasurement());
    return true;
}

void TECGAnalysis::reportDamage()
{
    quarn::showShellError(quarn::DAMAGED_FILE_TEXT);
}

void TECGAnalysis::tabMainChange(QObject*)
{
    if (!showStressPeriod())
        reportDamage();
}

bool TECGAnalysis::showStressPeriod()
{
    if (!fData || !fData->hasStressWaveforms())
        return true;
    const int lTab = tabMain->currentIndex();
    // Tabs 1 and 2 map to their periods; tab 0, or no current tab (-1), gives period 0.
    const ECGStressPeriod lPeriod = lTab == 1 ? ECG_STRESS_PERIOD_1 : lTab == 2 ? ECG_STRESS_PERIOD_2 : ECG_STRESS_PERIOD_0;
    // A period without its entry in the readings shows no reading.
    TrivialBloodPressureMeasurement lReading;
    if (fData->hasBloodPressureMeasurements()) {
        const auto& lReadings = fData->bloodPressureMeasurements();
        if (static_cast<std::size_t>(lPeriod) < lReadings.size())
            lReading = lReadings[static_cast<std::size_t>(lPeriod)];
    }
    // A period found damaged shows empty paper: none of its leads.
    analysisPeriod->setData(fData->processedStressWaveforms(lPeriod), fData->preferences(), lReading);
    // True when undamaged; both callers turn false into the damaged-file message.
    return !fData->isDamaged(lPeriod);
}

void TECGAnalysis::setSizing(bool pSizing)
{
    analysisPeriod->graphMain->setSizing(pSizing);
}
