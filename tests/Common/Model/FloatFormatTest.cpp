#include "Common/Model/FloatFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using quarn::formatFloat;

TEST(FloatFormatTest, PatternsAndValues)
{
    const struct {
        const char* pattern;
        double value;
        const char* expected;
    } lCases[] = {
        // Plain digits; halves round away from zero, on both sides of zero.
        {"0", 0, "0"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.49, "0"},
        {"0", -0.4, "0"},        // rounds to zero: no sign
        {"0", 1234567, "1234567"}, // digits beyond the placeholders are kept
        {"0.0", 0.05, "0.1"},
        {"0.0", -0.05, "-0.1"},
        {"0.0", 9.96, "10.0"},   // the carry runs into the integral part
        {"0.00", 1.005, "1.01"}, // taken at 15 significant digits, as shown
        {"0.00", 0.125, "0.13"},
        {"0.00", -0.004, "0.00"},
        {"0.00", 1e-20, "0.00"},
        {"0.00", 12, "12.00"},
        // Optional digits.
        {"###", 0, ""},
        {"###", 72.5, "73"},
        {"###", 1500, "1500"},
        {"###.#", 72.44, "72.4"},
        {"###.#", 72.0, "72"},   // no fraction digit left: no point
        {"###.#", -1, "-1"},
        {"###.#", 0.04, ""},
        {"#.##", 0.5, ".5"},
        {"##0.#", 0.04, "0"},
        // Thousands.
        {"#,##0.##", 1234567.891, "1,234,567.89"},
        {"#,##0.##", -1234.5, "-1,234.5"},
        {"#,##0.##", 999.999, "1,000"},
        {"#,##0.##", 0, "0"},
        {"#,###", 1000, "1,000"},
        {"#,###", 999, "999"},
        {"#,###", 0, ""},
        // Literals, quotes and sections.
        {"##0.# %", 12.34, "12.3 %"},
        {"##0.#%", 100, "100%"},
        {"$,0.00;($,0.00)", 0, "$0.00"},
        {"$,0.00;($,0.00)", 1234.5, "$1,234.50"},
        {"$,0.00;($,0.00)", -2, "($2.00)"},
        {"$,0.00;($,0.00)", -0.001, "$0.00"},
        {"0.0;;'zero'", 0.01, "zero"},
        {"0.0;;'zero'", -3, "-3.0"},  // empty negative section falls back to the first
        {"0.0 \"s;#\"", 1.25, "1.3 s;#"},
        {"##0.00", 999.994, "999.99"},
        {"######0", 1e12, "1000000000000"},
    };
    for (const auto& c : lCases)
        EXPECT_EQ(formatFloat(c.pattern, c.value), c.expected) << c.pattern << " with " << c.value;
}

TEST(FloatFormatTest, SeparatorsOfTheLocale)
{
    const quarn::NumberSeparators lGerman{",", "."};
    EXPECT_EQ(formatFloat("#,##0.00", 1234567.5, lGerman), "1.234.567,50");
    EXPECT_EQ(formatFloat("$,0.00;($,0.00)", -1234.5, lGerman), "($1.234,50)");
    EXPECT_EQ(formatFloat("0.0", 2, lGerman), "2,0");
    // A separator of several bytes (a narrow no-break space in UTF-8).
    EXPECT_EQ(formatFloat("#,##0", 1234567, {".", "\xE2\x80\xAF"}), "1\xE2\x80\xAF" "234\xE2\x80\xAF" "567");
}

TEST(FloatFormatTest, EmptyPatternAndValuesThatAreNoNumbers)
{
    EXPECT_EQ(formatFloat("", 0.1), "0.1");
    EXPECT_EQ(formatFloat("", 2.5, {",", "."}), "2,5");
    EXPECT_EQ(formatFloat("0.00", std::nan("")), "NAN");
    EXPECT_EQ(formatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(formatFloat("0", std::numeric_limits<double>::max()).size(), 309u);
}

} // namespace
