/*
 * Gregorian date arithmetic on plain integers. Dates become day counts from 1970-01-01 and back
 * again through 400-year eras of 146097 days. Serial numbers shift those counts so that day 0 is
 * 30 December 1899, and the formatter walks a pattern in runs of code letters. Invalid input gives
 * nullopt, -1, 0 or an empty name instead of an assertion.
 */
#include "Common/Model/Calendar.h"

#include <cmath>
#include <cstdio>

namespace quarn {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
long long daysFromCivil(long long pYear, int pMonth, int pDay)
{
    // Years are counted from March so the leap day falls last; January and February belong to the
    // year before.
    pYear -= pMonth <= 2;
    // Floor division for negative years: year -1 gives era -1, not 0.
    const long long lEra = (pYear >= 0 ? pYear : pYear - 399) / 400;
    const long long lYearOfEra = pYear - lEra * 400;
    // Day of the March-based year: month 1 maps to 10, and (153*10+2)/5 gives 306, so 1 January is
    // day 306.
    const long long lDayOfYear = (153 * (pMonth + (pMonth > 2 ? -3 : 9)) + 2) / 5 + pDay - 1;
    const long long lDayOfEra = lYearOfEra * 365 + lYearOfEra / 4 - lYearOfEra / 100 + lDayOfYear;
    // For 1970-01-01 the era is 4 and the day of era is 135080, so 4*146097 + 135080 - 719468
    // gives 0.
    return lEra * 146097 + lDayOfEra - 719468;
}

void civilFromDays(long long pDays, int& pYear, int& pMonth, int& pDay)
{
    pDays += 719468;
    const long long lEra = (pDays >= 0 ? pDays : pDays - 146096) / 146097;
    const long long lDayOfEra = pDays - lEra * 146097;
    // The corrections take out the leap days so the era's days divide into 365-day years; for day
    // 0 this gives year of era 369 and day of year 306, which end as 1970-01-01.
    const long long lYearOfEra = (lDayOfEra - lDayOfEra / 1460 + lDayOfEra / 36524 - lDayOfEra / 146096) / 365;
    const long long lDayOfYear = lDayOfEra - (365 * lYearOfEra + lYearOfEra / 4 - lYearOfEra / 100);
    const long long lMp = (5 * lDayOfYear + 2) / 153;
    pDay = static_cast<int>(lDayOfYear - (153 * lMp + 2) / 5 + 1);
    pMonth = static_cast<int>(lMp < 10 ? lMp + 3 : lMp - 9);
    pYear = static_cast<int>(lYearOfEra + lEra * 400 + (pMonth <= 2));
}

const long long serialZero = daysFromCivil(1899, 12, 30);
constexpr double secondsPerDay = 86400.0;

std::string number(int pValue, int pDigits)
{
    char lText[16];
    std::snprintf(lText, sizeof lText, "%0*d", pDigits, pValue);
    return lText;
}

// 0 = Sunday; -1 for an invalid date.
int weekday(const DateTime& pDate)
{
    if (!isValidDate(pDate))
        return -1;
    const long long lDays = daysFromCivil(pDate.year(), pDate.month(), pDate.day());
    // C++ remainders can be negative: day -1 gives -1, plus 11 gives 10, and 10 % 7 gives 3, a
    // Wednesday.
    return static_cast<int>(((lDays % 7) + 11) % 7); // 1970-01-01 was a Thursday
}

const std::string& nameAt(const std::array<std::string, 12>& pNames, int pMonth)
{
    static const std::string lNone;
    return pMonth >= 1 && pMonth <= 12 ? pNames[static_cast<std::size_t>(pMonth - 1)] : lNone;
}

} // namespace

bool isLeapYear(int pYear) { return (pYear % 4 == 0 && pYear % 100 != 0) || pYear % 400 == 0; }

int daysInMonth(int pYear, int pMonth)
{
    static constexpr int lDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (pMonth < 1 || pMonth > 12)
        return 0;
    return pMonth == 2 && isLeapYear(pYear) ? 29 : lDays[pMonth - 1];
}

