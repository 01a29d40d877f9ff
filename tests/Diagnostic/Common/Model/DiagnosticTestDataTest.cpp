/*
 * Checks that DiagnosticTestData reads a header from a MemorySource, copies it and writes the same
 * bytes back to a MemorySink. Headers come either from headerFile, which uses the same writers
 * field by field, or from literal bytes. The static version check is run through
 * checkVersionCases: each case sets the program version on the fake system services and counts the
 * messages the fake message bridge records. Each check must leave the source at its first byte,
 * whether or not a message was raised.
 */
#include "Common/Model/CharString.h"
#include "Common/Model/Sink.h"
#include "Common/Model/SystemMessages.h"
#include "Diagnostic/Common/Model/DiagnosticTestData.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/FakeSystemServicesBridge.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"
#include "Support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using quarn::bytesOf;

// A default profile made at 2003-03-05 14:30:15 (101 bytes).
const std::string kProfileHex =
    "01 00 00 00 D3 07 03 00 05 00 0E 00 1E 00 0F 00"
    " 01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00"
    " 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 D3 07 03 00 05 00 0E 00 1E 00 0F 00"
    " 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 D3 07 03 00 05 00 0E 00 1E 00 0F 00"
    " 00 00 00 00 00 00 00 00 00 00 00 00 00";

// A header of the given type and texts, followed by a few bytes of the
// test's own fields.
Bytes headerFile(std::int32_t pType, const std::string& pTestVersion, const std::string& pAcquisitionVersion)
{
    // The field order is type, test version, hardware version, serial number, acquisition version,
    // patient profile, date, frequency and extension flag; the int written last belongs to the
    // test, not the header.
    quarn::MemorySink lSink;
    lSink.writeInt(pType);
    CharString(pTestVersion).write(lSink);
    CharString("HW 3").write(lSink);
    CharString("SN-0042").write(lSink);
    CharString(pAcquisitionVersion).write(lSink);
    PatientParameters().write(lSink);
    DateTime(2004, 6, 7, 8, 9, 10).write(lSink);
    lSink.writeFloat(50.0f);
    // The extension link flag is zero here; one test overwrites it in place, since its offset is
    // the size minus 5.
    lSink.writeByte(0);
    lSink.writeInt(12345);
    return lSink.bytes();
}

// The message table and both bridge fakes must outlive each test, because the version check
// reports through them.
class TestHeader : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
    SystemMessages fTable;
    quarn::FakeMessageTextBridge fMessages;
    quarn::FakeSystemServicesBridge fServices;
};

TEST_F(TestHeader, HandWrittenHeaderReadsEveryField)
{
    // These literal bytes give a fixed layout, so reading and writing are checked against that
    // layout rather than only against each other.
    const Bytes lFile = bytesOf("03 00 00 00 03 00 00 00 31 2E 31 03 00 00 00 48 57 32 00 00 00 00"
                                " 08 00 00 00 32 2E 31 2E 30 2E 31 32 " +
                                kProfileHex + " D4 07 06 00 07 00 08 00 09 00 0A 00 00 00 48 42 00");
    quarn::MemorySource lSource(lFile);
    const DiagnosticTestData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    // Here the header is the whole file, so reading must consume every byte and leave none over.
    EXPECT_EQ(lSource.position(), lFile.size());
    EXPECT_EQ(lData.testType(), DT_BLOOD_PRESSURE);
    EXPECT_EQ(lData.testVersion().toString(), "1.1");
    EXPECT_EQ(lData.hardwareVersion().toString(), "HW2");
    EXPECT_EQ(lData.hardwareSerialNumber().toString(), "");
    EXPECT_EQ(lData.acquisitionVersion().toString(), "2.1.0.12");
    EXPECT_TRUE(lData.patientParameters().gender().isDefined());
    EXPECT_EQ(lData.testDate().year(), 2004);
    EXPECT_EQ(lData.testDate().second(), 10);
    EXPECT_EQ(lData.frequency().value(), 50.0f);

    quarn::MemorySink lSink;
    lData.write(lSink);
    EXPECT_EQ(lSink.bytes(), lFile);
}

