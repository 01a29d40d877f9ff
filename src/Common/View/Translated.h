#pragma once
// A shown text in the user's language, as the views put it on screen.

#include "Common/Model/LocalizationBridge.h"

#include <QString>

namespace quarn {

inline QString translated(const char* pText)
{
    return QString::fromStdString(LocalizationBridge::translate(pText));
}

} // namespace quarn
