/*
 * Checks that ECGData, built from a MemorySource, reads every field of a stored ECG test and that
 * write puts the same bytes back. Files come from two builders: handWrittenFile spells a resting
 * test out in hex, and stressFile fills an EcgFile that bytesOf serializes. Each test reads the
 * bytes, checks that the source stayed valid, and then compares the record's getters and written()
 * against the input. Damaged and truncated files must leave the source invalid. A copy of a record
 * must write what the original writes while keeping its own remarks, preferences and transform.
 */
#include "Diagnostic/ECG/Model/ECGData.h"

#include "EcgFixtures.h"
#include "EcgModelSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quarn::ecgtest;
using quarn::AssertionCapture;
using quarn::isAssertion;
using quarn::MemorySink;
using quarn::MemorySource;

namespace {

// Every test gets a fresh EcgWorld; its services counters are read after the round trip to check
// that waits come in pairs.
class ECGRecord : public ::testing::Test {
protected:
    EcgWorld fWorld;
};

// Writes pData into an empty MemorySink and returns its bytes, so expectations can compare whole
// serialized files.
Bytes written(const ECGData& pData)
{
    MemorySink lSink;
    pData.write(lSink);
    return lSink.bytes();
}

// A resting test of five channels, two samples each, with the remarks
// a b NUL c d, code 18 and one blood-pressure reading.
// The channels as stored: 10 first; as written: in channel order.
const std::string kTen = channelHex("0A 00 00 00", "E8 03 EA 03");
const std::string kLimbsAndNine = channelHex("00 00 00 00", "0A 00 14 00") + " " +
                                  channelHex("01 00 00 00", "01 00 02 00") + " " +
                                  channelHex("02 00 00 00", "FF FF FE FF") + " " + channelHex("09 00 00 00", "00 00 02 00");

// Puts the five-channel resting test together, with pRemarks (length, then bytes) and pExtension
// spliced in. With pTenFirst the channel 10 record is stored ahead of the others. Write puts
// channels back in channel order, so an expected output is always built with the default false.
std::string handWrittenFile(const std::string& pRemarks, const std::string& pExtension, bool pTenFirst = false)
{
    return kHeaderHex + " " + preferencesBaseHex() + " " + kFullChainHex +
           " FC A9 F1 D2 4D 62 50 3F" // calibration 0.001 V
           " 00 01 " +                 // not inverted, chest tripled
           pRemarks +
           " 01 05 00 00 00 " + // resting capture of five channels
           (pTenFirst ? kTen + " " + kLimbsAndNine : kLimbsAndNine + " " + kTen) +
           " 00 " + // no stress captures
           kIdentityCascadedHex + " " + pExtension;
}

// Extension flag 01, then a reading count of 1 as a 32-bit integer, then the pressures and the
// rate; 1.25 Hz is the 75 per minute checked below (1.25 × 60).
const std::string kReading = "01 01 00 00 00"
                             " 00 00 00 00 00 00 5E 40 00 00 00 00" // 120 mm/Hg
                             " 00 00 00 00 00 00 54 40 00 00 00 00" // 80
                             " 00 00 00 00 00 00 00 00 00 00 00 00" // no mean pressure
                             " 00 00 A0 3F 00";                     // 1.25 Hz, closing link

TEST_F(ECGRecord, HandWrittenFileReadsEveryFieldAndWritesBack)
{
    // The remarks field claims five bytes with a NUL third: the text stops at the NUL, giving
    // "ab", yet all five bytes are consumed, as the position check against the file size shows.
    const Bytes lFile = quarn::bytesOf(handWrittenFile("05 00 00 00 61 62 00 63 64", kReading, true));
    MemorySource lSource(lFile);
    const ECGData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lSource.position(), lFile.size());
    EXPECT_EQ(lData.testType(), DT_ECG);
    EXPECT_EQ(lData.frequency().value(), 50.0f);
    EXPECT_EQ(lData.preferences().heartbeatChannel(), ECG_II);
    EXPECT_EQ(lData.calibration().value(), 0.001);
    EXPECT_FALSE(lData.invertPolarity());
    EXPECT_TRUE(lData.chestTripled());
    EXPECT_EQ(lData.remarks(), "ab");
    ASSERT_TRUE(lData.hasCapturedWaveforms());
    EXPECT_FALSE(lData.hasStressWaveforms());
    const ECGCapturedWaveforms& lCapture = lData.capturedWaveforms();
    // Only channels 0, 1, 2, 9 and 10 are stored, so the capture has no chest channels.
    EXPECT_FALSE(lCapture.hasChestChannels());
    EXPECT_EQ(lCapture.channel(ECG_IN_RIGHT_ARM)[1].value(), -2);
    EXPECT_EQ(lCapture.channel(ECG_IN_REFERENCE_2)[0].value(), 1000);
    EXPECT_EQ(lData.restitutionTransform().type(), quarn::ECG_CASCADED_FIR_RESTITUTION_TYPE);
    ASSERT_TRUE(lData.hasBloodPressureMeasurements());
    ASSERT_EQ(lData.bloodPressureMeasurements().size(), 1u);
    const TrivialBloodPressureMeasurement& lReading = lData.bloodPressureMeasurements().front();
    EXPECT_EQ(lReading.systolicPressure().convertToMmHg(), 120.0);
    EXPECT_EQ(lReading.diastolicPressure().convertToMmHg(), 80.0);
    EXPECT_FALSE(lReading.hasMeanArterialPressure());
    EXPECT_EQ(lReading.pulseRate().perMinute(), 75.0f);

