/*
 * Specifies CharString, a byte string with padded, numeric and streamed constructors. Empty and
 * null sources give the same empty value, widths pad with spaces without truncating, number
 * formatting ignores the C locale, and replace honours a count limit. Copies never share storage,
 * and the streamed form reads back exactly what was written. The last test only checks that
 * StringVector acts as a vector of std::string.
 */
#include "Common/Model/CharString.h"
#include "Common/Model/StringVector.h"

#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"
#include "Support/ScopedLocale.h"

#include <gtest/gtest.h>

using quarn::bytesOf;
using quarn::hexOf;

TEST(CharString, BothEmptyFormsBehaveAlike)
{
    const CharString lNone;
    // A width of -1 adds no padding, as the padded cases below confirm.
    const CharString lFromEmpty("", -1);
    const CharString lFromNull(static_cast<const char*>(nullptr), -1);
    for (const CharString* lText : {&lNone, &lFromEmpty, &lFromNull}) {
        EXPECT_TRUE(lText->isEmpty());
        EXPECT_EQ(0, lText->len());
        EXPECT_STREQ("", lText->c_str());
        EXPECT_STREQ("", lText->data());
        EXPECT_EQ("", lText->toString());
        EXPECT_TRUE(*lText == lNone);
        EXPECT_TRUE(*lText == "");
        EXPECT_TRUE(*lText == static_cast<const char*>(nullptr));
        quarn::MemorySink lSink;
        lText->write(lSink);
        // All three empty forms write identical bytes, so a reader cannot tell them apart.
        EXPECT_EQ("00 00 00 00", hexOf(lSink.bytes()));
    }
    EXPECT_FALSE(lNone == CharString("a"));
    EXPECT_FALSE(CharString("a") == lNone);
}

TEST(CharString, PaddedConstruction)
{
    struct Case {
        const char* text;
        int minWidth;
        const char* expected;
    };
    // The width is a minimum. Shorter text is padded on the right with spaces, longer text is kept
    // whole, and a null pointer counts as empty, so null with width 3 gives three spaces.
    for (const Case& c : {Case{"ab", 5, "ab   "}, Case{"abcdef", 3, "abcdef"}, Case{nullptr, 3, "   "},
                          Case{"", 2, "  "}, Case{"ab", -1, "ab"}, Case{nullptr, 0, ""}}) {
        const CharString lText(c.text, c.minWidth);
        EXPECT_STREQ(c.expected, lText.c_str()) << (c.text ? c.text : "(null)") << " " << c.minWidth;
        EXPECT_EQ(static_cast<int>(std::string(c.expected).size()), lText.len());
    }
    EXPECT_STREQ("ab   ", CharString(CharString("ab"), 5).c_str());
    EXPECT_STREQ("  ", CharString(CharString(), 2).c_str());
    // Built from a std::string, c_str() stops at the embedded NUL, so only "a" shows.
    EXPECT_STREQ("a", CharString(std::string("a\0b", 3)).c_str());
}

TEST(CharString, IntegerFields)
{
    struct Case {
        int value, width, alignment;
        const char* expected;
    };
    // Alignment 0 pads with trailing spaces. Alignment 1 pads with leading zeros placed before the
    // sign, so -5 in width 4 gives 00-5. Alignment 2 pads with leading spaces. A width below the
    // digit count never truncates.
    for (const Case& c : {Case{42, 5, 0, "42   "}, Case{42, 5, 1, "00042"}, Case{42, 5, 2, "   42"},
                          Case{-5, 4, 1, "00-5"}, Case{12345, 3, 0, "12345"}, Case{-7, 0, 0, "-7"}}) {
        EXPECT_STREQ(c.expected, CharString(c.value, c.width, c.alignment).c_str())
            << c.value << " width " << c.width << " alignment " << c.alignment;
    }
}

TEST(CharString, DoubleFieldsIgnoreTheUserLocale)
{
    struct Case {
        double value;
        int precision;
        bool scientific;
        int width, alignment;
        const char* expected;
    };
    // Precision is the count of fraction digits, and scientific switches to exponent form with the
    // same digits. The same alignment codes apply: 1.8 with one digit in width 6 under code 1
    // gives 0001.8.
    const Case lCases[] = {{3.14159, 2, false, 0, 0, "3.14"}, {3.14159, 2, true, 0, 0, "3.14e+00"},
                           {72.5, 2, false, 8, 0, "72.50   "},  {1.8, 1, false, 6, 1, "0001.8"},
                           {-2.5, 3, false, 8, 2, "  -2.500"},  {1234567.0, 2, false, 0, 0, "1234567.00"}};
    for (const Case& c : lCases)
        EXPECT_STREQ(c.expected, CharString(c.value, c.precision, c.scientific, c.width, c.alignment).c_str())
            << c.value;
    // A German locale must not turn the point into a comma or group digits.
    quarn::ScopedLocale lGerman("de_DE.UTF-8");
    // ScopedLocale reports whether the switch succeeded; when it did not, the German half is
    // skipped rather than failed.
    if (!lGerman.active())
        GTEST_SKIP() << "de_DE.UTF-8 is not available and could not be made";
    for (const Case& c : lCases)
        EXPECT_STREQ(c.expected, CharString(c.value, c.precision, c.scientific, c.width, c.alignment).c_str())
            << c.value << " (de_DE)";
    // This uses the integer constructor with width 0, so the integer path is checked under the
    // German locale too.
    EXPECT_STREQ("1234567", CharString(1234567, 0, 0).c_str()) << "no digit grouping";
}

