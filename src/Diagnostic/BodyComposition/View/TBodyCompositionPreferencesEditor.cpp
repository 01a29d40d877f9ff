/*
 * Builds the body composition preferences box as three tabs, Calibration, Analysis and Trending,
 * and copies a BodyCompositionPreferencesData into its controls and back. loadPreferences fills
 * every control with fBusy set, so the change signals this raises do not mark the box modified;
 * any later change does, through preferencesChanged. storePreferences writes every control, hidden
 * ones included, so values the box does not show go back as they were loaded.
 */
#include "Diagnostic/BodyComposition/View/TBodyCompositionPreferencesEditor.h"

#include "Common/View/ModelText.h"
#include "Common/View/TColorComboBox.h"
#include "Diagnostic/BodyComposition/Model/BodyCompReferenceModelFactory.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionPreferencesData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using quarn::qText;

TBodyCompositionPreferencesEditor::TBodyCompositionPreferencesEditor(QWidget* pOwner, quarn::BoxStage pStage)
    : TBox(pOwner, quarn::BoxStage::Base)
{
    resize(440, 300);
    SetBevelOuter(bvNone);
    auto* lOuter = new QVBoxLayout(this);
    lOuter->setContentsMargins(0, 0, 0, 0);
    pagePreferences = new QTabWidget(this);
    lOuter->addWidget(pagePreferences);

    // lGroup gives each group box a QFormLayout, which lColour and lModels rely on when they cast
    // the layout to add a captioned row.
    const auto lGroup = [](QWidget* pPage, QLayout* pLayout, const char* pTitle) {
        auto* lBox = new QGroupBox(pTitle, pPage);
        new QFormLayout(lBox);
        pLayout->addWidget(lBox);
        return lBox;
    };
    const auto lColour = [this](QGroupBox* pGroup, const char* pCaption) {
        auto* lList = new TColorComboBox(pGroup);
        lList->loadColors();
        static_cast<QFormLayout*>(pGroup->layout())->addRow(pCaption, lList);
        // Any selection change, whether made by the user or by code, reaches preferencesChanged;
        // only fBusy tells the two apart.
        connect(lList, &QComboBox::currentIndexChanged, this, [this, lList](int) { preferencesChanged(lList); });
        return lList;
    };
    const auto lModels = [this](QGroupBox* pGroup, const char* pCaption) {
        auto* lList = new QComboBox(pGroup);
        static_cast<QFormLayout*>(pGroup->layout())->addRow(pCaption, lList);
        connect(lList, &QComboBox::currentIndexChanged, this, [this, lList](int) { preferencesChanged(lList); });
        return lList;
    };
    const auto lCheck = [this](QWidget* pParent, QLayout* pLayout, const char* pCaption) {
        auto* lBox = new QCheckBox(pCaption, pParent);
        pLayout->addWidget(lBox);
        connect(lBox, &QCheckBox::toggled, this, [this, lBox](bool) { preferencesChanged(lBox); });
        return lBox;
    };

    TabSheetCalibration = new QWidget(pagePreferences);
    auto* lCalibration = new QVBoxLayout(TabSheetCalibration);
    // The Calibration tab stays visible unless setCalibrationTabVisible hides it.
    checkBoxCalibration = lCheck(TabSheetCalibration, lCalibration, "Override auto-calibration");
    lCalibration->addStretch();
    pagePreferences->addTab(TabSheetCalibration, "Calibration");

    tabAnalysisPreferences = new QWidget(pagePreferences);
    auto* lAnalysis = new QVBoxLayout(tabAnalysisPreferences);
    grpReferenceModels = lGroup(tabAnalysisPreferences, lAnalysis, "Body Composition Reference Models");
    cmbLeanBodyMass = lModels(grpReferenceModels, "Lean Body Mass (LBM):");
    cmbTotalBodyWater = lModels(grpReferenceModels, "Total Body Water (TBW):");
    cmbBasalMassMetabolism = lModels(grpReferenceModels, "Basal Metabolic Rate (BMR):");
    grpBodyCompositionColours = lGroup(tabAnalysisPreferences, lAnalysis, "Body Composition Chart colours");
    cmbBCChartFatColour = lColour(grpBodyCompositionColours, "Fat:");
    cmbBCChartLeanColour = lColour(grpBodyCompositionColours, "Lean:");
    grpWaterContentColours = lGroup(tabAnalysisPreferences, lAnalysis, "Water Content Chart colours");
    cmbWCChartWaterColour = lColour(grpWaterContentColours, "Water:");
    cmbWCBoneMuscleColour = lColour(grpWaterContentColours, "Bone/muscle:");
    grpComparisonsColours = lGroup(tabAnalysisPreferences, lAnalysis, "Comparisons Chart colours");
    cmbActualColour = lColour(grpComparisonsColours, "Actual:");
    cmbSafeAreaColour = lColour(grpComparisonsColours, "Safe area:");
    cmbPredictedHighColour = lColour(grpComparisonsColours, "Predicted High:");
    cmbPredictedLowColour = lColour(grpComparisonsColours, "Predicted Low:");
    // Hidden, but its four colours are still loaded and stored, so they keep their values.
    grpComparisonsColours->setVisible(false);
    lAnalysis->addStretch();
    pagePreferences->addTab(tabAnalysisPreferences, "Analysis");

    tabTrending = new QWidget(pagePreferences);
    auto* lTrending = new QVBoxLayout(tabTrending);
    grpTrendingColours = lGroup(tabTrending, lTrending, "Trending Chart colours");
    cmbTrendsFatColour = lColour(grpTrendingColours, "Fat:");
    cmbTrendsWaterColour = lColour(grpTrendingColours, "Water:");
    cmbTrendsLeanColour = lColour(grpTrendingColours, "Lean:");
    cmbTrendsPredictedLowColour = lColour(grpTrendingColours, "Predicted Low:");
    cmbTrendsPredictedHighColour = lColour(grpTrendingColours, "Predicted High:");
    auto* lTrendingForm = static_cast<QFormLayout*>(grpTrendingColours->layout());
    // These two rows are hidden, but their combos are still loaded and stored, so the colours pass
    // through unchanged.
    lTrendingForm->setRowVisible(cmbTrendsPredictedLowColour, false);
    lTrendingForm->setRowVisible(cmbTrendsPredictedHighColour, false);
    grpDefaultValues = new QGroupBox("Default values", tabTrending);
    auto* lDefaults = new QVBoxLayout(grpDefaultValues);
    chkShowLeanSplit = lCheck(grpDefaultValues, lDefaults, "Show split between lean and water");
    chkShowPredictedLimits = lCheck(grpDefaultValues, lDefaults, "Show predicted limits");
    // Hidden as well; the predicted-limits flag is still copied both ways.
    chkShowPredictedLimits->setVisible(false);
    lTrending->addWidget(grpDefaultValues);
    lTrending->addStretch();
    pagePreferences->addTab(tabTrending, "Trending");

    // Creation handler: it shows the Analysis tab instead of Calibration, which was added first.
    OnCreate = [this](QObject* pSender) { BodyCompositionPreferencesEditorCreate(pSender); };
    formRead();
    completeCreation(pStage);
}

