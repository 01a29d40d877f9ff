/*
 * A line edit for one number. It filters every key, paste and drop so the text stays a signed
 * decimal within the set fraction places and fraction maximum, and it shows fValue through the
 * display format, coloured by sign. Entering the edit remembers the value. Leaving parses the text
 * and checks fMinimum and fMaximum: it either reformats and fires OnExit, or shows an error,
 * restores the entry value and takes the focus back. Enter and Escape click the window's default
 * or cancel button. gRefusals and fAwayWithWindow keep focus moves caused by messages or window
 * switches from counting as entering or leaving.
 */
#include "Common/View/TNumberEdit.h"

#include "Common/Model/MessageTextBridge.h"
#include "Common/View/LocaleNumbers.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

#include <charconv>

namespace {

constexpr char16_t backspaceKey = 8;
constexpr char16_t returnKey = 13;
constexpr char16_t escapeKey = 27;

// Set while an edit refuses a number: the focus moves that the message and
// the return of the focus cause are not the user leaving another edit.
int gRefusals = 0;

// Sets the flag for the object's lifetime and clears it in the destructor, so early returns also
// clear it.
struct Flag {
    bool& flag;
    explicit Flag(bool& pFlag) : flag(pFlag) { flag = true; }
    ~Flag() { flag = false; }
};

// The window losing or regaining activation (a message box, a menu, another
// program) is not a move of the focus within the form.
bool movesWithinForm(const QFocusEvent* pEvent)
{
    // Only activation and popup reasons count as window-level. Tab, mouse and other reasons count
    // as moves within the form.
    return pEvent->reason() != Qt::ActiveWindowFocusReason && pEvent->reason() != Qt::PopupFocusReason;
}

} // namespace

TNumberEdit::TNumberEdit(QWidget* pOwner) : QLineEdit(pOwner)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(121, 21);
    fPosColor = palette().color(QPalette::Text);
    // fFormatting is set while the code itself writes the text, so OnChange fires only for edits
    // made by the user.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!fFormatting && OnChange)
            OnChange(this);
    });
    FormatText();
}

void TNumberEdit::SetFormat(const QString& pFormat)
{
    // Like the other setters, this returns early when nothing changes, which saves a reformat.
    if (pFormat == fDisplayFormat)
        return;
    fDisplayFormat = pFormat;
    FormatText();
}

void TNumberEdit::SetDecimalPlaces(unsigned short pPlaces)
{
    if (pPlaces == fDecimalPlaces)
        return;
    fDecimalPlaces = pPlaces;
    FormatText();
}

void TNumberEdit::SetPosColor(const QColor& pColor)
{
    if (pColor == fPosColor)
        return;
    fPosColor = pColor;
    FormatText();
}

void TNumberEdit::SetNegColor(const QColor& pColor)
{
    if (pColor == fNegColor)
        return;
    fNegColor = pColor;
    FormatText();
}

double TNumberEdit::GetFieldValue()
{
    // Parses the current text first. An empty text leaves the last fValue; an unreadable text
    // beeps and leaves it too.
    UnFormatText();
    return fValue;
}

void TNumberEdit::SetFieldValue(double pValue)
{
    // An equal value returns at once and leaves the text as it is.
    if (pValue == fValue)
        return;
    fValue = pValue;
    FormatText();
}

void TNumberEdit::SetIsNull(bool pNull)
{
    // Null means value 0 with an empty text. setTextQuietly keeps this from firing OnChange.
    fValue = 0.0;
    if (pNull)
        setTextQuietly(QString());
    else
        FormatText();
}

QString TNumberEdit::formatted(double pValue) const { return quarn::formatLocaleFloat(fDisplayFormat, pValue); }

void TNumberEdit::setTextQuietly(const QString& pText)
{
    Flag lFormatting(fFormatting);
    setText(pText);
}

void TNumberEdit::FormatText()
{
    setTextQuietly(formatted(fValue));
    QPalette lPalette = palette();
    // Zero counts as positive.
    lPalette.setColor(QPalette::Text, fValue >= 0 ? fPosColor : fNegColor);
    setPalette(lPalette);
}

