#pragma once
// The form factory of the ECG test (type 0): reads an ECG record, opens it in
// the ECG test window, makes its hard copy and its preferences dialog.

#include "Diagnostic/ECG/Model/ECGData.h"
#include "Diagnostic/ECG/View/TfrmECGPreferences.h"
#include "KTW/View/TfrmECGHardCopy.h"
#include "KTW/View/TfrmECGMediator.h"
#include "Main/DiagnosticTestFormFactoryGen.h"

class ECGFormFactory : public DiagnosticTestFormFactoryGen<ECGData, TfrmECGMediator, TfrmECGHardCopy, TfrmECGPreferences> {
public:
    using DiagnosticTestFormFactoryGen::DiagnosticTestFormFactoryGen;

protected:
    // A test from which no lead can be derived (its reference electrodes
    // missing) would open as empty paper.
    bool hasSomethingToShow(const ECGData& pRecord) const override { return pRecord.hasLeads(); }
};
