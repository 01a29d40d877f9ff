#include "Platform/Chart/ChartValueList.h"

namespace quarn {

void ChartValueList::setValue(int, double) {}

void ChartValueList::clear() {}

void PlainValueList::setValue(int pIndex, double pValue)
{
    if (pIndex >= 0 && pIndex < count())
        mValues[std::size_t(pIndex)] = pValue;
}

void PlainValueList::reserve(int pCapacity)
{
    if (pCapacity > 0)
        mValues.reserve(std::size_t(pCapacity));
}

} // namespace quarn
