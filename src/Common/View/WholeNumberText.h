#pragma once
// A reading shown as a whole number (quarn::wholeNumber); a value no reading
// can have shows as empty.

#include "Common/Model/WholeNumber.h"

#include <QString>

namespace quarn {

inline QString wholeNumberText(double pValue)
{
    const std::optional<int> lWhole = wholeNumber(pValue);
    return lWhole ? QString::number(*lWhole) : QString();
}

} // namespace quarn
