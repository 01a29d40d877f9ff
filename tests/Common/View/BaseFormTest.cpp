// The first-show step of forms and the enabling of a form's controls.

#include "Common/Model/Assertion.h"
#include "Common/View/TBaseForm.h"
#include "SupportQt/ShellFakes.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records whose first-show step ran and which events reached it.
struct Recorder {
    // Names of forms whose afterFirstShow ran, in run order.
    std::vector<std::string> steps;
    // One entry per FirstShow event seen, as "<receiver> got X". X is the named form's objectName,
    // "gone" when the event names a form that no longer exists, or "self" when it names none.
    std::vector<std::string> receivedFor;
};

class RecordingForm : public TBaseForm {
public:
    RecordingForm(const char* pName, Recorder& pRecorder, bool pMain = false)
        : TBaseForm(nullptr), fName(pName), fRecorder(pRecorder), fMain(pMain)
    {
        // Only a form built with pMain registers as the application main form. The destructor
        // clears it again, so no test leaves a main form behind, which the lonely-form test
        // asserts.
        if (fMain)
            setApplicationMainForm(this);
    }
    ~RecordingForm() override
    {
        if (fMain)
            setApplicationMainForm(nullptr);
    }
    void afterFirstShow() override
    {
        // The base step runs first, so isShown already holds when the name is recorded.
        TBaseForm::afterFirstShow();
        fRecorder.steps.push_back(fName);
    }
    bool isMainForm() const override { return fMain; }

protected:
    void customEvent(QEvent* pEvent) override
    {
        if (pEvent->type() == static_cast<QEvent::Type>(quarn::FormEvent::FirstShow)) {
            auto* lEvent = static_cast<quarn::FirstShowEvent*>(pEvent);
            fRecorder.receivedFor.push_back(fName + " got " +
                                            (lEvent->form() ? lEvent->form()->objectName().toStdString()
                                                            : std::string(lEvent->namesForm() ? "gone" : "self")));
        }
        // Every event is passed on, so the base class still handles FirstShow after it is
        // recorded.
        TBaseForm::customEvent(pEvent);
    }

private:
    std::string fName;
    Recorder& fRecorder;
    bool fMain;
};

// sendPostedEvents delivers the posted FirstShow event; processEvents then handles anything it
// queued.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST(BaseForm, MainFormRunsItsOwnStepOnceAfterTheShowNotDuringIt)
{
    Recorder lRecorder;
    RecordingForm lMain("main", lRecorder, true);
    lMain.show();
    EXPECT_TRUE(lRecorder.steps.empty()) << "the step is posted, not run inside the show";
    EXPECT_FALSE(lMain.isShown());
    settle();
    EXPECT_EQ(lRecorder.steps, (std::vector<std::string>{"main"}));
    EXPECT_EQ(lRecorder.receivedFor, (std::vector<std::string>{"main got self"}));
    EXPECT_TRUE(lMain.isShown());

    lMain.hide();
    lMain.show();
    settle();
    EXPECT_EQ(lRecorder.steps.size(), 1u) << "a second show posts nothing";
}

TEST(BaseForm, OtherFormsRunTheirStepFromTheMainFormsQueue)
{
    Recorder lRecorder;
    RecordingForm lMain("main", lRecorder, true);
    RecordingForm lDialog("dialog", lRecorder);
    lDialog.setObjectName(QStringLiteral("dialog"));
    lDialog.show();
    settle();
    EXPECT_EQ(lRecorder.steps, (std::vector<std::string>{"dialog"}));
    // The event is posted to the main form and names the dialog; the dialog's step runs, and the
    // main form, never shown, stays not shown.
    EXPECT_EQ(lRecorder.receivedFor, (std::vector<std::string>{"main got dialog"}));
    EXPECT_FALSE(lMain.isShown());
}

TEST(BaseForm, WithoutMainFormAFormRunsItsOwnStep)
{
    ASSERT_EQ(TBaseForm::applicationMainForm(), nullptr);
    Recorder lRecorder;
    RecordingForm lLonely("lonely", lRecorder);
    lLonely.show();
    settle();
    EXPECT_EQ(lRecorder.steps, (std::vector<std::string>{"lonely"}));
    EXPECT_EQ(lRecorder.receivedFor, (std::vector<std::string>{"lonely got self"}));
}

TEST(BaseForm, FormDeletedBeforeItsStepRunsIsSkipped)
{
    Recorder lRecorder;
    RecordingForm lMain("main", lRecorder, true);
    auto lDialog = std::make_unique<RecordingForm>("dialog", lRecorder);
    lDialog->show();
    // Deleting the dialog before the queue runs leaves an event whose form() is null while
    // namesForm() is true; the main form must then skip both steps.
    lDialog.reset();
    settle();
    EXPECT_TRUE(lRecorder.steps.empty());
    EXPECT_EQ(lRecorder.receivedFor, (std::vector<std::string>{"main got gone"}))
        << "the event names a form that no longer exists and must not run the main form's own step";
}

TEST(BaseForm, RearmedFormRunsItsStepAfterTheNextShow)
{
    Recorder lRecorder;
    RecordingForm lForm("form", lRecorder);
    lForm.show();
    settle();
    lForm.hide();
    // Rearming lets the next show post the step again, unlike the plain second show in the
    // main-form test, which posted nothing.
    lForm.setFirstShowPending(true);
    lForm.show();
    settle();
    EXPECT_EQ(lRecorder.steps, (std::vector<std::string>{"form", "form"}));
}

TEST(BaseForm, EnableControlsReachesDirectChildrenOnly)
{
    TBaseForm lForm;
    auto* lPanel = new QWidget(&lForm);
    auto* lButton = new QPushButton(lPanel);
    auto* lInner = new QWidget(lPanel);
    auto* lGrandChild = new QLineEdit(lInner);
    // Only lPanel's direct children get WA_ForceDisabled. The grandchild is disabled by
    // inheritance alone, so re-enabling the panel's children brings it back, and lPanel itself is
    // untouched.
    lForm.enableControls(lPanel, false);
    EXPECT_FALSE(lButton->isEnabled());
    EXPECT_FALSE(lInner->isEnabled());
    EXPECT_TRUE(lInner->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(lGrandChild->testAttribute(Qt::WA_ForceDisabled)) << "grand-children keep their own flag";
    EXPECT_TRUE(lPanel->isEnabled());
    lForm.enableControls(lPanel, true);
    EXPECT_TRUE(lButton->isEnabled());
    EXPECT_TRUE(lGrandChild->isEnabled());
}

TEST(BaseForm, EnableControlsWithoutParentBreaksItsRule)
{
    // The throwing handler turns the failed pParent assertion into a catchable AssertionFailure;
    // the previous handler is restored afterwards.
    const auto lPrevious = quarn::setAssertionHandler(quarn::throwingAssertionHandler);
    TBaseForm lForm;
    try {
        lForm.enableControls(nullptr, true);
        ADD_FAILURE() << "no assertion";
    } catch (const quarn::AssertionFailure& lFailure) {
        EXPECT_NE(std::string(lFailure.what()).find("Assertion failed: pParent, file "), std::string::npos);
    }
    quarn::setAssertionHandler(lPrevious);
}
