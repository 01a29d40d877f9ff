/*
 * Checks small value types used by the diagnostic model: their arithmetic, validity rules, text
 * names, and the exact bytes they read and write. expectRoundTrip reads a type from a hex fixture
 * through MemorySource, requires the source to stay valid and be fully consumed, then writes the
 * value back and compares the hex. Failing preconditions are caught with AssertionCapture and
 * matched by rule text and source file. Most tests create CoreFakes before building values, and
 * the last test covers rounding readings to whole numbers.
 */
#include "Common/Model/Ethnicity.h"
#include "Common/Model/Frequency.h"
#include "Common/Model/Gender.h"
#include "Common/Model/Humidity.h"
#include "Common/Model/Impedance.h"
#include "Common/Model/MathVector.h"
#include "Common/Model/Percentage.h"
#include "Common/Model/Period.h"
#include "Common/Model/Time.h"
#include "Common/Model/Voltage.h"
#include "Common/Model/WholeNumber.h"

#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

using quarn::AssertionCapture;
using quarn::bytesOf;
using quarn::hexOf;
using quarn::isAssertion;
using quarn::MemorySink;
using quarn::MemorySource;

namespace {

template <class T>
std::string hexOfWrite(const T& pValue) { return hexOf(quarn::writtenBytes(pValue)); }

// Reads a T from the bytes and writes it back: the bytes must come out the
// same and the whole fixture must be consumed.
template <class T>
void expectRoundTrip(const std::string& pHex)
{
    MemorySource lSource(bytesOf(pHex));
    const T lValue(lSource);
    EXPECT_TRUE(lSource.valid()) << pHex;
    // remaining() of 0 proves that the type read the whole fixture, so a fixture longer than the
    // type fails here.
    EXPECT_EQ(0u, lSource.remaining()) << pHex;
    EXPECT_EQ(pHex, hexOfWrite(lValue));
}

} // namespace

TEST(Values, FrequencyTimeAndPercentage)
{
    quarn::CoreFakes lFakes;
    // A default Frequency is invalid but still writes four bytes.
    EXPECT_FALSE(Frequency().valid());
    EXPECT_EQ("00 00 80 BF", hexOfWrite(Frequency()));
    // The value is events divided by the period: 10 over Period(2, 0) gives 5, which is why 10
    // over 2 equals 5 over 1 below.
    EXPECT_EQ(5.0f, Frequency(10, Period(2, 0)).value());
    EXPECT_TRUE(Frequency(10, Period(2, 0)).valid());
    // A tiny period saturates the value at FLT_MAX.
    EXPECT_EQ(FLT_MAX, Frequency(10, Period(0.0000005, 0)).value());
    // Zero events give 0, and that counts as invalid.
    EXPECT_EQ(0.0f, Frequency(0, Period(2, 0)).value());
    EXPECT_FALSE(Frequency(0, Period(2, 0)).valid());
    EXPECT_TRUE(Frequency(10, Period(2, 0)) == Frequency(5, Period(1, 0)));
    MemorySource lHertz(bytesOf("9A 99 99 3F"));
    // A frequency read from bytes must give 72 per minute, within float error.
    EXPECT_NEAR(72.0f, Frequency(lHertz).perMinute(), 1e-4);
    expectRoundTrip<Frequency>("9A 99 99 3F");

    // Unit 1 is seconds and unit 0 is milliseconds: 1.5 in unit 1 is 1500 ms, and 7 in unit 0 is 7
    // ms.
    EXPECT_EQ(1500.0f, Time(1.5f, 1).milliseconds());
    EXPECT_FLOAT_EQ(1.5f, Time(1.5f, 1).seconds());
    EXPECT_EQ(7.0f, Time(7.0f, 0).milliseconds());
    EXPECT_EQ(0.0f, Time().milliseconds());
    // The comparison works across units: 1 s equals 1000 ms, while 999 ms is below 1 s.
    EXPECT_TRUE(Time(1.0f, 1) >= Time(1000.0f, 0));
    EXPECT_FALSE(Time(999.0f, 0) >= Time(1.0f, 1));
    EXPECT_EQ("00 00 A0 40", hexOfWrite(Time(5.0f, 0)));
    expectRoundTrip<Time>("00 00 A0 40");

    // Percentage(1, 4) is the ratio as a percent, 25, and fraction() gives 0.25.
    EXPECT_EQ(25.0f, Percentage(1, 4).value());
    EXPECT_FLOAT_EQ(0.25f, Percentage(1, 4).fraction());
    EXPECT_EQ("00 00 12 42", hexOfWrite(Percentage(36.5f)));
    expectRoundTrip<Percentage>("00 00 12 42");

    struct Case {
        std::function<void()> action;
        const char* text;
        const char* file;
    };
    // A negative event count and unit 2 must each fail; the unit error is reported from
    // AbsoluteTime.
    for (const Case& c : {Case{[] { Frequency(-1, Period(1, 0)); }, "numEvents>=0", "Frequency"},
                          Case{[] { Time(1.0f, 2); }, "Time::convertToMilliseconds: unknown unit encountered",
                               "AbsoluteTime"}}) {
        const std::string lMessage = AssertionCapture::messageOf(c.action);
        EXPECT_TRUE(isAssertion(lMessage, c.text, c.file)) << lMessage;
    }
}

