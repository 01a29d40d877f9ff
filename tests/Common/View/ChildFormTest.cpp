// Child windows: their tool buttons, their state and their close requests.

#include "Common/View/TBaseChildForm.h"
#include "SupportQt/ShellFakes.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A main form that counts the events child windows post to it.
class EventCountingMain : public TBaseForm {
public:
    // Registers as the application main form, so child windows post their events here; the
    // destructor unregisters it.
    EventCountingMain() { setApplicationMainForm(this); }
    ~EventCountingMain() override { setApplicationMainForm(nullptr); }
    bool isMainForm() const override { return true; }

    // Form pointer from each CloseChildForm event, in arrival order; any other event types go to
    // TBaseForm.
    std::vector<TBaseChildForm*> closeRequests;
    // State value from each ChildStateChanged event, in arrival order.
    std::vector<int> states;

protected:
    void customEvent(QEvent* pEvent) override
    {
        if (pEvent->type() == static_cast<QEvent::Type>(quarn::FormEvent::CloseChildForm))
            closeRequests.push_back(static_cast<quarn::CloseChildFormEvent*>(pEvent)->form());
        else if (pEvent->type() == static_cast<QEvent::Type>(quarn::FormEvent::ChildStateChanged))
            states.push_back(static_cast<quarn::ChildStateChangedEvent*>(pEvent)->state());
        else
            TBaseForm::customEvent(pEvent);
    }
};

class ChildForm : public ::testing::Test {
protected:
    // Declared before main, so the fakes exist while the main form is built and outlive it.
    quarn::ShellFakes fakes;
    EventCountingMain main;
};

} // namespace

TEST_F(ChildForm, ButtonsByNumberTakeTheToolButtonTextsAsTheyAre)
{
    struct Case {
        int number;
        const char* caption;
        const char* hint;
    };
    // Each number picks a fixed caption and hint; they must come back unchanged, with no
    // translation step.
    const Case lCases[] = {{19, "&Print", "Print to printer"}, {2, "&Close", "Close the current form"},
                           {20, "P&review", "Print Preview"}};
    TBaseChildForm lForm(nullptr);
    for (const Case& lCase : lCases) {
        // The first flag here is false, and the definition reports itself disabled, not a
        // separator, and visible.
        const ButtonDefinition& lDefinition = lForm.addButton(lCase.number, 4, NotifyEvent(), false, false);
        EXPECT_EQ(lDefinition.caption().toStdString(), lCase.caption);
        EXPECT_EQ(lDefinition.hint().toStdString(), lCase.hint);
        EXPECT_FALSE(lDefinition.enabled());
        EXPECT_EQ(lDefinition.separator(), 0);
        EXPECT_TRUE(lDefinition.visible());
    }
    const ButtonDefinition& lSeparator = lForm.addSeparator();
    EXPECT_TRUE(lSeparator.caption().isEmpty());
    EXPECT_TRUE(lSeparator.hint().isEmpty());
    EXPECT_EQ(lSeparator.imageIndex(), -1);
    EXPECT_TRUE(lSeparator.enabled());
    EXPECT_NE(lSeparator.separator(), 0);
    // Indices count from 0 in the order of addition, so the separator after three buttons is 3.
    EXPECT_EQ(lSeparator.index(), 3);
}

TEST_F(ChildForm, ButtonsByTextAreTranslatedAndKeepTheirPlace)
{
    // Only the caption goes through translation: the caption becomes "&Vergroot" while the hint
    // stays "Zoom in".
    fakes.core.localization.addTranslation("&Zoom", "&Vergroot");
    TBaseChildForm lForm(nullptr);
    ButtonDefinition& lFirst = lForm.addButton(QStringLiteral("&Zoom"), QStringLiteral("Zoom in"), NotifyEvent(), 7,
                                               true, false);
    // Callers keep the reference for the form's life; later additions must not move it.
    for (int i = 0; i < 200; ++i)
        lForm.addButton(QStringLiteral("b"), QStringLiteral("h"), NotifyEvent(), -1, true, false);
    // After 200 more additions the first definition keeps its address. The last one, the 201st,
    // has index 200.
    EXPECT_EQ(&lFirst, &lForm.buttons().front());
    EXPECT_EQ(lFirst.caption(), QStringLiteral("&Vergroot"));
    EXPECT_EQ(lFirst.hint(), QStringLiteral("Zoom in"));
    EXPECT_EQ(lFirst.imageIndex(), 7);
    EXPECT_EQ(lForm.buttons().back().index(), 200);
}