TEST_F(TestHeader, EveryTypeRoundTripsAndCopies)
{
    // Covers each type from 0 to 5, which includes DT_BLOOD_PRESSURE (3).
    for (std::int32_t lType = 0; lType <= 5; ++lType) {
        const Bytes lFile = headerFile(lType, "1.2", "2.1.0.12");
        quarn::MemorySource lSource(lFile);
        const DiagnosticTestData lData(lSource);
        // The copy is written instead of the original, so the copy constructor must carry every
        // field.
        const DiagnosticTestData lCopy(lData);
        quarn::MemorySink lSink;
        lCopy.write(lSink);
        // The written header stops before the trailing int32 of test fields, so the expected bytes
        // are the file minus its last 4.
        EXPECT_EQ(lSink.bytes(), Bytes(lFile.begin(), lFile.end() - 4)) << lType;
    }
}

TEST_F(TestHeader, TypeKeepsItsLowByteAndExtensionLinkItsFlag)
{
    // Only the low byte of the type is kept: 0x0103 reads as 3, DT_BLOOD_PRESSURE, and is written
    // back as 03 00 00 00.
    Bytes lFile = headerFile(0x0103, "1.1", "2");
    lFile[lFile.size() - 5] = 1; // the extension link, just before the trailing int32
    quarn::MemorySource lSource(lFile);
    const DiagnosticTestData lData(lSource);
    EXPECT_EQ(lData.testType(), DT_BLOOD_PRESSURE);
    quarn::MemorySink lSink;
    lData.write(lSink);
    EXPECT_EQ(Bytes(lSink.bytes().begin(), lSink.bytes().begin() + 4), bytesOf("03 00 00 00"));
    EXPECT_EQ(lSink.bytes().back(), 1);

    // A type byte above 127 goes out sign-extended.
    quarn::MemorySource lHigh(headerFile(0xFF, "", ""));
    quarn::MemorySink lHighSink;
    DiagnosticTestData(lHigh).write(lHighSink);
    EXPECT_EQ(Bytes(lHighSink.bytes().begin(), lHighSink.bytes().begin() + 4), bytesOf("FF FF FF FF"));
}

TEST_F(TestHeader, NewProfileKeepsWhatItLeavesUndefined)
{
    quarn::MemorySource lSource(headerFile(0, "1.2", "2"));
    DiagnosticTestData lData(lSource);
    // A profile whose ethnicity is absent and whose gender is female.
    Bytes lProfile = bytesOf(kProfileHex);
    lProfile[20] = 1; // gender value
    lProfile.erase(lProfile.begin() + 24, lProfile.begin() + 32);
    lProfile.insert(lProfile.begin() + 24, {0, 0, 0, 0});
    quarn::MemorySource lProfileSource(lProfile);
    const PatientParameters lNew(lProfileSource);
    ASSERT_TRUE(lProfileSource.valid());
    ASSERT_FALSE(lNew.ethnicity().isDefined());

    // setPatientParameters takes the new gender but keeps the ethnicity the header already had,
    // because the new profile leaves ethnicity undefined.
    lData.setPatientParameters(lNew);
    EXPECT_EQ(lData.patientParameters().gender().Value().Value(), 1);
    EXPECT_TRUE(lData.patientParameters().ethnicity().isDefined());
}

struct VersionCase {
    std::int32_t type;
    std::string testVersion;
    std::string acquisitionVersion;
    std::string programVersion;
    bool unsupported;
    const char* message; // "showError", "showWarning" or nothing
};