std::optional<double> quarn::parseShownNumber(const QString& pText)
{
    // A '-' or '(' anywhere makes the number negative, so "(1.50)" reads as -1.5.
    const bool lNegative = pText.contains(QLatin1Char('-')) || pText.contains(QLatin1Char('('));
    const QChar lSeparator = localeDecimalSeparator();
    std::string lKept;
    // Keeps only digits and the locale separator, turned into '.'. Grouping and currency marks
    // drop out: "$1,234.50" reads as "1234.50" where the separator is '.'.
    for (const QChar c : pText) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            lKept += static_cast<char>(c.unicode());
        else if (c == lSeparator)
            lKept += '.';
    }
    // Text with no digits reads as 0, not as a failure.
    if (lKept.empty())
        return 0.0;
    double lNumber = 0.0;
    const auto lResult = std::from_chars(lKept.data(), lKept.data() + lKept.size(), lNumber);
    // from_chars must consume every kept character, so "1.2.3" fails.
    if (lResult.ec != std::errc() || lResult.ptr != lKept.data() + lKept.size())
        return std::nullopt;
    return lNegative ? -lNumber : lNumber;
}

void TNumberEdit::UnFormatText()
{
    const QString lText = text();
    if (lText.isEmpty())
        return;
    const std::optional<double> lNumber = quarn::parseShownNumber(lText);
    if (!lNumber) {
        QApplication::beep();
        return;
    }
    fValue = *lNumber;
}

void TNumberEdit::KeyPress(QChar& c)
{
    const QChar lSeparator = quarn::localeDecimalSeparator();
    const char16_t lCode = c.unicode();
    const bool lDigit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // Only digits, minus, the separator, backspace, return and escape pass. Any other key is
    // nulled, and keyPressEvent then swallows it.
    if (!(lDigit || c == QLatin1Char('-') || c == lSeparator || lCode == backspaceKey || lCode == returnKey ||
          lCode == escapeKey)) {
        c = QChar();
        return;
    }
    if (lCode == returnKey) {
        // Validates first; a refusal sets fLeaveRefused.
        DoExit();
        // A refused number keeps the Enter from the default button too.
        if (!fLeaveRefused)
            processReturnOrEscapeKey(true);
        c = QChar();
        return;
    }
    if (lCode == escapeKey) {
        processReturnOrEscapeKey(false);
        c = QChar();
        return;
    }
    const QString lText = text();
    // The key replaces the selection when there is one; otherwise it goes in at the caret with
    // nothing replaced.
    const int lStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int lLength = int(selectedText().size());
    if (!signAndSeparatorAllow(lText, lStart, lLength, c)) {
        c = QChar();
        return;
    }
    if (lCode != backspaceKey && !fractionAllows(lText, lStart, lLength, c))
        c = QChar();
}

bool TNumberEdit::signAndSeparatorAllow(const QString& pText, int pStart, int pLength, QChar c) const
{
    const QChar lSeparator = quarn::localeDecimalSeparator();
    // A minus is allowed only at position 0, and only when there is no minus yet, or when the
    // whole text is selected and the minimum is negative.
    if (c == QLatin1Char('-'))
        return pStart == 0 &&
               (!pText.contains(QLatin1Char('-')) || (pLength == pText.size() && fMinimum < 0));
    // Nothing may be typed in front of the sign.
    if (pText.contains(QLatin1Char('-')) && pStart == 0 && pLength == 0)
        return false;
    // A second separator is refused.
    return !(c == lSeparator && pText.contains(lSeparator));
}

bool TNumberEdit::fractionAllows(const QString& pText, int pStart, int pLength, QChar c) const
{
    const QChar lSeparator = quarn::localeDecimalSeparator();
    // Builds the text as it would read after the key: "12.3" with the caret at the end plus '4'
    // gives "12.34".
    const QString lNew = pText.left(pStart) + c + pText.mid(pStart + pLength);
    const int lPoint = int(lNew.indexOf(lSeparator));
    const int lAfterPoint = lPoint < 0 ? 0 : int(lNew.size()) - lPoint - 1;
    // Refuses more fraction digits than fDecimalPlaces, a second minus, or a minus anywhere but
    // the start.
    if ((lPoint >= 0 && lAfterPoint > fDecimalPlaces) ||
        (c == QLatin1Char('-') && pText.contains(QLatin1Char('-')) && lNew.size() > 1) ||
        lNew.indexOf(QLatin1Char('-'), 1) >= 0)
        return false;
    if (lPoint >= 0 && lAfterPoint >= 1) {
        // Fraction digits that do not read as a whole number are refused too.
        bool lOk = false;
        const qlonglong lFraction = lNew.mid(lPoint + 1).toLongLong(&lOk);
        // The fraction is read as a whole number, so ".05" reads as 5. With fMaxFraction 99,
        // ".100" is refused even when three places are allowed.
        if (!lOk || lFraction > fMaxFraction)
            return false;
    }
    return true;
}

