/*
 * Specifies DateTime and its calendar helpers. Covered are the streamed layout shared with
 * DateOfBirth, the clock-backed default, and month arithmetic that clamps to the month's end while
 * remembering the day asked for. Also covered are locale date patterns, tolerance of damaged
 * fields, serial day numbers, format patterns, four-digit-year widening for birth dates, and Age's
 * years-and-months text. Most tests build a CoreFakes so that the clock and the conventions answer
 * with fixed values.
 */
#include "Common/Model/Age.h"
#include "Common/Model/Calendar.h"
#include "Common/Model/Conventions.h"
#include "Common/Model/DateOfBirth.h"
#include "Common/Model/DateTime.h"

#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <cmath>

using quarn::bytesOf;
using quarn::hexOf;

namespace {

// Formats with a fixed pattern, so expected values do not depend on the short date format in
// force.
std::string iso(const DateTime& d)
{
    return quarn::formatDateTime(d, "yyyy-mm-dd hh:nn:ss");
}

} // namespace

TEST(DateTime, StreamsAsSixShorts)
{
    quarn::MemorySink lSink;
    DateTime(2003, 3, 5, 14, 30, 15).write(lSink);
    EXPECT_EQ("D3 07 03 00 05 00 0E 00 1E 00 0F 00", hexOf(lSink.bytes()));

    quarn::MemorySource lSource(lSink.bytes());
    const DateTime lRead(lSource);
    EXPECT_EQ("2003-03-05 14:30:15", iso(lRead));
    // Reading consumes exactly the twelve bytes that were written.
    EXPECT_EQ(12u, lSource.position());

    // A DateOfBirth has the same layout.
    quarn::MemorySink lBirthSink;
    DateOfBirth(DateTime(2003, 3, 5, 14, 30, 15)).write(lBirthSink);
    EXPECT_EQ(lSink.bytes(), lBirthSink.bytes());
}

TEST(DateTime, DefaultIsNowFromTheClock)
{
    // CoreFakes with no arguments fixes the clock at 2003-03-05 14:30:15, as the first check
    // shows. isToday compares only the date with that moment, so midnight of the same day counts.
    quarn::CoreFakes lFakes;
    EXPECT_EQ("2003-03-05 14:30:15", iso(DateTime()));
    EXPECT_TRUE(DateTime(2003, 3, 5, 0, 0, 0).isToday());
    EXPECT_FALSE(DateTime(2003, 3, 6, 14, 30, 15).isToday());
    // sameDate ignores the time of day but not the year.
    EXPECT_TRUE(DateTime(2003, 3, 5, 0, 0, 0).sameDate(DateTime(2003, 3, 5, 23, 59, 59)));
    EXPECT_FALSE(DateTime(2003, 3, 5, 0, 0, 0).sameDate(DateTime(2004, 3, 5, 0, 0, 0)));
}

TEST(DateTime, AddMonths)
{
    struct Case {
        DateTime start;
        int months;
        const char* expected;
    };
    // Adding months moves the month and year and clamps the day to the target month's length. 31
    // January plus one month is 29 February in 2004 and 28 February in 2003. 1 December 2003 plus
    // 25 months crosses two year ends and lands on January 2006.
    const Case lCases[] = {
        {DateTime(2004, 1, 31, 8, 0, 0), 1, "2004-02-29 08:00:00"},
        {DateTime(2003, 1, 31, 8, 0, 0), 1, "2003-02-28 08:00:00"},
        {DateTime(2003, 3, 31, 8, 0, 0), 1, "2003-04-30 08:00:00"},
        {DateTime(2003, 11, 15, 0, 0, 0), 3, "2004-02-15 00:00:00"},
        {DateTime(2003, 12, 1, 0, 0, 0), 25, "2006-01-01 00:00:00"},
        // Gregorian: 1900 and 2100 are not leap years, 2000 is.
        {DateTime(1900, 1, 31, 0, 0, 0), 1, "1900-02-28 00:00:00"},
        {DateTime(2100, 1, 31, 0, 0, 0), 1, "2100-02-28 00:00:00"},
        {DateTime(2000, 1, 31, 0, 0, 0), 1, "2000-02-29 00:00:00"},
        // Months out of range from a file: 0 steps to 1, 13 passes 12.
        {DateTime(2003, 0, 10, 0, 0, 0), 1, "2003-01-10 00:00:00"},
        {DateTime(2003, 13, 10, 0, 0, 0), 2, "2004-02-10 00:00:00"},
        {DateTime(2003, 13, 10, 0, 0, 0), 0, "2003-13-10 00:00:00"},
    };
    for (const Case& c : lCases) {
        DateTime lDate(c.start);
        lDate.addMonths(c.months);
        EXPECT_EQ(c.expected, iso(lDate)) << iso(c.start) << " + " << c.months;
    }
}

