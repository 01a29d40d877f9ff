/*
 * Binds the generic form factory to the body composition record, its mediator window, its hard
 * copy and its preferences dialog; the inherited constructor takes the test type, and loading,
 * saving, printing and the one-instance check come from the generic definition unchanged.
 */
#pragma once
// Opens, prints and saves body composition tests (test type 2).

#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/BodyComposition/View/TfrmBodyCompositionPreferences.h"
#include "KTW/View/TfrmBodyCompositionHardCopy.h"
#include "KTW/View/TfrmBodyCompositionMediator.h"
#include "Main/DiagnosticTestFormFactoryGen.h"

class BodyCompositionFormFactory
    : public DiagnosticTestFormFactoryGen<BodyCompositionData, TfrmBodyCompositionMediator,
                                          TfrmBodyCompositionHardCopy, TfrmBodyCompositionPreferences> {
public:
    using DiagnosticTestFormFactoryGen::DiagnosticTestFormFactoryGen;
};
