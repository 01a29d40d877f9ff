// The mediator helper: its copy of the record and the order in which it
// calls the boxes.

#include "KTW/MediatorFakes.h"
#include "SupportQt/ShellFakes.h"

#include <QComboBox>
#include <QDateEdit>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using quarn::FakeEditor;
using quarn::FakeMediatorHelper;
using quarn::FakePreferences;
using quarn::FakeRecord;
using quarn::FakeResultBox;
using Calls = std::vector<std::string>;

namespace {

// The journal line the message fake writes when FakePreferences::isValid refuses equal colours.
const std::string ColoursRefused =
    "showError: The pre-bronchial and post-bronchial graph colours cannot be the same colour";

// Members are built in order, so the journal in fakes exists before the boxes and record that
// write to it. It is destroyed after them: helper and record go first, then owner deletes its
// child widgets, whose destructors still journal.
class MediatorHelper : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Built from the original record and the four widgets. The constructor's calls stay in the
        // journal for the first test to read.
        helper = std::make_unique<FakeMediatorHelper>(original, profile, editor, analysis, interpretation);
    }

    // The journal since the last look.
    Calls calls()
    {
        // Returns the entries and clears them, so each check sees only the calls since the last
        // one, and a bare calls() discards earlier noise.
        Calls lCalls = fakes.journal.entries();
        fakes.journal.clear();
        return lCalls;
    }

    quarn::ShellFakes fakes; // clock: 5 March 2003
    QWidget owner;
    TPatientProfile* profile = new TPatientProfile(&owner);
    FakeEditor* editor = new FakeEditor(&owner, fakes.journal);
    FakeResultBox* analysis = new FakeResultBox(&owner, "analysis", fakes.journal);
    FakeResultBox* interpretation = new FakeResultBox(&owner, "interpretation", fakes.journal);
    FakeRecord original{quarn::samplePatient(), DateTime(2003, 3, 1, 10, 0, 0), &fakes.journal};
    std::unique_ptr<FakeMediatorHelper> helper;
};

} // namespace

TEST_F(MediatorHelper, ConstructionCopiesTheRecordAndFillsThePagesInOrder)
{
    // Construction loads the editor with the record's preferences (1,2), hides both tabs, then
    // gives analysis and interpretation the copy, in that order.
    EXPECT_EQ(calls(), (Calls{"editor.loadPreferences(1,2,type 2,false)", "editor.setCalibrationTabVisible(false)",
                              "editor.setCaptureTabVisible(false)", "analysis.setData", "interpretation.setData"}));
    FakeRecord* lCopy = helper->testData();
    ASSERT_NE(lCopy, &original);
    EXPECT_EQ(analysis->record, lCopy);
    EXPECT_EQ(interpretation->record, lCopy);
    EXPECT_EQ(helper->preferencesEditor(), editor);

    // The profile shows the copy's patient, untouched by the user.
    EXPECT_FALSE(profile->isModified());
    // Index 1 matches the sample's Gender(1), and filling the profile does not count as a user
    // edit.
    EXPECT_EQ(profile->cmbGender->currentIndex(), 1);
    EXPECT_EQ(profile->edtDateOfBirth->date(), QDate(1921, 11, 2));

    // The copy is the window's own.
    original.setPreferences(FakePreferences{9, 8});
    EXPECT_EQ(lCopy->preferences().preColour, 1);
}

TEST_F(MediatorHelper, LeavingPreferencesWithoutEditsTouchesNothing)
{
    calls();
    // An unmodified editor is left alone: no store, no record update and no journal entry.
    EXPECT_TRUE(helper->leavePreferences());
    EXPECT_EQ(calls(), Calls{});
}

TEST_F(MediatorHelper, ValidEditsReachTheRecordThenAnalysisThenInterpretation)
{
    calls();
    // Set by code, yet it counts as an edit, since only loadPreferences keeps the flag clear.
    editor->edtPost->setValue(7);
    EXPECT_TRUE(helper->leavePreferences());
    // The boxes hear of the change only after the record holds it, and the editor is cleared last.
    EXPECT_EQ(calls(), (Calls{"editor.storePreferences", "record.setPreferences", "analysis.preferencesChanged(1)",
                              "interpretation.preferencesChanged(1)", "editor.clearModified"}));
    EXPECT_EQ(helper->testData()->preferences().postColour, 7);
    EXPECT_EQ(original.preferences().postColour, 2);

    // Applied once: a second leave has nothing to do.
    EXPECT_TRUE(helper->leavePreferences());
    EXPECT_EQ(calls(), Calls{});
}

TEST_F(MediatorHelper, InvalidEditsAreRefusedWithOneMessageAndChangeNothing)
{
    calls();
    // Pre is 1, so post 1 makes the colours equal.
    editor->edtPost->setValue(1);
    EXPECT_FALSE(helper->leavePreferences());
    // After one store and one refusal the record is untouched, while the editor stays modified
    // with the rejected value so the user can correct it.
    EXPECT_EQ(calls(), (Calls{"editor.storePreferences", ColoursRefused}));
    EXPECT_EQ(helper->testData()->preferences().postColour, 2);
    EXPECT_TRUE(editor->isModified());
    EXPECT_EQ(editor->edtPost->value(), 1);

    // Mended, the same edits go through.
    editor->edtPost->setValue(3);
    EXPECT_TRUE(helper->leavePreferences());
    EXPECT_EQ(helper->testData()->preferences().postColour, 3);
    EXPECT_FALSE(editor->isModified());
}

