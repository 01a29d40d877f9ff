#pragma once
// The printer that hard copies print on; File, Print Setup changes it.

#include <QString>

class QPrinter;
class QWidget;

namespace quarn {

QPrinter& currentPrinter();

// A print that could not begin may leave the printer active for good: its
// settings can then not be changed and nothing prints on it any more. Such a
// printer is replaced by a new one with the same choices; any other is left
// as it is.
void recoverCurrentPrinter();

// The printer or file the current printer prints to; empty when none is set up.
QString currentPrinterDestination();

// The printer set-up: the printer and its page are chosen and kept in
// currentPrinter for the hard copies printed later; nothing is printed here.
// True when the user confirmed a choice.
bool runPrintSetup(QWidget* pParent);

} // namespace quarn
