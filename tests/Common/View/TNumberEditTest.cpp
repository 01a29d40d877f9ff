/*
 * Tests a numeric line edit. It formats its value with a display format and the locale's
 * separators, colours negative values, and filters each keystroke as well as any pasted, dropped
 * or middle-clicked text. When the focus leaves, it checks the value's range, and on a refusal it
 * keeps the focus. Form builds a window with two edits, a default OK button and a cancel button,
 * so Enter, Escape, Tab and focus moves can be driven with real events. Helper functions bring
 * text in by keys, by context menu and by drop, so one table of cases runs through each of these
 * paths. Refusal tests count the error messages and check where the focus ends up.
 */
#include "Common/View/TNumberEdit.h"

#include "ControlTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace quarn;

namespace {

class TNumberEditTest : public ::testing::Test {
protected:
    // Collects the error messages the edits show; tests read them with errors().
    MessageFakes fakes;
    LocaleScope locale{"en_US"};
};

// A form with two edits and the two buttons Enter and Escape reach.
struct Form {
    // The window is declared first, so it exists before the children that name it as parent. Qt
    // deletes those children together with it.
    QWidget window;
    TNumberEdit* first = new TNumberEdit(&window);
    TNumberEdit* second = new TNumberEdit(&window);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &window);
    QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), &window);
    int okClicks = 0;
    int cancelClicks = 0;
    Form()
    {
        // Moves the second edit so the two edits do not overlap.
        second->move(0, 30);
        // A default button is the one Enter presses.
        ok->setDefault(true);
        // The cancel button is marked with this property instead of being found by its text.
        cancel->setProperty(cancelButtonProperty, true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancelClicks; });
        window.resize(200, 100);
    }
};

// A negative cursor position types at the current cursor; 0 types in front of the text, which is
// how the sign cases reach the start.
void type(TNumberEdit& pEdit, const QString& pText, int pCursor = -1)
{
    if (pCursor >= 0)
        pEdit.setCursorPosition(pCursor);
    QTest::keyClicks(&pEdit, pText);
}

TEST_F(TNumberEditTest, FormatsWithTheDisplayFormatAndColoursBySign)
{
    TNumberEdit lEdit;
    int lChanges = 0;
    lEdit.OnChange = [&](QObject* pSender) {
        EXPECT_EQ(pSender, &lEdit);
        ++lChanges;
    };
    // A new edit shows 0 in its default currency format. Negative values appear in parentheses and
    // red, as with -2.
    EXPECT_EQ(lEdit.text(), "$0.00");
    EXPECT_EQ(lEdit.Value(), 0.0);
    const QColor lPositive = lEdit.palette().color(QPalette::Text);
    EXPECT_EQ(lEdit.PosColor(), lPositive);

    lEdit.SetFieldValue(1234.5);
    EXPECT_EQ(lEdit.text(), "$1,234.50");
    lEdit.SetFieldValue(-2);
    EXPECT_EQ(lEdit.text(), "($2.00)");
    EXPECT_EQ(lEdit.palette().color(QPalette::Text), QColor(255, 0, 0));
    // Changing the format or the negative colour redraws the current value at once.
    // SetIsNull(false) shows 0.0 in the positive colour.
    lEdit.SetFormat(QStringLiteral("0.0"));
    EXPECT_EQ(lEdit.text(), "-2.0");
    lEdit.SetNegColor(Qt::blue);
    EXPECT_EQ(lEdit.palette().color(QPalette::Text), QColor(Qt::blue));
    lEdit.SetIsNull(false);
    EXPECT_EQ(lEdit.text(), "0.0");
    EXPECT_EQ(lEdit.palette().color(QPalette::Text), lPositive);
    EXPECT_EQ(lChanges, 0) << "formatting never fires OnChange";

    // One typed key fires one OnChange. No call made by the code fires any.
    type(lEdit, QStringLiteral("5"));
    EXPECT_EQ(lChanges, 1);
}

