/*
 * Builds the spirometry test window: it sizes the window, places the three spirometry boxes on
 * their tabs and hands them to a helper holding the record's copy.
 */
#include "KTW/View/TfrmSpirometryMediator.h"

#include "KTW/View/TPageControl.h"

TfrmSpirometryMediator::TfrmSpirometryMediator(QWidget* pOwner, const SpiroData& pData)
    : TfrmBaseDiagnosticTestMediator(pOwner)
{
    setObjectName(QStringLiteral("frmSpirometryMediator"));
    setWindowTitle(QStringLiteral("Spirometry"));
    resize(748, 565);
    pageController->resize(740, 538);
    boxPreferencesEditor = new TSpirometryPreferencesEditor(tabPreferences);
    placeBox(tabPreferences, boxPreferencesEditor);
    boxAnalysis = new TSpirometryAnalysis(tabAnalysis);
    placeBox(tabAnalysis, boxAnalysis);
    boxInterpretation = new TSpirometryInterpretation(tabInterpretation);
    placeBox(tabInterpretation, boxInterpretation);
    // Must come after the boxes exist, because the helper's constructor loads the preferences and
    // sets the data on them.
    setHelper(new SpiroMediatorHelper(pData, patientProfile, boxPreferencesEditor, boxAnalysis, boxInterpretation));
}

SpiroData* TfrmSpirometryMediator::record() const
{
    // The cast holds because the constructor installed a SpiroMediatorHelper.
    return static_cast<SpiroMediatorHelper*>(helper())->testData();
}