// Each case builds a header with the case's type and versions and runs the static check on it; the
// printed label names the case when an expectation fails.
void checkVersionCases(const std::vector<VersionCase>& pCases, quarn::FakeSystemServicesBridge& pServices,
                       quarn::FakeMessageTextBridge& pMessages)
{
    for (const VersionCase& lCase : pCases) {
        pServices.fFileVersion = lCase.programVersion;
        const std::size_t lBefore = pMessages.calls().size();
        quarn::MemorySource lSource(headerFile(lCase.type, lCase.testVersion, lCase.acquisitionVersion));
        // Moves the source off its start so the test can tell that the check rewinds before
        // reading.
        lSource.readInt(); // the check rewinds first
        const std::string lLabel = std::to_string(lCase.type) + " \"" + lCase.testVersion + "\" \"" +
                                   lCase.acquisitionVersion + "\" vs \"" + lCase.programVersion + "\"";
        EXPECT_EQ(DiagnosticTestData::isUnsupportedVersion(lSource), lCase.unsupported) << lLabel;
        // Left at the first byte, message or not.
        EXPECT_EQ(lSource.position(), 0u) << lLabel;
        const std::vector<std::string>& lCalls = pMessages.calls();
        // An empty message string means no message may be raised.
        if (*lCase.message) {
            ASSERT_EQ(lCalls.size(), lBefore + 1) << lLabel;
            // The recorded call text must begin with the expected bridge method name.
            EXPECT_EQ(lCalls.back().rfind(lCase.message, 0), 0u) << lLabel << ": " << lCalls.back();
        } else {
            EXPECT_EQ(lCalls.size(), lBefore) << lLabel << ": " << lCalls.back();
        }
    }
}

// 30 digits, too many for any integer type, so a component this long must saturate instead of
// overflowing.
const std::string kLong = "123456789012345678901234567890";

TEST_F(TestHeader, VersionCheck)
{
    // The test version is read as a decimal number and compared with the newest for its type. For
    // ECG, "1.10" is 1.1 and passes against 1.2, while "1.3", "1.2000001" and " 1.5" are refused.
    // Empty or non-numeric text passes, and type 6 is refused at any version.
    checkVersionCases(
        {
            // The test format against the newest one read for the type.
            {DT_ECG, "1.2", "2.1.0.12", "2.2.0.1", false, ""},
            {DT_ECG, "1.3", "2.1.0.12", "2.2.0.1", true, "showError"},
            {DT_ECG, "1.10", "2.1.0.12", "2.2.0.1", false, ""},
            {DT_ECG, "1.2000001", "2.1.0.12", "2.2.0.1", true, "showError"},
            {DT_ECG, " 1.5", "2.1.0.12", "2.2.0.1", true, "showError"},
            {DT_ECG, "", "2.1.0.12", "2.2.0.1", false, ""},
            {DT_ECG, "new", "2.1.0.12", "2.2.0.1", false, ""},
            {DT_SPIROMETRY, "1.21", "2.1.0.12", "2.2.0.1", true, "showError"},
            {DT_BODY_COMPOSITION, "1.0", "2.1.0.12", "2.2.0.1", false, ""},
            {DT_BODY_COMPOSITION, "1.01", "2.1.0.12", "2.2.0.1", true, "showError"},
            {DT_BLOOD_PRESSURE, "1.1", "2.1.0.12", "2.2.0.1", false, ""},
            {DT_BLOOD_PRESSURE, "1.2", "2.1.0.12", "2.2.0.1", true, "showError"},
            {DT_STRESS_ECG, "0.00", "2.1.0.12", "2.2.0.1", false, ""},
            {DT_STRESS_ECG, "0.1", "2.1.0.12", "2.2.0.1", true, "showError"},
            {6, "0.5", "2.1.0.12", "2.2.0.1", true, "showError"},
            // A format too new is refused without the warning as well.
            {DT_ECG, "9.0", "9.9.9.9", "2.2.0.1", true, "showError"},
            // The acquisition program against this program, component by component.
            {DT_ECG, "1.2", "2.2.0.1", "2.2.0.1", false, ""},
            {DT_ECG, "1.2", "2.2.0.2", "2.2.0.1", false, "showWarning"},
            {DT_ECG, "1.2", "2.1.1.3", "2.1.0.12", false, "showWarning"},
            {DT_ECG, "1.2", "2.1.9.99", "2.2.0.1", false, ""},
            {DT_ECG, "1.2", "5.0", "5.0.0.0", false, ""},
            {DT_ECG, "1.2", "5.0", "4.9.9.9", false, "showWarning"},
            // Fewer components repeat the last: 2.2 is 2, 2, 2, 2.
            {DT_ECG, "1.2", "2.2", "2.2.0.1", false, "showWarning"},
            {DT_ECG, "1.2", "0.0.0.1", "Not available", false, "showWarning"},
            {DT_ECG, "1.2", "", "Not available", false, ""},
            // Components of any length: no buffer to overrun, values saturate.
            {DT_ECG, "1.2", "2.2.0." + kLong, "2.2.0.1", false, "showWarning"},
            {DT_ECG, "1.2", "0000000000000000000000000002.2.0.1", "2.2.0.1", false, ""},
            {DT_ECG, "1.2", kLong + kLong, "2.2.0.1", false, "showWarning"},
            {DT_ECG, "1.2", "2.2.0.1", "2.2.0." + kLong, false, ""},
        },
        fServices, fMessages);
}

