#pragma once
// Lets GoogleTest show Qt values readably in failure messages.

#include <QColor>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& pText, std::ostream* pOut)
{
    *pOut << '"' << pText.toStdString() << '"';
}

inline void PrintTo(const QColor& pColor, std::ostream* pOut)
{
    *pOut << pColor.name().toStdString();
}