TBodyCompositionPreferencesEditor::~TBodyCompositionPreferencesEditor() { destroying(); }

void TBodyCompositionPreferencesEditor::BodyCompositionPreferencesEditorCreate(QObject*)
{
    pagePreferences->setCurrentWidget(tabAnalysisPreferences);
}

void TBodyCompositionPreferencesEditor::preferencesChanged(QObject*)
{
    // Signals raised while loadPreferences runs are ignored; fModified is only ever set to true
    // here.
    if (!fBusy)
        fModified = true;
}

void TBodyCompositionPreferencesEditor::setCalibrationTabVisible(bool pVisible)
{
    // indexOf finds the tab by its page, so the call does not depend on tab order.
    pagePreferences->setTabVisible(pagePreferences->indexOf(TabSheetCalibration), pVisible);
}

void TBodyCompositionPreferencesEditor::loadPreferences(const BodyCompositionPreferencesData& pPreferences,
                                                        DiagnosticTestsEnum, bool)
{
    // Set for the whole load so that the clear, addItem and setCurrentIndex calls, which emit
    // change signals, do not mark the box modified.
    fBusy = true;
    BodyCompReferenceModelFactory& lFactory = BodyCompReferenceModelFactory::instance();

    cmbLeanBodyMass->clear();
    // Only the count of the factory's lean names is used. With Lukaski not offered the count is 1,
    // so only ("Segal (1988)", 1) from leanBodyMassModels() is added, with its id as item data.
    // editingDefaults is passed as pPlain, which changes the names but not their count.
    const std::size_t lOffered = lFactory.leanBodyMassModelNames(pPreferences.editingDefaults()).size();
    const std::vector<RefObj> lModels = BodyCompositionPreferencesData::leanBodyMassModels();
    for (std::size_t i = 0; i < lOffered && i < lModels.size(); ++i)
        cmbLeanBodyMass->addItem(qText(lModels[i].name), lModels[i].id);
    // A stored id not in the list, such as 2 or 0, makes findData return -1, so nothing is
    // selected. storePreferences then writes back fLoadedLeanBodyMassModelId instead of losing the
    // id.
    cmbLeanBodyMass->setCurrentIndex(cmbLeanBodyMass->findData(pPreferences.leanBodyMassModelId()));
    fLoadedLeanBodyMassModelId = pPreferences.leanBodyMassModelId();

    const auto lFillNames = [](QComboBox* pList, const BodyCompReferenceModelFactory::Names& pNames,
                               const CharString& pSelected) {
        pList->clear();
        for (const CharString& lName : pNames)
            pList->addItem(qText(lName));
        // Matches the whole name with case, so the selection is kept only for a name the list
        // actually holds.
        pList->setCurrentIndex(pList->findText(qText(pSelected), Qt::MatchExactly | Qt::MatchCaseSensitive));
    };
    // Passing false leaves "Default" out of both lists; a stored "Null Model" matches no entry and
    // the box shows no selection.
    lFillNames(cmbTotalBodyWater, lFactory.totalBodyWaterModelNames(false), pPreferences.totalBodyWaterModelName());
    lFillNames(cmbBasalMassMetabolism, lFactory.basalMetabolicRateModelNames(false),
               pPreferences.basalMetabolicRateModelName());

    // Colours of hidden rows and groups are loaded too.
    cmbBCChartFatColour->setSelectedColor(pPreferences.bcChartFatColour());
    cmbBCChartLeanColour->setSelectedColor(pPreferences.bcChartLeanColour());
    cmbWCChartWaterColour->setSelectedColor(pPreferences.wcChartWaterColour());
    cmbWCBoneMuscleColour->setSelectedColor(pPreferences.wcBoneMuscleColour());
    cmbActualColour->setSelectedColor(pPreferences.actualColour());
    cmbSafeAreaColour->setSelectedColor(pPreferences.safeAreaColour());
    cmbPredictedHighColour->setSelectedColor(pPreferences.predictedHighColour());
    cmbPredictedLowColour->setSelectedColor(pPreferences.predictedLowColour());
    cmbTrendsFatColour->setSelectedColor(pPreferences.trendsFatColour());
    cmbTrendsWaterColour->setSelectedColor(pPreferences.trendsWaterColour());
    cmbTrendsLeanColour->setSelectedColor(pPreferences.trendsLeanColour());
    cmbTrendsPredictedLowColour->setSelectedColor(pPreferences.trendsPredictedLowColour());
    cmbTrendsPredictedHighColour->setSelectedColor(pPreferences.trendsPredictedHighColour());

    chkShowPredictedLimits->setChecked(pPreferences.showPredictedLimits());
    chkShowLeanSplit->setChecked(pPreferences.showLeanSplit());
    // A record without the extension loads unchecked.
    checkBoxCalibration->setChecked(pPreferences.overrideAutoCalibration());
    fBusy = false;
}