TEST(DateTime, AddMonthsReturnsToTheRememberedDay)
{
    // The day asked for is remembered across a clamp: 31 January goes to 29 February, and one more
    // month reaches 31 March, not 29 March.
    DateTime lDate(2004, 1, 31, 0, 0, 0);
    lDate.addMonths(1);
    EXPECT_EQ(29, lDate.day());
    lDate.addMonths(1);
    EXPECT_EQ("2004-03-31 00:00:00", iso(lDate));

    // Copies and assignment remember the day they copy, not the original's.
    DateTime lClamped(2003, 1, 31, 0, 0, 0);
    lClamped.addMonths(1);
    DateTime lCopy(lClamped);
    lCopy.addMonths(1);
    // lClamped holds 28 February, and its copy remembers 28, so the copy moves to 28 March.
    EXPECT_EQ("2003-03-28 00:00:00", iso(lCopy));

    // addMonths(0) only resets the day to the remembered one.
    lClamped.addMonths(0);
    EXPECT_EQ("2003-02-28 00:00:00", iso(lClamped));
    lClamped.addMonths(1);
    // The original still remembers 31, so after the reset one more month reaches 31 March.
    EXPECT_EQ("2003-03-31 00:00:00", iso(lClamped));

    // A negative increment is a broken rule, and the assertion names the parameter.
    const std::string lMessage = quarn::AssertionCapture::messageOf([] { DateTime(2003, 1, 1, 0, 0, 0).addMonths(-1); });
    EXPECT_TRUE(quarn::isAssertion(lMessage, "pIncrement >= 0", "DateTime")) << lMessage;
}

TEST(DateTime, ShortDateTextUsesTheLocalePattern)
{
    quarn::CoreFakes lFakes;
    // The fake's default short pattern gives day/month/year. After switching to m/d/yy, the same
    // date prints 3/5/03, with no zero padding and a two-digit year.
    EXPECT_EQ("05/03/2003", DateTime(2003, 3, 5, 14, 30, 15).shortDateText());
    lFakes.conventions.setShortDateFormat("m/d/yy");
    EXPECT_EQ("3/5/03", DateTime(2003, 3, 5, 14, 30, 15).shortDateText());
}

// Dates read from damaged files: every field out of range still formats.
TEST(DateTime, FieldsOutOfRangeFormatWithoutCrashing)
{
    quarn::CoreFakes lFakes;
    // These bytes put every field outside its range. Each formatter still returns text, with an
    // empty month name and an empty weekday name. toSerial declines with no value, and the bridge
    // turns that into 0.0.
    quarn::MemorySource lSource(bytesOf("FF FF 0D 00 00 00 63 00 FF 7F 80 00"));
    const DateTime lDamaged(lSource);
    EXPECT_EQ("00/13/65535", lDamaged.shortDateText());
    EXPECT_EQ("00  65535 99:32767:128", quarn::formatDateTime(lDamaged, "dd mmmm yyyy hh:nn:ss"));
    EXPECT_EQ("", quarn::formatDateTime(lDamaged, "dddd"));
    EXPECT_FALSE(quarn::toSerial(lDamaged).has_value());
    EXPECT_EQ(0.0, DateTimeBridge::toSerial(lDamaged));
}

