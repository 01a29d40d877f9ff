// The child-window stack: which window is current, shown and asked to
// publish its buttons, and what closing leaves.

#include "Common/Model/Assertion.h"
#include "Common/View/TBaseChildForm.h"
#include "Main/FormStack.h"
#include "SupportQt/ShellFakes.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Points at the current fixture's journal; every JournalForm callback and destructor writes
// through it, so it must be set before any form exists.
std::vector<std::string>* gJournal = nullptr;

// Child form that logs its activation, deactivation, button publishing and deletion under its
// name, so a test can compare the exact order of stack events.
class JournalForm : public TBaseChildForm {
public:
    JournalForm(QWidget* pOwner, std::string pName) : TBaseChildForm(pOwner), fName(std::move(pName))
    {
        OnActivate = [this](QObject*) { gJournal->push_back(fName + " activated"); };
        OnDeactivate = [this](QObject*) { gJournal->push_back(fName + " deactivated"); };
        // Logs how many buttons were published; with the single button added in initialise, each
        // publish reads "published 1".
        setButtonsChanged([this](QObject*, ButtonList& pButtons) {
            gJournal->push_back(fName + " published " + std::to_string(pButtons.size()));
        });
    }
    ~JournalForm() override { gJournal->push_back(fName + " deleted"); }
    void initialise() override
    {
        TBaseChildForm::initialise();
        // Adds exactly one button definition, which is why every published entry in the journals
        // counts 1.
        addButton(2, -1, NotifyEvent(), true, false);
    }

private:
    std::string fName;
};

// Change callback handed to the FormStack; it counts calls in the int passed as user data.
void changed(void* pUserData, QWidget*)
{
    ++*static_cast<int*>(pUserData);
}

// Delivers posted events and then processes pending ones, so deferred work such as a form's first
// show has run before the test checks anything.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class Stack : public ::testing::Test {
protected:
    // Members are built in declaration order, so workspace and changes already exist when stack is
    // given them.
    Stack() : stack(&workspace, &changed, &changes)
    {
        gJournal = &journal;
        new QVBoxLayout(&workspace);
        workspace.show();
    }
    // Runs before the members are destroyed, so forms deleted while stack and workspace are torn
    // down still log into this fixture's live journal.
    ~Stack() override { gJournal = &journal; }

    JournalForm* push(const char* pName)
    {
        auto* lForm = new JournalForm(&workspace, pName);
        // The form is already parented to workspace; push makes it current, and settle lets its
        // first show finish.
        stack.push(lForm);
        settle(); // the form's first show completes
        return lForm;
    }

    quarn::ShellFakes fakes;
    std::vector<std::string> journal;
    int changes = 0;
    QWidget workspace;
    // Declared last so it is destroyed first, while workspace and journal still exist.
    FormStack stack;
};

} // namespace

TEST_F(Stack, PushOntoEmptyMakesTheWindowCurrentShownAndPublished)
{
    JournalForm* lForm = push("A");
    EXPECT_EQ(stack.currentIndex(), 0);
    EXPECT_EQ(stack.current(), lForm);
    EXPECT_TRUE(lForm->isVisible());
    EXPECT_EQ(lForm->parentWidget(), &workspace);
    EXPECT_EQ(journal, (std::vector<std::string>{"A published 1", "A activated"}));
    // One change notification for the one push.
    EXPECT_EQ(changes, 1);
    // Names come from nameForTick, which is why they begin with "Name"; the next test checks that
    // two pushes get different names.
    EXPECT_TRUE(lForm->objectName().startsWith(QStringLiteral("Name")));
}

TEST_F(Stack, PushHidesAndDeactivatesTheCurrentWindow)
{
    JournalForm* lFirst = push("A");
    journal.clear();
    JournalForm* lSecond = push("B");
    EXPECT_EQ(stack.currentIndex(), 1);
    EXPECT_EQ(stack.current(), lSecond);
    EXPECT_TRUE(lFirst->isHidden());
    EXPECT_TRUE(lSecond->isVisible());
    // The old current window is deactivated before the new one publishes its buttons and is
    // activated.
    EXPECT_EQ(journal, (std::vector<std::string>{"A deactivated", "B published 1", "B activated"}));
    EXPECT_NE(lFirst->objectName(), lSecond->objectName());
}