void TNumberEdit::processValidKeys(QChar& c)
{
    const int lStart = hasSelectedText() ? selectionStart() : cursorPosition();
    if (!fractionAllows(text(), lStart, int(selectedText().size()), c))
        c = QChar();
}

bool TNumberEdit::typeable(QString pText, int pStart, int pLength, const QString& pInsert) const
{
    const QChar lSeparator = quarn::localeDecimalSeparator();
    for (const QChar c : pInsert) {
        const bool lDigit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // Each character is checked against the text as it grows, and the first failure refuses
        // the whole insert.
        if (!(lDigit || c == QLatin1Char('-') || c == lSeparator) || !signAndSeparatorAllow(pText, pStart, pLength, c) ||
            !fractionAllows(pText, pStart, pLength, c))
            return false;
        // Only the first character replaces the selection; each later one goes in after the one
        // before.
        pText = pText.left(pStart) + c + pText.mid(pStart + pLength);
        ++pStart;
        pLength = 0;
    }
    return true;
}

bool TNumberEdit::insertTyped(const QString& pInsert)
{
    // Trimmed so surrounding spaces or a trailing newline do not get an insert refused. Empty
    // text, a read-only edit or a refused character beeps and inserts nothing.
    const QString lInsert = pInsert.trimmed();
    const int lStart = hasSelectedText() ? selectionStart() : cursorPosition();
    if (isReadOnly() || lInsert.isEmpty() ||
        !typeable(text(), lStart, int(selectedText().size()), lInsert)) {
        QApplication::beep();
        return false;
    }
    insert(lInsert);
    return true;
}

void TNumberEdit::processReturnOrEscapeKey(bool pIsReturn)
{
    // Parses the text first, so the value reflects the typing before any button acts.
    UnFormatText();
    QPushButton* lDefault = nullptr;
    QPushButton* lCancel = nullptr;
    // Only the window's direct children are searched, and the first default button and the first
    // button flagged as cancel are used.
    for (QPushButton* lButton : window()->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!lDefault && lButton->isDefault())
            lDefault = lButton;
        if (!lCancel && lButton->property(quarn::cancelButtonProperty).toBool())
            lCancel = lButton;
    }
    if (pIsReturn && lDefault)
        lDefault->click();
    else if (!pIsReturn && lCancel)
        lCancel->click();
}

void TNumberEdit::DoEnter()
{
    // This is the value restored if leaving is refused.
    fValueOnEntry = fValue;
    selectAll();
    if (OnEnter)
        OnEnter(this);
}

void TNumberEdit::DoExit()
{
    // fCheckingLeave blocks re-entry while the error message and setFocus in refuse cause focus
    // events.
    if (fCheckingLeave)
        return;
    Flag lChecking(fCheckingLeave);
    if (!text().isEmpty()) {
        UnFormatText();
        // Below the minimum, message 3 is shown when the minimum is 0; otherwise message 1 names
        // the minimum. A maximum of 0 means no upper bound.
        if (fValue < fMinimum) {
            if (fMinimum == 0)
                refuse(3, QString());
            else
                refuse(1, formatted(fMinimum));
            return;
        }
        if (fMaximum != 0 && fValue > fMaximum) {
            refuse(2, formatted(fMaximum));
            return;
        }
        FormatText();
    }
    // On a refusal this point is not reached, so OnExit does not fire and fLeaveRefused stays set.
    if (OnExit)
        OnExit(this);
    fLeaveRefused = false;
}

void TNumberEdit::refuse(int pMessage, const QString& pLimit)
{
    // While the count is above zero, the focus handlers of every edit skip DoEnter and DoExit.
    ++gRefusals;
    StringVector lArguments;
    // Message 3 takes no arguments. Messages 1 and 2 get the shown value and the limit.
    if (pMessage != 3)
        lArguments = {formatted(fValue).toStdString(), pLimit.toStdString()};
    MessageTextBridge::showError(MSG_APPLICATION, pMessage, lArguments);
    // The refused number is replaced by the value the edit had on entry.
    fValue = fValueOnEntry;
    FormatText();
    setFocus(Qt::OtherFocusReason);
    fLeaveRefused = true;
    --gRefusals;
}

