#pragma once
// What a test window asks of its mediator helper. The window knows pages, not
// test types; the helper owns the window's copy of the record and drives the
// test type's boxes (see qBaseDiagnosticTestMediatorHelperGen).

class DiagnosticTestData;
class QWidget;
class TPatientProfile;

class BaseDiagnosticTestMediatorHelper {
public:
    explicit BaseDiagnosticTestMediatorHelper(TPatientProfile* pPatientProfile) : fPatientProfile(pPatientProfile) {}
    virtual ~BaseDiagnosticTestMediatorHelper() = default;
    BaseDiagnosticTestMediatorHelper(const BaseDiagnosticTestMediatorHelper&) = delete;
    BaseDiagnosticTestMediatorHelper& operator=(const BaseDiagnosticTestMediatorHelper&) = delete;

    // False (after telling the user) for a zero weight or height, or a date
    // of birth of today that the user does not confirm.
    virtual bool validatePatientDetails() = 0;
    // Applies edited preferences; false keeps the user on the page.
    virtual bool leavePreferences() = 0;
    virtual void storeProfile() = 0;
    virtual void leaveAnalysis() = 0;
    virtual void leaveInterpretation() = 0;
    virtual QWidget* preferencesEditor() = 0;
    virtual QWidget* analysisBox() = 0;
    virtual QWidget* interpretationBox() = 0;
    // pEntered false: the page was just left.
    virtual void activatePreferences(bool pEntered) = 0;
    virtual void activateAnalysis(bool pEntered) = 0;
    virtual void activateInterpretation(bool pEntered) = 0;
    virtual DiagnosticTestData* testData() = 0;

protected:
    TPatientProfile* fPatientProfile; // the window's; not owned
};
