/*
 * Probes the global message table, which is keyed by category and number, and checks which keys
 * exist and the exact form of their texts. probeAll sweeps categories 0 to 19 and numbers -1 to
 * 60, catching the assertion that a missing key raises, so later checks see only keys that really
 * exist. Tests then cover counts, error-code prefixes, line endings, empty entries, placeholders,
 * caption and hint pairs, and copy behaviour. The fixture owns the single table and an
 * AssertionCapture, and a separate test without the fixture checks that only one table may exist
 * at a time.
 */
#include "Common/Model/SystemMessages.h"

#include "Support/AssertionCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using quarn::AssertionCapture;
using quarn::isAssertion;
using Key = std::pair<int, int>;

// Converts to std::string so that results compare directly with literals.
std::string text(MessageCategoryEnum pCategory, int pNumber)
{
    return SystemMessages::message(pCategory, pNumber).toString();
}

std::string text(const Key& pKey)
{
    // Casting the plain int lets a key name categories with no enumerator, such as 0 or 19.
    return text(static_cast<MessageCategoryEnum>(pKey.first), pKey.second);
}

// The numbers each category holds.
std::map<int, std::vector<int>> expectedNumbers()
{
    // Each range is inclusive; categories 13 and 14 start at 0, so each holds 28 numbers, 0 to 27.
    const struct {
        int fCategory, fFirst, fLast;
    } lRanges[] = {{1, 1, 32}, {2, 1, 9},  {3, 1, 25},  {4, 1, 33},  {5, 1, 1},   {6, 1, 2},
                   {7, 1, 53}, {8, 1, 2},  {9, 1, 1},   {10, 1, 2},  {11, 1, 1},  {12, 1, 17},
                   {13, 0, 27}, {14, 0, 27}, {15, 1, 6}, {17, 1, 29}, {18, 1, 10}};
    std::map<int, std::vector<int>> lNumbers;
    for (const auto& lRange : lRanges)
        for (int n = lRange.fFirst; n <= lRange.fLast; ++n)
            lNumbers[lRange.fCategory].push_back(n);
    // Category 16 has a gap, so its numbers are listed instead of ranged; 5 and 6 are absent.
    lNumbers[16] = {1, 2, 3, 4, 7};
    return lNumbers;
}

class SystemMessagesTest : public ::testing::Test {
protected:
    // Declared before fTable, so the capture is built first and destroyed last.
    AssertionCapture fCapture;
    // The static message() reaches this table; OneTableAtATime shows that lookups fail when no
    // table exists.
    SystemMessages fTable;

    // Every key in the table, found by probing well past each category's end.
    std::map<Key, std::string> probeAll()
    {
        std::map<Key, std::string> lFound;
        // The sweep reaches past the known ranges on every side to prove that no keys exist
        // outside them.
        for (int c = 0; c <= 19; ++c)
            for (int n = -1; n <= 60; ++n) {
                // An unknown key fails an assertion, which surfaces here as AssertionFailure while
                // fCapture exists; catching it skips the key.
                try {
                    lFound[{c, n}] = text(static_cast<MessageCategoryEnum>(c), n);
                } catch (const quarn::AssertionFailure&) {
                }
            }
        return lFound;
    }
};

TEST_F(SystemMessagesTest, HoldsExactlyTheNumberedKeysOfEachCategory)
{
    const std::map<Key, std::string> lFound = probeAll();
    // 284 is the sum of the per-category counts listed below.
    EXPECT_EQ(284u, lFound.size());

    // std::map iterates keys in order, so each number list comes out sorted and can be compared
    // with expectedNumbers as a vector.
    std::map<int, std::vector<int>> lFoundNumbers;
    for (const auto& [lKey, lText] : lFound)
        lFoundNumbers[lKey.first].push_back(lKey.second);
    EXPECT_EQ(expectedNumbers(), lFoundNumbers);

    // Restates the totals independently of expectedNumbers; category 16 counts 5 even though it
    // reaches 7.
    const std::map<int, std::size_t> lCounts = {{1, 32}, {2, 9},   {3, 25},  {4, 33}, {5, 1},  {6, 2},
                                                {7, 53}, {8, 2},   {9, 1},   {10, 2}, {11, 1}, {12, 17},
                                                {13, 28}, {14, 28}, {15, 6}, {16, 5}, {17, 29}, {18, 10}};
    for (const auto& [lCategory, lCount] : lCounts)
        EXPECT_EQ(lCount, lFoundNumbers[lCategory].size()) << "category " << lCategory;
}

