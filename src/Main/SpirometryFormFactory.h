#pragma once
// The spirometry test's form factory. Save As and Send to write the test
// window's copy of the record, so the trial edits made there (best trials,
// deleted trials, reference model, classes, remarks) reach the new file; the
// file that was opened is never written. It also keeps the default
// spirometry preferences for the preferences dialog, in a file of the user's.

#include "Diagnostic/Spirometry/Model/SpiroData.h"
#include "Diagnostic/Spirometry/View/TfrmSpirometryPreferences.h"
#include "External/FilePreferencesProxyGen.h"
#include "KTW/View/TfrmSpirometryHardCopy.h"
#include "KTW/View/TfrmSpirometryMediator.h"
#include "Main/DiagnosticTestFormFactoryGen.h"

#include <QPointer>

class SpirometryFormFactory
    : public DiagnosticTestFormFactoryGen<SpiroData, TfrmSpirometryMediator, TfrmSpirometryHardCopy,
                                          TfrmSpirometryPreferences> {
public:
    explicit SpirometryFormFactory(DiagnosticTestsEnum pTestType);

    bool load(Source& pSource) override;
    void save(Sink& pSink) override;

    // The window made by the last load, while it is open.
    TfrmSpirometryMediator* window() const { return fWindow; }

private:
    FilePreferencesProxyGen<SpiroPreferences> fDefaults;
    QPointer<TfrmSpirometryMediator> fWindow;
};
