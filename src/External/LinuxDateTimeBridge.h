#pragma once
// The clock and the calendar on this host: local time from the C library,
// a monotonic millisecond counter, and the model's calendar arithmetic with
// the names and separators of the user's locale (or of a locale a test gives).

#include "Common/Model/DateTimeBridge.h"
#include "External/HostLocale.h"

#include <chrono>
#include <stdexcept>

namespace quarn {

// A date that is not a calendar date, or a serial number outside the years
// 1 to 9999, where a serial number is needed. The text names the value.
class DateConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace quarn

class LinuxDateTimeBridge : public DateTimeBridge {
public:
    LinuxDateTimeBridge();
    explicit LinuxDateTimeBridge(const quarn::HostLocale& pLocale);

    std::string doNowText(const std::string& pPattern) override;
    DateTime doNow() override;
    bool doIsWithinMonths(const DateTime& pDate, const DateTime& pStart, int pMonths) override;
    DateTime doDifference(const DateTime& pLater, const DateTime& pEarlier) override;
    int doMonthsBetween(const DateTime& pLater, const DateTime& pEarlier) override;
    int doDaysBetween(const DateTime& pLater, const DateTime& pEarlier) override;
    std::string doFormatDefault(const DateTime& pDate) override;
    std::string doLongDateFormat() override;
    // Raises quarn::DateConversionError outside the years 1 to 9999.
    DateTime doFromSerial(double pSerial) override;
    // Fields out of range print as numbers; names that do not exist as nothing.
    std::string doFormat(const DateTime& pDate, const std::string& pPattern) override;
    // Raises quarn::DateConversionError for a date that is not a calendar date.
    double doToSerial(const DateTime& pDate) override;
    // Milliseconds since the bridge was made; safe from any thread.
    double doMilliseconds() override;

    static constexpr const char* DefaultFormat = "dd mmmm yyyy hh:mm:ss";

private:
    void reportFutureDate();

    const quarn::HostLocale fLocale;
    const std::chrono::steady_clock::time_point fStart;
};
