#pragma once
// Numbers on screen use the separators of the user's locale (QLocale's
// default); files and logs stay in the C locale.

#include "Common/Model/FloatFormat.h"

#include <QString>

namespace quarn {

NumberSeparators localeNumberSeparators();
// The decimal separator as one character (the first of it).
QChar localeDecimalSeparator();
// pValue with the float pattern and the locale's separators.
QString formatLocaleFloat(const QString& pPattern, double pValue);

} // namespace quarn
