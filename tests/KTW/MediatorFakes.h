/*
 * Provides patient profiles, a journaled record and journaled boxes for the mediator helper and
 * hard-copy tests. FakeRecord is built by writing a test header with the model's own write
 * operations and reading it back through DiagnosticTestData's stream constructor. The record, both
 * result boxes and the editor each add a line to one CallJournal when called, so a test can
 * compare the exact order of calls. FakeEditor counts value changes as edits except those made
 * inside loadPreferences. FakeMediatorHelper plugs these types into the generic helper template,
 * with FakeResultBox serving as both result boxes.
 */
#pragma once
// A test type of the tests' own for the test-window framework: a record with
// two pen colours as its preferences (equal colours are refused, with a
// message), and boxes that write each call they get into a shared journal.

#include "Common/Model/CharString.h"
#include "Common/Model/MessageTextBridge.h"
#include "Common/View/TBox.h"
#include "Diagnostic/Common/Model/DiagnosticTestData.h"
#include "KTW/View/qBaseDiagnosticTestMediatorHelperGen.h"
#include "Support/CallJournal.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <QSpinBox>

#include <string>

namespace quarn {

// The defaults 1 and 2 differ, so a fresh record's preferences pass isValid. The mediator test
// expects them loaded as (1,2).
struct FakePreferences {
    int preColour = 1;
    int postColour = 2;

    bool isValid() const
    {
        // Only equal colours fail, and each failing call shows one error. The refused-edits test
        // expects that error as the single journal entry after storePreferences.
        if (preColour != postColour)
            return true;
        MessageTextBridge::showError(MSG_SPIROMETRY, 21);
        return false;
    }
};

// An 81-year-old woman of 62 kg and 1.60 m.
inline PatientParameters samplePatient()
{
    PatientParameters lPatient;
    // Weight and height are stamped at 9:00 on the test day, an hour before the 10:00 test time
    // the tests give the record.
    lPatient.setDateOfBirth(OptionalGen<DateOfBirth>(DateOfBirth(DateTime(1921, 11, 2, 0, 0, 0))));
    lPatient.setGender(OptionalGen<Gender>(Gender(1)));
    lPatient.setWeight(PerishableGen<Mass>(Mass(62.0, 0), DateTime(2003, 3, 1, 9, 0, 0)));
    lPatient.setHeight(PerishableGen<Length>(Length(1.60, 0), DateTime(2003, 3, 1, 9, 0, 0)));
    return lPatient;
}

// A profile as a file may hold it: nothing but the pressure present.
inline PatientParameters absentPatient()
{
    // Bytes are written in the order the PatientParameters stream constructor reads them, so the
    // profile holds absent fields as a file would. A field out of order would shift every later
    // read.
    MemorySink lSink;
    OptionalGen<DateOfBirth>().write(lSink);
    OptionalGen<Gender>().write(lSink);
    OptionalGen<Ethnicity>().write(lSink);
    // Weight and height are each written as a zero int followed by their stamp.
    for (int i = 0; i < 2; ++i) { // weight, height: absent, with their stamps
        lSink.writeInt(0);
        DateTime(2003, 3, 1, 9, 0, 0).write(lSink);
    }
    Pressure(0.0, 0).write(lSink);
    lSink.writeByte(0);
    MemorySource lSource(lSink.bytes());
    return PatientParameters(lSource);
}

// The common header written with the model's own operations.
inline MemorySource headerSource(const PatientParameters& pPatient, const DateTime& pTestDate)
{
    // The order of type, four strings, patient, test date, frequency and one byte must match what
    // DiagnosticTestData's stream constructor reads.
    MemorySink lSink;
    lSink.writeInt(DT_BODY_COMPOSITION);
    for (const char* lText : {"1.2", "HW 3.1", "SN-0042", "2.1.0.12"})
        CharString(lText).write(lSink);
    pPatient.write(lSink);
    pTestDate.write(lSink);
    Frequency().write(lSink);
    lSink.writeByte(0);
    return MemorySource(lSink.bytes());
}

class FakeRecord : public DiagnosticTestData {
public:
    // Delegates to the private constructor that reads the built header, and only then sets the
    // journal.
    FakeRecord(const PatientParameters& pPatient, const DateTime& pTestDate, CallJournal* pJournal = nullptr)
        : FakeRecord(headerSource(pPatient, pTestDate))
    {
        journal = pJournal;
    }
    // The defaulted copy keeps the journal pointer, so a copy of a journaled record writes to the
    // same journal.
    FakeRecord(const FakeRecord&) = default;
    // Destruction is journaled, so the journal must outlive any record that points at it.
    ~FakeRecord() override { note("record.destroyed"); }

