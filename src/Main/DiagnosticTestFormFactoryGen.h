#pragma once
// The one generic definition behind every per-test form factory. A test type
// names its record, its test window, its hard copy and its preferences
// dialog; each instantiation is a singleton of its own.
//
//   Record       derives from DiagnosticTestData; Record(Source&), write(Sink&) const
//   Window       a TBaseChildForm; Window(QWidget* owner, const Record&); a member
//                OnShowHardCopy assignable from std::function<void(DiagnosticTestData*, bool)>
//   HardCopy     a TBaseChildForm; HardCopy(QWidget* owner, const Record&)
//   Preferences  a dialog; Preferences(QWidget* owner, int testType); exec()

#include "Common/Model/Assertion.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/DiagnosticTestData.h"
#include "Main/DiagnosticTestFormFactoryABC.h"

#include <exception>
#include <functional>
#include <memory>

template <class Record, class Window, class HardCopy, class Preferences>
class DiagnosticTestFormFactoryGen : public DiagnosticTestFormFactoryABC {
public:
    explicit DiagnosticTestFormFactoryGen(DiagnosticTestsEnum pTestType) : DiagnosticTestFormFactoryABC(pTestType)
    {
        QUARN_ASSERT(fInstance == nullptr, "fInstance == NULL", "DiagnosticTestFormFactory");
        fInstance = this;
    }

    ~DiagnosticTestFormFactoryGen() override
    {
        fRecord.reset();
        fInstance = nullptr;
    }

    static DiagnosticTestFormFactoryGen* instance() { return fInstance; }

    bool load(Source& pSource) override
    {
        if (DiagnosticTestData::isUnsupportedVersion(pSource))
            return false;
        std::unique_ptr<Record> lRecord;
        try {
            lRecord = std::make_unique<Record>(pSource);
        } catch (const std::exception&) {
            // A reader that refuses what it found (an unknown code) has met a damaged file.
            reportDamagedFile();
            return false;
        }
        if (!pSource.valid() || !hasSomethingToShow(*lRecord)) {
            // The file ended inside the record, or holds nothing to show.
            reportDamagedFile();
            return false;
        }
        fRecord = std::move(lRecord);
        auto* lWindow = new Window(workspace(), *fRecord);
        registerChildForm(lWindow, std::string());
        lWindow->OnShowHardCopy = [this](DiagnosticTestData* pData, bool pPreview) { showHardCopy(pData, pPreview); };
        lWindow->setStateOne();
        return true;
    }

    void save(Sink& pSink) override
    {
        QUARN_ASSERT(fRecord, "fRecord", "DiagnosticTestFormFactory");
        fRecord->write(pSink);
    }

    void showHardCopy(DiagnosticTestData* pData, bool pPreview) override
    {
        auto* lRecord = dynamic_cast<Record*>(pData);
        QUARN_ASSERT(lRecord, "dynamic_cast<Record*>(pData)", "DiagnosticTestFormFactory");
        auto* lHardCopy = new HardCopy(workspace(), *lRecord);
        if (pPreview) {
            registerChildForm(lHardCopy, std::string());
        } else {
            std::unique_ptr<HardCopy> lOwner(lHardCopy);
            lHardCopy->print();
        }
    }

    void showPreferences() override
    {
        Preferences lDialog(nullptr, static_cast<int>(testType()));
        lDialog.exec();
    }

    DiagnosticTestData* testData() override { return fRecord.get(); }

protected:
    // A complete record that still holds nothing to show counts as damaged.
    virtual bool hasSomethingToShow(const Record&) const { return true; }

private:
    static inline DiagnosticTestFormFactoryGen* fInstance = nullptr;
    std::unique_ptr<Record> fRecord;
};
