#pragma once

#include "Common/Model/Calendar.h"
#include "Common/Model/DateTimeBridge.h"

namespace quarn {

// A fixed clock (2003-03-05 14:30:15 unless a test sets another), with the
// calendar arithmetic and English date formatting of the model's Calendar.
// A date that cannot be converted gives serial 0; the milliseconds are what
// the test sets.
class FakeDateTimeBridge : public DateTimeBridge {
public:
    explicit FakeDateTimeBridge(const DateTime& pNow = DateTime(2003, 3, 5, 14, 30, 15)) : fNow(pNow) {}

    void setNow(const DateTime& pNow) { fNow = pNow; }
    void setMilliseconds(double pMilliseconds) { fMilliseconds = pMilliseconds; }
    // How often the "future date" error would have been shown.
    int futureDateErrors() const { return fFutureDateErrors; }

    std::string doNowText(const std::string& pPattern) override { return doFormat(fNow, pPattern); }
    DateTime doNow() override { return fNow; }
    bool doIsWithinMonths(const DateTime& pDate, const DateTime& pStart, int pMonths) override;
    DateTime doDifference(const DateTime& pLater, const DateTime& pEarlier) override
    {
        return calendarDifference(pLater, pEarlier);
    }
    int doMonthsBetween(const DateTime& pLater, const DateTime& pEarlier) override;
    int doDaysBetween(const DateTime& pLater, const DateTime& pEarlier) override;
    std::string doFormatDefault(const DateTime& pDate) override { return doFormat(pDate, "dd mmmm yyyy hh:mm:ss"); }
    std::string doLongDateFormat() override { return "dd mmmm yyyy"; }
    DateTime doFromSerial(double pSerial) override;
    std::string doFormat(const DateTime& pDate, const std::string& pPattern) override
    {
        return formatDateTime(pDate, pPattern);
    }
    double doToSerial(const DateTime& pDate) override { return quarn::toSerial(pDate).value_or(0.0); }
    double doMilliseconds() override { return fMilliseconds; }

private:
    DateTime fNow;
    double fMilliseconds = 0.0;
    int fFutureDateErrors = 0;
};

} // namespace quarn