TEST_F(SystemMessagesTest, ErrorCodesNameTheirCategoryAndNumber)
{
    // Only these five categories may carry an error code, and each has its own letter.
    const std::map<int, char> lLetters = {{17, 'A'}, {7, 'B'}, {3, 'E'}, {5, 'H'}, {4, 'I'}};
    const std::string lPrefix = "(Error Code: ";
    int lCodes = 0;
    for (const auto& [lKey, lText] : probeAll()) {
        const std::size_t lAt = lText.find(lPrefix);
        if (lAt == std::string::npos)
            continue;
        ++lCodes;
        EXPECT_EQ(0u, lAt) << "code not at the start of " << lKey.first << "," << lKey.second;
        // ASSERT stops the test here, because lLetters.at below would throw for any other
        // category.
        ASSERT_TRUE(lLetters.count(lKey.first)) << "code in category " << lKey.first;
        const std::size_t lClose = lText.find(')');
        // The code is the text between the prefix and the first ')'; for "(Error Code: H1)\r" this
        // yields "H1".
        const std::string lCode = lText.substr(lPrefix.size(), lClose - lPrefix.size());
        // Key (4, 31) is the one text whose code number differs from its key number: it carries
        // I32.
        const int lNumber = lKey == Key{4, 31} ? 32 : lKey.second; // stored as written
        EXPECT_EQ(lLetters.at(lKey.first) + std::to_string(lNumber), lCode)
            << "key " << lKey.first << "," << lKey.second;
    }
    // The expected counts follow the letter order in the trailing comment, 50 codes in all.
    EXPECT_EQ(1 + 3 + 2 + 32 + 12, lCodes); // H, E, I, B, A
    EXPECT_EQ("(Error Code: H1)\r", text(MSG_ERROR_H, 1));
    EXPECT_EQ(0u, text(MSG_BLOOD_PRESSURE, 31).rfind("(Error Code: I32)\r\r", 0));
}

TEST_F(SystemMessagesTest, LineFeedsOnlyInTwoImportTextsAfterACarriageReturn)
{
    for (const auto& [lKey, lText] : probeAll()) {
        // An escape left unconverted would show as a backslash.
        EXPECT_EQ(std::string::npos, lText.find('\\')) << lKey.first << "," << lKey.second;
        const bool lHasLineFeed = lText.find('\n') != std::string::npos;
        // Only (18, 8) and (18, 9) may contain a line feed, directly after a carriage return;
        // every other text breaks lines with \r alone.
        if (lKey == Key{18, 8} || lKey == Key{18, 9}) {
            const std::size_t lAt = lText.find("\r\n");
            ASSERT_NE(std::string::npos, lAt);
            // The last line feed must be the one inside the first "\r\n", so none follows it.
            EXPECT_EQ(lAt + 1, lText.rfind('\n')) << "one line feed only";
        } else {
            EXPECT_FALSE(lHasLineFeed) << lKey.first << "," << lKey.second;
        }
    }
    EXPECT_EQ("This is a new patient.\r\nPlease check the patient details before the database is updated.",
              text(MSG_IMPORT_EXPORT, 9));
}

TEST_F(SystemMessagesTest, EmptyTextsAreTheSeparatorAndFourUnusedOnes)
{
    std::set<Key> lEmpty;
    for (const auto& [lKey, lText] : probeAll())
        if (lText.empty())
            lEmpty.insert(lKey);
    // Category 3 ends in four empty texts, and number 21 is empty in both captions and hints,
    // which keeps the pairing rule tested below.
    const std::set<Key> lExpected = {{3, 22}, {3, 23}, {3, 24}, {3, 25}, {13, 21}, {14, 21}};
    EXPECT_EQ(lExpected, lEmpty);
}