TEST_F(Stack, PushInsertsRightAfterTheCurrentWindow)
{
    JournalForm* lA = push("A");
    JournalForm* lB = push("B");
    // With A current again at index 0, the next push goes to index 1, between A and B, and B moves
    // to index 2.
    stack.activate(0);
    JournalForm* lC = push("C");
    ASSERT_EQ(stack.count(), 3);
    EXPECT_EQ(stack.at(0), lA);
    EXPECT_EQ(stack.at(1), lC);
    EXPECT_EQ(stack.at(2), lB);
    EXPECT_EQ(stack.current(), lC);
}

TEST_F(Stack, ClosingTheLastOfTwoBringsTheFirstBack)
{
    JournalForm* lFirst = push("A");
    push("B");
    journal.clear();
    stack.closeCurrent();
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.current(), lFirst);
    EXPECT_TRUE(lFirst->isVisible());
    // B is deactivated and deleted before A publishes its buttons again and is activated.
    EXPECT_EQ(journal, (std::vector<std::string>{"B deactivated", "B deleted", "A published 1", "A activated"}));
}

TEST_F(Stack, ClosingTheOnlyWindowLeavesNoneCurrent)
{
    push("A");
    changes = 0;
    stack.closeCurrent();
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(stack.currentIndex(), -1);
    EXPECT_EQ(stack.current(), nullptr);
    EXPECT_EQ(changes, 1);

    changes = 0;
    // Even with nothing current, the call still sends exactly one change notification.
    stack.closeCurrent(); // nothing current, nothing to close
    EXPECT_EQ(changes, 1);
}

// The first window's first-show step is still pending when B is pushed, so B's push must not hide
// it.
TEST_F(Stack, AWindowNotYetShownIsNotHiddenByTheNextOne)
{
    auto* lFirst = new JournalForm(&workspace, "A");
    stack.push(lFirst); // no events ran: its first-show step is still pending
    ASSERT_FALSE(lFirst->isShown());
    push("B");
    EXPECT_FALSE(lFirst->isHidden());
}

TEST_F(Stack, CloseAllDeletesEveryWindowAndDeactivatesEach)
{
    push("A");
    push("B");
    journal.clear();
    changes = 0;
    stack.closeAll();
    // Windows are closed from index 0 upward, each deactivated and then deleted, with a single
    // change notification for the whole call.
    EXPECT_EQ(journal, (std::vector<std::string>{"A deactivated", "A deleted", "B deactivated", "B deleted"}));
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(Stack, IsASingleton)
{
    EXPECT_EQ(&FormStack::instance(), &stack);
    const auto lPrevious = quarn::setAssertionHandler(quarn::throwingAssertionHandler);
    // A second stack triggers the singleton assertion before any argument is used, so null
    // arguments suffice.
    EXPECT_THROW(FormStack(nullptr, nullptr, nullptr), quarn::AssertionFailure);
    quarn::setAssertionHandler(lPrevious);
}

// Ticks above 2147483647 are read as signed 32-bit values and the minus sign becomes an
// underscore, so the result is still an identifier; 4294967295 reads as -1 and gives Name_1.
TEST(FormStackNames, TickCountsGiveIdentifierNames)
{
    const std::pair<std::uint32_t, const char*> lCases[] = {
        {0u, "Name0"},
        {123456u, "Name123456"},
        {2147483647u, "Name2147483647"},
        {2147483648u, "Name_2147483648"},
        {4294967295u, "Name_1"},
    };
    for (const auto& [lTick, lName] : lCases)
        EXPECT_EQ(FormStack::nameForTick(lTick).toStdString(), lName) << lTick;
}
