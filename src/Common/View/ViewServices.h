#pragma once
// Hands the platform layer what only the views can give: the busy cursor
// that swallows mouse input, and the status window.

namespace quarn {

void installViewServices();
void removeViewServices();

} // namespace quarn
