/*
 * Gives lists over outside data the do-nothing setValue and clear the interface expects, a plain
 * scan for valueRange, and bounds-checked writes and reserve for the plain list.
 */
#include "Platform/Chart/ChartValueList.h"

namespace quarn {

void ChartValueList::setValue(int, double) {}

void ChartValueList::clear() {}

// Visits every index; values 3, 1, 4 over 0..2 give minimum 1 and maximum 4. The first value seeds
// both, so pFirst must be valid.
void ChartValueList::valueRange(int pFirst, int pLast, double& pMinimum, double& pMaximum) const
{
    pMinimum = pMaximum = value(pFirst);
    for (int i = pFirst + 1; i <= pLast; ++i) {
        const double v = value(i);
        if (v < pMinimum)
            pMinimum = v;
        if (v > pMaximum)
            pMaximum = v;
    }
}

void PlainValueList::setValue(int pIndex, double pValue)
{
    // Out-of-range indexes are ignored; the list never grows here.
    if (pIndex >= 0 && pIndex < count())
        mValues[std::size_t(pIndex)] = pValue;
}

void PlainValueList::reserve(int pCapacity)
{
    if (pCapacity > 0)
        mValues.reserve(std::size_t(pCapacity));
}

} // namespace quarn
