#pragma once
// What the C library's locale says about measurement and dates, in the
// date-format letters of DateTimeBridge::format. Read once from the
// environment, or built by hand in tests so results do not depend on the
// machine.

#include "Common/Model/Calendar.h"

#include <optional>
#include <string>

namespace quarn {

struct HostLocale {
    bool usesImperialUnits = false;
    std::string shortDateFormat = "mm/dd/yy";
    // The C library has no long date pattern; the day, the month's name, the year.
    std::string longDateFormat = "dd mmmm yyyy";
    // Month and day names, date and time separators.
    DateTimeNames names = DateTimeNames::english();

    // The user's locale (LC_MEASUREMENT and LC_TIME as the environment sets
    // them); the C locale's facts where the environment names no usable one.
    static HostLocale fromEnvironment();
    // A named locale ("en_GB.UTF-8"); none when the C library does not know it.
    static std::optional<HostLocale> fromName(const std::string& pName);
};

// Translates a strftime date pattern ("%d.%m.%Y") into the date-format letters
// ("dd.mm.yyyy"). Literal text with letters is quoted; unknown conversions are
// dropped.
std::string toolkitDatePattern(const std::string& pStrftimePattern);

// The separator between the first two fields of a strftime pattern when it is
// one punctuation character; otherwise the fallback.
std::string patternSeparator(const std::string& pStrftimePattern, const std::string& pFallback);

} // namespace quarn
