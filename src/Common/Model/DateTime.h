#pragma once
// A calendar date and time of day, to the second. Fields are taken as given
// (dates from files are not validated); whatever uses them must cope with
// values out of range.

#include <cstdint>
#include <string>

class Sink;
class Source;

class DateTime {
public:
    // The current date and time (DateTimeBridge::now).
    DateTime();
    DateTime(const DateTime& pOther);
    DateTime(short pYear, short pMonth, short pDay, short pHour, short pMinute, short pSecond);
    explicit DateTime(Source& pSource);
    // Virtual because a DateOfBirth may be held through a DateTime.
    virtual ~DateTime() = default;

    // Six int16: year, month, day, hour, minute, second (12 bytes).
    virtual void write(Sink& pSink) const;

    DateTime& operator=(const DateTime& pOther);

    unsigned short year() const { return fYear; }
    unsigned short month() const { return fMonth; }
    unsigned short day() const { return fDay; }
    unsigned short hour() const { return fHour; }
    unsigned short minute() const { return fMinute; }
    unsigned short second() const { return fSecond; }

    // Formatted with the locale's short date pattern.
    std::string shortDateText() const;
    // Whole months forward; the day returns to the remembered day and is
    // then clamped to the new month's length.
    void addMonths(int pIncrement);
    bool sameDate(const DateTime& pOther) const;
    bool isToday() const;

private:
    std::uint16_t fYear = 0;
    std::uint16_t fMonth = 0;
    std::uint16_t fDay = 0;
    std::uint16_t fHour = 0;
    std::uint16_t fMinute = 0;
    std::uint16_t fSecond = 0;
    // The day as constructed or last assigned; addMonths starts from it.
    std::uint16_t fRememberedDay = 0;
};
