#include "Main/QuarnApplication.h"

#include "Common/Model/Assertion.h"
#include "Common/View/TBaseForm.h"
#include "Main/ShellMessages.h"

#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// A broken internal rule: one error box with the assertion text, then the end.
void showAssertionAndEnd(const std::string& pMessage)
{
    std::fprintf(stderr, "%s\n", pMessage.c_str());
    QMessageBox::critical(TBaseForm::applicationMainForm(), QGuiApplication::applicationDisplayName(),
                          QString::fromStdString(pMessage));
    std::abort();
}

} // namespace

QuarnApplication::QuarnApplication(int& pArgc, char** pArgv) : QApplication(pArgc, pArgv)
{
    quarn::setAssertionHandler(showAssertionAndEnd);
}

bool QuarnApplication::notify(QObject* pReceiver, QEvent* pEvent)
{
    try {
        return QApplication::notify(pReceiver, pEvent);
    } catch (const std::exception& lError) {
        quarn::showShellError(lError.what());
    }
    return false;
}
