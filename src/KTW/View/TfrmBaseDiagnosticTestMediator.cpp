/*
 * Hosts a test window as four pages on a TPageControl: patient details, preferences, analysis and
 * interpretation. The test-specific work is left to a helper, which setHelper sets once. Each page
 * change by the user first runs pageControllerChanging. It tells the helper that the old page is
 * being left, which preferences may refuse, and then calls the helper's activate method for that
 * page with false. pageControllerChange then allows printing only on the analysis page. Print and
 * preview pass the helper's record to OnShowHardCopy. Page changes made in code, as in initialise
 * and validatePatientDetails, call pageControllerChange by hand.
 */
#include "KTW/View/TfrmBaseDiagnosticTestMediator.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Conventions.h"
#include "Common/Model/DateTimeBridge.h"
#include "Common/Model/HourGlass.h"
#include "Common/Model/LocalizationBridge.h"
#include "Common/Model/MessageTextBridge.h"
#include "Common/View/TBox.h"
#include "Common/View/TPatientProfile.h"
#include "Common/View/Translated.h"
#include "Diagnostic/Common/Model/DiagnosticTestData.h"
#include "KTW/View/BaseDiagnosticTestMediatorHelper.h"
#include "KTW/View/TPageControl.h"

#include <QVBoxLayout>

namespace {

const char* const SourceName = "qfBaseDiagnosticTestMediator";

QWidget* addPage(TPageControl& pControl, const char* pName, const char* pCaption)
{
    // Each page gets a vertical layout without margins; placeBox and the patient profile add their
    // widgets through layout().
    auto* lPage = new QWidget(&pControl);
    lPage->setObjectName(QString::fromLatin1(pName));
    auto* lLayout = new QVBoxLayout(lPage);
    lLayout->setContentsMargins(0, 0, 0, 0);
    pControl.addTab(lPage, quarn::translated(pCaption));
    return lPage;
}

} // namespace

TfrmBaseDiagnosticTestMediator::TfrmBaseDiagnosticTestMediator(QWidget* pOwner) : TBaseChildForm(pOwner)
{
    setObjectName(QStringLiteral("frmBaseDiagnosticTestMediator"));
    resize(697, 480);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);

    pageController = new TPageControl(this);
    pageController->setObjectName(QStringLiteral("pageController"));
    pageController->OnChanging = [this](QObject* pSender, bool& pAllow) { pageControllerChanging(pSender, pAllow); };
    pageController->OnChange = [this](QObject* pSender) { pageControllerChange(pSender); };
    lLayout->addWidget(pageController);

    tabPatient = addPage(*pageController, "tabPatient", "Patient details");
    patientProfile = new TPatientProfile(tabPatient);
    patientProfile->setObjectName(QStringLiteral("patientProfile"));
    patientProfile->SetCaption(quarn::translated("Patient profile"));
    patientProfile->SetBevelOuter(TBox::bvNone);
    tabPatient->layout()->addWidget(patientProfile);

    tabPreferences = addPage(*pageController, "tabPreferences", "Preferences");
    tabAnalysis = addPage(*pageController, "tabAnalysis", "Analysis");
    tabInterpretation = addPage(*pageController, "tabInterpretation", "Interpretation");
    // Analysis and interpretation stay hidden until initialise shows all four pages.
    pageController->setTabVisible(tabAnalysis, false);
    pageController->setTabVisible(tabInterpretation, false);
}

TfrmBaseDiagnosticTestMediator::~TfrmBaseDiagnosticTestMediator()
{
    // The status text is cleared before anything is torn down.
    FormDestroy(this);
    // The boxes keep pointers into the helper's record: they go first.
    delete pageController;
    pageController = nullptr;
    delete fHelper;
}

void TfrmBaseDiagnosticTestMediator::placeBox(QWidget* pPage, QWidget* pBox)
{
    // Once reparented, the box belongs to the page's widget tree and is deleted with the page
    // control.
    pBox->setParent(pPage);
    if (auto* lBox = qobject_cast<TBox*>(pBox))
        lBox->SetBevelOuter(TBox::bvNone);
    pPage->layout()->addWidget(pBox);
}

void TfrmBaseDiagnosticTestMediator::setHelper(BaseDiagnosticTestMediatorHelper* pHelper)
{
    // A helper can be set only once and must not be null. The destructor deletes it.
    QUARN_ASSERT(fHelper == nullptr, "fHelper == NULL", SourceName);
    QUARN_ASSERT(pHelper, "pHelper", SourceName);
    fHelper = pHelper;
}

