/*
 * Specifies the measurement kinds, each a value plus an index into its kind's shared unit table.
 * Tests cover the unit tables, the streamed value and unit, conversions including feet-and-inches
 * and temperature, equality, cloning and the kind factory, and broken rules. They also cover unit
 * indexes read from damaged files, texts under metric and imperial conventions, independence from
 * the C locale, and the first use of a unit list by many threads at once. The fixture's CoreFakes
 * supplies conventions and translations to every fixture test.
 */
#include "Common/Model/Altitude.h"
#include "Common/Model/Flow.h"
#include "Common/Model/Frequency.h"
#include "Common/Model/Length.h"
#include "Common/Model/Mass.h"
#include "Common/Model/Period.h"
#include "Common/Model/Pressure.h"
#include "Common/Model/Speed.h"
#include "Common/Model/Temperature.h"
#include "Common/Model/Time.h"
#include "Common/Model/Volume.h"

#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"
#include "Support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

using quarn::AssertionCapture;
using quarn::bytesOf;
using quarn::hexOf;
using quarn::isAssertion;
using quarn::MemorySink;
using quarn::MemorySource;

namespace {

// Returns the hex of the bytes a measurement writes; tests compare it directly, and bytesOf turns
// it back into bytes for reading.
std::string hexOfWrite(const Measurement& pValue) { return hexOf(quarn::writtenBytes(pValue)); }

// Keeps a CoreFakes alive during each test, so the bridges have registered instances; tests change
// conventions through fFakes.
class MeasurementTest : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
};

// One expected unit row: the name, the factor relative to the kind's first unit (0 for
// temperature, which converts otherwise), and that unit's editor limits, decimal places and field
// width.
struct UnitRow {
    const char* name;
    double factor;
    int maxIntegral, maxFractional, decimals, fieldWidth;
};

} // namespace

TEST_F(MeasurementTest, UnitTables)
{
    struct KindCase {
        std::function<std::unique_ptr<Measurement>()> make;
        std::vector<UnitRow> units;
    };
    // Rows are in index order, so a measurement's unit index n refers to row n.
    const KindCase lKinds[] = {
        {[] { return std::make_unique<Altitude>(0, 0); }, {{"metres", 1, 999999, 0, 0, 7}, {"feet", 0.3048, 999999, 0, 0, 7}}},
        {[] { return std::make_unique<Flow>(0, 0); },
         {{"litres/second", 1, 99999, 99, 2, 8}, {"millilitres/second", 0.001, 99999, 99, 2, 8}}},
        {[] { return std::make_unique<Length>(0, 0); },
         {{"metres", 1, 999999, 99, 2, 9},
          {"centimetres", 0.01, 9999999, 9, 1, 9},
          {"millimetres", 0.001, 9999999, 9, 0, 8},
          {"feet/inches", 0.3048, 999999, 11, 2, 9}}},
        {[] { return std::make_unique<Mass>(0, 0); }, {{"kilograms", 1, 999, 99, 2, 6}, {"pounds", 0.45359, 999, 9, 2, 6}}},
        {[] { return std::make_unique<Period>(0, 0); },
         {{"seconds", 1, 99999, 99, 2, 8}, {"milliseconds", 0.001, 99999, 99, 2, 8}, {"minutes", 60, 99999, 99, 2, 8}}},
        {[] { return std::make_unique<Pressure>(0, 0); }, {{"mm/Hg", 1, 999, 9, 1, 5}}},
        {[] { return std::make_unique<Speed>(0, 0); },
         {{"millimeters/second", 1, 99999, 99, 2, 8},
          {"centimeters/second", 10, 99999, 99, 2, 8},
          {"meters/second", 1000, 99999, 99, 2, 8}}},
        {[] { return std::make_unique<Temperature>(0, 0); }, {{"Celcius", 0, 999, 9, 1, 5}, {"Fahrenheit", 0, 999, 9, 1, 5}}},
        {[] { return std::make_unique<Volume>(0, 0); }, {{"litres", 1, 99999, 99, 2, 8}, {"millilitres", 0.001, 99999, 99, 2, 8}}},
    };
    for (const KindCase& k : lKinds) {
        const auto lMeasurement = k.make();
        const MeasurementUnitList& lList = lMeasurement->MeasurementUnits();
        ASSERT_EQ(k.units.size(), lList.size()) << static_cast<int>(lMeasurement->kind());
        for (std::size_t i = 0; i < lList.size(); ++i) {
            SCOPED_TRACE(k.units[i].name);
            EXPECT_EQ(k.units[i].name, lList[i].name());
            EXPECT_EQ(k.units[i].factor, lList[i].factor());
            EXPECT_EQ(k.units[i].maxIntegral, lList[i].maxIntegralValue());
            EXPECT_EQ(k.units[i].maxFractional, lList[i].maxFractionalValue());
            EXPECT_EQ(k.units[i].decimals, lList[i].decimalPlaces());
            EXPECT_EQ(k.units[i].fieldWidth, lList[i].fieldWidth());
        }
        // A second object of the kind returns the same list address, so the table is built once
        // per kind.
        EXPECT_EQ(&lList, &k.make()->MeasurementUnits()) << "one static list per kind";
    }
}

