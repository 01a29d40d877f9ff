/*
 * Keeps a list's loaded value in a dynamic Qt property beside its selection, so a value that
 * matches no row survives loading and storing.
 */
#include "Diagnostic/ECG/View/ECGEditorLists.h"

#include "Common/View/TColorComboBox.h"

#include <QComboBox>
#include <QVariant>

namespace {

const char* const LoadedProperty = "quarnLoadedValue";

} // namespace

namespace quarn::ecgview {

void selectRow(QComboBox& pList, int pValue)
{
    // Stored even when out of range, since that is the value handed back later.
    pList.setProperty(LoadedProperty, pValue);
    pList.setCurrentIndex(pValue >= 0 && pValue < pList.count() ? pValue : -1);
}

int rowOrLoaded(const QComboBox& pList)
{
    if (pList.currentIndex() >= 0)
        return pList.currentIndex();
    const QVariant lLoaded = pList.property(LoadedProperty);
    // A list never passed to selectRow answers 0.
    return lLoaded.isValid() ? lLoaded.toInt() : 0;
}

// The colour list keeps its loaded colour itself.
void selectColour(TColorComboBox& pList, PenColorEnum pColour) { pList.setSelectedColor(pColour); }

PenColorEnum colourOrLoaded(const TColorComboBox& pList) { return pList.getSelectedColor(); }

} // namespace quarn::ecgview
