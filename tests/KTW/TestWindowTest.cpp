// The test window: its four pages, the rules for leaving a page, and Print
// and Preview, driven through the real tabs with test boxes on the pages.

#include "KTW/MediatorFakes.h"
#include "KTW/View/TPageControl.h"
#include "KTW/View/TfrmBaseDiagnosticTestMediator.h"
#include "Support/AssertionCapture.h"
#include "SupportQt/ShellFakes.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using quarn::FakeEditor;
using quarn::FakeMediatorHelper;
using quarn::FakeRecord;
using quarn::FakeResultBox;
using Calls = std::vector<std::string>;

namespace {

// A real test window whose three pages hold fakes that journal every call. A FakeMediatorHelper
// joins the record, the patient profile and the three boxes.
class FakeTestWindow : public TfrmBaseDiagnosticTestMediator {
public:
    FakeTestWindow(const FakeRecord& pRecord, quarn::CallJournal& pJournal) : TfrmBaseDiagnosticTestMediator(nullptr)
    {
        // Each box is created on its own page and then placed to fill it.
        boxPreferencesEditor = new FakeEditor(tabPreferences, pJournal);
        placeBox(tabPreferences, boxPreferencesEditor);
        boxAnalysis = new FakeResultBox(tabAnalysis, "analysis", pJournal);
        placeBox(tabAnalysis, boxAnalysis);
        boxInterpretation = new FakeResultBox(tabInterpretation, "interpretation", pJournal);
        placeBox(tabInterpretation, boxInterpretation);
        // The helper can be set only once; HelperIsSetOnceAndNeverNull checks the assertion raised
        // on a second call.
        setHelper(new FakeMediatorHelper(pRecord, patientProfile, boxPreferencesEditor, boxAnalysis,
                                         boxInterpretation));
    }

    // The record the window works on, taken from the helper. Tests compare it with what print and
    // preview receive.
    FakeRecord* record() { return static_cast<FakeRecord*>(helper()->testData()); }

    FakeEditor* boxPreferencesEditor;
    FakeResultBox* boxAnalysis;
    FakeResultBox* boxInterpretation;
};

class TestWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Built in SetUp but not opened, so tests can see the window as constructed before calling
        // open.
        window = std::make_unique<FakeTestWindow>(original, fakes.journal);
        window->resize(697, 480);
    }

    // Opens the window as the child-window stack does.
    void open()
    {
        window->initialise();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Drains the journal, so each test's calls() starts from what happens after opening.
        calls();
    }

    QTabBar* tabs() { return window->pageController->tabBar(); }

    void clickTab(QWidget* pPage)
    {
        const int lIndex = window->pageController->indexOf(pPage);
        QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(lIndex).center());
    }

    QWidget* current() { return window->pageController->currentWidget(); }

    // Returns the journal so far and empties it, so consecutive checks see disjoint calls.
    Calls calls()
    {
        Calls lCalls = fakes.journal.entries();
        fakes.journal.clear();
        return lCalls;
    }

    // Records the hard-copy requests: the record's post colour, the flag,
    // and whether the busy cursor was up.
    void watchHardCopies()
    {
        // Replaces the hard-copy receiver. Each request is journalled with its mode and the
        // record's post colour, plus "busy" when more waits have begun than ended.
        window->OnShowHardCopy = [this](DiagnosticTestData* pData, bool pPreview) {
            hardCopyData = pData;
            fakes.journal.add(std::string("hardCopy(") + (pPreview ? "preview" : "print") + ", post " +
                              std::to_string(static_cast<FakeRecord*>(pData)->preferences().postColour) +
                              (fakes.services.fBeginWaits > fakes.services.fEndWaits ? ", busy)" : ")"));
        };
    }

    const ButtonDefinition& button(int pIndex) { return window->buttons().at(static_cast<std::size_t>(pIndex)); }

    quarn::ShellFakes fakes; // clock: 5 March 2003
    // Test date 1 March 2003, which the caption shows as 01/03/2003.
    FakeRecord original{quarn::samplePatient(), DateTime(2003, 3, 1, 10, 0, 0), &fakes.journal};
    std::unique_ptr<FakeTestWindow> window;
    DiagnosticTestData* hardCopyData = nullptr;
};

} // namespace