void TNumberEdit::keyPressEvent(QKeyEvent* pEvent)
{
    QChar c;
    // Maps Return, Enter, Escape and Backspace to the control codes KeyPress checks for.
    switch (pEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: c = QChar(returnKey); break;
    case Qt::Key_Escape: c = QChar(escapeKey); break;
    case Qt::Key_Backspace: c = QChar(backspaceKey); break;
    default: {
        const QString lText = pEvent->text();
        // Copy and select-all pass through to QLineEdit unchanged.
        if (pEvent->matches(QKeySequence::Copy) || pEvent->matches(QKeySequence::SelectAll)) {
            QLineEdit::keyPressEvent(pEvent);
            return;
        }
        if (pEvent->matches(QKeySequence::Paste)) {
            // Paste goes through the same filter as typing.
            insertTyped(QGuiApplication::clipboard()->text());
            pEvent->accept();
            return;
        }
        // Cutting or undoing would bring in text past the filter.
        if (pEvent->modifiers() & Qt::ControlModifier) {
            pEvent->accept();
            return;
        }
        // Moving the caret and deleting are no typing.
        if (lText.isEmpty() || (lText.size() == 1 && !lText.front().isPrint())) {
            QLineEdit::keyPressEvent(pEvent);
            return;
        }
        // Multi-character text, such as from an input method, is swallowed.
        if (lText.size() != 1) {
            pEvent->accept();
            return;
        }
        c = lText.front();
    }
    }
    KeyPress(c);
    // A nulled character swallows the event. Otherwise QLineEdit handles it and inserts the key's
    // text.
    if (c.isNull()) {
        pEvent->accept();
        return;
    }
    QLineEdit::keyPressEvent(pEvent);
}

void TNumberEdit::contextMenuEvent(QContextMenuEvent* pEvent)
{
    QMenu* lMenu = createStandardContextMenu();
    // The menu deletes itself when closed.
    lMenu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste is the action wired to the unfiltered paste.
    for (QAction* lAction : lMenu->actions())
        if (disconnect(lAction, &QAction::triggered, this, &QLineEdit::paste) ||
            disconnect(lAction, SIGNAL(triggered()), this, SLOT(paste())))
            connect(lAction, &QAction::triggered, this, [this] { insertTyped(QGuiApplication::clipboard()->text()); });
    lMenu->popup(pEvent->globalPos());
}

void TNumberEdit::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // The middle button pastes the selection where the system keeps one.
    if (pEvent->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // A middle-button release outside the widget pastes nothing, but the event is still
        // consumed.
        if (rect().contains(pEvent->position().toPoint())) {
            deselect();
            setCursorPosition(cursorPositionAt(pEvent->position().toPoint()));
            insertTyped(QGuiApplication::clipboard()->text(QClipboard::Selection));
        }
        pEvent->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(pEvent);
}

void TNumberEdit::dropEvent(QDropEvent* pEvent)
{
    const QString lInsert = pEvent->mimeData()->text().trimmed();
    const int lAt = cursorPositionAt(pEvent->position().toPoint());
    // A drop is checked at the drop point with nothing replaced.
    if (isReadOnly() || lInsert.isEmpty() || !typeable(text(), lAt, 0, lInsert)) {
        pEvent->ignore();
        QApplication::beep();
        return;
    }
    deselect();
    setCursorPosition(lAt);
    insert(lInsert);
    pEvent->acceptProposedAction();
}

void TNumberEdit::focusInEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusInEvent(pEvent);
    // The window coming back to the front returns the focus; that is no arrival.
    const bool lReturning = fAwayWithWindow && !movesWithinForm(pEvent);
    fAwayWithWindow = false;
    if (!lReturning && gRefusals == 0)
        DoEnter();
}

void TNumberEdit::focusOutEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusOutEvent(pEvent);
    // A window-level loss is only remembered. A move within the form runs DoExit, unless a refusal
    // is under way.
    if (!movesWithinForm(pEvent))
        fAwayWithWindow = true;
    else if (gRefusals == 0)
        DoExit();
}
