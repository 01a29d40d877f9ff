#pragma once
// The one mediator helper of every test window, made per test type from its
// record, preferences and three box classes. It owns the window's copy of the
// record and calls the boxes in a fixed order.
//
// What the parameters must offer:
//   Record          copy constructor; const Preferences& preferences() const;
//                   setPreferences(const Preferences&) (keeps a copy); and
//                   what DiagnosticTestData offers (testType, patientParameters,
//                   setPatientParameters)
//   Preferences     default and copy constructors; bool isValid() (shows its
//                   own message when it answers false)
//   Editor          loadPreferences(const Preferences&, DiagnosticTestsEnum, bool),
//                   storePreferences(Preferences&), isModified(), clearModified(),
//                   setCalibrationTabVisible(bool), setCaptureTabVisible(bool),
//                   setActive(bool)
//   Analysis,       setData(Record*) (the box may keep the pointer for the
//   Interpretation  window's life), preferencesChanged(), patientDetailsChanged(),
//                   isModified(), storeData(), setActive(bool)
// The three boxes are widgets.
//
// A test window uses it like this (body composition as the example):
//
//   using BodyCompositionMediatorHelper = qBaseDiagnosticTestMediatorHelperGen<
//       BodyCompositionData, BodyCompositionPreferencesData, TBodyCompositionPreferencesEditor,
//       TBodyCompositionAnalysis, TBodyCompositionInterpretation>;
//
//   TfrmBodyCompositionMediator::TfrmBodyCompositionMediator(QWidget* pOwner, const BodyCompositionData& pData)
//       : TfrmBaseDiagnosticTestMediator(pOwner)
//   {
//       boxPreferencesEditor = new TBodyCompositionPreferencesEditor(tabPreferences);
//       placeBox(tabPreferences, boxPreferencesEditor);
//       ... boxAnalysis on tabAnalysis, boxInterpretation on tabInterpretation ...
//       setHelper(new BodyCompositionMediatorHelper(pData, patientProfile, boxPreferencesEditor,
//                                                   boxAnalysis, boxInterpretation));
//   }

#include "Common/Model/Assertion.h"
#include "Common/Model/DateTimeBridge.h"
#include "Common/Model/MessageTextBridge.h"
#include "Common/Model/PatientParameters.h"
#include "Common/View/TPatientProfile.h"
#include "KTW/View/BaseDiagnosticTestMediatorHelper.h"

#include <cmath>

template <class Record, class Preferences, class Editor, class Analysis, class Interpretation>
class qBaseDiagnosticTestMediatorHelperGen : public BaseDiagnosticTestMediatorHelper {
public:
    qBaseDiagnosticTestMediatorHelperGen(const Record& pData, TPatientProfile* pPatientProfile, Editor* pEditor,
                                         Analysis* pAnalysis, Interpretation* pInterpretation)
        : BaseDiagnosticTestMediatorHelper(pPatientProfile), fPreferencesEditor(pEditor), fAnalysis(pAnalysis),
          fInterpretation(pInterpretation)
    {
        fTestData = new Record(pData);
        fPreferencesEditor->loadPreferences(fTestData->preferences(), fTestData->testType(), false);
        fPreferencesEditor->setCalibrationTabVisible(false);
        fPreferencesEditor->setCaptureTabVisible(false);
        fPatientProfile->setPatientParameters(fTestData->patientParameters());
        fAnalysis->setData(fTestData);
        fInterpretation->setData(fTestData);
    }

    ~qBaseDiagnosticTestMediatorHelperGen() override { delete fTestData; }

    bool validatePatientDetails() override
    {
        // A fresh profile is defined throughout, so items the controls leave
        // absent count as zero (weight, height) or today (date of birth).
        PatientParameters lParameters;
        fPatientProfile->getPatientParameters(lParameters);
        if (isZero(lParameters.weight()) || isZero(lParameters.height())) {
            MessageTextBridge::showError(MSG_PATIENT, 9);
            return false;
        }
        if (lParameters.dateOfBirth().isDefined()
            && lParameters.dateOfBirth().Value().sameDate(DateTimeBridge::now()))
            return MessageTextBridge::ask(MSG_PATIENT, 10) == MessageTextBridge::ANSWER_YES;
        return true;
    }

    bool leavePreferences() override
    {
        if (!fPreferencesEditor->isModified())
            return true;
        if (!applyPreferences())
            return false;
        fPreferencesEditor->clearModified();
        return true;
    }

    void storeProfile() override
    {
        if (!fPatientProfile->isModified())
            return;
        PatientParameters lParameters;
        fPatientProfile->getPatientParameters(lParameters);
        if (fTestData) {
            fTestData->setPatientParameters(lParameters);
            fAnalysis->patientDetailsChanged();
            fInterpretation->patientDetailsChanged();
        }
        fPatientProfile->clearModified();
    }

    void leaveAnalysis() override
    {
        if (fAnalysis->isModified()) {
            fAnalysis->storeData();
            fInterpretation->setData(fTestData);
        }
    }

    void leaveInterpretation() override
    {
        if (fInterpretation->isModified()) {
            fInterpretation->storeData();
            fAnalysis->setData(fTestData);
        }
    }

    Editor* preferencesEditor() override { return fPreferencesEditor; }
    Analysis* analysisBox() override { return fAnalysis; }
    Interpretation* interpretationBox() override { return fInterpretation; }

    void activatePreferences(bool pEntered) override { fPreferencesEditor->setActive(pEntered); }
    void activateAnalysis(bool pEntered) override { fAnalysis->setActive(pEntered); }
    void activateInterpretation(bool pEntered) override { fInterpretation->setActive(pEntered); }

    Record* testData() override
    {
        QUARN_ASSERT(fTestData, "fTestData", "qBaseDiagnosticTestMediatorHelperGen");
        return fTestData;
    }

    // Reads the editor; valid preferences go to the record, then to the
    // analysis and interpretation boxes. Invalid ones change nothing.
    virtual bool applyPreferences()
    {
        Preferences lEdited;
        fPreferencesEditor->storePreferences(lEdited);
        Preferences lCopy(lEdited);
        if (!lCopy.isValid())
            return false;
        if (fTestData) {
            fTestData->setPreferences(lCopy);
            fAnalysis->preferencesChanged();
            fInterpretation->preferencesChanged();
        }
        return true;
    }

private:
    template <class Item>
    static bool isZero(const Item& pItem)
    {
        // Whole units only: 0.9 of any unit counts as nothing.
        return !pItem.isDefined() || std::trunc(pItem.Value().value()) == 0.0;
    }

    Editor* fPreferencesEditor;
    Analysis* fAnalysis;
    Interpretation* fInterpretation;
    Record* fTestData = nullptr;
};
