#include "External/HostLocale.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(HostLocaleTest, StrftimePatternsBecomeFormatLetters)
{
    struct Case {
        const char* strftime;
        const char* letters;
        const char* separator;
    };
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
    EXPECT_FALSE(quarn::HostLocale::fromName("xx_NOWHERE.UTF-8").has_value());
}

} // namespace

namespace {

// Compiles real locales into a private directory, so the C library's own
// answers are checked without depending on what the machine has installed.
TEST(HostLocaleTest, RealLocalesUsImperialGreatBritainMetric)
{
    if (std::system("command -v localedef >/dev/null 2>&1") != 0
        || !std::filesystem::exists("/usr/share/i18n/locales/en_GB"))
        GTEST_SKIP() << "localedef or the locale sources are not installed";
    QTemporaryDir lDir;
    const std::string lRoot = lDir.path().toStdString();
    for (const char* lName : {"en_US", "en_GB"}) {
        const std::string lCommand =
            std::string("localedef -i ") + lName + " -f UTF-8 '" + lRoot + "/" + lName + ".UTF-8' >/dev/null 2>&1";
        ASSERT_EQ(std::system(lCommand.c_str()), 0) << lCommand;
    }
    const char* lOld = std::getenv("LOCPATH");
    const std::string lSaved = lOld ? lOld : "";
    ::setenv("LOCPATH", lRoot.c_str(), 1);
    const auto lUs = quarn::HostLocale::fromName("en_US.UTF-8");
    const auto lGb = quarn::HostLocale::fromName("en_GB.UTF-8");
    if (lOld)
        ::setenv("LOCPATH", lSaved.c_str(), 1);
    else
        ::unsetenv("LOCPATH");

    ASSERT_TRUE(lUs.has_value());
    ASSERT_TRUE(lGb.has_value());
    EXPECT_TRUE(lUs->usesImperialUnits);
    EXPECT_FALSE(lGb->usesImperialUnits);
    EXPECT_EQ(lUs->shortDateFormat, "mm/dd/yyyy");
    EXPECT_EQ(lGb->shortDateFormat, "dd/mm/yy");
    EXPECT_EQ(lGb->names.longMonths[0], "January");
}

} // namespace