TEST(Values, ElectricalAndAmbientLayouts)
{
    quarn::CoreFakes lFakes;
    expectRoundTrip<Voltage>("00 00 00 00 00 00 F8 3F");

    // The spaced groups mark the fields; a read takes 26 bytes and gives 1500, then 120 with flag
    // 1 and 25 with flag 0.
    const std::string lImpedance = "00 00 00 00 00 70 97 40  00 00 00 00 00 00 5E 40 01  00 00 00 00 00 00 39 40 00";
    MemorySource lSource(bytesOf(lImpedance));
    const Impedance lRead(lSource);
    EXPECT_EQ(26u, lSource.position());
    EXPECT_EQ(1500.0, lRead.value());
    EXPECT_EQ(120.0, lRead.resistance().value());
    EXPECT_EQ(1, lRead.resistance().flag());
    EXPECT_EQ(25.0, lRead.reactance().value());
    EXPECT_EQ(0, lRead.reactance().flag());
    // hexOf(bytesOf(...)) rewrites the fixture in single-space form so it can be compared with the
    // written hex.
    expectRoundTrip<Impedance>(hexOf(bytesOf(lImpedance)));

    const std::string lHumidity = "00 00 12 42  00 00 00 00 00 80 42 40 00 00 00 00  00 00 00 00 00 00 5E 40 00 00 00 00";
    MemorySource lAmbient(bytesOf(lHumidity));
    const Humidity lAir(lAmbient);
    // Reading takes 28 bytes, and each part is then checked through its own unit conversion.
    EXPECT_EQ(28u, lAmbient.position());
    EXPECT_TRUE(lAir.isKnown());
    EXPECT_EQ(36.5f, lAir.relativeHumidity().value());
    EXPECT_EQ(37.0, lAir.temperature().convertToCelsius());
    EXPECT_EQ(120.0, lAir.pressure().convertToMmHg());
    expectRoundTrip<Humidity>(hexOf(bytesOf(lHumidity)));
    // Twenty-eight zero bytes read back as an unknown humidity.
    MemorySource lUnknown(std::vector<std::uint8_t>(28, 0));
    EXPECT_FALSE(Humidity(lUnknown).isKnown());
}

TEST(Values, GenderAndEthnicityNames)
{
    quarn::CoreFakes lFakes;
    EXPECT_EQ("Female", Gender(Gender::FEMALE).text());
    EXPECT_EQ("Male", Gender(Gender::MALE).text());
    // The list holds eight names, and index 3 matches the enum value checked below.
    ASSERT_EQ(8u, Ethnicity::names().size());
    EXPECT_EQ("Black African", Ethnicity::names()[3]);
    EXPECT_EQ("Caucasian (White)", Ethnicity(Ethnicity::CAUCASIAN_WHITE).text());
    EXPECT_EQ("Other (Unknown)", Ethnicity(7).text());
    EXPECT_EQ(3, Ethnicity::BLACK_AFRICAN);
    EXPECT_EQ("01 00 00 00", hexOfWrite(Gender(1)));

    // Values out of the lists (damaged files) are kept and show no text.
    for (const char* lBytes : {"02 00 00 00", "FF FF FF FF", "00 00 00 80"}) {
        MemorySource lSource(bytesOf(lBytes));
        const Gender lGender(lSource);
        EXPECT_EQ("", lGender.text()) << lBytes;
        // Each value must write back its same four bytes, so a damaged value survives a save.
        EXPECT_EQ(lBytes, hexOfWrite(lGender));
    }
    for (const char* lBytes : {"08 00 00 00", "FF FF FF FF"}) {
        MemorySource lSource(bytesOf(lBytes));
        const Ethnicity lEthnicity(lSource);
        EXPECT_EQ("", lEthnicity.text()) << lBytes;
        EXPECT_EQ(lBytes, hexOfWrite(lEthnicity));
    }
}

