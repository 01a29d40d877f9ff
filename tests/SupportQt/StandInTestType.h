/*
 * Gives the generic form factory a complete record, window, hard copy and preferences set whose
 * behaviour tests can observe. The window passes its print and preview actions to OnShowHardCopy
 * with a pointer to its own copy of the record, and it logs every setSizing argument. The hard
 * copy keeps counts of live instances and print calls that are shared across instances, so a test
 * can see which forms were made, destroyed and printed.
 */
#pragma once
// A test type of the tests' own, standing in for the real ones: its record
// is the common header plus one int32; its window offers Print and Preview,
// its hard copy a Close button.

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Common/View/TBaseChildForm.h"
#include "Diagnostic/Common/Model/DiagnosticTestData.h"
#include "Main/DiagnosticTestFormFactoryGen.h"

#include <functional>
#include <memory>

namespace quarn {

class StandInRecord : public DiagnosticTestData {
public:
    // The base constructor reads the common header first, so the int32 comes from whatever follows
    // the header in pSource; write keeps the same order.
    explicit StandInRecord(Source& pSource) : DiagnosticTestData(pSource), fPayload(pSource.readInt()) {}
    void write(Sink& pSink) const
    {
        DiagnosticTestData::write(pSink);
        pSink.writeInt(fPayload);
    }
    std::int32_t payload() const { return fPayload; }

private:
    std::int32_t fPayload;
};

class StandInWindow : public TBaseChildForm {
public:
    StandInWindow(QWidget* pOwner, const StandInRecord& pRecord) : TBaseChildForm(pOwner), fRecord(pRecord) {}
    void initialise() override
    {
        TBaseChildForm::initialise();
        addButton(19, -1, [this](QObject*) { print(); }, true, false);
        addButton(20, -1, [this](QObject*) { printPreview(); }, true, false);
    }
    void print() override
    {
        // Does nothing when no handler is set. The pointer handed over points to fRecord and stays
        // valid only while this window lives.
        if (OnShowHardCopy)
            OnShowHardCopy(&fRecord, false);
    }
    void printPreview() override
    {
        if (OnShowHardCopy)
            OnShowHardCopy(&fRecord, true);
    }
    // Only appends the argument, so tests can read back every call in order.
    void setSizing(bool pSizing) override { sizingCalls.push_back(pSizing); }

    std::function<void(DiagnosticTestData*, bool)> OnShowHardCopy;
    std::vector<bool> sizingCalls;

private:
    StandInRecord fRecord; // the window's own copy
};

class StandInHardCopy : public TBaseChildForm {
public:
    StandInHardCopy(QWidget* pOwner, const StandInRecord& pRecord) : TBaseChildForm(pOwner), fRecord(pRecord)
    {
        ++alive;
    }
    ~StandInHardCopy() override { --alive; }
    void initialise() override
    {
        TBaseChildForm::initialise();
        addButton(2, -1, [this](QObject* pSender) { closeButtonClick(pSender); }, true, false);
    }
    void print() override { ++printed; }

    // Shared by all instances: alive rises in each constructor and falls in each destructor, so
    // zero means every hard copy made so far has been destroyed.
    static inline int alive = 0;
    static inline int printed = 0;

private:
    StandInRecord fRecord;
};

class StandInPreferences {
public:
    StandInPreferences(QWidget*, int) {}
    int exec() { return 0; }
};

using StandInFormFactory = DiagnosticTestFormFactoryGen<StandInRecord, StandInWindow, StandInHardCopy, StandInPreferences>;

inline std::unique_ptr<DiagnosticTestFormFactoryABC> makeStandInFactory(DiagnosticTestsEnum pType)
{
    return std::make_unique<StandInFormFactory>(pType);
}

} // namespace quarn