TEST_F(TNumberEditTest, UsesTheSeparatorsOfTheLocale)
{
    LocaleScope lGerman("de_DE");
    TNumberEdit lEdit;
    lEdit.SetFieldValue(1234.5);
    // In de_DE the point groups thousands and the comma separates the fraction.
    EXPECT_EQ(lEdit.text(), "$1.234,50");
    EXPECT_EQ(lEdit.Value(), 1234.5);

    lEdit.clear();
    // The typed point is refused as a key, so "12.5,25" arrives as 125,25.
    type(lEdit, QStringLiteral("12.5,25"));
    EXPECT_EQ(lEdit.text(), "125,25") << "the point is no separator here";
    EXPECT_EQ(lEdit.Value(), 125.25);

    lEdit.SetMaxIntegralValue(100);
    lEdit.DoEnter();
    lEdit.DoExit();
    ASSERT_EQ(fakes.errors().size(), 1u);
    // The range message formats both numbers with the display format and the German separators.
    EXPECT_EQ(fakes.errors()[0],
              "The value '$125,25' is greater than the maximum allowed value '$100,00'. Please enter a valid value");
}

TEST_F(TNumberEditTest, ParsesTheText)
{
    const struct {
        const char* text;
        double value;
    } lCases[] = {
        {"($1,234.50)", -1234.5}, {"12abc3", 123}, {"$", 0}, {"-7.5", -7.5}, {"7-", -7}, {".5", 0.5}, {"5.", 5},
    };
    for (const auto& c : lCases) {
        TNumberEdit lEdit;
        lEdit.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(lEdit.Value(), c.value) << c.text;
    }
    TNumberEdit lEdit;
    lEdit.SetFieldValue(4);
    // Two separators, or a separator with no digits, cannot be read, so the previous value of 4
    // stays.
    for (const char* lBad : {"1.2.3", "."}) {
        lEdit.setText(QString::fromLatin1(lBad));
        EXPECT_EQ(lEdit.Value(), 4.0) << lBad << " leaves the value as it was";
    }
    lEdit.setText(QString());
    EXPECT_EQ(lEdit.Value(), 4.0) << "an empty text leaves the value";
}

