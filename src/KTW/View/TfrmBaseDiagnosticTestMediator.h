#pragma once
// The child window in which one opened test is shown: four pages ("Patient
// details", "Preferences", "Analysis", "Interpretation"), Print and Preview.
// It knows pages, not test types: a test type derives a small form that puts
// its three boxes on tabPreferences, tabAnalysis and tabInterpretation and
// hands over its mediator helper (see qBaseDiagnosticTestMediatorHelperGen
// for an example). Leaving the Preferences page is refused, before the page
// changes, when the edited preferences are not valid.

#include "Common/View/TBaseChildForm.h"

#include <functional>
#include <string>

class BaseDiagnosticTestMediatorHelper;
class DiagnosticTestData;
class TPageControl;
class TPatientProfile;

// A hard copy of the given record (the receiver copies it): printed at once,
// or previewed as the current child window.
using ShowHardCopyEvent = std::function<void(DiagnosticTestData* pData, bool pPreview)>;

class TfrmBaseDiagnosticTestMediator : public TBaseChildForm {
    Q_OBJECT
public:
    explicit TfrmBaseDiagnosticTestMediator(QWidget* pOwner);
    ~TfrmBaseDiagnosticTestMediator() override;

    TPageControl* pageController;
    QWidget* tabPatient;
    TPatientProfile* patientProfile;
    QWidget* tabPreferences;
    QWidget* tabAnalysis;
    QWidget* tabInterpretation;

    // Once, by the per-test constructor; the window owns the helper.
    void setHelper(BaseDiagnosticTestMediatorHelper* pHelper);
    BaseDiagnosticTestMediatorHelper* helper() const;

    void initialise() override;
    std::string caption() const override;
    void print() override;
    void printPreview() override;

    // Shows the Patient details page when the helper refuses the details.
    virtual bool validatePatientDetails();
    virtual void clearStatus();

    void pageControllerChanging(QObject* pSender, bool& pAllowChange);
    void pageControllerChange(QObject* pSender);
    void FormDestroy(QObject* pSender);

    ShowHardCopyEvent OnShowHardCopy;

    ButtonDefinition* printButton() const { return fPrintButton; }
    ButtonDefinition* previewButton() const { return fPreviewButton; }

protected:
    // Puts a box of the test type on a page, filling it without a bevel.
    void placeBox(QWidget* pPage, QWidget* pBox);
    // Tells the page's box that its page was entered (true) or left (false).
    void notifyPage(QWidget* pPage, bool pEntered);

private:
    void showHardCopy(bool pPreview);

    ButtonDefinition* fPrintButton = nullptr;
    ButtonDefinition* fPreviewButton = nullptr;
    BaseDiagnosticTestMediatorHelper* fHelper = nullptr;
};
