#pragma once
// What the control tests share: the message table with a recording message
// bridge, a locale for the test's duration, and a window that has the focus.

#include "Common/Model/SystemMessages.h"
#include "Support/FakeLocalizationBridge.h"
#include "Support/FakeMessageTextBridge.h"

#include <QLocale>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace quarn {

struct MessageFakes {
    SystemMessages table;
    FakeLocalizationBridge localization;
    CallJournal journal;
    FakeMessageTextBridge messages{&journal};

    std::vector<std::string> errors() const
    {
        std::vector<std::string> lErrors;
        for (const std::string& lCall : messages.calls())
            if (lCall.rfind("showError: ", 0) == 0)
                lErrors.push_back(lCall.substr(11));
        return lErrors;
    }
};

class LocaleScope {
public:
    explicit LocaleScope(const char* pName) : fOld(QLocale()) { QLocale::setDefault(QLocale(QString::fromLatin1(pName))); }
    ~LocaleScope() { QLocale::setDefault(fOld); }

private:
    QLocale fOld;
};

// Shows the window and makes it the active one, so focus moves are real.
inline bool activate(QWidget& pWindow)
{
    pWindow.show();
    pWindow.activateWindow();
    return QTest::qWaitForWindowActive(&pWindow);
}

} // namespace quarn
