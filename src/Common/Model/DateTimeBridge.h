#pragma once

#include "Common/Model/DateTime.h"

#include <string>

// The clock and the calendar. One registered instance; reached through the
// static operations. Serial day numbers count whole days since 30 December
// 1899, with the time of day as the fraction.
class DateTimeBridge {
public:
    virtual ~DateTimeBridge();

    // The current date and time formatted with the pattern.
    virtual std::string doNowText(const std::string& pPattern) = 0;
    // The current date and time, to the second.
    virtual DateTime doNow() = 0;
    // Whether pDate lies within pMonths months of pStart (see the host's implementation).
    virtual bool doIsWithinMonths(const DateTime& pDate, const DateTime& pStart, int pMonths) = 0;
    // Whole years, months and days from pEarlier to pLater in the year, month and day fields.
    virtual DateTime doDifference(const DateTime& pLater, const DateTime& pEarlier) = 0;
    // 12 x years + months of the difference.
    virtual int doMonthsBetween(const DateTime& pLater, const DateTime& pEarlier) = 0;
    // Difference of the serial day numbers plus 0.5, truncated toward zero.
    virtual int doDaysBetween(const DateTime& pLater, const DateTime& pEarlier) = 0;
    // Formatted with "dd mmmm yyyy hh:mm:ss".
    virtual std::string doFormatDefault(const DateTime& pDate) = 0;
    virtual std::string doLongDateFormat() = 0;
    virtual DateTime doFromSerial(double pSerial) = 0;
    virtual std::string doFormat(const DateTime& pDate, const std::string& pPattern) = 0;
    virtual double doToSerial(const DateTime& pDate) = 0;
    // A running count of milliseconds for measuring intervals (arbitrary zero).
    virtual double doMilliseconds() = 0;

    static DateTime now();
    static DateTime difference(const DateTime& pLater, const DateTime& pEarlier);
    static std::string format(const DateTime& pDate, const std::string& pPattern);
    // The locale's long date pattern, in the pattern language of format.
    static std::string longDateFormat();
    static DateTime fromSerial(double pSerial);
    static double toSerial(const DateTime& pDate);
    static double milliseconds();

    DateTimeBridge(const DateTimeBridge&) = delete;
    DateTimeBridge& operator=(const DateTimeBridge&) = delete;

protected:
    DateTimeBridge();

private:
    static DateTimeBridge* fInstance;
};