TEST_F(MeasurementTest, EachKindStreamsValueAndUnit)
{
    struct Case {
        std::function<std::unique_ptr<Measurement>(Source*)> make; // null source: the written value
        const char* bytes;
    };
    // Each case writes a known value and compares the bytes. It then reads them back, except for
    // altitude, whose maker returns null for a source, and checks equality, the unit and that
    // exactly twelve bytes were consumed.
    const Case lCases[] = {
        {[](Source* s) { return s ? nullptr : std::make_unique<Altitude>(120.0, 1); }, "00 00 00 00 00 00 5E 40 01 00 00 00"},
        {[](Source* s) { return s ? std::make_unique<Flow>(*s) : std::make_unique<Flow>(1.5, 0); }, "00 00 00 00 00 00 F8 3F 00 00 00 00"},
        {[](Source* s) { return s ? std::make_unique<Length>(*s) : std::make_unique<Length>(2.0, 1); }, "00 00 00 00 00 00 00 40 01 00 00 00"},
        {[](Source* s) { return s ? std::make_unique<Mass>(*s) : std::make_unique<Mass>(72.5, 0); }, "00 00 00 00 00 20 52 40 00 00 00 00"},
        {[](Source* s) { return s ? std::make_unique<Period>(*s) : std::make_unique<Period>(1500.0, 1); }, "00 00 00 00 00 70 97 40 01 00 00 00"},
        {[](Source* s) { return s ? std::make_unique<Pressure>(*s) : std::make_unique<Pressure>(120.0, 0); }, "00 00 00 00 00 00 5E 40 00 00 00 00"},
        {[](Source* s) { return s ? std::make_unique<Speed>(*s) : std::make_unique<Speed>(25.0, 2); }, "00 00 00 00 00 00 39 40 02 00 00 00"},
        {[](Source* s) { return s ? std::make_unique<Temperature>(*s) : std::make_unique<Temperature>(98.6, 1); }, "66 66 66 66 66 A6 58 40 01 00 00 00"},
        {[](Source* s) { return s ? std::make_unique<Volume>(*s) : std::make_unique<Volume>(); }, "00 00 00 00 00 00 F0 BF 00 00 00 00"},
    };
    for (const Case& c : lCases) {
        const auto lWritten = c.make(nullptr);
        SCOPED_TRACE(static_cast<int>(lWritten->kind()));
        EXPECT_EQ(c.bytes, hexOfWrite(*lWritten));
        MemorySource lSource(bytesOf(c.bytes));
        const auto lRead = c.make(&lSource);
        if (!lRead)
            continue; // an altitude is never read back
        EXPECT_TRUE(*lRead == *lWritten);
        EXPECT_EQ(lWritten->unitIndex(), lRead->unitIndex());
        EXPECT_EQ(12u, lSource.position());
    }
}

