/*
 * Tests SpiroBTPSConversion: its inspiratory and expiratory factors for each conversion type, its
 * texts, the binary layout of its record, and the refusal of damaged records. The helpers give
 * both temperatures the same value and use 760 mm/Hg, so in the table the factors differ only by
 * type, temperature and humidity. Stream tests read bytes from a MemorySource, check that the
 * whole record was consumed, then write to a MemorySink and compare the result with the input byte
 * for byte. Each test creates a quarn::CoreFakes first.
 */
#include "Diagnostic/Spirometry/Model/SpiroBTPSConversion.h"

#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Only the percentage varies; the humidity's own temperature and pressure stay at 20 C and 760
// mm/Hg.
Humidity humidity(float pPercent)
{
    return Humidity(Percentage(pPercent), Temperature(20.0, 0), Pressure(760.0, 0));
}

// Without a humidity pointer the conversion has no humidity, which the humidity-based type 4
// needs, as the refusal tests show.
SpiroBTPSConversion conversion(double pCelsius, int pInspiratory, int pExpiratory, const Humidity* pHumidity = nullptr)
{
    return SpiroBTPSConversion(Temperature(pCelsius, 0), Temperature(pCelsius, 0), Pressure(760.0, 0), pInspiratory,
                               pExpiratory, pHumidity);
}

TEST(SpiroBTPSConversionTest, FactorsOfTheWorkedExamples)
{
    quarn::CoreFakes lFakes;
    const Humidity l25 = humidity(25.0f);
    const Humidity l100 = humidity(100.0f);
    const Humidity l0Percent = humidity(0.0f);
    struct Case {
        const char* what;
        SpiroBTPSConversion conversion;
        double inspiratory;
        double expiratory;
    };
    // Swapping types 1 and 2 swaps the two factors, so a factor follows its type, not its
    // direction. The 25 % case is 0.25 × 1.10176 + 0.75 × 1.12776 = 0.27544 + 0.84582 = 1.12126.
    const Case lCases[] = {
        {"none", conversion(20.0, 0, 0), 1.0, 1.0},
        {"37 dry / saturated", conversion(37.0, 1, 2), 1.06592, 0.99990},
        {"20 dry / saturated", conversion(20.0, 1, 2), 1.12776, 1.10176},
        {"20 saturated / dry", conversion(20.0, 2, 1), 1.10176, 1.12776},
        {"20 semi-saturated", conversion(20.0, 3, 0), 1.11476, 1.0},
        // Weighted towards saturation by the humidity: 0.25 sat + 0.75 dry.
        {"20 at 25 %", conversion(20.0, 4, 4, &l25), 1.12126, 1.12126},
        {"20 at 100 % is saturated", conversion(20.0, 4, 4, &l100), 1.10176, 1.10176},
    };
    for (const Case& c : lCases) {
        EXPECT_NEAR(c.conversion.inspiratoryFactor(), c.inspiratory, 5e-6) << c.what;
        EXPECT_NEAR(c.conversion.expiratoryFactor(), c.expiratory, 5e-6) << c.what;
        EXPECT_TRUE(c.conversion.hasKnownFactors()) << c.what;
    }
    // Only the 37 C value is checked to 1e-12, so it must come out as 47.07 exactly, while the 20
    // C value may be off by up to 5e-4.
    EXPECT_NEAR(SpiroBTPSConversion::waterVapourPressure(20.0), 17.527, 5e-4);
    EXPECT_NEAR(SpiroBTPSConversion::waterVapourPressure(37.0), 47.07, 1e-12);
    // Converting a value multiplies it by the direction's factor.
    EXPECT_DOUBLE_EQ(conversion(20.0, 1, 2).convertExpiratory(2.0), 2.0 * conversion(20.0, 1, 2).expiratoryFactor());

    // 0 % counts as unknown: the factor is only a marker.
    const SpiroBTPSConversion lUnknown = conversion(20.0, 4, 0, &l0Percent);
    // At 0 % the factor is the unknownFactor marker, compared exactly, and the humidity text reads
    // "unknown".
    EXPECT_FALSE(lUnknown.hasKnownFactors());
    EXPECT_EQ(lUnknown.inspiratoryFactor(), SpiroBTPSConversion::unknownFactor);
    EXPECT_EQ(lUnknown.humidityText(), "unknown");
}

TEST(SpiroBTPSConversionTest, Texts)
{
    quarn::CoreFakes lFakes;
    const SpiroBTPSConversion lNone = conversion(20.0, 0, 0);
    EXPECT_EQ(lNone.inspiratoryConversionText(), "None");
    EXPECT_EQ(lNone.expiratoryConversionText(), "None");
    EXPECT_EQ(lNone.pressureText(), "");
    EXPECT_EQ(lNone.humidityText(), "");

    const SpiroBTPSConversion lDry = conversion(20.0, 3, 1);
    // A conversion with no humidity still gives a pressure text; its humidity text is "unknown",
    // not the empty string that type 0 gives.
    EXPECT_EQ(lDry.inspiratoryConversionText(), "Semi-Saturated " + Temperature(20.0, 0).textWithUnit());
    // Type 1 is the dry factor, and says so.
    EXPECT_EQ(lDry.expiratoryConversionText(), "Dry " + Temperature(20.0, 0).textWithUnit());
    EXPECT_EQ(lDry.pressureText(), Pressure(760.0, 0).textWithUnit());
    EXPECT_EQ(lDry.humidityText(), "unknown");

    const Humidity l445 = humidity(44.5f);
    const Humidity l444 = humidity(44.4f);
    // Rounding, not truncation: 44.5 % reads "45%" and 44.4 % reads "44%".
    EXPECT_EQ(conversion(20.0, 0, 4, &l445).humidityText(), "45%");
    EXPECT_EQ(conversion(20.0, 0, 4, &l444).humidityText(), "44%");
    EXPECT_EQ(conversion(20.0, 0, 4, &l444).expiratoryConversionText(),
              "Ambient Humidity " + Temperature(20.0, 0).textWithUnit());
}

