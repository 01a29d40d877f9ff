#pragma once
// The per-test factory: reads the test's record from the opened file, makes
// its test window and hard copy, and writes the record back.

#include "Common/Model/DiagnosticTestsEnum.h"

#include <string>

class DiagnosticTestData;
class QWidget;
class Sink;
class Source;
class TBaseChildForm;

class DiagnosticTestFormFactoryABC {
public:
    explicit DiagnosticTestFormFactoryABC(DiagnosticTestsEnum pTestType) : fTestType(pTestType) {}
    virtual ~DiagnosticTestFormFactoryABC() = default;
    DiagnosticTestFormFactoryABC(const DiagnosticTestFormFactoryABC&) = delete;
    DiagnosticTestFormFactoryABC& operator=(const DiagnosticTestFormFactoryABC&) = delete;

    virtual void showHardCopy(DiagnosticTestData* pData, bool pPreview) = 0;
    // True when the test's window was created.
    virtual bool load(Source& pSource) = 0;
    // Writes the record as it was loaded; called only while one is loaded.
    virtual void save(Sink& pSink) = 0;
    virtual void showPreferences() = 0;
    // Null before a successful load.
    virtual DiagnosticTestData* testData() = 0;

    DiagnosticTestsEnum testType() const { return fTestType; }

    // The workspace of the child-window stack: owner of the windows made here.
    static QWidget* workspace();
    static void registerChildForm(TBaseChildForm* pForm, const std::string& pCaption);

protected:
    // Tells the user that the file ended inside the record or is otherwise
    // damaged; nothing is opened then.
    static void reportDamagedFile();

private:
    DiagnosticTestsEnum fTestType;
};