TEST_F(MeasurementTest, FeetAndInches)
{
    // 5.11 in unit 3 means 5 feet 11 inches, not 5.11 feet: 5 × 0.3048 + 11 × 0.0254 = 1.8034
    // metres.
    const Length lTall(5.11, 3);
    EXPECT_NEAR(1.8034, lTall.convertToMetres(), 1e-9);
    EXPECT_NEAR(180.34, lTall.convertToCentimetres(), 1e-7);

    // Stored in millimetres with unit 2, and read back as millimetres.
    EXPECT_EQ("9E 99 99 99 99 2D 9C 40 02 00 00 00", hexOfWrite(lTall));
    MemorySource lSource(bytesOf(hexOfWrite(lTall)));
    const Length lRead(lSource);
    EXPECT_EQ(2, lRead.unitIndex());
    EXPECT_NEAR(1803.4, lRead.value(), 1e-9);
    // Converting back splits 1803.4 millimetres into 5 feet and 11 inches and packs them as 5.11.
    EXPECT_NEAR(5.11, lRead.convertTo(3), 1e-9);

    struct Case {
        double value;
        int unit;
        double feetInches;
    };
    // Inches fill the two digits after the point, so 1 metre, which is 3 feet 3.37 inches, packs
    // as 3.0337. A negative length keeps its sign on the packed value.
    for (const Case& c : {Case{1.8034, 0, 5.11}, Case{1.0, 0, 3.0337}, Case{180.34, 1, 5.11}, Case{0.0, 0, 0.0},
                          Case{-1.8034, 0, -5.11}}) {
        EXPECT_NEAR(c.feetInches, Length(c.value, c.unit).convertTo(3), 1e-4) << c.value << " unit " << c.unit;
    }
    EXPECT_NEAR(-1.8034, Length(-5.11, 3).convertToMetres(), 1e-9) << "the fraction keeps the sign";
    EXPECT_EQ(5.11, lTall.convertTo(3)) << "the own unit gives the value unchanged";
    EXPECT_EQ(1.0, Length(100.0, 1).convertToMetres());
}

