#pragma once
// The printer that hard copies print on; File, Print Setup changes it.

class QPrinter;

namespace quarn {

QPrinter& currentPrinter();

} // namespace quarn