TEST_F(TestWindow, OpensOnAnalysisWithFourPagesAndPrintAndPreview)
{
    // As built, only the first two tabs show and there are no buttons.
    EXPECT_FALSE(window->pageController->tabVisible(window->tabAnalysis));
    EXPECT_FALSE(window->pageController->tabVisible(window->tabInterpretation));
    EXPECT_TRUE(window->buttons().empty());

    open();
    const QStringList lCaptions{"Patient details", "Preferences", "Analysis", "Interpretation"};
    ASSERT_EQ(window->pageController->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(window->pageController->tabText(i), lCaptions[i]);
        EXPECT_TRUE(window->pageController->isTabVisible(i));
    }
    EXPECT_EQ(current(), window->tabAnalysis);
    EXPECT_TRUE(window->boxAnalysis->isVisible());
    EXPECT_TRUE(window->canPrint());
    EXPECT_TRUE(window->canPreview());
    EXPECT_TRUE(window->patientProfile->ReadOnly());
    EXPECT_FALSE(window->patientProfile->cmbGender->isEnabled());

    ASSERT_EQ(window->buttons().size(), 2u);
    EXPECT_EQ(button(0).caption(), QStringLiteral("&Print"));
    EXPECT_EQ(button(0).hint(), QStringLiteral("Print to printer"));
    EXPECT_EQ(button(0).imageIndex(), 3);
    EXPECT_EQ(button(1).caption(), QStringLiteral("P&review"));
    EXPECT_EQ(button(1).hint(), QStringLiteral("Print Preview"));
    EXPECT_EQ(button(1).imageIndex(), 4);
    for (const ButtonDefinition& lButton : window->buttons()) {
        EXPECT_TRUE(lButton.enabled());
        EXPECT_TRUE(lButton.visible());
        EXPECT_EQ(lButton.separator(), 0);
    }
    // Opening is not a page change: no box heard of one.
    EXPECT_EQ(calls(), Calls{});
}

TEST_F(TestWindow, ClickingATabRunsTheLeaveRulesOfThePageLeft)
{
    open();
    struct Step {
        QWidget* to;
        Calls expected;
        bool canPrint;
    };
    // Each step records which box is told it is no longer active when its page is left. Print and
    // Preview are enabled only on the analysis page.
    const Step lSteps[] = {
        {window->tabInterpretation, {"analysis.setActive(false)"}, false},
        {window->tabPatient, {"interpretation.setActive(false)"}, false},
        {window->tabPreferences, {}, false}, // an unedited profile stores nothing
        {window->tabAnalysis, {"editor.setActive(false)"}, true},
    };
    for (const Step& lStep : lSteps) {
        SCOPED_TRACE(lStep.to->objectName().toStdString());
        clickTab(lStep.to);
        EXPECT_EQ(current(), lStep.to);
        EXPECT_EQ(calls(), lStep.expected);
        EXPECT_EQ(window->canPrint(), lStep.canPrint);
        EXPECT_EQ(window->canPreview(), lStep.canPrint);
    }

    // Edits are stored when their page is left, and the other box re-reads the record.
    window->boxAnalysis->modified = true;
    clickTab(window->tabInterpretation);
    EXPECT_EQ(calls(), (Calls{"analysis.storeData", "interpretation.setData", "analysis.setActive(false)"}));
    EXPECT_EQ(window->record()->remarks, "analysis edits");
}

