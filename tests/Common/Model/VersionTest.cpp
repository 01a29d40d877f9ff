/*
 * Checks what Version reports for each test type: supported version string, display name and
 * abbreviation. Only names and abbreviations go through the localization fake, and types outside
 * the known list give "0.00" with empty texts.
 */
#include "Common/Model/Version.h"

#include "Support/AssertionCapture.h"
#include "Support/FakeLocalizationBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Version, AnswersPerTestTypeWithUnknownTypesEmpty)
{
    quarn::FakeLocalizationBridge lLocalization;
    const struct {
        int fType;
        const char* fVersion;
        const char* fName;
        const char* fAbbreviation;
    } lCases[] = {
        {0, "1.2", "ECG", "ECG"},
        {1, "1.2", "Spirometry", "Spiro"},
        {2, "1.0", "Body Composition", "BComp"},
        {3, "1.1", "Blood Pressure", "NIBP"},
        {4, "1.0", "Body Measurements", "Meas"},
        {5, "0.00", "Stress ECG", "SECG"},
        {6, "0.00", "", ""},
        {127, "0.00", "", ""},
        {-1, "0.00", "", ""},
        {-128, "0.00", "", ""},
    };
    const Version lVersion;
    for (const auto& lCase : lCases) {
        // Cast from plain ints, so values with no enumerator, including negatives, are queried
        // too.
        const auto lType = static_cast<DiagnosticTestsEnum>(lCase.fType);
        EXPECT_EQ(lCase.fVersion, lVersion.supportedTestVersion(lType)) << lCase.fType;
        EXPECT_EQ(lCase.fName, lVersion.testName(lType)) << lCase.fType;
        EXPECT_EQ(lCase.fAbbreviation, lVersion.testAbbreviation(lType)) << lCase.fType;
    }
}

TEST(Version, NamesAreTranslatedVersionsAreNot)
{
    quarn::FakeLocalizationBridge lLocalization;
    lLocalization.addTranslation("Spirometry", "Spirometrie");
    lLocalization.addTranslation("Spiro", "Spiro-de");
    // Translations registered for version strings and for the empty string would show up if either
    // were ever translated.
    lLocalization.addTranslation("1.2", "translated");
    lLocalization.addTranslation("0.00", "translated");
    lLocalization.addTranslation("", "translated");
    const Version lVersion;
    EXPECT_EQ("Spirometrie", lVersion.testName(DT_SPIROMETRY));
    EXPECT_EQ("Spiro-de", lVersion.testAbbreviation(DT_SPIROMETRY));
    EXPECT_EQ("1.2", lVersion.supportedTestVersion(DT_SPIROMETRY));
    EXPECT_EQ("0.00", lVersion.supportedTestVersion(static_cast<DiagnosticTestsEnum>(9)));
    EXPECT_EQ("", lVersion.testName(static_cast<DiagnosticTestsEnum>(9)));
    // The fake records each lookup; only the two known texts were asked for, so neither version
    // strings nor the unknown type's empty name reached it.
    const std::vector<std::string> lAsked = {"Spirometry", "Spiro"};
    EXPECT_EQ(lAsked, lLocalization.asked());
}

} // namespace