bool isValidDate(const DateTime& pDate)
{
    return pDate.year() >= 1 && pDate.year() <= 9999 && pDate.day() >= 1 &&
           pDate.day() <= daysInMonth(pDate.year(), pDate.month()) && pDate.hour() < 24 && pDate.minute() < 60 &&
           pDate.second() < 60;
}

std::optional<double> toSerial(const DateTime& pDate)
{
    if (!isValidDate(pDate))
        return std::nullopt;
    // 1900-01-01 at 12:00 is 2 days after day 0 plus 0.5, giving 2.5; 1899-12-29 at 06:00 gives
    // -1.25.
    const double lDays = static_cast<double>(daysFromCivil(pDate.year(), pDate.month(), pDate.day()) - serialZero);
    const double lTime = (pDate.hour() * 3600.0 + pDate.minute() * 60.0 + pDate.second()) / secondsPerDay;
    // Before day 0 the fraction still counts forward from midnight.
    return lDays < 0 ? lDays - lTime : lDays + lTime;
}

std::optional<DateTime> fromSerial(double pSerial)
{
    static const double lFirst = static_cast<double>(daysFromCivil(1, 1, 1) - serialZero);
    static const double lLast = static_cast<double>(daysFromCivil(9999, 12, 31) - serialZero) + 1.0;
    // The range test is written negated so that a NaN, which fails every comparison, is refused as
    // well.
    if (!(pSerial > lFirst - 1.0 && pSerial < lLast))
        return std::nullopt;
    // trunc rounds toward zero, so -1.25 splits into day -1 and the fraction 0.25, which is the
    // 06:00 that toSerial added.
    const double lWhole = std::trunc(pSerial);
    long long lMillis = std::llround(std::fabs(pSerial - lWhole) * secondsPerDay * 1000.0);
    // Rounding a fraction just under 1 can reach a full day; clamping to the last millisecond
    // keeps the hour below 24.
    if (lMillis >= 86400000)
        lMillis = 86399999;
    int lYear = 0, lMonth = 0, lDay = 0;
    civilFromDays(static_cast<long long>(lWhole) + serialZero, lYear, lMonth, lDay);
    if (lYear < 1 || lYear > 9999)
        return std::nullopt;
    const long long lSeconds = lMillis / 1000;
    return DateTime(static_cast<short>(lYear), static_cast<short>(lMonth), static_cast<short>(lDay),
                    static_cast<short>(lSeconds / 3600), static_cast<short>(lSeconds / 60 % 60),
                    static_cast<short>(lSeconds % 60));
}

DateTime calendarDifference(const DateTime& pLater, const DateTime& pEarlier)
{
    // Counts whole months between the year-month pairs, then the days; 2024-03-10 from 1979-01-25
    // gives 542 months and -15 days.
    int lMonths = (12 * pLater.year() + pLater.month()) - (12 * pEarlier.year() + pEarlier.month());
    int lDays = pLater.day() - pEarlier.day();
    if (lDays < 0) {
        // Borrow the month before the later date's month.
        --lMonths;
        const int lPrevious = pLater.month() == 1 ? 12 : pLater.month() - 1;
        const int lYear = pLater.month() == 1 ? pLater.year() - 1 : pLater.year();
        const int lLength = daysInMonth(lYear, lPrevious);
        // In the example, this gives 541 months and -15 + 29 (February 2024) = 14 days; 31 is used
        // when daysInMonth gives 0 for a month out of range.
        lDays += lLength > 0 ? lLength : 31;
    }
    // 541 months splits into 45 years and 1 month; a negative count truncates toward zero in both
    // division and remainder, so both parts come out negative.
    return DateTime(static_cast<short>(lMonths / 12), static_cast<short>(lMonths % 12), static_cast<short>(lDays), 0,
                    0, 0);
}

const DateTimeNames& DateTimeNames::english()
{
    static const DateTimeNames lNames{
        {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
         "November", "December"},
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        "/",
        ":"};
    return lNames;
}

