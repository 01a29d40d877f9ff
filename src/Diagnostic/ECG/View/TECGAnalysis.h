#pragma once
// The "Analysis" page of an ECG test: its leads on ECG paper (see
// TECGAnalysisPeriod). A stress test pages through its three periods by the
// tabs "0 minutes", "3 minutes" and "6 minutes"; a rest test shows no tabs.
// The leads are derived on first use, under the status window. A period
// whose samples turn out damaged then shows empty paper and the damaged-file
// message.

#include "Common/View/TBox.h"

class ECGData;
class QTabBar;
class TECGAnalysisPeriod;

class TECGAnalysis : public TBox {
    Q_OBJECT
public:
    explicit TECGAnalysis(QWidget* pOwner = nullptr, quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TECGAnalysis() override;

    QTabBar* tabMain;
    TECGAnalysisPeriod* analysisPeriod;

    // Shows the rest leads, or the first stress period with its tabs.
    void setData(ECGData* pData);
    void preferencesChanged();
    void patientDetailsChanged() {}
    bool isModified() const { return false; }
    void storeData() {}
    void setActive(bool) {}
    void setSizing(bool pSizing);

    void tabMainChange(QObject* pSender);

private:
    // False when the period shown was found damaged.
    bool showPeriod();
    bool showStressPeriod();
    void reportDamage();

    ECGData* fData = nullptr;
    bool fBusy = false;
};
