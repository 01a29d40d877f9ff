#pragma once
// The printer that hard copies print on; File, Print Setup changes it.

class QPrinter;
class QWidget;

namespace quarn {

QPrinter& currentPrinter();

// The printer set-up: the printer and its page are chosen and kept in
// currentPrinter for the hard copies printed later; nothing is printed here.
// True when the user confirmed a choice.
bool runPrintSetup(QWidget* pParent);

} // namespace quarn
