/*
 * Binds the generic form factory to the blood pressure record, its mediator window, its hard copy
 * and its preferences dialog; the inherited constructor takes the test type, and loading, saving,
 * printing and the one-instance check come from the generic definition unchanged.
 */
#pragma once
// Opens, prints and saves blood pressure tests (test type 3).

#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"
#include "KTW/View/TfrmBloodPressureHardCopy.h"
#include "KTW/View/TfrmBloodPressureMediator.h"
#include "Diagnostic/BloodPressure/View/TfrmBloodPressurePreferences.h"
#include "Main/DiagnosticTestFormFactoryGen.h"

class BloodPressureFormFactory
    : public DiagnosticTestFormFactoryGen<BloodPressureData, TfrmBloodPressureMediator, TfrmBloodPressureHardCopy,
                                          TfrmBloodPressurePreferences> {
public:
    using DiagnosticTestFormFactoryGen::DiagnosticTestFormFactoryGen;
};
