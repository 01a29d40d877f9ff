/*
 * Answers per-test-type questions from one fixed table: the supported format version, and the name
 * and abbreviation passed through the translation service. Each method looks the type up through
 * row, which gives null for a value outside the table, so such a type yields UNKNOWN_VERSION or an
 * empty string.
 */
#include "Common/Model/Version.h"

#include "Common/Model/LocalizationBridge.h"

namespace {

struct TestTypeRow {
    const char* fSupportedVersion;
    const char* fName;
    const char* fAbbreviation;
};

// Indexed by test type 0..5.
constexpr TestTypeRow TEST_TYPES[] = {
    {"1.2", "ECG", "ECG"},
    {"1.2", "Spirometry", "Spiro"},
    {"1.0", "Body Composition", "BComp"},
    {"1.1", "Blood Pressure", "NIBP"},
    {"1.0", "Body Measurements", "Meas"},
    {"0.00", "Stress ECG", "SECG"},
};

const char* const UNKNOWN_VERSION = "0.00";

const TestTypeRow* row(DiagnosticTestsEnum pTestType)
{
    const int lIndex = static_cast<int>(pTestType);
    constexpr int lCount = static_cast<int>(sizeof(TEST_TYPES) / sizeof(TEST_TYPES[0]));
    // Values below 0, or at 6 or above (the row count taken from the array), are refused.
    if (lIndex < 0 || lIndex >= lCount)
        return nullptr;
    return &TEST_TYPES[lIndex];
}

} // namespace

std::string Version::supportedTestVersion(DiagnosticTestsEnum pTestType) const
{
    const TestTypeRow* lRow = row(pTestType);
    return lRow ? lRow->fSupportedVersion : UNKNOWN_VERSION;
}

std::string Version::testName(DiagnosticTestsEnum pTestType) const
{
    const TestTypeRow* lRow = row(pTestType);
    return lRow ? LocalizationBridge::translate(lRow->fName) : std::string();
}

std::string Version::testAbbreviation(DiagnosticTestsEnum pTestType) const
{
    const TestTypeRow* lRow = row(pTestType);
    return lRow ? LocalizationBridge::translate(lRow->fAbbreviation) : std::string();
}