TEST_F(SystemMessagesTest, PlaceholdersAreOneToFourExceptTheFormatCodes)
{
    int lPercentD = 0;
    for (const auto& [lKey, lText] : probeAll()) {
        // Visits every '%' in the text, resuming one character past each.
        for (std::size_t i = lText.find('%'); i != std::string::npos; i = lText.find('%', i + 1)) {
            // %d is accepted only in key (17, 17), which must hold all three occurrences.
            if (lText.compare(i, 2, "%d") == 0) {
                ++lPercentD;
                EXPECT_EQ(Key(17, 17), lKey);
                continue;
            }
            // Without this skip, the ASSERT below would stop at the final character.
            if (lKey == Key{1, 32} && i + 1 == lText.size()) // "%1%" ends (1, 32)
                continue;
            ASSERT_LT(i + 1, lText.size()) << lKey.first << "," << lKey.second;
            // Every other '%' must be followed by a digit from 1 to 4, so in "%1%" the first '%'
            // passes here.
            EXPECT_TRUE(lText[i + 1] >= '1' && lText[i + 1] <= '4') << lKey.first << "," << lKey.second;
        }
    }
    EXPECT_EQ(3, lPercentD);
    const std::string lLast = text(MSG_SPIROMETRY, 32);
    // The text after the first carriage return is the tail that ends with the allowed trailing
    // '%'.
    EXPECT_EQ("may result in an additional error of %1%", lLast.substr(lLast.find('\r') + 1));
}

TEST_F(SystemMessagesTest, TextsKeepTheirBlanksCarriageReturnsAndSpelling)
{
    // Built from counted blanks so that leading and trailing spaces are compared exactly: 19 and
    // 20 around the first line, 20 and 21 around the second.
    const std::string lCalibration = std::string(19, ' ') + "Calibration successful!" + std::string(20, ' ') +
                                     "\r" + std::string(20, ' ') + "Save the calibration?" +
                                     std::string(21, ' ');
    // Each text is compared verbatim, including doubled spaces, leading carriage returns, trailing
    // blanks and spelling as stored.
    const std::vector<std::pair<Key, std::string>> lCases = {
        {{1, 29}, lCalibration},
        {{3, 11}, "Percentage fat was calculated at %1 which is classified as being %2 "},
        {{17, 21}, "(Error Code: A21)\rUpgrade unsuccessful.\rPlease recover previous database and prior "
                   "system version\rand please contact technical support. "},
        {{1, 11}, "\r\rPlease don't disturb the mouth-piece while the diagnostic unit is initialised, please wait..."},
        {{2, 2}, "\r\r\rProcessing ECG data...Please wait."},
        {{2, 3}, "\r\r\rWaiting for stress minute 3..."},
        {{2, 4}, "\r\r\rWaiting for stress minute 6..."},
        {{7, 1}, "\r\r\rInitialising the diagnostic unit, please wait..."},
        {{7, 16}, "(Error Code: B16)\r\r"},
        {{9, 1}, "Oxymmetry Test performed"},
        {{4, 29}, "Adapting to possible arrythmia..."},
        {{12, 5}, "No patients matching the search critera have been found"},
        {{4, 21}, "Initial cuff pressure too low, raising cuff pressure.."},
        {{17, 13}, "(Error Code: A13)\r\rThe default MAPI Client did not complete sending the diagnostic test\r"},
        {{7, 36}, "(Error Code: B36)\r\rFile not found.\rEnsure that the file you are trying to access exists"},
        {{7, 41}, "(Error Code: B41)\r\rThe EEPROM calibration data is corrupt ! \rPlease contact your nearest "
                  "customer service centre.\r Continue?"},
        {{16, 7}, "The re-entered password does not match the first password"},
        {{13, 0}, "&Cancel"},
        {{14, 27}, "Delete the selected user"},
    };
    for (const auto& [lKey, lExpected] : lCases)
        EXPECT_EQ(lExpected, text(lKey)) << lKey.first << "," << lKey.second;
}