TEST(Values, MathVector)
{
    // Two entries filled with 1.0, then the second set to 2.0; the written form starts with the
    // count, followed by the elements.
    MathVector lTwo(2, 1.0);
    lTwo[1] = 2.0;
    const std::string lBytes = "02 00 00 00 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40";
    EXPECT_EQ(lBytes, hexOfWrite(lTwo));
    expectRoundTrip<MathVector>(lBytes);

    // The program writes empty vectors; they read back empty.
    EXPECT_EQ("00 00 00 00", hexOfWrite(MathVector()));
    MemorySource lEmpty(bytesOf("00 00 00 00"));
    EXPECT_EQ(0, MathVector(lEmpty).size());
    EXPECT_TRUE(lEmpty.valid());

    MathVector a(3, 0.0), b(3, 0.0);
    for (int i = 0; i < 3; ++i) {
        // a holds 1, 2, 3 and b holds 4, 5, 6, so a * b is the dot product 4 + 10 + 18 = 32.
        a[i] = i + 1;
        b[i] = i + 4;
    }
    EXPECT_EQ(32.0, a * b);
    MathVector lCopy(a);
    // lCopy becomes a - b, so element 0 is 1 - 4 = -3 while a keeps 1.
    lCopy -= b;
    EXPECT_EQ(-3.0, lCopy[0]);
    EXPECT_EQ(1.0, a[0]) << "copies are deep";
    lCopy = a;
    EXPECT_EQ(3.0, lCopy[2]);

    const MathVector lShort(2, 1.0);
    struct Case {
        std::function<void()> action;
        const char* text;
    };
    // Const indexing and non-const indexing report different rule texts; subtracting a shorter
    // vector fails inside the short vector's operator[].
    const Case lCases[] = {
        {[&] { (void)(lShort * a); }, "fn == v.fn"},
        {[&] { (void)lShort[2]; }, "MathVector::operator [](int i): bad index"},
        {[&] { (void)lShort[-1]; }, "MathVector::operator [](int i): bad index"},
        {[&] { lTwo[2] = 0; }, "i < fn"},
        {[&] { MathVector(0, 1.0); }, "n > 0"},
        {[&] { MathVector lLong(3, 1.0); lLong -= lShort; }, "MathVector::operator [](int i): bad index"},
    };
    for (const Case& c : lCases) {
        const std::string lMessage = AssertionCapture::messageOf(c.action);
        EXPECT_TRUE(isAssertion(lMessage, c.text, "MathVector")) << lMessage;
    }
}

TEST(Values, DamagedVectorCounts)
{
    // In each fixture the count does not fit the bytes that follow; the read must mark the source
    // invalid and leave the vector empty.
    for (const char* lBytes : {"FF FF FF FF 00 00", "00 00 00 40 00 00 00 00", "02 00 00 00 00 00 00 00 00 00 F0 3F 00",
                               "FF FF FF 7F"}) {
        for (bool lKnowsSize : {true, false}) {
            // Each fixture is read both with and without a source that knows its size.
            MemorySource lSource(bytesOf(lBytes), lKnowsSize);
            const MathVector lVector(lSource);
            EXPECT_FALSE(lSource.valid()) << lBytes;
            EXPECT_EQ(0, lVector.size()) << lBytes;
        }
    }
}

// Readings shown as whole numbers round half up; what no reading can be (a
// damaged file's) is none, on screen, on paper and as the model's int.
TEST(Values, WholeReadings)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // Ties round up, so 119.5 gives 120 and -0.5 gives 0. The accepted range ends at plus or minus
    // 1e9: 1e9 + 0.5 already gives no value, as do NaN and the infinities.
    const std::pair<double, std::optional<int>> lCases[] = {
        {119.5, 120},      {119.49, 119},          {72.0, 72},          {-0.5, 0},
        {-0.51, -1},       {1e9, 1000000000},      {-1e9, -1000000000}, {1e9 + 0.5, std::nullopt},
        {3e9, std::nullopt}, {-3e9, std::nullopt}, {kNaN, std::nullopt}, {kInfinity, std::nullopt},
        {-kInfinity, std::nullopt},
    };
    for (const auto& [lValue, lWhole] : lCases)
        EXPECT_EQ(quarn::wholeNumber(lValue), lWhole) << lValue;
}