TEST_F(MeasurementTest, ConversionsByFactorAndTemperature)
{
    // Temperature has no factor. 37 Celsius converts to 98.6 Fahrenheit and back, and converting
    // to the value's own unit returns it exactly.
    EXPECT_NEAR(98.6, Temperature(37.0, 0).convertTo(1), 1e-12);
    EXPECT_NEAR(37.0, Temperature(98.6, 1).convertToCelsius(), 1e-12);
    EXPECT_EQ(37.0, Temperature(37.0, 0).convertToCelsius());
    EXPECT_EQ(98.6, Temperature(98.6, 1).convertTo(1));

    // Factor units convert through the first unit: 72.5 kilograms is 72.5 / 0.45359 pounds, and 10
    // feet of altitude is 3.048 metres.
    EXPECT_NEAR(72.5 / 0.45359, Mass(72.5, 0).convertTo(1), 1e-9);
    EXPECT_NEAR(0.45359, Mass(1, 1).convertToKilograms(), 1e-15);
    EXPECT_NEAR(3.048, Altitude(10, 1).convertTo(0), 1e-12);
    EXPECT_NEAR(120.0, Pressure(120, 0).convertToMmHg(), 0);

    // Period unit 2 carries factor 60, so 2 of it is 120000 ms. A Period built from Time(1.5f, 1)
    // comes to 1500 ms.
    EXPECT_EQ(120000.0, Period(2, 2).convertToMilliseconds());
    EXPECT_EQ(2500.0, Period(2.5, 0).convertToMilliseconds());
    EXPECT_EQ(1.5, Period(1500, 1).convertToSeconds());
    EXPECT_EQ(1500.0, Period(Time(1.5f, 1)).convertToMilliseconds());
    // Ten over a two-second period makes 200 ms per cycle, and Period(frequency, 3) gives 600 ms,
    // three times that.
    const Frequency lFiveHertz(10, Period(2, 0));
    EXPECT_NEAR(600.0, Period(lFiveHertz, 3).convertToMilliseconds(), 1e-9);

    // Speed units scale to millimetres per second by 1, 10 and 1000, so 2.5 in unit 1 equals 25 in
    // unit 0. A negative speed is not valid.
    EXPECT_EQ(25.0, Speed(25, 0).convertToMillimetersPerSecond());
    EXPECT_EQ(25.0, Speed(2.5, 1).convertToMillimetersPerSecond());
    EXPECT_EQ(2500.0, Speed(2.5, 2).convertToMillimetersPerSecond());
    EXPECT_TRUE(Speed(25, 0).valid());
    EXPECT_FALSE(Speed(-1, 0).valid());

    // A default Volume is valid and holds -1 litres. The 0.001 factor makes 1500 in unit 1 equal
    // to 1.5 litres, and the same holds for flow.
    EXPECT_TRUE(Volume().valid());
    EXPECT_EQ(-1.0, Volume().litres());
    EXPECT_EQ(1.5, Volume(1500, 1).litres());
    EXPECT_EQ(2.0, Flow(2000, 1).litresPerSecond());
    EXPECT_EQ(2.0, Flow(2, 0).litresPerSecond());

    // Ordering compares the stored values of the same unit.
    const Pressure lHigh(120, 0), lLow(80, 0);
    EXPECT_TRUE(lHigh > lLow);
    EXPECT_TRUE(lLow <= lLow);
    EXPECT_TRUE(lLow < lHigh);
    EXPECT_TRUE(lHigh >= lHigh);
    EXPECT_FALSE(lLow > lHigh);
}

TEST_F(MeasurementTest, EqualityNeedsTheSameUnit)
{
    EXPECT_FALSE(Length(1, 0) == Length(100, 1)) << "no conversion";
    EXPECT_TRUE(Length(1, 0) == Length(1, 0));
    EXPECT_FALSE(Length(1, 0) == Length(2, 0));
    // Different kinds whose units differ in their editor limits are not equal.
    EXPECT_FALSE(Altitude(1, 0) == Length(1, 0));
}

TEST_F(MeasurementTest, CloneAndCreate)
{
    // Kinds 0 to 8 each have a factory. Kind 5 is created with unit 0 and the others with unit 1,
    // and each clone must keep the kind, the unit and equality.
    for (int k = 0; k <= 8; ++k) {
        const auto lKind = static_cast<MeasurementKindEnum>(k);
        const auto lMade = Measurement::create(lKind, 3.0, 1 - (k == 5));
        ASSERT_TRUE(lMade) << k;
        EXPECT_EQ(lKind, lMade->kind());
        const auto lClone = lMade->clone();
        ASSERT_TRUE(lClone);
        EXPECT_EQ(lKind, lClone->kind());
        EXPECT_TRUE(*lClone == *lMade);
        EXPECT_EQ(lMade->unitIndex(), lClone->unitIndex());
    }
    // A kind past the last one makes the factory return null instead of asserting.
    EXPECT_EQ(nullptr, Measurement::create(static_cast<MeasurementKindEnum>(9), 1.0, 0));

    // clone keeps a default Flow not valid and preserves the unit-based results of Period and
    // Speed.
    const auto lNotValid = Flow().clone();
    EXPECT_FALSE(static_cast<const Flow&>(*lNotValid).valid());
    EXPECT_TRUE(static_cast<const Flow&>(*Measurement::create(MeasurementKindEnum::Flow, 1, 0)).valid());
    const auto lPeriod = Period(2, 2).clone();
    EXPECT_EQ(120000.0, static_cast<const Period&>(*lPeriod).convertToMilliseconds());
    const auto lSpeed = Speed(2.5, 1).clone();
    EXPECT_EQ(25.0, static_cast<const Speed&>(*lSpeed).convertToMillimetersPerSecond());
}