    const FakePreferences& preferences() const { return fPreferences; }
    void setPreferences(const FakePreferences& pPreferences)
    {
        fPreferences = pPreferences;
        note("record.setPreferences");
    }
    void setPatientParameters(const PatientParameters& pParameters) override
    {
        DiagnosticTestData::setPatientParameters(pParameters);
        note("record.setPatientParameters");
    }

    // What a box stores into the record.
    std::string remarks;
    // Not owned. When null, note writes nothing.
    CallJournal* journal = nullptr;

private:
    explicit FakeRecord(MemorySource&& pSource) : DiagnosticTestData(pSource) {}
    void note(const char* pCall)
    {
        if (journal)
            journal->add(pCall);
    }

    FakePreferences fPreferences;
};

// Records "<name>.<operation>(<arguments>)" for every box operation.
class JournalBox : public TBox {
public:
    JournalBox(QWidget* pOwner, const char* pName, CallJournal& pJournal)
        : TBox(pOwner), name(pName), fJournal(pJournal)
    {
    }
    ~JournalBox() override { note("destroyed"); }

    void setActive(bool pEntered) { note(std::string("setActive(") + (pEntered ? "true" : "false") + ")"); }
    // modified is public so that tests can set it directly, as the box-edit table does.
    bool isModified() const { return modified; }

    bool modified = false;

protected:
    void note(const std::string& pCall) { fJournal.add(name + "." + pCall); }

    std::string name;

private:
    CallJournal& fJournal;
};

class FakeResultBox : public JournalBox {
public:
    using JournalBox::JournalBox;

    // Keeps the pointer without owning it. preferencesChanged and storeData dereference it, so
    // setData must come first.
    void setData(FakeRecord* pRecord)
    {
        record = pRecord;
        note("setData");
    }
    // The line carries the record's preColour, so a test can see which preferences the record held
    // when the box was told.
    void preferencesChanged() { note("preferencesChanged(" + std::to_string(record->preferences().preColour) + ")"); }
    void patientDetailsChanged() { note("patientDetailsChanged"); }
    void storeData()
    {
        // Writes "<name> edits" into the shared record, the remarks the box-edit test looks for.
        record->remarks = name + " edits";
        note("storeData");
    }

    FakeRecord* record = nullptr;
};

// Two colour fields; a change by the user marks the editor modified.
class FakeEditor : public JournalBox {
public:
    FakeEditor(QWidget* pOwner, CallJournal& pJournal) : JournalBox(pOwner, "editor", pJournal)
    {
        edtPre = new QSpinBox(this);
        edtPost = new QSpinBox(this);
        edtPost->move(0, 30);
        for (QSpinBox* lEdit : {edtPre, edtPost})
            connect(lEdit, &QSpinBox::valueChanged, this, [this] {
                if (!fBusy)
                    modified = true;
            });
    }

    void loadPreferences(const FakePreferences& pPreferences, DiagnosticTestsEnum pType, bool pFlag)
    {
        fBusy = true;
        edtPre->setValue(pPreferences.preColour);
        edtPost->setValue(pPreferences.postColour);
        fBusy = false;
        // The line spells out both colours, the test type as a number and the flag.
        note("loadPreferences(" + std::to_string(pPreferences.preColour) + "," +
             std::to_string(pPreferences.postColour) + ",type " + std::to_string(static_cast<int>(pType)) + "," +
             (pFlag ? "true" : "false") + ")");
    }
    void storePreferences(FakePreferences& pPreferences)
    {
        // Copies both values without checking them; validity is left to FakePreferences::isValid.
        pPreferences.preColour = edtPre->value();
        pPreferences.postColour = edtPost->value();
        note("storePreferences");
    }
    void clearModified()
    {
        modified = false;
        note("clearModified");
    }
    void setCalibrationTabVisible(bool pVisible) { note(std::string("setCalibrationTabVisible(") + (pVisible ? "true" : "false") + ")"); }
    void setCaptureTabVisible(bool pVisible) { note(std::string("setCaptureTabVisible(") + (pVisible ? "true" : "false") + ")"); }

    QSpinBox* edtPre;
    QSpinBox* edtPost;

private:
    bool fBusy = false;
};

using FakeMediatorHelper =
    qBaseDiagnosticTestMediatorHelperGen<FakeRecord, FakePreferences, FakeEditor, FakeResultBox, FakeResultBox>;

} // namespace quarn
