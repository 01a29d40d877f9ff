/*
 * Checks LinuxDateTimeBridge, LinuxConventions and LinuxLocalizationBridge through the static
 * forwarders DateTimeBridge::, Conventions:: and LocalizationBridge::, which answer from the
 * bridge object alive at the time of the call. Each test therefore builds a bridge first. Where
 * two locales are compared, the first bridge lives in an inner scope so it ends before the second
 * is made. The tests cover formatting with locale names, serial day numbers, day and month
 * differences, ages, invalid input that must raise quarn::DateConversionError, the local clock,
 * and the month window check that reports a start after the date.
 */
#include "External/LinuxConventions.h"
#include "External/LinuxDateTimeBridge.h"
#include "External/LinuxLocalizationBridge.h"

#include "Common/Model/DateOfBirth.h"
#include "Common/Model/SystemMessages.h"
#include "Support/FakeMessageTextBridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace {

// Builds a locale that differs from the default in the date separator, the third long month name
// (index 2, which the format test expects for March) and the short date format; every other field
// keeps its default.
quarn::HostLocale german()
{
    quarn::HostLocale lLocale;
    lLocale.names.dateSeparator = ".";
    lLocale.names.longMonths[2] = "M\xC3\xA4rz";
    lLocale.shortDateFormat = "dd.mm.yyyy";
    return lLocale;
}

TEST(LinuxDateTimeBridgeTest, FormatsWithTheLocaleNamesAndSeparators)
{
    const DateTime lDate(2026, 3, 7, 8, 5, 9);
    {
        LinuxDateTimeBridge lBridge{quarn::HostLocale()};
        // The slashes in the pattern stand for the locale's separator: with the default locale
        // they stay slashes, and with german() they become dots.
        EXPECT_EQ(DateTimeBridge::format(lDate, "dd/mm/yyyy hh:mm:ss"), "07/03/2026 08:05:09");
        // The default format spells out the long month name and writes each time field with two
        // digits.
        EXPECT_EQ(lBridge.doFormatDefault(lDate), "07 March 2026 08:05:09");
        EXPECT_EQ(lBridge.doLongDateFormat(), "dd mmmm yyyy");
    }
    LinuxDateTimeBridge lBridge(german());
    EXPECT_EQ(DateTimeBridge::format(lDate, "dd/mm/yyyy hh:mm:ss"), "07.03.2026 08:05:09");
    EXPECT_EQ(lBridge.doFormatDefault(lDate), "07 M\xC3\xA4rz 2026 08:05:09");
    // A date from a damaged file still prints.
    EXPECT_EQ(DateTimeBridge::format(DateTime(0, 13, 40, 0, 0, 0), "dd/mm/yyyy mmmm"), "40.13.0000 ");
}

TEST(LinuxDateTimeBridgeTest, SerialNumbersAndDayCounts)
{
    LinuxDateTimeBridge lBridge{quarn::HostLocale()};
    // Serial numbers count days with 1899-12-30 as day 0, so 1 January 1900 is 2.0. The fraction
    // is the time of day: 0.25 is 6:00 on day 0.
    EXPECT_DOUBLE_EQ(DateTimeBridge::toSerial(DateTime(1900, 1, 1, 0, 0, 0)), 2.0);
    const DateTime lQuarter = DateTimeBridge::fromSerial(0.25);
    EXPECT_TRUE(lQuarter.sameDate(DateTime(1899, 12, 30, 0, 0, 0)));
    EXPECT_EQ(lQuarter.hour(), 6);
    // Half a day apart already counts as one day. From 1 March 2025 to 1 March 2026 no 29 February
    // lies between, so the count is 365.
    EXPECT_EQ(lBridge.doDaysBetween(DateTime(2026, 3, 1, 12, 0, 0), DateTime(2026, 3, 1, 0, 0, 0)), 1);
    EXPECT_EQ(lBridge.doDaysBetween(DateTime(2026, 3, 1, 0, 0, 0), DateTime(2025, 3, 1, 0, 0, 0)), 365);
    // Only whole months count: 1960-01-20 plus 66 years and 1 month is 2026-02-20, and the next
    // month would reach 20 March, after the 5th, giving 793. An earlier first date gives a
    // negative count.
    EXPECT_EQ(lBridge.doMonthsBetween(DateTime(2026, 3, 5, 0, 0, 0), DateTime(1960, 1, 20, 0, 0, 0)), 66 * 12 + 1);
    EXPECT_EQ(lBridge.doMonthsBetween(DateTime(2019, 1, 15, 0, 0, 0), DateTime(2020, 3, 15, 0, 0, 0)), -14);
    // Only the length is checked, since the current year is not fixed.
    EXPECT_EQ(lBridge.doNowText("yyyy").size(), 4u);
}