TEST_F(MeasurementTest, BrokenRules)
{
    struct Case {
        std::function<void()> action;
        const char* text;
        const char* file;
    };
    // Each action must assert with the listed condition text and file. The cases are converting
    // past the unit table, a negative period, a unit that the period or speed converter does not
    // know, and writing or reading an invalid Flow.
    const Case lCases[] = {
        {[] { Mass(1, 0).convertTo(2); }, "pToUnit < MeasurementUnits().size()", "Mass"},
        {[] { Length(1, 0).convertTo(4); }, "pToUnit < MeasurementUnits().size()", "Length"},
        {[] { Temperature(1, 0).convertTo(2); }, "pToUnit < MeasurementUnits().size()", "Temperature"},
        {[] { Period(-1, 0); }, "pValue>=0", "Period"},
        {[] { Period(1, 3); }, "Unknown unit in Period::convertToMilliseconds", "Period"},
        {[] { Speed(1, 3); }, "Unknown unit in Speed::convertToMillimetersPerSecond", "Speed"},
        {[] { MemorySink s; Flow().write(s); }, "valid()", "Flow"},
        {[] { Flow().litresPerSecond(); }, "valid()", "Flow"},
    };
    for (const Case& c : lCases) {
        const std::string lMessage = AssertionCapture::messageOf(c.action);
        EXPECT_TRUE(isAssertion(lMessage, c.text, c.file)) << c.text << ": " << lMessage;
    }
}

// A unit index from a damaged file: kept for writing back, no assertion,
// conversions NaN and texts empty.
TEST_F(MeasurementTest, UnitIndexOutsideTheTable)
{
    // Both byte strings hold a unit index outside the mass table. hasKnownUnit reports it, and
    // currentUnit then yields an empty unit rather than one read from the table.
    for (const char* lBytes : {"00 00 00 00 00 20 52 40 07 00 00 00", "00 00 00 00 00 20 52 40 FF FF FF FF"}) {
        SCOPED_TRACE(lBytes);
        MemorySource lSource(bytesOf(lBytes));
        const Mass lMass(lSource);
        EXPECT_TRUE(lSource.valid());
        EXPECT_FALSE(lMass.hasKnownUnit());
        EXPECT_EQ(lBytes, hexOfWrite(lMass));
        EXPECT_EQ("", lMass.textWithUnit());
        EXPECT_EQ("", lMass.preferredText());
        EXPECT_EQ("", lMass.preferredValueText());
        EXPECT_EQ("", lMass.currentUnit().name());
        EXPECT_TRUE(std::isnan(lMass.convertToKilograms()));
    }
    // The same bad index for seven kinds must not assert on reading. This holds even for Period
    // and Speed, whose value constructors assert on an unknown unit.
    const char* lBadUnit = "00 00 00 00 00 00 F0 3F 09 00 00 00";
    for (const auto& lRead : std::vector<std::function<std::unique_ptr<Measurement>(Source&)>>{
             [](Source& s) { return std::make_unique<Length>(s); }, [](Source& s) { return std::make_unique<Period>(s); },
             [](Source& s) { return std::make_unique<Speed>(s); }, [](Source& s) { return std::make_unique<Temperature>(s); },
             [](Source& s) { return std::make_unique<Flow>(s); }, [](Source& s) { return std::make_unique<Pressure>(s); },
             [](Source& s) { return std::make_unique<Volume>(s); }}) {
        MemorySource lSource(bytesOf(lBadUnit));
        std::unique_ptr<Measurement> lValue;
        EXPECT_EQ("", AssertionCapture::messageOf([&] { lValue = lRead(lSource); }));
        ASSERT_TRUE(lValue);
        SCOPED_TRACE(static_cast<int>(lValue->kind()));
        EXPECT_EQ("", AssertionCapture::messageOf([&] {
            EXPECT_TRUE(std::isnan(lValue->convertTo(0)));
            EXPECT_EQ("", lValue->textWithUnit());
            EXPECT_EQ("", lValue->preferredText());
            EXPECT_TRUE(*lValue == *lValue->clone()) << "a copy keeps the unknown index";
        }));
        EXPECT_EQ(lBadUnit, hexOfWrite(*lValue));
    }
    // Period and Speed add their own fallbacks for an unknown unit: the period converts to -1 ms,
    // and the speed is not valid.
    MemorySource lPeriodSource(bytesOf(lBadUnit));
    EXPECT_EQ(-1.0, Period(lPeriodSource).convertToMilliseconds());
    MemorySource lSpeedSource(bytesOf(lBadUnit));
    EXPECT_FALSE(Speed(lSpeedSource).valid());
}

