#pragma once
// The model's texts on the widgets and back, UTF-8 both ways. A record keeps
// its remarks as lines of their own; a memo shows them as one text, a line
// each.

#include "Common/Model/CharString.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <string>

namespace quarn {

inline QString qText(const std::string& pText) { return QString::fromStdString(pText); }
inline QString qText(const CharString& pText) { return qText(pText.toString()); }

inline QString joinedRemarks(const std::deque<CharString>& pRemarks)
{
    QStringList lLines;
    for (const CharString& lRemark : pRemarks)
        lLines << qText(lRemark);
    return lLines.join(QLatin1Char('\n'));
}

// An empty memo holds no remarks, not one empty remark.
inline std::deque<CharString> remarkLines(const QString& pText)
{
    std::deque<CharString> lRemarks;
    if (!pText.isEmpty())
        for (const QString& lLine : pText.split(QLatin1Char('\n')))
            lRemarks.emplace_back(lLine.toStdString());
    return lRemarks;
}

} // namespace quarn
