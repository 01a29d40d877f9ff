#pragma once
// Edits body composition preferences: the reference models, the chart
// colours and the display flags. Changes the box makes to its own controls
// (loading preferences) do not count as edits.

#include "Common/Model/DiagnosticTestsEnum.h"
#include "Common/View/TBox.h"

class BodyCompositionPreferencesData;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QTabWidget;
class TColorComboBox;

class TBodyCompositionPreferencesEditor : public TBox {
    Q_OBJECT
public:
    explicit TBodyCompositionPreferencesEditor(QWidget* pOwner = nullptr,
                                               quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TBodyCompositionPreferencesEditor() override;

    QTabWidget* pagePreferences;
    QWidget* TabSheetCalibration;
    QCheckBox* checkBoxCalibration;
    QWidget* tabAnalysisPreferences;
    QGroupBox* grpReferenceModels;
    QComboBox* cmbLeanBodyMass;
    QComboBox* cmbTotalBodyWater;
    QComboBox* cmbBasalMassMetabolism;
    QGroupBox* grpBodyCompositionColours;
    TColorComboBox* cmbBCChartFatColour;
    TColorComboBox* cmbBCChartLeanColour;
    QGroupBox* grpWaterContentColours;
    TColorComboBox* cmbWCChartWaterColour;
    TColorComboBox* cmbWCBoneMuscleColour;
    QGroupBox* grpComparisonsColours;
    TColorComboBox* cmbActualColour;
    TColorComboBox* cmbSafeAreaColour;
    TColorComboBox* cmbPredictedHighColour;
    TColorComboBox* cmbPredictedLowColour;
    QWidget* tabTrending;
    QGroupBox* grpTrendingColours;
    TColorComboBox* cmbTrendsFatColour;
    TColorComboBox* cmbTrendsWaterColour;
    TColorComboBox* cmbTrendsLeanColour;
    TColorComboBox* cmbTrendsPredictedLowColour;
    TColorComboBox* cmbTrendsPredictedHighColour;
    QGroupBox* grpDefaultValues;
    QCheckBox* chkShowLeanSplit;
    QCheckBox* chkShowPredictedLimits;

    // Fills the controls; the test type and the flag are not used.
    void loadPreferences(const BodyCompositionPreferencesData& pPreferences, DiagnosticTestsEnum pTestType = DT_BODY_COMPOSITION,
                         bool pUnused = false);
    // Writes the controls into the given record (its stamp and editing flag
    // stay). Without a lean-body-mass entry selected the loaded model stays.
    void storePreferences(BodyCompositionPreferencesData& pPreferences) const;
    bool isModified() const { return fModified; }
    void clearModified() { fModified = false; }
    void setCalibrationTabVisible(bool pVisible);
    void setCaptureTabVisible(bool) {}
    void setActive(bool) {}

    void BodyCompositionPreferencesEditorCreate(QObject* pSender);
    // Shared by every list and check box.
    void preferencesChanged(QObject* pSender);

private:
    bool fModified = false;
    bool fBusy = false;
    int fLoadedLeanBodyMassModelId = 1;
};