TEST_F(TNumberEditTest, KeyFilter)
{
    TNumberEdit lEdit;
    lEdit.clear();
    type(lEdit, QStringLiteral("1a2 3.456"));
    // With two decimal places, the third fraction digit is refused along with the letter and the
    // blank.
    EXPECT_EQ(lEdit.text(), "123.45") << "letters, blanks and a third fraction digit are refused";

    // Fraction digits are also limited by value: with 9 the most allowed, "15" is refused and "1"
    // is kept.
    lEdit.SetMaxFractionalValue(9);
    lEdit.clear();
    type(lEdit, QStringLiteral("1.15"));
    EXPECT_EQ(lEdit.text(), "1.1") << "15 would exceed 9";

    lEdit.SetMaxFractionalValue(99);
    lEdit.clear();
    type(lEdit, QStringLiteral("12"));
    type(lEdit, QStringLiteral("-"), 1);
    EXPECT_EQ(lEdit.text(), "12") << "a sign only at the start";
    type(lEdit, QStringLiteral("-"), 0);
    EXPECT_EQ(lEdit.text(), "-12");
    // A second sign at the start is refused, and so is a digit typed in front of the sign.
    type(lEdit, QStringLiteral("-"), 0);
    type(lEdit, QStringLiteral("5"), 0);
    EXPECT_EQ(lEdit.text(), "-12") << "one sign, and nothing before it";

    // The whole text selected: a sign replaces it only when negatives are allowed.
    lEdit.selectAll();
    // While the minimum is not negative, typing a sign over the whole selected text is refused;
    // once the minimum is -10, the sign replaces the text.
    type(lEdit, QStringLiteral("-"));
    EXPECT_EQ(lEdit.text(), "-12");
    lEdit.SetMinIntegralValue(-10);
    lEdit.selectAll();
    type(lEdit, QStringLiteral("-"));
    EXPECT_EQ(lEdit.text(), "-");

    lEdit.setText(QStringLiteral("1.5"));
    // This selects ".5", which holds the only separator. Typing "." over it is still refused, so
    // the filter counts the separator in the text as it stands.
    lEdit.setSelection(1, 2);
    type(lEdit, QStringLiteral("."));
    EXPECT_EQ(lEdit.text(), "1.5") << "a second separator, even over the first";
    // The selection survives the refused key, so Backspace removes ".5".
    QTest::keyClick(&lEdit, Qt::Key_Backspace);
    EXPECT_EQ(lEdit.text(), "1") << "backspace and deleting keys pass";
    QGuiApplication::clipboard()->setText(QStringLiteral("x9"));
    QTest::keyClick(&lEdit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(lEdit.text(), "1") << "no paste past the filter";
}

// Every way of bringing in text that was not typed, on an edit that holds
// feet and inches (2 places, fractions up to 11).
void pasteByKeys(TNumberEdit& pEdit, const QString& pText, Qt::Key pKey, Qt::KeyboardModifier pModifier)
{
    // The clipboard is filled before the key is sent, because the shortcut pastes whatever it
    // holds at that moment.
    QGuiApplication::clipboard()->setText(pText);
    QTest::keyClick(&pEdit, pKey, pModifier);
}

void pasteByMenu(TNumberEdit& pEdit, const QString& pText)
{
    QGuiApplication::clipboard()->setText(pText);
    // Opening the edit's own context menu means the paste goes through the same action a user
    // clicks.
    QContextMenuEvent lEvent(QContextMenuEvent::Mouse, QPoint(5, 5), pEdit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&pEdit, &lEvent);
    auto* lMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(lMenu, nullptr);
    QAction* lPaste = nullptr;
    // Qt's standard line edit menu marks the mnemonic with an ampersand, so the action is matched
    // by "&Paste" at the start of its text.
    for (QAction* lAction : lMenu->actions())
        if (lAction->text().startsWith(QStringLiteral("&Paste")))
            lPaste = lAction;
    ASSERT_NE(lPaste, nullptr);
    // The click is only meaningful while Paste is enabled, that is, while the clipboard holds
    // text.
    ASSERT_TRUE(lPaste->isEnabled());
    QTest::mouseClick(lMenu, Qt::LeftButton, Qt::NoModifier, lMenu->actionGeometry(lPaste).center());
    lMenu->close();
}

void drop(TNumberEdit& pEdit, const QString& pText)
{
    QMimeData lData;
    lData.setText(pText);
    const QPointF lAt(pEdit.width() - 2, pEdit.height() / 2.0); // behind the text (right-aligned)
    // The drag-enter event comes first, as in a real drag, before the drop at the same point.
    QDragEnterEvent lEnter(lAt.toPoint(), Qt::CopyAction, &lData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&pEdit, &lEnter);
    QDropEvent lDrop(lAt, Qt::CopyAction, &lData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&pEdit, &lDrop);
}

TEST_F(TNumberEditTest, PastedAndDroppedTextPassesTheKeyFilter)
{
    const struct {
        const char* how;
        std::function<void(TNumberEdit&, const QString&)> bringIn;
    } lWays[] = {
        {"Ctrl+V", [](TNumberEdit& e, const QString& t) { pasteByKeys(e, t, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [](TNumberEdit& e, const QString& t) { pasteByKeys(e, t, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"context menu", pasteByMenu},
        {"drop", drop},
    };
    const struct {
        const char* before;
        const char* brought;
        const char* after;
    } lCases[] = {
        {"", "5.15", ""},     // 15 inches exceed 11
        {"", "5.1", "5.1"},   // typeable: goes in
        {"", " 5.1\n", "5.1"}, // copied with blanks around
        {"", "5.123", ""},    // more places than 2
        {"", "5x", ""},       // a letter refuses the whole text
        {"5", "-1", "5"},     // a sign behind a digit
        {"5.1", ".2", "5.1"}, // a second separator
    };
    // Every way of bringing text in meets every case. A fresh Form for each pair keeps text, focus
    // and clipboard effects from carrying over to the next pair.
    for (const auto& lWay : lWays) {
        for (const auto& lCase : lCases) {
            SCOPED_TRACE(std::string(lWay.how) + " '" + lCase.brought + "' after '" + lCase.before + "'");
            Form lForm;
            TNumberEdit& lEdit = *lForm.first;
            // With 11 as the most allowed fraction value, the fraction holds inches as in feet and
            // inches.
            lEdit.SetMaxFractionalValue(11);
            // The window must be active so that focus, shortcuts and menus reach the edit.
            ASSERT_TRUE(activate(lForm.window));
            lEdit.setFocus();
            lEdit.setText(QString::fromLatin1(lCase.before));
            // Clearing the selection and putting the cursor at the end makes the brought text
            // append rather than replace.
            lEdit.deselect();
            lEdit.setCursorPosition(int(lEdit.text().size()));
            lWay.bringIn(lEdit, QString::fromLatin1(lCase.brought));
            // Brought text is trimmed and then either goes in whole or not at all. A refusal
            // leaves the text that was there before, as "5" shows.
            EXPECT_EQ(lEdit.text(), QString::fromLatin1(lCase.after));
        }
    }
}

TEST_F(TNumberEditTest, MiddleButtonPastesTheSelectionThroughTheFilter)
{
    // Some displays keep no separate mouse selection, and there middle-click paste cannot happen.
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "this display keeps no selection to paste";
    Form lForm;
    TNumberEdit& lEdit = *lForm.first;
    lEdit.SetMaxFractionalValue(11);
    ASSERT_TRUE(activate(lForm.window));
    for (const char* lBrought : {"5.15", "5.1"}) {
        lEdit.clear();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(lBrought), QClipboard::Selection);
        QTest::mouseClick(&lEdit, Qt::MiddleButton, Qt::NoModifier, QPoint(lEdit.width() - 2, lEdit.height() / 2));
        // Of the two selections, only "5.1" passes; "5.15" exceeds the 11 limit and leaves the
        // edit empty.
        EXPECT_EQ(lEdit.text(), QString(lBrought) == "5.1" ? QStringLiteral("5.1") : QString()) << lBrought;
    }
}

TEST_F(TNumberEditTest, RangeMessagesOnLeaving)
{
    const struct {
        double minimum;
        double maximum;
        const char* typed;
        const char* message;
    } lCases[] = {
        {0, 100, "-5", "The value must be greater than or equal to zero. Please enter a valid value"},
        {2, 100, "1", "The value '1.0' is less than the minimum allowed value '2.0'. Please enter a valid value"},
        {-3, 10, "11", "The value '11.0' is greater than the maximum allowed value '10.0'. Please enter a valid value"},
        {0, 0, "99999999", nullptr}, // no maximum
        {2, 10, "", nullptr},        // an empty text is not checked
        {2, 10, "10", nullptr},
    };
    for (const auto& c : lCases) {
        Form lForm;
        TNumberEdit& lEdit = *lForm.first;
        lEdit.SetFormat(QStringLiteral("0.0"));
        lEdit.SetMinIntegralValue(c.minimum);
        lEdit.SetMaxIntegralValue(c.maximum);
        lEdit.SetFieldValue(4);
        int lExits = 0;
        lEdit.OnExit = [&](QObject*) { ++lExits; };
        ASSERT_TRUE(activate(lForm.window));
        ASSERT_TRUE(lEdit.hasFocus());
        lEdit.setText(QString::fromLatin1(c.typed));
        // Moving the focus to the second edit is the leaving step that runs the check.
        lForm.second->setFocus();
        const std::vector<std::string> lErrors = fakes.errors();
        if (c.message) {
            ASSERT_EQ(lErrors.size(), 1u) << c.typed;
            EXPECT_EQ(lErrors[0], c.message);
            // On a refusal, the value held when the focus arrived comes back, the focus stays, and
            // OnExit is not called.
            EXPECT_EQ(lEdit.text(), "4.0") << "the number held on arrival comes back";
            EXPECT_TRUE(lEdit.hasFocus());
            EXPECT_TRUE(lEdit.leaveRefused());
            EXPECT_EQ(lExits, 0);
        } else {
            EXPECT_TRUE(lErrors.empty()) << c.typed;
            EXPECT_TRUE(lForm.second->hasFocus());
            EXPECT_FALSE(lEdit.leaveRefused());
            EXPECT_EQ(lExits, 1);
        }
        // The fixture's fakes live across the loop, so the journal is emptied to keep each case's
        // count at one message.
        fakes.journal.clear();
    }
}

// A message box takes the activation from the form while it shows; the focus
// it takes and gives back must not check the edit again.
class ModalBoxMessages : public FakeMessageTextBridge {
protected:
    // After recording the error, this activates a separate window and then gives activation back
    // to the form, as a modal box does. The focus coming and going must not set off a second
    // check.
    void doShowError(const std::string& pText) override
    {
        FakeMessageTextBridge::doShowError(pText);
        QWidget* lForm = QApplication::activeWindow();
        QWidget lBox;
        activate(lBox);
        lBox.close();
        // There may be no active window, and then nothing is handed back.
        if (lForm)
            activate(*lForm);
    }
};

// Not a fixture test, because ModalBoxMessages must stand in for the fixture's message fakes.
TEST(TNumberEditFocusTest, RefusalShowsOneMessageWhateverTheFocusDoes)
{
    SystemMessages lTable;
    FakeLocalizationBridge lLocalization;
    ModalBoxMessages lMessages;
    LocaleScope lLocale("en_US");
    Form lForm;
    ASSERT_TRUE(activate(lForm.window));
    // The edit the user moves to holds a number out of its own range: the
    // focus coming back from it is no leaving either.
    lForm.second->SetMinIntegralValue(5);
    // The second edit holds 1, which is below its own minimum of 5. The focus coming back from it
    // must not start its check either.
    lForm.second->SetFieldValue(1);
    lForm.first->setFocus();
    lForm.first->setText(QStringLiteral("-5"));
    QTest::keyClick(lForm.first, Qt::Key_Tab);
    EXPECT_EQ(lMessages.calls().size(), 1u);
    EXPECT_TRUE(lForm.first->hasFocus());
    // Only one message appears. The first edit keeps the focus and shows again the 0 it held on
    // arrival.
    EXPECT_EQ(lForm.first->text(), "$0.00");

    // Enter with a refused number: one message, and the default button is not pressed.
    lForm.first->setText(QStringLiteral("-5"));
    // Enter with a refused number shows one more message and does not press the default button.
    QTest::keyClick(lForm.first, Qt::Key_Return);
    EXPECT_EQ(lMessages.calls().size(), 2u);
    EXPECT_EQ(lForm.okClicks, 0);
    EXPECT_TRUE(lForm.first->hasFocus());
}

TEST_F(TNumberEditTest, EnterPressesTheDefaultButtonAndEscapeTheCancelButton)
{
    Form lForm;
    ASSERT_TRUE(activate(lForm.window));
    TNumberEdit& lEdit = *lForm.first;
    int lExits = 0;
    lEdit.OnExit = [&](QObject*) { ++lExits; };
    lEdit.setFocus();
    lEdit.setText(QStringLiteral("12.5"));
    // Enter runs the leaving step once, so OnExit fires and the text is reformatted. It then
    // presses OK while the focus stays in the edit.
    QTest::keyClick(&lEdit, Qt::Key_Return);
    EXPECT_EQ(lExits, 1);
    EXPECT_EQ(lForm.okClicks, 1);
    EXPECT_TRUE(lEdit.hasFocus());
    EXPECT_EQ(lEdit.text(), "$12.50");

    lEdit.setText(QStringLiteral("-5"));
    // Escape presses the cancel button without checking the range, so -5 stays the held value.
    QTest::keyClick(&lEdit, Qt::Key_Escape);
    EXPECT_EQ(lForm.cancelClicks, 1);
    EXPECT_TRUE(fakes.errors().empty()) << "Escape checks no range";
    EXPECT_EQ(lEdit.GetFieldValue(), -5.0);

    // Buttons inside a panel are not the form's.
    QWidget lPanel(&lForm.window);
    // Once OK is moved into a panel it no longer counts as the form's default button, and okClicks
    // stays at 1.
    lForm.ok->setParent(&lPanel);
    lEdit.setText(QStringLiteral("3"));
    QTest::keyClick(&lEdit, Qt::Key_Return);
    EXPECT_EQ(lForm.okClicks, 1);
}

TEST_F(TNumberEditTest, NullIsAnEmptyText)
{
    TNumberEdit lEdit;
    lEdit.SetFieldValue(3);
    // Clear makes the value null and the text empty. While null, setting 0 shows nothing; a
    // nonzero value is shown and ends the null state.
    lEdit.Clear();
    EXPECT_TRUE(lEdit.GetIsNull());
    lEdit.SetFieldValue(0);
    EXPECT_EQ(lEdit.text(), "") << "the held value changes nothing";
    lEdit.SetFieldValue(7);
    EXPECT_EQ(lEdit.text(), "$7.00");
    EXPECT_FALSE(lEdit.GetIsNull());
}

} // namespace
