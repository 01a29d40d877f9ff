/*
 * Implements the date bridge over the C library clock and the quarn calendar functions.
 * Comparisons, day counts and month-window checks all go through doToSerial, which throws
 * DateConversionError for a date that is not a calendar date. Formatting uses the locale names
 * held since construction. The millisecond counter runs on steady_clock from construction, so
 * changes to the wall clock do not move it.
 */
#include "External/LinuxDateTimeBridge.h"

#include "Common/Model/MessageTextBridge.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Writes the fields as plain zero-padded numbers, so that even an invalid date can be named in the
// error text.
std::string describe(const DateTime& pDate)
{
    char lText[64];
    std::snprintf(lText, sizeof lText, "%04u-%02u-%02u %02u:%02u:%02u", pDate.year(), pDate.month(), pDate.day(),
                  pDate.hour(), pDate.minute(), pDate.second());
    return lText;
}

} // namespace

LinuxDateTimeBridge::LinuxDateTimeBridge() : LinuxDateTimeBridge(quarn::HostLocale::fromEnvironment()) {}

LinuxDateTimeBridge::LinuxDateTimeBridge(const quarn::HostLocale& pLocale)
    : fLocale(pLocale), fStart(std::chrono::steady_clock::now())
{
}

std::string LinuxDateTimeBridge::doNowText(const std::string& pPattern)
{
    return doFormat(doNow(), pPattern);
}

DateTime LinuxDateTimeBridge::doNow()
{
    const std::time_t lNow = std::time(nullptr);
    std::tm lLocal{};
    localtime_r(&lNow, &lLocal);
    // A leap second's tm_sec of 60 is held at 59.
    return DateTime(static_cast<short>(lLocal.tm_year + 1900), static_cast<short>(lLocal.tm_mon + 1),
                    static_cast<short>(lLocal.tm_mday), static_cast<short>(lLocal.tm_hour),
                    static_cast<short>(lLocal.tm_min), static_cast<short>(lLocal.tm_sec > 59 ? 59 : lLocal.tm_sec));
}

// A start after the date reports an error and answers false, and 0 or INT_MAX months means no
// limit. Example: start 15 March with 1 month gives a limit of 15 April. The date 15 April matches
// the limit with the same day, so the answer is false; 14 April has a smaller serial, so the
// answer is true.
bool LinuxDateTimeBridge::doIsWithinMonths(const DateTime& pDate, const DateTime& pStart, int pMonths)
{
    if (doToSerial(pStart) > doToSerial(pDate)) {
        reportFutureDate();
        return false;
    }
    if (pMonths == 0 || pMonths == INT_MAX)
        return true;
    DateTime lLimit(pStart);
    lLimit.addMonths(pMonths);
    // The limit's day was clamped to a shorter month when it differs from the start's.
    if (pDate.sameDate(lLimit))
        return pDate.day() != pStart.day();
    return doToSerial(lLimit) > doToSerial(pDate);
}

void LinuxDateTimeBridge::reportFutureDate()
{
    MessageTextBridge::showError(MSG_GENERAL, 29);
}

DateTime LinuxDateTimeBridge::doDifference(const DateTime& pLater, const DateTime& pEarlier)
{
    return quarn::calendarDifference(pLater, pEarlier);
}

int LinuxDateTimeBridge::doMonthsBetween(const DateTime& pLater, const DateTime& pEarlier)
{
    const DateTime lDifference = doDifference(pLater, pEarlier);
    // Whole years times twelve plus the month part, with days ignored: a difference of 1 year and
    // 3 months gives 15.
    return 12 * static_cast<short>(lDifference.year()) + static_cast<short>(lDifference.month());
}

int LinuxDateTimeBridge::doDaysBetween(const DateTime& pLater, const DateTime& pEarlier)
{
    // Rounds the serial difference to the nearest whole day, so a span of 2.6 days gives 3.
    return static_cast<int>(std::trunc(doToSerial(pLater) - doToSerial(pEarlier) + 0.5));
}

std::string LinuxDateTimeBridge::doFormatDefault(const DateTime& pDate)
{
    return doFormat(pDate, DefaultFormat);
}

std::string LinuxDateTimeBridge::doLongDateFormat()
{
    return fLocale.longDateFormat;
}

DateTime LinuxDateTimeBridge::doFromSerial(double pSerial)
{
    const std::optional<DateTime> lDate = quarn::fromSerial(pSerial);
    if (!lDate) {
        char lText[64];
        // %.17g prints enough digits to show the exact double that was rejected.
        std::snprintf(lText, sizeof lText, "Invalid serial date: %.17g", pSerial);
        throw quarn::DateConversionError(lText);
    }
    return *lDate;
}

std::string LinuxDateTimeBridge::doFormat(const DateTime& pDate, const std::string& pPattern)
{
    return quarn::formatDateTime(pDate, pPattern, fLocale.names);
}

double LinuxDateTimeBridge::doToSerial(const DateTime& pDate)
{
    const std::optional<double> lSerial = quarn::toSerial(pDate);
    if (!lSerial)
        throw quarn::DateConversionError("Invalid date: " + describe(pDate));
    return *lSerial;
}

double LinuxDateTimeBridge::doMilliseconds()
{
    // Elapsed steady_clock time since construction, as fractional milliseconds.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - fStart).count();
}