    // The remarks go back with the text's own length, the channels in order.
    const Bytes lExpected = quarn::bytesOf(handWrittenFile("02 00 00 00 61 62", kReading));
    EXPECT_EQ(written(lData), lExpected);
    // A copy made through the copy constructor must write exactly what its source writes.
    EXPECT_EQ(written(ECGData(lData)), lExpected);
    // Each wait begun during reading and writing is ended, and at least one took place.
    EXPECT_EQ(fWorld.services.fBeginWaits, fWorld.services.fEndWaits);
    EXPECT_GT(fWorld.services.fBeginWaits, 0);

    AssertionCapture lAssertions;
    // A record without stress captures asserts on a request for stress leads, and an empty reading
    // asserts on a missing pressure instead of returning a value.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lData.processedStressWaveforms(ECG_STRESS_PERIOD_0); }),
                            "hasStressWaveforms()", "ECGData"));
    const TrivialBloodPressureMeasurement lEmpty;
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lEmpty.systolicPressure(); }), "hasSystolicPressure()",
                            "TrivialBloodPressureMeasurement"));
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lEmpty.diastolicPressure(); }),
                            "hasDiastolicPressure()", "TrivialBloodPressureMeasurement"));
    // The pulse rate, unlike the pressures, is returned for an empty reading and reports itself
    // invalid.
    EXPECT_FALSE(lEmpty.pulseRate().valid());
}

// A bare 00 means no extension, while 01 followed by a zero count is an extension that holds no
// readings. Both must be reported as found, round-trip unchanged, and make
// bloodPressureMeasurements assert because neither has readings.
TEST_F(ECGRecord, BloodPressureExtensionIsKeptAsFound)
{
    const struct {
        const char* what;
        std::string extension;
        bool extensionPresent;
    } kCases[] = {
        {"no extension", "00", false},
        {"extension without readings", "01 00 00 00 00 00", true},
    };
    for (const auto& lCase : kCases) {
        const Bytes lFile = quarn::bytesOf(handWrittenFile("00 00 00 00", lCase.extension));
        MemorySource lSource(lFile);
        const ECGData lData(lSource);
        ASSERT_TRUE(lSource.valid()) << lCase.what;
        EXPECT_FALSE(lData.hasBloodPressureMeasurements()) << lCase.what;
        EXPECT_EQ(lData.hasBloodPressureExtension(), lCase.extensionPresent) << lCase.what;
        EXPECT_EQ(written(lData), lFile) << lCase.what;
        AssertionCapture lAssertions;
        EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lData.bloodPressureMeasurements(); }),
                                "hasBloodPressureMeasurements()", "ECGData"))
            << lCase.what;
    }
}

// Builds a stress test of three periods, each holding channels 0, 1, 2, 9 and 10 with three
// samples. Channel 0 starts with the period's index, so the periods can be told apart. The third
// reading has zero pressures, which must read as an absent systolic pressure.
EcgFile stressFile()
{
    EcgFile lFile;
    lFile.type = 0;
    std::vector<Bytes> lPeriods;
    for (int p = 0; p < 3; ++p)
        lPeriods.push_back(
            bytesOf(captureOf({{0, {p, 2, 3}}, {1, {4, 5, 6}}, {2, {7, 8, 9}}, {9, {0, 0, 0}}, {10, {1000, 1000, 1000}}})));
    lFile.stress = lPeriods;
    lFile.readings = std::vector<std::vector<double>>{{120, 80, 93, 1.5}, {140, 85, 0, 2.0}, {0, 0, 0, -1}};
    lFile.transform = identityOversamplingRecord();
    return lFile;
}