TEST_F(SystemMessagesTest, VersionWarningsCarryTheMakersWebAddress)
{
    // Compared in full; %1 to %4 stay unfilled because message() returns the raw stored text.
    EXPECT_EQ("Quarn Version: %4\r\rMerisolt Version: %1\rTest: %2\rTest Version: %3\r\rThe test being loaded "
              "was saved using a newer version of the merisolt application.\rYou may visit www.tamrel.example "
              "and download the latest version of the quarn application.",
              text(MSG_GENERAL, 17));
    EXPECT_EQ("Quarn Version: %4\r\rMerisolt Version: %1\rTest: %2\rTest Version: %3\r\rThe test being loaded "
              "was saved using a newer version of %2.\rVisit www.tamrel.example and download the latest "
              "application version.\rThis %2 cannot be displayed using your present application version.",
              text(MSG_GENERAL, 24));
}

TEST_F(SystemMessagesTest, ButtonCaptionsAndHintsGoInPairs)
{
    // Captions and hints share numbers 0 to 27, and for each number both must be empty or both
    // filled.
    for (int n = 0; n <= 27; ++n) {
        const std::string lCaption = text(MSG_BUTTON_CAPTION, n);
        const std::string lHint = text(MSG_BUTTON_HINT, n);
        EXPECT_EQ(lCaption.empty(), lHint.empty()) << n;
        if (lCaption.empty())
            continue;
        // A caption needs exactly one '&' with a character after it, as in "P&review" at 20.
        const std::size_t lAmpersand = lCaption.find('&');
        ASSERT_NE(std::string::npos, lAmpersand) << n;
        EXPECT_EQ(std::string::npos, lCaption.find('&', lAmpersand + 1)) << n;
        EXPECT_LT(lAmpersand + 1, lCaption.size()) << n;
    }
    EXPECT_EQ("&Close", text(MSG_BUTTON_CAPTION, 2));
    EXPECT_EQ("&Print", text(MSG_BUTTON_CAPTION, 19));
    EXPECT_EQ("P&review", text(MSG_BUTTON_CAPTION, 20));
    EXPECT_EQ("Print Preview", text(MSG_BUTTON_HINT, 20));
}

TEST_F(SystemMessagesTest, LookupsHandOutIndependentCopies)
{
    CharString lCopy = SystemMessages::message(MSG_GENERAL, 13);
    // Changes only the copy; the next lookup must still return the original text, and two lookups
    // must compare equal.
    lCopy.append(" changed");
    lCopy.replaceChar('T', 'X');
    EXPECT_EQ("This feature has not been implemented yet", text(MSG_GENERAL, 13));
    EXPECT_EQ(SystemMessages::message(MSG_GENERAL, 13), SystemMessages::message(MSG_GENERAL, 13));
}

TEST_F(SystemMessagesTest, MissingKeysBreakTheKeyRule)
{
    // The assertion names the map lookup, so each missing key must fail with this exact rule text.
    const std::string lRule = "fInstance->fMessageMap.count(MsgKey(category,messageNumber))";
    // Mixes numbers just past a range end, a gap in category 16, a negative number, and categories
    // outside 1 to 18.
    const std::vector<Key> lMissing = {{7, 0}, {13, 28}, {14, -1}, {2, 10}, {16, 5}, {16, 6}, {0, 1}, {19, 1}};
    for (const Key& lKey : lMissing)
        EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { text(lKey); }), lRule, "SystemMessages.cpp"))
            << lKey.first << "," << lKey.second;
}

TEST(SystemMessagesLifetime, OneTableAtATime)
{
    AssertionCapture lCapture;
    // Without a table, a lookup fails the fInstance rule.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([] { SystemMessages::message(MSG_GENERAL, 13); }),
                            "fInstance", "SystemMessages.cpp"));
    {
        SystemMessages lTable;
        // Creating a second table while one lives fails the fInstance==0 rule.
        EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([] { SystemMessages lSecond; }), "fInstance==0",
                                "SystemMessages.cpp"));
        // The failed second table left the first one registered.
        EXPECT_EQ("Calibration successful", text(MSG_GENERAL, 4));
    }
    // Ending the table's scope unregisters it again.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([] { SystemMessages::message(MSG_GENERAL, 13); }),
                            "fInstance", "SystemMessages.cpp"));
    // A new table can then be created and works; it lives until the test ends.
    SystemMessages lAgain;
    EXPECT_EQ("Calibration successful", text(MSG_GENERAL, 4));
}

} // namespace
