/*
 * Reads the default QLocale's separators afresh on each call and applies them to float patterns
 * for numbers on screen.
 */
#include "Common/View/LocaleNumbers.h"

#include <QLocale>

namespace quarn {

NumberSeparators localeNumberSeparators()
{
    const QLocale lLocale;
    return {lLocale.decimalPoint().toStdString(), lLocale.groupSeparator().toStdString()};
}

QChar localeDecimalSeparator()
{
    const QString lPoint = QLocale().decimalPoint();
    // A locale with no decimal point falls back to '.'.
    return lPoint.isEmpty() ? QChar('.') : lPoint.front();
}

QString formatLocaleFloat(const QString& pPattern, double pValue)
{
    return QString::fromStdString(formatFloat(pPattern.toStdString(), pValue, localeNumberSeparators()));
}

} // namespace quarn