TEST_F(MeasurementTest, TextsInMetricAndImperialLocales)
{
    // Text uses the unit's decimal places: one for pressure, two for mass and none for
    // millimetres, so 1803.4 prints as 1803.
    EXPECT_EQ("120.0 mm/Hg", Pressure(120, 0).textWithUnit());
    EXPECT_EQ("72.50 kilograms", Mass(72.5, 0).textWithUnit());
    EXPECT_EQ("1803 millimetres", Length(1803.4, 2).textWithUnit());
    EXPECT_EQ("-3.5 Celcius", Temperature(-3.5, 0).textWithUnit());
    EXPECT_EQ("120.0", Pressure(120, 0).preferredValueText());
    EXPECT_EQ("120.0 mm/Hg", Pressure(120, 0).preferredText());
    // Pressure has no preferred unit: the index is -1, the symbol is empty, and preferredText
    // falls back to the value's own unit.
    EXPECT_FALSE(Pressure(120, 0).hasPreferredUnit());
    EXPECT_EQ(-1, Pressure(120, 0).preferredUnit());
    EXPECT_EQ("", Pressure(120, 0).preferredUnitSymbol());
    // Any double prints in full.
    EXPECT_EQ(std::string("1") + std::string(22, '0') + ".00 kilograms", Mass(1e22, 0).textWithUnit());
    // 1.5e308 prints in full: 309 integer digits, then .00 for 3 more characters, then "
    // kilograms" for 10, giving 309 + 3 + 10.
    EXPECT_EQ(std::size_t{309 + 3 + 10}, Mass(1.5e308, 0).textWithUnit().size());

    struct Case {
        bool imperial;
        const char* height;
        const char* weight;
        const char* lengthSymbol;
        const char* massSymbol;
        int defaultLengthUnit, defaultMassUnit;
    };
    // The imperial flag picks the preferred unit and the default unit of new lengths and masses.
    // 72.5 kilograms shows as 159.84 pounds, and 1.8 metres shows as 5.11, which is 5 feet 11
    // inches.
    for (const Case& c : {Case{false, "1.80 metres", "72.50 kilograms", "m", "kg", 0, 0},
                          Case{true, "5.11 feet", "159.84 pounds", "ft", "lb", 3, 1}}) {
        SCOPED_TRACE(c.imperial ? "imperial" : "metric");
        fFakes.conventions.setImperial(c.imperial);
        const Length lHeight(1.8, 0);
        const Mass lWeight(72.5, 0);
        EXPECT_EQ(c.height, lHeight.preferredText());
        EXPECT_EQ(c.weight, lWeight.preferredText());
        EXPECT_EQ(c.lengthSymbol, lHeight.preferredUnitSymbol());
        EXPECT_EQ(c.massSymbol, lWeight.preferredUnitSymbol());
        EXPECT_EQ(c.defaultLengthUnit, Length().unitIndex());
        EXPECT_EQ(c.defaultMassUnit, Mass().unitIndex());
        EXPECT_EQ(c.defaultLengthUnit, lHeight.preferredUnit());
        EXPECT_EQ(c.defaultMassUnit, lWeight.preferredUnit());
        EXPECT_EQ("1.80 metres", lHeight.textWithUnit()) << "the own unit's text ignores the locale";
        // 1 millimetre in metres gives 0.00, exactly four characters with no padding to the field
        // width; substr(4) would throw if the text were shorter.
        EXPECT_EQ("", Length(0.001, 0).preferredValueText().substr(4)) << "0.00 fits the field";
    }
}

