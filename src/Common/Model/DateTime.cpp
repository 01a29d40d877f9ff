/*
 * Stores a date and time as six unsigned 16-bit fields, plus the remembered day that addMonths
 * returns to. Construction and assignment from any source set the remembered day from the current
 * day, so it never survives a copy or a file round trip. Only addMonths changes fDay without
 * touching it. The current time and the short date text come from the registered DateTimeBridge
 * and Conventions.
 */
#include "Common/Model/DateTime.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Calendar.h"
#include "Common/Model/Conventions.h"
#include "Common/Model/DateTimeBridge.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

DateTime::DateTime() : DateTime(DateTimeBridge::now()) {}

DateTime::DateTime(const DateTime& pOther)
    : fYear(pOther.fYear), fMonth(pOther.fMonth), fDay(pOther.fDay), fHour(pOther.fHour),
      fMinute(pOther.fMinute), fSecond(pOther.fSecond), fRememberedDay(pOther.fDay)
{
}

DateTime::DateTime(short pYear, short pMonth, short pDay, short pHour, short pMinute, short pSecond)
    : fYear(static_cast<std::uint16_t>(pYear)), fMonth(static_cast<std::uint16_t>(pMonth)),
      fDay(static_cast<std::uint16_t>(pDay)), fHour(static_cast<std::uint16_t>(pHour)),
      fMinute(static_cast<std::uint16_t>(pMinute)), fSecond(static_cast<std::uint16_t>(pSecond)),
      fRememberedDay(fDay)
{
}

DateTime::DateTime(Source& pSource)
{
    // Reads the fields in the order write emits them. The remembered day is not stored, so it
    // restarts at the day read.
    fYear = static_cast<std::uint16_t>(pSource.readShort());
    fMonth = static_cast<std::uint16_t>(pSource.readShort());
    fDay = static_cast<std::uint16_t>(pSource.readShort());
    fHour = static_cast<std::uint16_t>(pSource.readShort());
    fMinute = static_cast<std::uint16_t>(pSource.readShort());
    fSecond = static_cast<std::uint16_t>(pSource.readShort());
    fRememberedDay = fDay;
}

void DateTime::write(Sink& pSink) const
{
    for (std::uint16_t lField : {fYear, fMonth, fDay, fHour, fMinute, fSecond})
        pSink.writeShort(static_cast<std::int16_t>(lField));
}

DateTime& DateTime::operator=(const DateTime& pOther)
{
    if (this != &pOther) {
        fYear = pOther.fYear;
        fMonth = pOther.fMonth;
        fDay = pOther.fDay;
        fHour = pOther.fHour;
        fMinute = pOther.fMinute;
        fSecond = pOther.fSecond;
        fRememberedDay = pOther.fDay;
    }
    return *this;
}

std::string DateTime::shortDateText() const { return DateTimeBridge::format(*this, Conventions::shortDateFormat()); }

void DateTime::addMonths(int pIncrement)
{
    QUARN_ASSERT(pIncrement >= 0, "pIncrement >= 0", "DateTime");
    int lMonth = fMonth;
    int lYear = fYear;
    int lSteps = pIncrement;
    // A month out of range (from a file) takes its first step alone: 0 becomes
    // 1, anything above 12 passes 12 and starts a new year.
    if (lSteps > 0 && (lMonth < 1 || lMonth > 12)) {
        if (lMonth > 12)
            ++lYear;
        lMonth = 1;
        --lSteps;
    }
    // The rest in closed form, so a huge increment costs no loop; the year
    // wraps like the 16-bit field it lives in.
    if (lMonth >= 1 && lMonth <= 12) {
        // Example: November with 14 steps gives lTotal 10 + 2 = 12, the year grows by 1 + 1 and
        // the month becomes 1, so November 2020 becomes January 2022.
        const int lTotal = lMonth - 1 + lSteps % 12;
        lYear += lSteps / 12 + lTotal / 12;
        lMonth = lTotal % 12 + 1;
    }
    fYear = static_cast<std::uint16_t>(lYear);
    fMonth = static_cast<std::uint16_t>(lMonth);
    // Restoring the remembered day lets 31 January step to 28 or 29 February and then on to 31
    // March. Months other than February, April, June, September and November are not clamped, so
    // an out-of-range day from a file stays as it is.
    fDay = fRememberedDay;
    if (fMonth == 2) {
        const std::uint16_t lLast = quarn::isLeapYear(fYear) ? 29 : 28;
        if (fDay > lLast)
            fDay = lLast;
    } else if ((fMonth == 4 || fMonth == 6 || fMonth == 9 || fMonth == 11) && fDay > 30) {
        fDay = 30;
    }
}

bool DateTime::sameDate(const DateTime& pOther) const
{
    return fYear == pOther.fYear && fMonth == pOther.fMonth && fDay == pOther.fDay;
}

bool DateTime::isToday() const { return sameDate(DateTimeBridge::now()); }
