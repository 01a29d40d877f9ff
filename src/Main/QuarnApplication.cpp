#include "Main/QuarnApplication.h"

#include "Main/ShellMessages.h"

#include <exception>

QuarnApplication::QuarnApplication(int& pArgc, char** pArgv) : QApplication(pArgc, pArgv)
{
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