TEST_F(ECGRecord, StressTestRoundTripsAndCopiesDeeply)
{
    const Bytes lFile = bytesOf(stressFile());
    MemorySource lSource(lFile);
    const ECGData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_FALSE(lData.hasCapturedWaveforms());
    ASSERT_TRUE(lData.hasStressWaveforms());
    EXPECT_EQ(lData.stressCapturedWaveforms().size(), 3u);
    EXPECT_EQ(lData.stressCapturedWaveforms().at(ECG_STRESS_PERIOD_2).channel(ECG_IN_LEFT_LEG)[0].value(), 2);
    EXPECT_EQ(lData.bloodPressureMeasurements().size(), 3u);
    EXPECT_FALSE(lData.bloodPressureMeasurements()[2].hasSystolicPressure());
    EXPECT_EQ(lData.restitutionTransform().type(), quarn::ECG_FIR_OVERSAMPLING_RESTITUTION_TYPE);
    EXPECT_EQ(written(lData), lFile);

    // The copy's remarks and preferences are changed. The original must keep its empty remarks and
    // its smooth switch and still write unchanged bytes, and the copy must hold a transform object
    // of its own.
    ECGData lCopy(lData);
    lCopy.setRemarks("changed");
    ECGPreferences lPreferences = lCopy.preferences();
    lPreferences.setSmooth(false);
    lCopy.setPreferences(lPreferences);
    EXPECT_EQ(lData.remarks(), "");
    EXPECT_TRUE(lData.preferences().smooth());
    EXPECT_NE(&lCopy.restitutionTransform(), &lData.restitutionTransform());
    EXPECT_EQ(written(lData), lFile);
}

struct Damage {
    const char* what;
    Bytes file;
};

// Each case starts from a valid file and damages one field; reading it must leave the source
// invalid.
TEST_F(ECGRecord, DamagedFilesAreRefused)
{
    const auto withRemarks = [](const std::string& pRemarks) { return quarn::bytesOf(handWrittenFile(pRemarks, "00")); };
    const auto withExtension = [](const std::string& pExtension) {
        return quarn::bytesOf(handWrittenFile("00 00 00 00", pExtension));
    };
    const auto withCalibration = [](double pVolts) {
        EcgFile lFile = stressFile();
        lFile.calibration = pVolts;
        return bytesOf(lFile);
    };
    const auto withTransform = [](const Bytes& pRecord) {
        EcgFile lFile = stressFile();
        lFile.transform = pRecord;
        return bytesOf(lFile);
    };
    const auto withStressPeriod = [](const Bytes& pCapture) {
        EcgFile lFile = stressFile();
        lFile.stress->back() = pCapture;
        return bytesOf(lFile);
    };
    // A capture whose two channels, 0 and 1, are written at 500 and 250 Hz: a count, then each
    // channel's index and waveform.
    const auto twoRates = [] {
        MemorySink lSink;
        lSink.writeInt(2);
        lSink.writeInt(0);
        whole({1, 2}, 500.0f).write(lSink);
        lSink.writeInt(1);
        whole({1, 2}, 250.0f).write(lSink);
        return lSink.bytes();
    };
    const Damage kCases[] = {
        {"calibration 0", withCalibration(0.0)},
        {"calibration not a number", withCalibration(std::numeric_limits<double>::quiet_NaN())},
        {"calibration infinite", withCalibration(std::numeric_limits<double>::infinity())},
        {"negative remarks count", withRemarks("FF FF FF FF")},
        {"remarks beyond the file", withRemarks("00 00 00 7F 61")},
        {"negative reading count", withExtension("01 FF FF FF FF 00")},
        {"reading count beyond the file", withExtension("01 00 00 00 40 00")},
        {"a stress period without channels", withStressPeriod(quarn::bytesOf("00 00 00 00"))},
        {"a stress period with channel 11", withStressPeriod(quarn::bytesOf("01 00 00 00 0B 00 00 00"))},
        {"a stress period at two rates", withStressPeriod(twoRates())},
        {"transform that is a FIR filter", withTransform(quarn::bytesOf("02 00 00 00 01 00 00 00 00 00 00 00 "
                                                                         "00 00 00 00 00 00 F0 3F"))},
        {"transform code 17", withTransform(quarn::bytesOf("11 00 00 00 00 00 00 00"))},
        {"transform code 20", withTransform(quarn::bytesOf("14 00 00 00 00 00 00 00"))},
        {"transform code 99", withTransform(quarn::bytesOf("63 00 00 00"))},
        {"upsampler factor negative",
         withTransform(quarn::bytesOf("12 00 00 00 0C 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 F0 3F "
                                      "00 00 00 00 FC FF FF FF"))},
    };
    for (const Damage& lCase : kCases) {
        MemorySource lSource(lCase.file);
        const ECGData lData(lSource);
        EXPECT_FALSE(lSource.valid()) << lCase.what;
    }
}

// Every prefix shorter than the whole stress file, from zero bytes up, must leave the source
// invalid, so no field can end early unnoticed.
TEST_F(ECGRecord, EveryCutOfAFileIsRefused)
{
    const Bytes lFile = bytesOf(stressFile());
    for (std::size_t lLength = 0; lLength < lFile.size(); ++lLength) {
        MemorySource lSource(Bytes(lFile.begin(), lFile.begin() + static_cast<long>(lLength)));
        const ECGData lData(lSource);
        ASSERT_FALSE(lSource.valid()) << lLength << " of " << lFile.size();
    }
}

} // namespace
