#pragma once
// An exception raised by an event handler that the toolkit would have shown
// (box creation and destruction handlers): reported here, and the work goes on.

#include <exception>
#include <functional>
#include <string>

namespace quarn {

using ExceptionReporter = std::function<void(const std::string& pText)>;

// Installs a reporter and returns the one it replaces; an empty one restores
// the message box.
ExceptionReporter setApplicationExceptionReporter(ExceptionReporter pReporter);
void reportApplicationException(const std::exception& pException);

} // namespace quarn