TEST(Calendar, SerialDayNumbers)
{
    struct Case {
        DateTime date;
        double serial;
    };
    // Serial 0 is 1899-12-30, so 1900-01-01 is 2.0 and 06:00 is a quarter day. Before day 0 the
    // time fraction adds to the magnitude, so 29 December at 06:00 is -1.25, not -0.75. 1900 has
    // no 29 February, so 1 March 1900 is 61.
    const Case lCases[] = {
        {DateTime(1899, 12, 30, 6, 0, 0), 0.25},  {DateTime(1900, 1, 1, 0, 0, 0), 2.0},
        {DateTime(1899, 12, 29, 6, 0, 0), -1.25}, {DateTime(2000, 2, 29, 12, 0, 0), 36585.5},
        {DateTime(1900, 3, 1, 0, 0, 0), 61.0},
    };
    for (const Case& c : lCases) {
        ASSERT_TRUE(quarn::toSerial(c.date).has_value()) << iso(c.date);
        EXPECT_DOUBLE_EQ(c.serial, *quarn::toSerial(c.date)) << iso(c.date);
        const auto lBack = quarn::fromSerial(c.serial);
        ASSERT_TRUE(lBack.has_value());
        EXPECT_EQ(iso(c.date), iso(*lBack));
    }
    // NaN and values too large for the calendar give no date. 29 February 1900, a day that does
    // not exist, gives no serial.
    EXPECT_FALSE(quarn::fromSerial(NAN).has_value());
    EXPECT_FALSE(quarn::fromSerial(1e12).has_value());
    EXPECT_FALSE(quarn::toSerial(DateTime(1900, 2, 29, 0, 0, 0)).has_value());
    EXPECT_TRUE(quarn::isLeapYear(2000));
    EXPECT_FALSE(quarn::isLeapYear(1900));
}

TEST(Calendar, FormatPatterns)
{
    const DateTime lDate(2026, 3, 7, 8, 5, 9);
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // mm after hh means minutes, and elsewhere it means the month; n is also minutes. ddd and dddd
    // give the short and long weekday names, and mmm gives the short month name. Single and double
    // quotes enclose literal text, and an unterminated quote runs to the end of the pattern.
    for (const Case& c : {Case{"dd/mm/yyyy hh:mm:ss", "07/03/2026 08:05:09"},
                          Case{"dd mmmm yyyy hh:mm:ss", "07 March 2026 08:05:09"},
                          Case{"d-m-yy h:n:s", "7-3-26 8:5:9"}, Case{"ddd dddd mmm", "Sat Saturday Mar"},
                          Case{"'at' hh\"h\"nn", "at 08h05"}, Case{"'unterminated", "unterminated"}}) {
        EXPECT_EQ(c.expected, quarn::formatDateTime(lDate, c.pattern)) << c.pattern;
    }
}

// A date of birth keeps the locale's order and separators but never a
// two-digit year; quoted text is not a year field.
TEST(DateOfBirth, TextHasAFourDigitYearWhateverThePattern)
{
    struct Case {
        const char* pattern;
        const char* widened;
        const char* text;
    };
    // Any run of y in either case widens to yyyy, while text inside quotes and the case of other
    // letters stay as they are, so YY-MM-DD becomes yyyy-MM-DD. A pattern without a year stays
    // without one, and its date text then has no year.
    const Case lCases[] = {
        {"mm/dd/yy", "mm/dd/yyyy", "11/02/1921"},    {"dd/mm/yyyy", "dd/mm/yyyy", "02/11/1921"},
        {"d.m.y", "d.m.yyyy", "2.11.1921"},          {"YY-MM-DD", "yyyy-MM-DD", "1921-11-02"},
        {"dd 'yy' mm/yy", "dd 'yy' mm/yyyy", "02 yy 11/1921"}, {"dd\"y\"mm", "dd\"y\"mm", "02y11"},
        {"", "", ""},
    };
    quarn::CoreFakes lFakes;
    for (const Case& c : lCases) {
        EXPECT_EQ(c.widened, quarn::withFourDigitYears(c.pattern)) << c.pattern;
        lFakes.conventions.setShortDateFormat(c.pattern);
        // birthDateFormat widens the conventions' current short pattern, so it follows each change
        // made in this loop.
        EXPECT_EQ(c.widened, Conventions::birthDateFormat()) << c.pattern;
        EXPECT_EQ(c.text, DateOfBirth(DateTime(1921, 11, 2, 0, 0, 0)).dateText()) << c.pattern;
    }
}

