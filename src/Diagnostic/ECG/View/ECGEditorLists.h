#pragma once
// The drop-down lists of the ECG editors remember the value they were loaded
// with: a value that no row shows leaves the list without a selection, and
// storing then gives the loaded value back instead of inventing one.

#include "Diagnostic/Common/Model/Pen.h"

class QComboBox;
class TColorComboBox;

namespace quarn::ecgview {

// Selects row pValue, or none when there is no such row.
void selectRow(QComboBox& pList, int pValue);
// The selected row, or the loaded value without a selection.
int rowOrLoaded(const QComboBox& pList);

void selectColour(TColorComboBox& pList, PenColorEnum pColour);
PenColorEnum colourOrLoaded(const TColorComboBox& pList);

} // namespace quarn::ecgview