TEST(LinuxDateTimeBridgeTest, AgesComeFromTheCalendarDifference)
{
    LinuxDateTimeBridge lBridge{quarn::HostLocale()};
    LinuxLocalizationBridge lLocalization;
    const DateOfBirth lBorn(DateTime(1960, 1, 20, 0, 0, 0));
    // The age follows the calendar difference: on 5 March the 20th has not yet come, so it is 1
    // month; on 20 March it counts 2.
    EXPECT_EQ(lBorn.ageAt(DateTime(2026, 3, 5, 0, 0, 0)).text(), "66 years, 1 month");
    EXPECT_EQ(lBorn.ageAt(DateTime(2026, 3, 20, 0, 0, 0)).months(), 2);
}

TEST(LinuxDateTimeBridgeTest, ConversionsOfInvalidDatesRaiseWithAText)
{
    LinuxDateTimeBridge lBridge{quarn::HostLocale()};
    // Each date is invalid in one field: all zeros, 29 February in a year that is not a leap year,
    // and hour 24.
    const DateTime lInvalid[] = {DateTime(0, 0, 0, 0, 0, 0), DateTime(2026, 2, 29, 0, 0, 0),
                                 DateTime(2026, 1, 1, 24, 0, 0)};
    for (const DateTime& lDate : lInvalid) {
        try {
            DateTimeBridge::toSerial(lDate);
            ADD_FAILURE() << "no error";
        } catch (const quarn::DateConversionError& lError) {
            // rfind at position 0 checks that the message begins with the prefix.
            EXPECT_EQ(std::string(lError.what()).rfind("Invalid date: ", 0), 0u) << lError.what();
        }
        EXPECT_THROW(lBridge.doDaysBetween(lDate, DateTime(2026, 1, 1, 0, 0, 0)), quarn::DateConversionError);
    }
    // Serial numbers far outside the range of dates, and NaN, must raise as well.
    for (double lSerial : {-700000.0, 3e6, std::nan("")})
        EXPECT_THROW(DateTimeBridge::fromSerial(lSerial), quarn::DateConversionError) << lSerial;
}

TEST(LinuxDateTimeBridgeTest, NowIsTheLocalTimeAndMillisecondsRunForward)
{
    LinuxDateTimeBridge lBridge{quarn::HostLocale()};
    const std::time_t lBefore = std::time(nullptr);
    const DateTime lNow = DateTimeBridge::now();
    const std::time_t lAfter = std::time(nullptr);
    std::tm lLocal{};
    bool lMatches = false;
    // Every second between the two reads of std::time is tried, so a second boundary passed during
    // now() does not fail the test.
    for (std::time_t t = lBefore; t <= lAfter; ++t) {
        localtime_r(&t, &lLocal);
        lMatches = lMatches
            || (lNow.year() == lLocal.tm_year + 1900 && lNow.month() == lLocal.tm_mon + 1
                && lNow.day() == lLocal.tm_mday && lNow.hour() == lLocal.tm_hour && lNow.minute() == lLocal.tm_min
                && lNow.second() == lLocal.tm_sec);
    }
    EXPECT_TRUE(lMatches);
    // Only order is checked: the second reading may equal the first but must not be smaller.
    const double lFirst = DateTimeBridge::milliseconds();
    const double lSecond = DateTimeBridge::milliseconds();
    EXPECT_GE(lFirst, 0.0);
    EXPECT_GE(lSecond, lFirst);
}