TEST(Age, DifferenceTextAndYears)
{
    // The clock is fixed at 5 March 2026. A birth on 20 January 1960 gives 66 years and 1 month,
    // because the 20th has not yet come in March; on 20 March the age reaches 2 months.
    quarn::CoreFakes lFakes(false, DateTime(2026, 3, 5, 12, 0, 0));
    const DateOfBirth lBirth(DateTime(1960, 1, 20, 0, 0, 0));
    EXPECT_EQ(66, lBirth.age().years());
    EXPECT_EQ(1, lBirth.age().months());
    const Age lLater = lBirth.ageAt(DateTime(2026, 3, 20, 0, 0, 0));
    EXPECT_EQ(66, lLater.years());
    EXPECT_EQ(2, lLater.months());

    struct Case {
        DateTime birth;
        const char* text;
        double inYears;
    };
    const DateTime lReference(2010, 6, 15, 0, 0, 0);
    // Only whole months count: 1965-05-01 to 2010-06-15 is 45 years and 1 month plus some days. A
    // count of exactly 1 takes the singular word, and inYears keeps only the whole years.
    const Case lCases[] = {
        {DateTime(2009, 5, 15, 0, 0, 0), "1 year, 1 month", 1.0},
        {DateTime(2010, 1, 15, 0, 0, 0), "0 years, 5 months", 0.0},
        {DateTime(2008, 6, 15, 0, 0, 0), "2 years, 0 months", 2.0},
        {DateTime(1969, 7, 15, 0, 0, 0), "40 years, 11 months", 40.0},
        {DateTime(1965, 5, 1, 0, 0, 0), "45 years, 1 month", 45.0},
        // A birth date after the reference (damaged file) gives negative parts, not 65535.
        {DateTime(2011, 6, 15, 0, 0, 0), "-1 years, 0 months", -1.0},
    };
    for (const Case& c : lCases) {
        const Age lAge(lReference, c.birth);
        EXPECT_EQ(c.text, lAge.text()) << iso(c.birth);
        EXPECT_EQ(c.inYears, lAge.inYears()) << iso(c.birth);
    }

    const DateTime lSame(2010, 6, 15, 10, 0, 0);
    // The same moment on both sides gives zero for both parts.
    EXPECT_EQ("0 years, 0 months", Age(lSame, lSame).text());
}

TEST(Age, WordsAreTranslatedEachTime)
{
    quarn::CoreFakes lFakes;
    // The year and month words are translated as separate pieces. Changing a translation changes
    // the very next text, so nothing is cached between calls.
    lFakes.localization.addTranslation(" years, ", " Jahre, ");
    lFakes.localization.addTranslation(" month", " Monat");
    EXPECT_EQ("3 Jahre, 1 Monat", Age(DateTime(2006, 2, 1, 0, 0, 0), DateTime(2003, 1, 1, 0, 0, 0)).text());
    lFakes.localization.addTranslation(" month", " Monat!");
    EXPECT_EQ("3 Jahre, 1 Monat!", Age(DateTime(2006, 2, 1, 0, 0, 0), DateTime(2003, 1, 1, 0, 0, 0)).text());
}