TEST_F(TestHeader, VersionCheckIsTheSameInAGermanLocale)
{
    // The locale is changed only for the scope of this test, and the test is skipped where the
    // system lacks it.
    quarn::ScopedLocale lGerman("de_DE.UTF-8");
    if (!lGerman.active())
        GTEST_SKIP() << "no de_DE locale here";
    // A locale-aware conversion would read "1,3" as 1.3 and "1.3" as 1.
    checkVersionCases(
        {
            {DT_ECG, "1.3", "2.1.0.12", "2.2.0.1", true, "showError"},
            {DT_ECG, "1,3", "2.1.0.12", "2.2.0.1", false, ""},
            {DT_ECG, "1.10", "2.1.0.12", "2.2.0.1", false, ""},
            {DT_ECG, "1.2", "2.2.0.2", "2.2.0.1", false, "showWarning"},
        },
        fServices, fMessages);
}

TEST_F(TestHeader, VersionMessagesCarryTheirFourArguments)
{
    // The error text must carry all four values: program version, acquisition version, test name
    // and test version.
    fServices.fFileVersion = "2.2.0.1";
    quarn::MemorySource lSource(headerFile(DT_ECG, "1.3", "2.1.0.12"));
    ASSERT_TRUE(DiagnosticTestData::isUnsupportedVersion(lSource));
    const std::string& lText = fMessages.calls().back();
    EXPECT_NE(lText.find("Quarn Version: 2.2.0.1"), std::string::npos) << lText;
    EXPECT_NE(lText.find("Merisolt Version: 2.1.0.12"), std::string::npos) << lText;
    EXPECT_NE(lText.find("Test: ECG"), std::string::npos) << lText;
    EXPECT_NE(lText.find("Test Version: 1.3"), std::string::npos) << lText;

    // An acquisition version newer than the program gives a warning, but the file is still not
    // reported as unsupported.
    quarn::MemorySource lNewer(headerFile(DT_SPIROMETRY, "1.2", "3.0.0.0"));
    ASSERT_FALSE(DiagnosticTestData::isUnsupportedVersion(lNewer));
    const std::string& lWarning = fMessages.calls().back();
    EXPECT_EQ(lWarning.rfind("showWarning", 0), 0u);
    EXPECT_NE(lWarning.find("Merisolt Version: 3.0.0.0"), std::string::npos) << lWarning;
    EXPECT_NE(lWarning.find("Test: Spirometry"), std::string::npos) << lWarning;
}

TEST_F(TestHeader, VersionCheckOfATruncatedFileRewindsAndPasses)
{
    const Bytes lFile = headerFile(DT_ECG, "1.2", "2.1.0.12");
    // Only the first 10 bytes of the header are given: the check does not refuse the file and
    // still rewinds to the start.
    quarn::MemorySource lSource(Bytes(lFile.begin(), lFile.begin() + 10));
    EXPECT_FALSE(DiagnosticTestData::isUnsupportedVersion(lSource));
    EXPECT_EQ(lSource.position(), 0u);
}

} // namespace