TEST_F(ChildForm, PublishHandsTheChangedEventToEveryDefinitionThenFiresTheList)
{
    TBaseChildForm lForm(nullptr);
    ButtonDefinition& lPrint = lForm.addButton(19, -1, NotifyEvent(), true, false);
    std::vector<std::string> lCalls;
    // Stored only: definitions start calling it at the next publishButtons, as the empty lCalls
    // shows.
    lForm.setButtonChanged([&](QObject* pSender, ButtonDefinition& pDefinition, int pIndex) {
        lCalls.push_back("changed " + std::to_string(pIndex) + (pDefinition.enabled() ? " on" : " off") +
                         (pSender == QCoreApplication::instance() ? " by app" : " by ?"));
    });
    lPrint.setEnabled(false);
    EXPECT_TRUE(lCalls.empty()) << "before a publish the definition only stores the value";

    lForm.setButtonsChanged([&](QObject* pSender, ButtonList& pButtons) {
        lCalls.push_back("rebuild " + std::to_string(pButtons.size()) + (pSender == &lForm ? " by form" : " by ?"));
    });
    // Publishing calls the list handler once, with the form as sender and one button. Afterwards
    // each setter on a definition calls the changed handler with the application as sender, even
    // when the value does not change.
    lForm.publishButtons();
    lPrint.setEnabled(false); // the same value still notifies
    lPrint.setVisible(true);
    EXPECT_EQ(lCalls, (std::vector<std::string>{"rebuild 1 by form", "changed 0 off by app", "changed 0 off by app"}));

    lCalls.clear();
    // Replacing the handler does not reach the definitions; they keep calling the old one until
    // the next publish.
    lForm.setButtonChanged([&](QObject*, ButtonDefinition&, int) { lCalls.push_back("new handler"); });
    lPrint.setEnabled(true);
    EXPECT_EQ(lCalls, (std::vector<std::string>{"changed 0 on by app"})) << "the new handler waits for a publish";
    lForm.publishButtons();
    lCalls.clear();
    lPrint.setEnabled(true);
    EXPECT_EQ(lCalls, (std::vector<std::string>{"new handler"}));
}

TEST_F(ChildForm, PrintFlagsFireTheirEventsEvenWhenUnchanged)
{
    TBaseChildForm lForm(nullptr);
    std::vector<std::string> lCalls;
    lForm.setCanPrintChanged([&](bool pValue) { lCalls.push_back(pValue ? "print on" : "print off"); });
    lForm.setCanPreviewChanged([&](bool pValue) { lCalls.push_back(pValue ? "preview on" : "preview off"); });
    // Each setCanPrint call fires its event, even with an unchanged value. initialise then sets
    // both flags false and fires print off, then preview off.
    lForm.setCanPrint(true);
    lForm.setCanPrint(true);
    lForm.initialise();
    EXPECT_EQ(lCalls, (std::vector<std::string>{"print on", "print on", "print off", "preview off"}));
    EXPECT_FALSE(lForm.canPrint());
    EXPECT_FALSE(lForm.canPreview());
}

TEST_F(ChildForm, StateChangePostsOnlyWhenTheStateChanges)
{
    TBaseChildForm lForm(nullptr);
    // setStateOne moves the state to 1 and posts once; setState(1) finds the state already 1 and
    // posts nothing, so main sees a single 1.
    lForm.setStateOne();
    lForm.setState(1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(main.states, (std::vector<int>{1}));
    EXPECT_EQ(lForm.state(), 1);
}

TEST_F(ChildForm, WithoutOwnerTheMainFormIsTheParent)
{
    // A null owner makes the main form the parent; the child stays a hidden, non-window widget.
    TBaseChildForm lOrphan(nullptr);
    EXPECT_EQ(lOrphan.parentWidget(), &main);
    EXPECT_FALSE(lOrphan.isWindow()) << "a child window is part of its parent, not a window of its own";
    EXPECT_TRUE(lOrphan.isHidden());
    QWidget lPanel;
    auto* lChild = new TBaseChildForm(&lPanel);
    EXPECT_EQ(lChild->parentWidget(), &lPanel);
}

TEST_F(ChildForm, CloseRequestClearsTheSecondPanelAndNamesTheWindow)
{
    TBaseChildForm lForm(nullptr);
    // requestClose posts CloseChildForm naming this form, and one clearStatus2 call is recorded;
    // the event arrives only when posted events are sent.
    lForm.requestClose();
    EXPECT_TRUE(main.closeRequests.empty()) << "posted, not sent";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(main.closeRequests, (std::vector<TBaseChildForm*>{&lForm}));
    EXPECT_EQ(fakes.entries("clearStatus2").size(), 1u);

    // A refusing close query posts nothing, but the panel was emptied all the same.
    lForm.OnCloseQuery = [] { return false; };
    // OnCloseQuery returning false stops the post, yet clearStatus2 is still recorded a second
    // time.
    lForm.closeButtonClick(nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(main.closeRequests.size(), 1u);
    EXPECT_EQ(fakes.entries("clearStatus2").size(), 2u);
}
