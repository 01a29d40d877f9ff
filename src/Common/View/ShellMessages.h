#pragma once
// Errors of the shell that have no numbered message: a damaged test file
// (also met by a test window that unpacks a capture late), a
// file that could not be written, an exception that reached the top. They are
// shown through one replaceable presenter, so tests record them instead.

#include <functional>
#include <string>

namespace quarn {

inline constexpr char DAMAGED_FILE_TEXT[] =
    "The test file is damaged or incomplete and cannot be shown.";
// %1 the file, %2 the reason given by the system.
inline constexpr char SAVE_FAILED_TEXT[] =
    "The test could not be written to %1.\r\r%2\r\rAn existing file of that name was left unchanged.";

using ShellErrorPresenter = std::function<void(const std::string& pText)>;

// Installs a presenter and returns the one it replaces; an empty presenter
// restores the message box.
ShellErrorPresenter setShellErrorPresenter(ShellErrorPresenter pPresenter);

// Fills %1 and %2 in one pass and shows the text as an error.
void showShellError(const std::string& pText, const std::string& pArgument1 = {},
                    const std::string& pArgument2 = {});

} // namespace quarn
