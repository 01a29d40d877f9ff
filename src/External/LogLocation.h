#pragma once
// Where the log file lives: the configured data directory; without one, the
// program's own directory when it may be written; otherwise the user's state
// directory ($XDG_STATE_HOME/quarn/, by default ~/.local/state/quarn/),
// created when missing. Every directory returned ends in "/"; an empty text
// means there is nowhere to write a log.

#include <string>

namespace quarn {

// pDataPath: the configured data directory as the configuration gives it, or
// empty when none is configured.
std::string logDirectory(const std::string& pDataPath, const std::string& pApplicationPath);

// The user's state directory for this program, created (mode 0700) when
// missing; empty when it cannot be.
std::string userStateDirectory();

} // namespace quarn
