#pragma once
// The edit for one number: shown with a display format (a float pattern) and
// coloured by sign; only digits, one decimal separator of the locale and a
// leading minus can be typed; the number is checked against a minimum and a
// maximum when the user leaves the field, and refused with a message and the
// earlier number brought back.
//
// Pasted or dropped text goes in only when each of its characters could have
// been typed there in turn; otherwise none of it does.
//
// Enter presses the form's default button and Escape its cancel button (a
// push button on the form with the property quarn::cancelButtonProperty set
// true), both only among the controls placed directly on the form.

#include "Common/View/NotifyEvent.h"
#include <QColor>
#include <QLineEdit>

#include <functional>
#include <optional>

class QObject;

namespace quarn {
inline constexpr const char* cancelButtonProperty = "cancel";
// A shown number read back: negative when it holds "-" or "(", made of its
// digits and the locale's decimal separator (others are dropped), 0 when it
// has none; nothing when those do not form a number.
std::optional<double> parseShownNumber(const QString& pText);
}

class TNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumberEdit(QWidget* pOwner = nullptr);

    // Setting the format, places or colours reformats the text when they change.
    QString DisplayFormat() const { return fDisplayFormat; }
    void SetFormat(const QString& pFormat);
    unsigned short DecimalPlaces() const { return fDecimalPlaces; }
    void SetDecimalPlaces(unsigned short pPlaces);
    QColor PosColor() const { return fPosColor; }
    void SetPosColor(const QColor& pColor);
    QColor NegColor() const { return fNegColor; }
    void SetNegColor(const QColor& pColor);
    double MinIntegralValue() const { return fMinimum; }
    void SetMinIntegralValue(double pValue) { fMinimum = pValue; }
    // 0: no maximum.
    double MaxIntegralValue() const { return fMaximum; }
    void SetMaxIntegralValue(double pValue) { fMaximum = pValue; }
    // The largest whole number the typed fraction digits may form.
    int MaxFractionalValue() const { return fMaxFraction; }
    void SetMaxFractionalValue(int pValue) { fMaxFraction = pValue; }

    // Parses the text first.
    double GetFieldValue();
    // A new value is shown; the value already held changes nothing.
    void SetFieldValue(double pValue);
    double Value() { return GetFieldValue(); }

    // Null is an empty text.
    void SetIsNull(bool pNull);
    bool GetIsNull() const { return text().isEmpty(); }
    void Clear() { SetIsNull(true); }

    void FormatText();
    void UnFormatText();
    // The display format's text of a number, with the locale's separators.
    QString formatted(double pValue) const;

    bool leaveRefused() const { return fLeaveRefused; }
    double valueOnEntry() const { return fValueOnEntry; }

    // c set to 0 is dropped.
    void KeyPress(QChar& c);
    void processValidKeys(QChar& c);
    void processReturnOrEscapeKey(bool pIsReturn);
    void DoEnter();
    // The leave check.
    void DoExit();

    NotifyEvent OnChange; // the text changed, other than by formatting
    NotifyEvent OnEnter;
    NotifyEvent OnExit;   // the leave check passed

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    // Pasted and dropped text passes the key filter as if typed.
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    bool signAndSeparatorAllow(const QString& pText, int pStart, int pLength, QChar c) const;
    bool fractionAllows(const QString& pText, int pStart, int pLength, QChar c) const;
    // Whether pInsert, typed key by key over the selection, passes the filter.
    bool typeable(QString pText, int pStart, int pLength, const QString& pInsert) const;
    // Text from the clipboard goes in whole or not at all (with a beep).
    bool insertTyped(const QString& pInsert);

    void setTextQuietly(const QString& pText);
    void refuse(int pMessage, const QString& pLimit);

    QString fDisplayFormat = QStringLiteral("$,0.00;($,0.00)");
    double fValue = 0.0;
    unsigned short fDecimalPlaces = 2;
    QColor fPosColor;
    QColor fNegColor = QColor(255, 0, 0);
    double fMinimum = 0.0;
    double fMaximum = 2147483647.0;
    int fMaxFraction = 99;
    double fValueOnEntry = 0.0;
    bool fLeaveRefused = false;
    bool fFormatting = false;
    bool fCheckingLeave = false;
    bool fAwayWithWindow = false;
};