TEST_F(MediatorHelper, EditedProfileIsStoredOnceAndTheBoxesAreTold)
{
    calls();
    helper->storeProfile();
    EXPECT_EQ(calls(), Calls{});

    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // test emits it to act as the user.
    profile->cmbGender->setCurrentIndex(0);
    emit profile->cmbGender->activated(0);
    ASSERT_TRUE(profile->isModified());
    helper->storeProfile();
    EXPECT_EQ(calls(),
              (Calls{"record.setPatientParameters", "analysis.patientDetailsChanged", "interpretation.patientDetailsChanged"}));
    EXPECT_FALSE(profile->isModified());
    EXPECT_EQ(helper->testData()->patientParameters().gender().Value().Value(), 0);
    EXPECT_EQ(original.patientParameters().gender().Value().Value(), 1);

    // The store cleared the profile's modified flag, so a repeat does nothing.
    helper->storeProfile();
    EXPECT_EQ(calls(), Calls{});
}

TEST_F(MediatorHelper, StoredBoxEditsReattachTheRecordToTheOtherBox)
{
    struct Case {
        bool analysisModified;
        bool interpretationModified;
        bool leaveAnalysis; // else leave the interpretation
        Calls expected;
        std::string remarks;
    };
    // Leaving a box stores only that box's own edits, then setData hands the other box the record
    // again. The other box's flag is ignored, as rows 3 and 6 show.
    const Case lCases[] = {
        {true, false, true, {"analysis.storeData", "interpretation.setData"}, "analysis edits"},
        {false, false, true, {}, ""},
        {false, true, true, {}, ""},
        {false, true, false, {"interpretation.storeData", "analysis.setData"}, "interpretation edits"},
        {false, false, false, {}, ""},
        {true, false, false, {}, ""},
    };
    for (const Case& lCase : lCases) {
        SCOPED_TRACE(::testing::Message() << lCase.analysisModified << lCase.interpretationModified
                                          << lCase.leaveAnalysis);
        // Remarks and flags are reset on each row, since a store writes remarks and the helper is
        // shared across rows.
        helper->testData()->remarks.clear();
        analysis->modified = lCase.analysisModified;
        interpretation->modified = lCase.interpretationModified;
        calls();
        if (lCase.leaveAnalysis)
            helper->leaveAnalysis();
        else
            helper->leaveInterpretation();
        EXPECT_EQ(calls(), lCase.expected);
        EXPECT_EQ(helper->testData()->remarks, lCase.remarks);
    }
    // After every row both boxes still point at the helper's copy.
    EXPECT_EQ(analysis->record, helper->testData());
    EXPECT_EQ(interpretation->record, helper->testData());
}

TEST_F(MediatorHelper, PatientDetailsNeedWholeWeightAndHeightAndAConfirmedBirthToday)
{
    const std::string lZero = "showError: Ensure patient weight and height are non zero";
    const std::string lToday = "ask: The patient's date of birth is today\rContinue with capture?";
    struct Case {
        double weight;
        double height;
        DateTime birth;
        int answer;
        bool valid;
        Calls messages;
    };
    const DateTime lBorn(1921, 11, 2, 0, 0, 0);
    const DateTime lToday5March(2003, 3, 5, 0, 0, 0);
    // Weight 0.9 and height 0.99 fail while weight 1.0 passes. With both zero and a birth today
    // only the zero message shows, so the birthday question is not asked once the size check
    // fails. Where it is asked, the answer decides the result.
    const Case lCases[] = {
        {62.0, 1.60, lBorn, 0, true, {}},
        {0.9, 1.60, lBorn, 0, false, {lZero}},
        {1.0, 1.60, lBorn, 0, true, {}},
        {62.0, 0.99, lBorn, 0, false, {lZero}},
        {0.0, 0.0, lToday5March, 0, false, {lZero}},
        {62.0, 1.60, lToday5March, MessageTextBridge::ANSWER_YES, true, {lToday}},
        {62.0, 1.60, lToday5March, MessageTextBridge::ANSWER_NO, false, {lToday}},
    };
    for (const Case& lCase : lCases) {
        SCOPED_TRACE(::testing::Message() << lCase.weight << " kg " << lCase.height << " m");
        PatientParameters lPatient = quarn::samplePatient();
        lPatient.setWeight(PerishableGen<Mass>(Mass(lCase.weight, 0), lBorn));
        lPatient.setHeight(PerishableGen<Length>(Length(lCase.height, 0), lBorn));
        lPatient.setDateOfBirth(OptionalGen<DateOfBirth>(DateOfBirth(lCase.birth)));
        // Only the profile changes while the record keeps 62 and 1.60, so the failing cases show
        // that validation reads the profile's values.
        profile->setPatientParameters(lPatient);
        // The fake bridge's answer to the birthday question; 0 where no question is expected.
        fakes.messageBridge.fAnswer = lCase.answer;
        calls();
        EXPECT_EQ(helper->validatePatientDetails(), lCase.valid);
        EXPECT_EQ(calls(), lCase.messages);
    }
}

TEST_F(MediatorHelper, AbsentWeightAndHeightCountAsZeroWithoutFailing)
{
    // A record whose file left the weight, height and date of birth out.
    FakeRecord lRecord(quarn::absentPatient(), DateTime(2003, 3, 1, 10, 0, 0));
    QWidget lOwner;
    auto* lProfile = new TPatientProfile(&lOwner);
    // A helper of its own over widgets owned by lOwner, apart from the fixture's helper.
    FakeMediatorHelper lHelper(lRecord, lProfile, new FakeEditor(&lOwner, fakes.journal),
                               new FakeResultBox(&lOwner, "analysis", fakes.journal),
                               new FakeResultBox(&lOwner, "interpretation", fakes.journal));
    calls();
    // Absent sizes count as zero: validation fails with the one zero message instead of erroring.
    EXPECT_FALSE(lHelper.validatePatientDetails());
    EXPECT_EQ(calls(), Calls{"showError: Ensure patient weight and height are non zero"});
}
