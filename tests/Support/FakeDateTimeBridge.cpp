/*
 * Fake clock's calendar comparisons, done through serial day numbers and the model's calendar
 * difference.
 */
#include "Support/FakeDateTimeBridge.h"

#include <climits>
#include <cmath>

namespace quarn {

bool FakeDateTimeBridge::doIsWithinMonths(const DateTime& pDate, const DateTime& pStart, int pMonths)
{
    // A start later than the date counts one future-date error and is never inside the range.
    if (doToSerial(pStart) > doToSerial(pDate)) {
        ++fFutureDateErrors;
        return false;
    }
    if (pMonths == 0 || pMonths == INT_MAX)
        return true;
    DateTime lLimit(pStart);
    lLimit.addMonths(pMonths);
    // On the limit's own date, it counts as inside only when its day of month differs from the
    // start's.
    if (pDate.sameDate(lLimit))
        return pDate.day() != pStart.day();
    return doToSerial(lLimit) > doToSerial(pDate);
}

int FakeDateTimeBridge::doMonthsBetween(const DateTime& pLater, const DateTime& pEarlier)
{
    const DateTime lDifference = calendarDifference(pLater, pEarlier);
    return 12 * static_cast<short>(lDifference.year()) + static_cast<short>(lDifference.month());
}

int FakeDateTimeBridge::doDaysBetween(const DateTime& pLater, const DateTime& pEarlier)
{
    // Adding 0.5 before truncating rounds a non-negative serial difference to the nearest whole
    // day.
    return static_cast<int>(std::trunc(doToSerial(pLater) - doToSerial(pEarlier) + 0.5));
}

DateTime FakeDateTimeBridge::doFromSerial(double pSerial)
{
    return quarn::fromSerial(pSerial).value_or(DateTime(1899, 12, 30, 0, 0, 0));
}

} // namespace quarn
