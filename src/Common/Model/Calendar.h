#pragma once
// Calendar arithmetic shared by the model and the host's date bridge:
// Gregorian leap years, serial day numbers (whole days since 30 December
// 1899, the time of day as the fraction), calendar differences and the
// formatting language of date patterns. Nothing here trusts its input: dates
// read from files may have any field values.

#include "Common/Model/DateTime.h"

#include <array>
#include <optional>
#include <string>

namespace quarn {

bool isLeapYear(int pYear);
// 0 for a month outside 1..12.
int daysInMonth(int pYear, int pMonth);
// Years 1..9999, months 1..12, a day of that month, hour < 24, minute and second < 60.
bool isValidDate(const DateTime& pDate);

// nullopt for a date that is not valid.
std::optional<double> toSerial(const DateTime& pDate);
// nullopt outside the years 1..9999 or for a value that is not a number.
std::optional<DateTime> fromSerial(double pSerial);

// Calendar difference from pEarlier to pLater: whole years, months and days
// in the year, month and day fields (time 0). The parts are negative when
// pLater lies before pEarlier; they are stored as int16 bit patterns, so read
// them back through static_cast<short>.
DateTime calendarDifference(const DateTime& pLater, const DateTime& pEarlier);

// Names and separators a date pattern is filled with.
struct DateTimeNames {
    std::array<std::string, 12> longMonths;
    std::array<std::string, 12> shortMonths;
    // Sunday first.
    std::array<std::string, 7> longDays;
    std::array<std::string, 7> shortDays;
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";

    static const DateTimeNames& english();
};

// Formats with the pattern language: d dd ddd dddd, m mm mmm mmmm (minutes
// right after an hour code), yy yyyy, h hh, n nn, s ss, "/" and ":" as the
// separators, text in single or double quotes as it is; other characters are
// copied. Fields out of range print as numbers, and names that do not exist
// (month 13, the weekday of an invalid date) print as nothing.
std::string formatDateTime(const DateTime& pDate, const std::string& pPattern,
                           const DateTimeNames& pNames = DateTimeNames::english());

// The pattern with every year field widened to four digits ("dd/mm/yy" gives
// "dd/mm/yyyy"); quoted literals stay as they are.
std::string withFourDigitYears(const std::string& pPattern);

} // namespace quarn