TEST_F(MeasurementTest, NumbersIgnoreAGermanLocale)
{
    quarn::ScopedLocale lGerman("de_DE.UTF-8");
    if (!lGerman.active())
        GTEST_SKIP() << "de_DE.UTF-8 is not available and could not be made";
    // Probe the C library with the same format. Only if it writes a comma did the switch take
    // effect, so that the checks below mean something.
    char lProbe[16];
    std::snprintf(lProbe, sizeof lProbe, "%.2f", 1.8);
    ASSERT_STREQ("1,80", lProbe) << "the locale is really German";

    // Measurement texts keep the point and show no digit grouping, in both metric and imperial.
    EXPECT_EQ("1.80 metres", Length(1.8, 0).preferredText());
    EXPECT_EQ("72.50 kilograms", Mass(72.5, 0).textWithUnit());
    EXPECT_EQ("1234567.00 kilograms", Mass(1234567, 0).textWithUnit());
    EXPECT_EQ("120.0 mm/Hg", Pressure(120, 0).textWithUnit());
    fFakes.conventions.setImperial(true);
    EXPECT_EQ("5.11 feet", Length(1.8, 0).preferredText());
    EXPECT_EQ("159.84 pounds", Mass(72.5, 0).preferredText());
}

namespace {

// A translation slow enough that threads asking together overlap inside it.
class SlowLocalizationBridge : public LocalizationBridge {
public:
    // The pause makes threads that translate while the unit list is first being built overlap. It
    // returns the text unchanged, so the unit names stay as given.
    std::string doTranslate(const std::string& pText) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return pText;
    }
};

} // namespace

// Its own suite, so its process meets the period units for the first time
// here, as the worker threads deriving leads do.
TEST(MeasurementUnitsFirstUse, ThreadsAskingTogetherGetOneWholeList)
{
    // Constructing it registers it as the localization instance for this test, which has no
    // fixture and so no other fakes.
    SlowLocalizationBridge lLocalization;
    constexpr int kThreads = 8;
    // A countdown barrier: each thread decrements and then spins until all have arrived, so their
    // first calls to MeasurementUnits come as close together as possible.
    std::atomic<int> lWaiting{kThreads};
    std::vector<const MeasurementUnitList*> lSeen(kThreads, nullptr);
    std::vector<std::thread> lThreads;
    for (int lIndex = 0; lIndex < kThreads; ++lIndex)
        lThreads.emplace_back([&, lIndex] {
            --lWaiting;
            while (lWaiting.load() > 0)
                std::this_thread::yield();
            // Each thread records the address of the list it sees; the list's names pass through
            // the slow translation while it is built.
            lSeen[static_cast<std::size_t>(lIndex)] = &Period(1.0, 0).MeasurementUnits();
        });
    for (std::thread& lThread : lThreads)
        lThread.join();

    // Every thread must see the same list with all three period units in order, never a partly
    // filled list or a second one.
    const MeasurementUnitList& lUnits = *lSeen[0];
    ASSERT_EQ(lUnits.size(), 3u);
    EXPECT_EQ(lUnits[0].name(), "seconds");
    EXPECT_EQ(lUnits[1].name(), "milliseconds");
    EXPECT_EQ(lUnits[2].name(), "minutes");
    for (const MeasurementUnitList* lList : lSeen)
        EXPECT_EQ(lList, &lUnits);
}
