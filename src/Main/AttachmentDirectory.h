#pragma once
// The program's private temporary directory (mode 0700) for files handed to
// the mail client. It is removed when the program ends, not after each mail,
// because the client reads the attachment after the hand-over returns.

#include <QString>

namespace quarn {

// Empty when no such directory can be made.
QString attachmentDirectory();

} // namespace quarn