TEST_F(TestWindow, RefusedPreferencesKeepTheirPageWhichNeverFlickers)
{
    open();
    clickTab(window->tabPreferences);
    window->boxPreferencesEditor->edtPost->setValue(1); // the same as the pre colour
    calls();
    // Counts page changes, so a refused change shows that even a brief switch and switch-back
    // never happened.
    QSignalSpy lChanges(window->pageController, &QTabWidget::currentChanged);

    clickTab(window->tabAnalysis);
    EXPECT_EQ(current(), window->tabPreferences);
    EXPECT_EQ(lChanges.count(), 0);
    EXPECT_EQ(calls(), (Calls{"editor.storePreferences",
                              "showError: The pre-bronchial and post-bronchial graph colours cannot be the same colour"}));
    // The refused values stay in the editor; the record keeps the last applied post colour, 2.
    EXPECT_EQ(window->record()->preferences().postColour, 2);
    EXPECT_TRUE(window->boxPreferencesEditor->isModified());
    EXPECT_FALSE(window->canPrint());

    // The keyboard ways to another page are refused the same way.
    QTest::keyClick(window->pageController, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(tabs(), Qt::Key_Right);
    EXPECT_EQ(current(), window->tabPreferences);
    EXPECT_EQ(lChanges.count(), 0);
    // Four entries: each refusal stores the preferences and shows one error.
    EXPECT_EQ(calls().size(), 4u); // two more refusals, each with its one message

    // Mended, the next click goes through and the boxes follow.
    window->boxPreferencesEditor->edtPost->setValue(5);
    clickTab(window->tabAnalysis);
    EXPECT_EQ(current(), window->tabAnalysis);
    EXPECT_EQ(lChanges.count(), 1);
    // Applying goes in this order: the editor is stored, the record is updated, both result boxes
    // are told, the editor is cleared, and only then is the editor deactivated.
    EXPECT_EQ(calls(), (Calls{"editor.storePreferences", "record.setPreferences", "analysis.preferencesChanged(1)",
                              "interpretation.preferencesChanged(1)", "editor.clearModified",
                              "editor.setActive(false)"}));
    EXPECT_EQ(window->record()->preferences().postColour, 5);
    EXPECT_TRUE(window->canPrint());
}

TEST_F(TestWindow, PrintAndPreviewApplyPendingPreferencesFirst)
{
    open();
    watchHardCopies();
    clickTab(window->tabPreferences);
    window->boxPreferencesEditor->edtPost->setValue(6);
    calls();
    // Calls the Print button's handler with no sender, as a toolbar click would.
    button(0).onClick()(nullptr);
    EXPECT_EQ(calls(), (Calls{"editor.storePreferences", "record.setPreferences", "analysis.preferencesChanged(1)",
                              "interpretation.preferencesChanged(1)", "editor.clearModified",
                              "hardCopy(print, post 6)"}));
    EXPECT_EQ(hardCopyData, window->record());

    window->boxPreferencesEditor->edtPost->setValue(7);
    calls();
    button(1).onClick()(nullptr);
    // The preview is built under the busy cursor.
    EXPECT_EQ(calls(), (Calls{"beginWait", "editor.storePreferences", "record.setPreferences",
                              "analysis.preferencesChanged(1)", "interpretation.preferencesChanged(1)",
                              "editor.clearModified", "hardCopy(preview, post 7, busy)", "endWait"}));
    EXPECT_EQ(fakes.services.fBeginWaits, fakes.services.fEndWaits);
    // The page stays where it was.
    EXPECT_EQ(current(), window->tabPreferences);
}

TEST_F(TestWindow, InvalidPendingPreferencesPrintTheLastAppliedOnes)
{
    open();
    watchHardCopies();
    clickTab(window->tabPreferences);
    window->boxPreferencesEditor->edtPost->setValue(1);
    calls();
    window->print();
    // An invalid pending edit shows its error but does not stop printing. The hard copy gets the
    // last applied post colour, 2.
    EXPECT_EQ(calls(),
              (Calls{"editor.storePreferences",
                     "showError: The pre-bronchial and post-bronchial graph colours cannot be the same colour",
                     "hardCopy(print, post 2)"}));
    EXPECT_TRUE(window->boxPreferencesEditor->isModified());
}

TEST_F(TestWindow, PrintFromAnotherPageAsksNoPreferencesAndUnassignedDoesNothing)
{
    open();
    // With no hard-copy receiver assigned, preview does nothing and journals nothing.
    window->printPreview(); // no receiver yet
    EXPECT_EQ(calls(), Calls{});
    watchHardCopies();
    window->print();
    window->printPreview();
    // Printed from the analysis page, where no edit is pending, so no preferences are stored
    // first.
    EXPECT_EQ(calls(), (Calls{"hardCopy(print, post 2)", "hardCopy(preview, post 2)"}));
}

TEST_F(TestWindow, RefusedPatientDetailsShowTheirPage)
{
    open();
    EXPECT_TRUE(window->validatePatientDetails());
    EXPECT_EQ(current(), window->tabAnalysis);

    PatientParameters lPatient = quarn::samplePatient();
    // A weight of 0.5 is refused by the patient details check.
    lPatient.setWeight(PerishableGen<Mass>(Mass(0.5, 0), DateTime(2003, 3, 1, 9, 0, 0)));
    window->patientProfile->setPatientParameters(lPatient);
    calls();
    EXPECT_FALSE(window->validatePatientDetails());
    // The refusal brings the patient page forward, so the user sees the field to mend.
    EXPECT_EQ(current(), window->tabPatient);
    EXPECT_FALSE(window->canPrint());
    EXPECT_EQ(calls(), Calls{"showError: Ensure patient weight and height are non zero"});
}

TEST_F(TestWindow, CaptionNamesTheTestDate)
{
    EXPECT_EQ(window->caption(), " (Test date : 01/03/2003)");
}

TEST_F(TestWindow, HelperIsSetOnceAndNeverNull)
{
    // Captures assertion failures as messages, so a failed precondition can be checked instead of
    // ending the test.
    quarn::AssertionCapture lCapture;
    // The test owns the refused second helper and frees it.
    auto lSecond = std::make_unique<FakeMediatorHelper>(original, window->patientProfile, window->boxPreferencesEditor,
                                                        window->boxAnalysis, window->boxInterpretation);
    const std::string lTwice = quarn::AssertionCapture::messageOf([&] { window->setHelper(lSecond.get()); });
    EXPECT_TRUE(quarn::isAssertion(lTwice, "fHelper == NULL", "qfBaseDiagnosticTestMediator")) << lTwice;

    TfrmBaseDiagnosticTestMediator lBare(nullptr);
    const std::string lMissing = quarn::AssertionCapture::messageOf([&] { lBare.helper(); });
    EXPECT_TRUE(quarn::isAssertion(lMissing, "fHelper", "qfBaseDiagnosticTestMediator")) << lMissing;
    const std::string lNull = quarn::AssertionCapture::messageOf([&] { lBare.setHelper(nullptr); });
    EXPECT_TRUE(quarn::isAssertion(lNull, "pHelper", "qfBaseDiagnosticTestMediator")) << lNull;
}

TEST_F(TestWindow, ClosingClearsTheStatusPanelAndTheBoxesGoBeforeTheRecord)
{
    open();
    window.reset();
    Calls lCalls = calls();
    // Five calls in all: the status panel is cleared first, the record is destroyed last, and the
    // three boxes go in between.
    ASSERT_EQ(lCalls.size(), 5u);
    EXPECT_EQ(lCalls.front(), "clearStatus2");
    EXPECT_EQ(lCalls.back(), "record.destroyed");
    // The boxes may be destroyed in any order, so only the middle three entries are sorted before
    // comparing.
    std::sort(lCalls.begin() + 1, lCalls.end() - 1);
    EXPECT_EQ(lCalls, (Calls{"clearStatus2", "analysis.destroyed", "editor.destroyed", "interpretation.destroyed",
                             "record.destroyed"}));
}
