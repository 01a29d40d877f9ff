/*
 * Reads the C library's measurement and time categories through newlocale handles and turns them
 * into a HostLocale. factsOf asks nl_langinfo_l for the measurement system, the date and time
 * patterns, and the twelve month and seven day names. toolkitDatePattern rewrites the strftime
 * date pattern into date-format letters, and patternSeparator picks the character between its
 * first two fields. LocaleHandle frees each locale when the function that made it returns, so
 * every text is copied into a std::string before that happens.
 */
#include "External/HostLocale.h"

#include <cctype>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace quarn {

namespace {

// glibc's LC_MEASUREMENT: 1 metric, 2 US customary.
constexpr char UsMeasurement = 2;

// Only ASCII letters count; a char below zero, such as a byte of UTF-8 text, fails both ranges.
bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Flushes pending literal text. Text with no letter and no quote, such as "." or " ", goes in
// bare, and an empty literal adds nothing. Anything else is wrapped in quotes, with that quote
// character removed from inside: " de " becomes "\" de \"".
void appendLiteral(std::string& pOut, const std::string& pLiteral)
{
    bool letters = false;
    for (char c : pLiteral)
        letters = letters || isAsciiLetter(c) || c == '"' || c == '\'';
    if (!letters) {
        pOut += pLiteral;
        return;
    }
    // Double quotes unless the text holds one, in which case single quotes are used.
    const char quote = pLiteral.find('"') == std::string::npos ? '"' : '\'';
    std::string kept;
    for (char c : pLiteral)
        if (c != quote)
            kept += c;
    pOut += quote;
    pOut += kept;
    pOut += quote;
}

// Maps one strftime conversion letter to date-format letters. An unknown letter gives an empty
// string, which the caller drops. For example, 'e' gives "d" because %e prints the day without a
// zero.
std::string conversion(char pCode)
{
    switch (pCode) {
    case 'd': return "dd";
    case 'e': return "d";
    case 'm': return "mm";
    case 'Y': return "yyyy";
    case 'y': return "yy";
    case 'b':
    case 'h': return "mmm";
    case 'B': return "mmmm";
    case 'a': return "ddd";
    case 'A': return "dddd";
    case 'D': return "mm/dd/yy";
    case 'F': return "yyyy-mm-dd";
    default: return {};
    }
}

HostLocale factsOf(locale_t pMeasurement, locale_t pTime)
{
    HostLocale facts;
    const char* measurement = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, pMeasurement);
    // Only the first byte is compared; a null answer leaves the metric default.
    facts.usesImperialUnits = measurement && measurement[0] == UsMeasurement;

    const std::string dateFormat = nl_langinfo_l(D_FMT, pTime);
    const std::string timeFormat = nl_langinfo_l(T_FMT, pTime);
    // An empty pattern keeps the struct's default format and separators.
    if (!dateFormat.empty()) {
        facts.shortDateFormat = toolkitDatePattern(dateFormat);
        facts.names.dateSeparator = patternSeparator(dateFormat, "/");
    }
    if (!timeFormat.empty())
        facts.names.timeSeparator = patternSeparator(timeFormat, ":");
    // Index 0 is January for months and Sunday for days, matching MON_1 and DAY_1.
    for (int i = 0; i < 12; ++i) {
        facts.names.longMonths[i] = nl_langinfo_l(static_cast<nl_item>(MON_1 + i), pTime);
        facts.names.shortMonths[i] = nl_langinfo_l(static_cast<nl_item>(ABMON_1 + i), pTime);
    }
    for (int i = 0; i < 7; ++i) {
        facts.names.longDays[i] = nl_langinfo_l(static_cast<nl_item>(DAY_1 + i), pTime);
        facts.names.shortDays[i] = nl_langinfo_l(static_cast<nl_item>(ABDAY_1 + i), pTime);
    }
    return facts;
}

// Owns one locale_t from newlocale, which is null when the name is unknown. It cannot be copied,
// so freelocale runs once per locale.
class LocaleHandle {
public:
    LocaleHandle(int pMask, const char* pName) : fLocale(newlocale(pMask, pName, nullptr)) {}
    ~LocaleHandle()
    {
        if (fLocale)
            freelocale(fLocale);
    }
    LocaleHandle(const LocaleHandle&) = delete;
    LocaleHandle& operator=(const LocaleHandle&) = delete;
    locale_t get() const { return fLocale; }

private:
    locale_t fLocale;
};

} // namespace