TEST(CharString, PrecisionOutsideOneToFifteenIsABrokenRule)
{
    // 0, 16 and -1 each lie outside 1 to 15 and must assert with the condition text; 15 itself
    // still formats.
    for (int lPrecision : {0, 16, -1}) {
        const std::string lMessage = quarn::AssertionCapture::messageOf(
            [&] { CharString(1.0, lPrecision, false, 0, 0); });
        EXPECT_TRUE(quarn::isAssertion(lMessage, "precision > 0 && (precision <= 15)", "CharString"))
            << lPrecision << ": " << lMessage;
    }
    EXPECT_STREQ("1.000000000000000", CharString(1.0, 15, false, 0, 0).c_str());
}

TEST(CharString, ComparisonAppendAndConcatenation)
{
    CharString lText("ab");
    EXPECT_TRUE(lText == "ab");
    EXPECT_FALSE(lText == "Ab");
    EXPECT_FALSE(lText == "abc");
    EXPECT_TRUE((lText + "cd") == "abcd");
    EXPECT_TRUE((lText + CharString()) == "ab");
    EXPECT_TRUE((CharString() + lText) == "ab");
    EXPECT_TRUE(lText == "ab") << "operator+ must not change its left side";
    lText += "c";
    lText.append(CharString("d")).append(static_cast<const char*>(nullptr)).append(CharString());
    EXPECT_STREQ("abcd", lText.c_str());

    CharString lNone;
    lNone += CharString();
    EXPECT_TRUE(lNone.isEmpty());
}

TEST(CharString, AssignmentCopiesAndNeverShares)
{
    CharString lText("abc");
    CharString lSame("xyz");
    lSame = lText;        // same length: reuses the buffer
    CharString lLonger("a");
    lLonger = lText;      // other length: new buffer
    // Changing the source after both assignments shows that neither target shares its buffer.
    lText.replaceChar('a', 'z');
    EXPECT_STREQ("abc", lSame.c_str());
    EXPECT_STREQ("abc", lLonger.c_str());
    EXPECT_STREQ("zbc", lText.c_str());

    // Assigning a string to itself through a reference must leave the text intact.
    CharString& lSelf = lText;
    lText = lSelf;
    EXPECT_STREQ("zbc", lText.c_str());
    lText = CharString();
    EXPECT_TRUE(lText.isEmpty());

    const CharString lCopy(lSame);
    lSame.replaceChar('b', 'q');
    EXPECT_STREQ("abc", lCopy.c_str());
}

TEST(CharString, Replace)
{
    struct Case {
        const char* text;
        const char* pattern;
        const char* with;
        short maxCount;
        const char* expected;
    };
    // maxCount limits replacements: -1 replaces all, 0 and other negatives replace none, and a
    // count above the number of matches is harmless. Matches are taken left to right without
    // overlap, so aaaa with aa gives bb. An empty pattern changes nothing.
    const Case lCases[] = {
        {"a-b-c-d", "-", "+", 2, "a+b+c-d"}, {"a-b-c-d", "-", "+", -1, "a+b+c+d"},
        {"aaaa", "aa", "b", -1, "bb"},       {"aaaa", "aa", "b", 1, "baa"},
        {"a-b", "-", "", -1, "ab"},           {"a-b", "-", "+", 0, "a-b"},
        {"a-b", "-", "+", -2, "a-b"},         {"a-b", "", "+", -1, "a-b"},
        {"abc", "x", "y", -1, "abc"},         {"ab", "ab", "xyz", 5, "xyz"},
        {"", "a", "b", -1, ""},
    };
    for (const Case& c : lCases) {
        CharString lText(c.text);
        EXPECT_STREQ(c.expected, lText.replace(c.pattern, c.with, c.maxCount).c_str())
            << c.text << " '" << c.pattern << "' -> '" << c.with << "' max " << c.maxCount;
    }
    CharString lPath("C:\\data\\x.mzf");
    // replaceChar swaps every occurrence of one character in place.
    lPath.replaceChar('\\', '/');
    EXPECT_STREQ("C:/data/x.mzf", lPath.c_str());
}

TEST(CharString, StreamsAsLengthPrefixedBytes)
{
    quarn::MemorySink lSink;
    CharString("abc").write(lSink);
    EXPECT_EQ("03 00 00 00 61 62 63", hexOf(lSink.bytes()));

    // The extra 0x7F byte after the written string must stay unread, which shows the reader stops
    // after the string and does not run on into the next byte.
    std::vector<std::uint8_t> lBytes = lSink.bytes();
    lBytes.push_back(0x7F);
    quarn::MemorySource lSource(lBytes);
    const CharString lRead(lSource);
    EXPECT_STREQ("abc", lRead.c_str());
    EXPECT_EQ(7u, lSource.position());
    EXPECT_TRUE(lSource.valid());
}

TEST(StringVector, IsAVectorOfStandardStrings)
{
    StringVector lArguments{"one"};
    lArguments.push_back("two");
    ASSERT_EQ(2u, lArguments.size());
    EXPECT_EQ("one", lArguments[0]);
    EXPECT_EQ("two", lArguments.back());
}