TEST(LinuxConventionsTest, AnswersFromTheLocaleItWasGiven)
{
    quarn::HostLocale lUs;
    lUs.usesImperialUnits = true;
    lUs.shortDateFormat = "mm/dd/yyyy";
    {
        // While this US conventions object is alive, the static answers come from it; the scope
        // ends it before the German one is made.
        LinuxConventions lConventions(lUs);
        EXPECT_TRUE(Conventions::usesImperialUnits());
        EXPECT_EQ(Conventions::shortDateFormat(), "mm/dd/yyyy");
    }
    LinuxConventions lConventions(german());
    EXPECT_FALSE(Conventions::usesImperialUnits());
    LinuxDateTimeBridge lBridge(german());
    // The short date text follows the German short format and separator of the date bridge alive
    // now.
    EXPECT_EQ(DateTime(2026, 3, 7, 0, 0, 0).shortDateText(), "07.03.2026");
}

TEST(LinuxLocalizationBridgeTest, TextsStayAsWritten)
{
    LinuxLocalizationBridge lBridge;
    // Texts come back unchanged, the empty one included.
    EXPECT_EQ(LocalizationBridge::translate("Spirometry"), "Spirometry");
    EXPECT_EQ(LocalizationBridge::translate(""), "");
}

} // namespace

namespace {

TEST(LinuxDateTimeBridgeTest, WithinMonths)
{
    SystemMessages lMessages;
    LinuxLocalizationBridge lLocalization;
    quarn::FakeMessageTextBridge lShown;
    LinuxDateTimeBridge lBridge{quarn::HostLocale()};
    struct Case {
        DateTime date;
        DateTime start;
        int months;
        bool within;
    };
    // Within one month of 15 January means before 15 February: the 15th is out and the 14th is in.
    // From 31 January the limit falls in February, which has no 31st, and 28 February still counts
    // as within. A count of 0 accepts a date years later, and the largest int does not overflow
    // into a rejection.
    const Case lCases[] = {
        {DateTime(2026, 2, 15, 0, 0, 0), DateTime(2026, 1, 15, 0, 0, 0), 1, false},
        {DateTime(2026, 2, 14, 0, 0, 0), DateTime(2026, 1, 15, 0, 0, 0), 1, true},
        {DateTime(2026, 2, 28, 0, 0, 0), DateTime(2026, 1, 31, 0, 0, 0), 1, true}, // clamped limit
        {DateTime(2030, 1, 1, 0, 0, 0), DateTime(2026, 1, 15, 0, 0, 0), 0, true},
        {DateTime(2030, 1, 1, 0, 0, 0), DateTime(2026, 1, 15, 0, 0, 0), 2147483647, true},
        {DateTime(2026, 1, 14, 0, 0, 0), DateTime(2026, 1, 15, 0, 0, 0), 0, false}, // start after the date
    };
    for (const Case& lCase : lCases)
        EXPECT_EQ(lBridge.doIsWithinMonths(lCase.date, lCase.start, lCase.months), lCase.within)
            << lCase.date.day() << "/" << lCase.date.month() << " " << lCase.months;
    // Only the start after the date is reported, as error (7, 29).
    ASSERT_EQ(lShown.calls().size(), 1u);
    // lShown records each message shown, so a single entry proves the other cases raised none.
    EXPECT_EQ(lShown.calls()[0].rfind("showError: (Error Code: B29)", 0), 0u) << lShown.calls()[0];
}

} // namespace