// 20 C, 37 C, 760 mm/Hg, expiratory type, inspiratory type.
const char* const kHead = "00 00 00 00 00 00 34 40 00 00 00 00"
                          "00 00 00 00 00 80 42 40 00 00 00 00"
                          "00 00 00 00 00 C0 87 40 00 00 00 00";

TEST(SpiroBTPSConversionTest, StreamLayout)
{
    quarn::CoreFakes lFakes;
    // Types 2 and 2 without humidity: the link byte 0 and nothing after it.
    const auto lPlain = quarn::bytesOf(std::string(kHead) + "02 00 00 00 02 00 00 00 00");
    quarn::MemorySource lSource(lPlain);
    const SpiroBTPSConversion lRead(lSource);
    ASSERT_TRUE(lSource.valid());
    // A remaining count of 0 shows that the reader took exactly the record and nothing past it.
    EXPECT_EQ(lSource.remaining(), 0u);
    EXPECT_FALSE(lRead.hasHumidity());
    EXPECT_NEAR(lRead.inspiratoryFactor(), 1.10176, 5e-6);
    EXPECT_NEAR(lRead.expiratoryFactor(), 0.99990, 5e-6);
    quarn::MemorySink lSink;
    lRead.write(lSink);
    EXPECT_EQ(lSink.bytes(), lPlain);

    // Ambient humidity (50 %, 20 C, 760 mm/Hg) ends the record: no closing byte.
    const auto lHumid = quarn::bytesOf(std::string(kHead) + "04 00 00 00 00 00 00 00 01"
                                                            "00 00 48 42"
                                                            "00 00 00 00 00 00 34 40 00 00 00 00"
                                                            "00 00 00 00 00 C0 87 40 00 00 00 00");
    quarn::MemorySource lHumidSource(lHumid);
    const SpiroBTPSConversion lReadHumid(lHumidSource);
    ASSERT_TRUE(lHumidSource.valid());
    EXPECT_EQ(lHumidSource.remaining(), 0u);
    EXPECT_EQ(lReadHumid.humidityText(), "50%");
    const double lSaturated = SpiroBTPSConversion::saturatedFactor(37.0, 760.0);
    const double lDry = SpiroBTPSConversion::dryFactor(37.0, 760.0);
    // At 50 % the factor lies midway between the saturated and dry factors at 37 C and 760 mm/Hg.
    EXPECT_NEAR(lReadHumid.expiratoryFactor(), 0.5 * lSaturated + 0.5 * lDry, 1e-12);
    quarn::MemorySink lHumidSink;
    lReadHumid.write(lHumidSink);
    // The humidity block is written back at the end with no closing byte, just as it was read.
    EXPECT_EQ(lHumidSink.bytes(), lHumid);
}

TEST(SpiroBTPSConversionTest, DamagedRecordsAreRefused)
{
    quarn::CoreFakes lFakes;
    quarn::AssertionCapture lCapture;
    const char* const lTails[] = {
        "03 00 00 00 00 00 00 00 00", // expiratory semi-saturated: no such factor
        "00 00 00 00 05 00 00 00 00", // unknown inspiratory type
        "FF FF FF FF 00 00 00 00 00", // negative type
        "04 00 00 00 00 00 00 00 00", // ambient humidity without the humidity
        "00 00 00 00 04 00 00 00 01 00 00 48 42", // humidity cut short
    };
    // Each tail follows a valid head; the source must be marked invalid, and the conversion then
    // reports an expiratory factor of 1.0.
    for (const char* lTail : lTails) {
        quarn::MemorySource lSource(quarn::bytesOf(std::string(kHead) + lTail));
        const SpiroBTPSConversion lRead(lSource);
        EXPECT_FALSE(lSource.valid()) << lTail;
        EXPECT_EQ(lRead.expiratoryFactor(), 1.0) << lTail;
    }
    // A pressure of 47 mm/Hg divides by zero.
    quarn::MemorySource lSource(quarn::bytesOf("00 00 00 00 00 00 34 40 00 00 00 00"
                                               "00 00 00 00 00 80 42 40 00 00 00 00"
                                               "00 00 00 00 00 80 47 40 00 00 00 00"
                                               "01 00 00 00 00 00 00 00 00"));
    const SpiroBTPSConversion lRead(lSource);
    // Every type in this record is valid; it is refused only because of the pressure.
    EXPECT_FALSE(lSource.valid());
}

} // namespace
