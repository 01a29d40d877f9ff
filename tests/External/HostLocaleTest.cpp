/*
 * Tests two things. toolkitDatePattern and patternSeparator turn strftime date patterns into the
 * toolkit's format letters and a separator. HostLocale::fromName gives answers for the C locale,
 * for an unknown name, and for real locales when they can be made.
 */
#include "External/HostLocale.h"

#include "Support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <optional>

#include "Support/LeakCheck.h"

namespace {

TEST(HostLocaleTest, StrftimePatternsBecomeFormatLetters)
{
    struct Case {
        const char* strftime;
        const char* letters;
        const char* separator;
    };
    // Literal text is wrapped in double quotes, while apostrophes stay inside it. %% becomes %,
    // and a lone % stays as it is. The separator comes only from the pattern's own literal text:
    // "%F" keeps the default "/", even though its letters contain "-".
    const Case lCases[] = {
        {"%m/%d/%Y", "mm/dd/yyyy", "/"}, // en_US
        {"%d/%m/%y", "dd/mm/yy", "/"},   // en_GB
        {"%d.%m.%Y", "dd.mm.yyyy", "."}, // de_DE
        {"%Y-%m-%d", "yyyy-mm-dd", "-"}, // sv_SE
        {"%F", "yyyy-mm-dd", "/"},
        {"%D", "mm/dd/yy", "/"},
        {"%e %B %Y", "d mmmm yyyy", "/"},
        {"%a %-d %b %Ey", "ddd d mmm yy", "/"},
        {"%d de %B de %Y", "dd\" de \"mmmm\" de \"yyyy", "/"},
        {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", "yyyy\xE5\xB9\xB4mm\xE6\x9C\x88" "dd\xE6\x97\xA5", "/"},
        {"%d %% %m", "dd % mm", "/"},
        {"%d 'x' %m", "dd\" 'x' \"mm", "/"},
        {"", "", "/"},
        {"%", "%", "/"},
        {"%Q%d", "dd", "/"}, // unknown conversions are dropped
    };
    for (const Case& lCase : lCases) {
        EXPECT_EQ(quarn::toolkitDatePattern(lCase.strftime), lCase.letters) << lCase.strftime;
        EXPECT_EQ(quarn::patternSeparator(lCase.strftime, "/"), lCase.separator) << lCase.strftime;
    }
    // The default separator applies only when the pattern has no literal of its own. "%H.%M"
    // yields "." although ":" was passed.
    EXPECT_EQ(quarn::patternSeparator("%H:%M:%S", ":"), ":");
    EXPECT_EQ(quarn::patternSeparator("%H.%M", ":"), ".");
}

TEST(HostLocaleTest, TheCLocaleIsMetricWithEnglishNames)
{
    const auto lFacts = quarn::HostLocale::fromName("C");
    ASSERT_TRUE(lFacts.has_value());
    EXPECT_FALSE(lFacts->usesImperialUnits);
    EXPECT_EQ(lFacts->shortDateFormat, "mm/dd/yy");
    EXPECT_EQ(lFacts->names.dateSeparator, "/");
    EXPECT_EQ(lFacts->names.timeSeparator, ":");
    EXPECT_EQ(lFacts->names.longMonths[11], "December");
    EXPECT_EQ(lFacts->names.shortDays[0], "Sun");
    // An unknown locale name yields no value rather than a fallback.
    EXPECT_FALSE(quarn::HostLocale::fromName("xx_NOWHERE.UTF-8").has_value());
}

} // namespace

namespace {

// The C library's own answers for real locales (made with localedef into a
// private directory when the machine lacks them).
std::optional<quarn::HostLocale> realLocale(const std::string& pName)
{
    quarn::ScopedLocale lLocale(pName);
    // If the locale cannot be set here, the caller gets no value and the test is skipped.
    if (!lLocale.active())
        return std::nullopt;
    // The C library keeps what it loaded from LOCPATH for the rest of the process.
    QUARN_LSAN_DISABLE();
    const std::optional<quarn::HostLocale> lFacts = quarn::HostLocale::fromName(pName);
    QUARN_LSAN_ENABLE();
    return lFacts;
}

TEST(HostLocaleTest, RealLocalesUsImperialGreatBritainMetric)
{
    const auto lUs = realLocale("en_US.UTF-8");
    const auto lGb = realLocale("en_GB.UTF-8");
    if (!lUs || !lGb)
        GTEST_SKIP() << "the locales cannot be made here";
    EXPECT_TRUE(lUs->usesImperialUnits);
    EXPECT_FALSE(lGb->usesImperialUnits);
    // Both locales use "/", but the US short date has a four-digit year and the British one a
    // two-digit year.
    EXPECT_EQ(lUs->shortDateFormat, "mm/dd/yyyy");
    EXPECT_EQ(lGb->shortDateFormat, "dd/mm/yy");
    EXPECT_EQ(lGb->names.longMonths[0], "January");
}

} // namespace