std::string formatDateTime(const DateTime& pDate, const std::string& pPattern, const DateTimeNames& pNames)
{
    std::string lText;
    bool lAfterHour = false;
    std::size_t i = 0;
    while (i < pPattern.size()) {
        const char c = pPattern[i];
        const char lLower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        // Quoted text is copied without its quotes; an unclosed quote takes the rest of the
        // pattern.
        if (c == '\'' || c == '"') {
            const std::size_t lEnd = pPattern.find(c, i + 1);
            const std::size_t lStop = lEnd == std::string::npos ? pPattern.size() : lEnd;
            lText.append(pPattern, i + 1, lStop - i - 1);
            i = lStop == pPattern.size() ? lStop : lStop + 1;
            continue;
        }
        if (c == '/') {
            lText += pNames.dateSeparator;
            ++i;
            continue;
        }
        if (c == ':') {
            lText += pNames.timeSeparator;
            ++i;
            continue;
        }
        std::size_t lRun = 1;
        if (lLower == 'd' || lLower == 'm' || lLower == 'y' || lLower == 'h' || lLower == 'n' || lLower == 's') {
            while (i + lRun < pPattern.size() && (pPattern[i + lRun] | 0x20) == lLower)
                ++lRun;
        } else {
            lText += c;
            ++i;
            continue;
        }
        i += lRun;
        // One letter prints at least one digit and two or more pad to two: hour 7 gives "7" for h
        // and "07" for hh.
        const int lDigits = lRun >= 2 ? 2 : 1;
        switch (lLower) {
        case 'd':
            if (lRun <= 2) {
                lText += number(pDate.day(), lDigits);
            } else {
                const int lDay = weekday(pDate);
                if (lDay >= 0)
                    lText += (lRun == 3 ? pNames.shortDays : pNames.longDays)[static_cast<std::size_t>(lDay)];
            }
            lAfterHour = false;
            break;
        case 'm':
            // lAfterHour survives separators, quoted text and copied characters, so "hh:mm" prints
            // the minute; any code letter other than h clears it.
            if (lAfterHour && lRun <= 2)
                lText += number(pDate.minute(), lDigits);
            else if (lRun <= 2)
                lText += number(pDate.month(), lDigits);
            else
                lText += nameAt(lRun == 3 ? pNames.shortMonths : pNames.longMonths, pDate.month());
            lAfterHour = false;
            break;
        case 'y':
            // One or two y both print two digits (2024 gives "24"); three or more print four.
            lText += lRun <= 2 ? number(pDate.year() % 100, 2) : number(pDate.year(), 4);
            lAfterHour = false;
            break;
        case 'h':
            lText += number(pDate.hour(), lDigits);
            lAfterHour = true;
            break;
        case 'n':
            lText += number(pDate.minute(), lDigits);
            lAfterHour = false;
            break;
        case 's':
            lText += number(pDate.second(), lDigits);
            lAfterHour = false;
            break;
        }
    }
    return lText;
}

std::string withFourDigitYears(const std::string& pPattern)
{
    std::string lOut;
    std::size_t i = 0;
    while (i < pPattern.size()) {
        const char c = pPattern[i];
        if (c == '\'' || c == '"') {
            const std::size_t lEnd = pPattern.find(c, i + 1);
            // Unlike in formatDateTime, the quotes are kept here, because the result is still a
            // pattern.
            const std::size_t lStop = lEnd == std::string::npos ? pPattern.size() : lEnd + 1;
            lOut.append(pPattern, i, lStop - i);
            i = lStop;
            continue;
        }
        if ((c | 0x20) != 'y') {
            lOut += c;
            ++i;
            continue;
        }
        // A run of any length becomes one four-digit field: "y" and "yyy" both give "yyyy".
        while (i < pPattern.size() && (pPattern[i] | 0x20) == 'y')
            ++i;
        lOut += "yyyy";
    }
    return lOut;
}

} // namespace quarn
