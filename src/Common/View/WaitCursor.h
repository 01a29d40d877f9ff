#pragma once
// Scoped busy cursor of the views. While the screen cursor is the hourglass,
// mouse moves, presses and double clicks are dropped application-wide.
// Nested guards each restore the cursor they found; the mouse filter stays
// installed until the last guard ends.

#include <optional>
#include <Qt>

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // The screen cursor: the program's override cursor, none for the normal one.
    static std::optional<Qt::CursorShape> screenCursor();
    static void setScreenCursor(std::optional<Qt::CursorShape> pShape);
    // Whether the mouse filter is installed (for diagnostics and tests).
    static bool filterInstalled();

private:
    std::optional<Qt::CursorShape> fSavedCursor;
};
