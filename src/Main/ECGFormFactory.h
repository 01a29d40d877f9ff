#pragma once
// The form factory of the ECG test (type 0): reads an ECG record, opens it in
// the ECG test window and makes its preferences dialog.
//
// The ECG hard copy joins at ECGHardCopyForm: once its form exists, name it
// there (a TBaseChildForm made as Form(QWidget* owner, const ECGData&), with
// print()). Until then Print and Print Preview of an ECG test tell the user
// that the feature is not there yet and make no form.

#include "Common/View/TBaseChildForm.h"
#include "Diagnostic/ECG/Model/ECGData.h"
#include "Diagnostic/ECG/View/TfrmECGPreferences.h"
#include "KTW/View/TfrmECGMediator.h"
#include "Main/DiagnosticTestFormFactoryGen.h"

#include <type_traits>

// Stands in for the ECG hard copy until it is built; never made.
class ECGHardCopyPending : public TBaseChildForm {
public:
    ECGHardCopyPending(QWidget* pOwner, const ECGData&) : TBaseChildForm(pOwner) {}
};

using ECGHardCopyForm = ECGHardCopyPending;

class ECGFormFactory : public DiagnosticTestFormFactoryGen<ECGData, TfrmECGMediator, ECGHardCopyForm, TfrmECGPreferences> {
public:
    using DiagnosticTestFormFactoryGen::DiagnosticTestFormFactoryGen;

    void showHardCopy(DiagnosticTestData* pData, bool pPreview) override
    {
        if constexpr (std::is_same_v<ECGHardCopyForm, ECGHardCopyPending>)
            reportHardCopyPending();
        else
            DiagnosticTestFormFactoryGen::showHardCopy(pData, pPreview);
    }

private:
    static void reportHardCopyPending();
};
