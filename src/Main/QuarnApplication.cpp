/*
 * Installs at construction an assertion handler that prints the message to standard error, shows
 * it in an error box and aborts, and wraps each event delivery so a standard exception leaving a
 * handler is shown as a shell error. After such an exception notify returns false, reporting the
 * event as not handled.
 */
#include "Main/QuarnApplication.h"

#include "Common/Model/Assertion.h"
#include "External/LinuxMessageTextBridge.h"
#include "Common/View/ShellMessages.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// A broken internal rule: one error box with the assertion text, then the end.
void showAssertionAndEnd(const std::string& pMessage)
{
    std::fprintf(stderr, "%s\n", pMessage.c_str());
    LinuxMessageTextBridge::showErrorText(pMessage);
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
