#pragma once
// The spirometry test's form factory. Like every test type's, Save As and
// Send to write the record as it was read: edits in the test window stay in
// its own copy. It also keeps the default spirometry preferences for the
// preferences dialog, in a file of the user's.

#include "Diagnostic/Spirometry/Model/SpiroData.h"
#include "Diagnostic/Spirometry/View/TfrmSpirometryPreferences.h"
#include "External/FilePreferencesProxyGen.h"
#include "KTW/View/TfrmSpirometryHardCopy.h"
#include "KTW/View/TfrmSpirometryMediator.h"
#include "Main/DiagnosticTestFormFactoryGen.h"

class SpirometryFormFactory
    : public DiagnosticTestFormFactoryGen<SpiroData, TfrmSpirometryMediator, TfrmSpirometryHardCopy,
                                          TfrmSpirometryPreferences> {
public:
    explicit SpirometryFormFactory(DiagnosticTestsEnum pTestType);

private:
    FilePreferencesProxyGen<SpiroPreferences> fDefaults;
};
