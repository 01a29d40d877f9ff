/*
 * Routes exceptions from event handlers to one replaceable reporter held in a function-local
 * static. When none is installed, it falls back to the platform's error-text box.
 */
#include "Common/View/ApplicationException.h"

#include "External/LinuxMessageTextBridge.h"

namespace quarn {

namespace {

ExceptionReporter& reporter()
{
    static ExceptionReporter lReporter;
    return lReporter;
}

} // namespace

ExceptionReporter setApplicationExceptionReporter(ExceptionReporter pReporter)
{
    ExceptionReporter lOld = std::move(reporter());
    reporter() = std::move(pReporter);
    return lOld;
}

void reportApplicationException(const std::exception& pException)
{
    const std::string lText = pException.what();
    // An empty std::function counts as no reporter.
    if (reporter()) {
        reporter()(lText);
        return;
    }
    LinuxMessageTextBridge::showErrorText(lText);
}

} // namespace quarn