// Literal text gathers between conversions and is flushed only before a known conversion and at
// the end, so neighbouring characters are quoted together. Trace of "%d.%m.%Y": "dd", then ".",
// then "mm", then ".", then "yyyy", giving "dd.mm.yyyy".
std::string toolkitDatePattern(const std::string& pStrftimePattern)
{
    std::string out;
    std::string literal;
    for (std::size_t i = 0; i < pStrftimePattern.size(); ++i) {
        const char c = pStrftimePattern[i];
        // A lone '%' at the very end is kept as literal text.
        if (c != '%' || i + 1 >= pStrftimePattern.size()) {
            literal += c;
            continue;
        }
        ++i;
        // Flags, widths and the E/O modifiers change nothing here but "-",
        // which drops the leading zero.
        bool lNoPadding = false;
        while (i < pStrftimePattern.size()
               && (std::strchr("_-0^#", pStrftimePattern[i]) || std::isdigit(static_cast<unsigned char>(pStrftimePattern[i])))) {
            lNoPadding = lNoPadding || pStrftimePattern[i] == '-';
            ++i;
        }
        // A modifier is skipped, so "%Ey" reads as %y.
        if (i < pStrftimePattern.size() && (pStrftimePattern[i] == 'E' || pStrftimePattern[i] == 'O'))
            ++i;
        // A pattern that ends inside flags or a width drops them.
        if (i >= pStrftimePattern.size())
            break;
        // "%%" becomes a bare '%', since it holds no letter.
        if (pStrftimePattern[i] == '%') {
            literal += '%';
            continue;
        }
        std::string letters = conversion(pStrftimePattern[i]);
        // For example, "%-d" gives "d" and "%-m" gives "m".
        if (lNoPadding && (letters == "dd" || letters == "mm"))
            letters.pop_back();
        // An unknown conversion leaves the pending literal in place. "%d %Z" gives "dd" and then
        // the trailing " ".
        if (letters.empty())
            continue;
        appendLiteral(out, literal);
        literal.clear();
        out += letters;
    }
    appendLiteral(out, literal);
    return out;
}

// Steps past the first conversion's flags to its letter, then needs exactly one character before
// the next '%'. With "%d.%m.%Y", start lands on '.' at 2 and next is 3, so "." is returned. With
// "%d. %m", next is 4 rather than 3, so the fallback is returned.
std::string patternSeparator(const std::string& pStrftimePattern, const std::string& pFallback)
{
    const std::size_t first = pStrftimePattern.find('%');
    // The pattern needs at least a letter and one more character after the '%'; "%d" alone returns
    // the fallback.
    if (first == std::string::npos || first + 2 >= pStrftimePattern.size())
        return pFallback;
    std::size_t start = first + 1;
    while (start < pStrftimePattern.size() && !std::isalpha(static_cast<unsigned char>(pStrftimePattern[start])))
        ++start;
    ++start;
    const std::size_t next = pStrftimePattern.find('%', start);
    if (next == std::string::npos || next != start + 1)
        return pFallback;
    const unsigned char c = static_cast<unsigned char>(pStrftimePattern[start]);
    // Only ASCII punctuation is accepted; a space, a letter or a UTF-8 byte gives the fallback.
    return (c < 0x80 && std::ispunct(c)) ? std::string(1, static_cast<char>(c)) : pFallback;
}

// An empty name takes each category from the environment. If newlocale fails for a category, that
// category alone falls back to the C locale.
HostLocale HostLocale::fromEnvironment()
{
    LocaleHandle measurement(LC_MEASUREMENT_MASK, "");
    LocaleHandle time(LC_TIME_MASK, "");
    LocaleHandle fallback(LC_ALL_MASK, "C");
    return factsOf(measurement.get() ? measurement.get() : fallback.get(), time.get() ? time.get() : fallback.get());
}

// One handle serves both categories; a name the C library rejects gives nullopt.
std::optional<HostLocale> HostLocale::fromName(const std::string& pName)
{
    LocaleHandle locale(LC_ALL_MASK, pName.c_str());
    if (!locale.get())
        return std::nullopt;
    return factsOf(locale.get(), locale.get());
}

} // namespace quarn