BaseDiagnosticTestMediatorHelper* TfrmBaseDiagnosticTestMediator::helper() const
{
    QUARN_ASSERT(fHelper, "fHelper", SourceName);
    return fHelper;
}

void TfrmBaseDiagnosticTestMediator::initialise()
{
    TBaseChildForm::initialise();
    fPrintButton = &addButton(19, 3, [this](QObject*) { print(); }, true, false);
    fPreviewButton = &addButton(20, 4,
                                [this](QObject*) {
                                    HourGlass lBusy;
                                    printPreview();
                                },
                                true, false);
    // The profile is read-only in this window, but storeProfile still runs when the patient page
    // is left.
    patientProfile->SetReadOnly(true);
    fPrintButton->setVisible(true);
    fPreviewButton->setVisible(true);
    for (QWidget* lPage : {tabPatient, tabPreferences, tabAnalysis, tabInterpretation})
        pageController->setTabVisible(lPage, true);
    // setActivePage runs neither handler, so pageControllerChange is called directly; on the
    // analysis page it enables print and preview.
    pageController->setActivePage(tabAnalysis);
    pageControllerChange(pageController);
}

std::string TfrmBaseDiagnosticTestMediator::caption() const
{
    return LocalizationBridge::translate(" (Test date : ")
           + DateTimeBridge::format(helper()->testData()->testDate(), Conventions::shortDateFormat()) + ")";
}

void TfrmBaseDiagnosticTestMediator::print()
{
    showHardCopy(false);
}

void TfrmBaseDiagnosticTestMediator::printPreview()
{
    showHardCopy(true);
}

void TfrmBaseDiagnosticTestMediator::showHardCopy(bool pPreview)
{
    // Edited preferences are applied first; invalid ones leave the last
    // applied ones in the hard copy.
    if (pageController->activePage() == tabPreferences)
        helper()->leavePreferences();
    // With no OnShowHardCopy handler set, print and preview do nothing.
    if (OnShowHardCopy)
        OnShowHardCopy(helper()->testData(), pPreview);
}

bool TfrmBaseDiagnosticTestMediator::validatePatientDetails()
{
    const bool lValid = helper()->validatePatientDetails();
    // On failure the patient page is shown from code, so no leave handler runs for the page that
    // was current. Print is then disabled, because the patient page is not the analysis page.
    if (!lValid) {
        pageController->setActivePage(tabPatient);
        pageControllerChange(pageController);
    }
    return lValid;
}

void TfrmBaseDiagnosticTestMediator::clearStatus()
{
    MessageTextBridge::clearStatus2();
}

void TfrmBaseDiagnosticTestMediator::pageControllerChanging(QObject*, bool& pAllowChange)
{
    // This is still the old page, because OnChanging runs before the switch.
    QWidget* lLeaving = pageController->activePage();
    if (lLeaving == tabPreferences) {
        if (!helper()->leavePreferences()) {
            // When the change is refused, the old page stays and is not told that it was left.
            pAllowChange = false;
            return;
        }
    } else if (lLeaving == tabPatient) {
        helper()->storeProfile();
    } else if (lLeaving == tabAnalysis) {
        helper()->leaveAnalysis();
    } else if (lLeaving == tabInterpretation) {
        helper()->leaveInterpretation();
    }
    notifyPage(lLeaving, false);
}

void TfrmBaseDiagnosticTestMediator::pageControllerChange(QObject*)
{
    // Print and preview are allowed on the analysis page only.
    const bool lAnalysis = pageController->activePage() == tabAnalysis;
    setCanPrint(lAnalysis);
    setCanPreview(lAnalysis);
}

void TfrmBaseDiagnosticTestMediator::FormDestroy(QObject*)
{
    clearStatus();
}

void TfrmBaseDiagnosticTestMediator::notifyPage(QWidget* pPage, bool pEntered)
{
    // The patient page has no activate method; storeProfile is the only helper call it gets, when
    // it is left.
    if (pPage == tabPreferences)
        helper()->activatePreferences(pEntered);
    else if (pPage == tabAnalysis)
        helper()->activateAnalysis(pEntered);
    else if (pPage == tabInterpretation)
        helper()->activateInterpretation(pEntered);
}