void TBodyCompositionPreferencesEditor::storePreferences(BodyCompositionPreferencesData& pPreferences) const
{
    const QVariant lLean = cmbLeanBodyMass->currentData();
    // No item data means no selection, and the loaded id is then kept.
    pPreferences.setLeanBodyMassModelId(lLean.isValid() ? lLean.toInt() : fLoadedLeanBodyMassModelId);
    // With nothing selected the name setter is skipped, so a stored id outside the list stays as
    // it was.
    if (cmbTotalBodyWater->currentIndex() >= 0)
        pPreferences.setTotalBodyWaterModelName(CharString(cmbTotalBodyWater->currentText().toStdString()));
    if (cmbBasalMassMetabolism->currentIndex() >= 0)
        pPreferences.setBasalMetabolicRateModelName(CharString(cmbBasalMassMetabolism->currentText().toStdString()));

    pPreferences.setBcChartFatColour(cmbBCChartFatColour->getSelectedColor());
    pPreferences.setBcChartLeanColour(cmbBCChartLeanColour->getSelectedColor());
    pPreferences.setWcChartWaterColour(cmbWCChartWaterColour->getSelectedColor());
    pPreferences.setWcBoneMuscleColour(cmbWCBoneMuscleColour->getSelectedColor());
    pPreferences.setActualColour(cmbActualColour->getSelectedColor());
    pPreferences.setSafeAreaColour(cmbSafeAreaColour->getSelectedColor());
    pPreferences.setPredictedHighColour(cmbPredictedHighColour->getSelectedColor());
    pPreferences.setPredictedLowColour(cmbPredictedLowColour->getSelectedColor());
    pPreferences.setTrendsFatColour(cmbTrendsFatColour->getSelectedColor());
    pPreferences.setTrendsWaterColour(cmbTrendsWaterColour->getSelectedColor());
    pPreferences.setTrendsLeanColour(cmbTrendsLeanColour->getSelectedColor());
    pPreferences.setTrendsPredictedLowColour(cmbTrendsPredictedLowColour->getSelectedColor());
    pPreferences.setTrendsPredictedHighColour(cmbTrendsPredictedHighColour->getSelectedColor());

    pPreferences.setShowPredictedLimits(chkShowPredictedLimits->isChecked());
    pPreferences.setShowLeanSplit(chkShowLeanSplit->isChecked());
    // Always leaves the preferences holding an extension, even when they were loaded without one.
    pPreferences.setOverrideAutoCalibration(checkBoxCalibration->isChecked());
}
