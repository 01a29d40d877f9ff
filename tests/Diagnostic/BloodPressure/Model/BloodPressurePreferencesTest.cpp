/*
 * Tests BloodPressurePreferences as stored and as edited. The stream starts with 34 bytes of plain
 * fields, written by hand in kFields, followed by an extension chain in which each of five
 * optional values follows a 01 byte and a 00 byte closes the chain. A new object writes all five
 * values, 48 bytes in all. Reading keeps the chain at the length it was read, fills whatever is
 * absent with fixed defaults and writes it back unchanged, while a setter, setMethod() here, makes
 * the next write carry the whole chain. Other tests cover the method fallback, the distinct-colour
 * check and truncated input.
 */
#include "Diagnostic/BloodPressure/Model/BloodPressurePreferences.h"

#include "Common/Model/SystemMessages.h"
#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The plain fields of new preferences, written out by hand.
const std::string kFields = "03 00 00 00"  // three measurements
                            "FF 00 00 00 00 00 FF 00 FF FF 00 00 00 80 00 00" // red, blue, yellow, green
                            "C0 C0 C0 00 00 00 00 00"                         // light gray, black
                            "00 00 00 00 00 00";                              // WHO, both flags off

// Serializes through an in-memory sink so the tests can compare exact bytes.
std::vector<std::uint8_t> bytesOf(const BloodPressurePreferences& pPreferences)
{
    quarn::MemorySink lSink;
    pPreferences.write(lSink);
    return lSink.bytes();
}

// The five values carried by the extension chain, in stream order, gathered so that one call can
// compare them all.
struct Chain {
    bool overrideAutoCalibration;
    bool useDefaultCuffInflation;
    std::int32_t method;
    bool useDefaultRestitution;
    bool detectMABP;
};

Chain chainOf(const BloodPressurePreferences& p)
{
    return {p.overrideAutoCalibration(), p.useDefaultCuffInflation(), p.method(), p.useDefaultRestitution(),
            p.detectMABPOnInitialInflation()};
}

void expectChain(const BloodPressurePreferences& pPreferences, const Chain& pExpected, const std::string& pWhat)
{
    const Chain lChain = chainOf(pPreferences);
    EXPECT_EQ(lChain.overrideAutoCalibration, pExpected.overrideAutoCalibration) << pWhat;
    EXPECT_EQ(lChain.useDefaultCuffInflation, pExpected.useDefaultCuffInflation) << pWhat;
    EXPECT_EQ(lChain.method, pExpected.method) << pWhat;
    EXPECT_EQ(lChain.useDefaultRestitution, pExpected.useDefaultRestitution) << pWhat;
    EXPECT_EQ(lChain.detectMABP, pExpected.detectMABP) << pWhat;
}

TEST(NibpPreferences, ANewObjectWritesTheFullChainIn48Bytes)
{
    quarn::CoreFakes lFakes;
    const BloodPressurePreferences lNew;
    const auto lBytes = bytesOf(lNew);
    EXPECT_EQ(lBytes.size(), 48u);
    // The new object's chain reads as: auto-calibration override off, default cuff inflation off,
    // method 3 as four bytes, default restitution on, MABP detection on, then the closing 00; 34 +
    // 14 = 48 bytes.
    EXPECT_EQ(quarn::hexOf(lBytes), quarn::hexOf(quarn::bytesOf(kFields + "01 00 01 00 01 03 00 00 00 01 01 01 01 00")));
    expectChain(lNew, {false, false, BP_METHOD_MANOMETRIC_EQUIVALENT, true, true}, "new");
    EXPECT_EQ(lNew.numMeasurements(), 3);
    EXPECT_EQ(lNew.meanArterialColour(), clYellow);
}

TEST(NibpPreferences, AChainEndingEarlyGivesTheFixedDefaultsAfterIt)
{
    struct Case {
        std::string what;
        std::string chain;
        Chain expected;
    };
    // After an early end the defaults are: override off, default cuff inflation off, the Tamrel
    // method, default restitution on and MABP detection on, whereas a new object has the
    // manometric-equivalent method. For example "01 01 00" sets only the override and leaves the
    // rest at those defaults.
    const Case lCases[] = {
        {"no extension", "00", {false, false, BP_METHOD_TAMREL, true, true}},
        {"extension 1 only", "01 01 00", {true, false, BP_METHOD_TAMREL, true, true}},
        {"up to extension 2", "01 00 01 01 00", {false, true, BP_METHOD_TAMREL, true, true}},
        {"up to the method", "01 00 01 00 01 01 00 00 00 00", {false, false, BP_METHOD_STANDARD, true, true}},
        {"up to restitution", "01 00 01 00 01 02 00 00 00 01 00 00", {false, false, BP_METHOD_HYBRID, false, true}},
        {"all five", "01 01 01 01 01 07 00 00 00 01 00 01 00 00", {true, true, 7, false, false}},
    };
    for (const Case& lCase : lCases) {
        const auto lBytes = quarn::bytesOf(kFields + lCase.chain);
        quarn::MemorySource lSource(lBytes);
        const BloodPressurePreferences lRead(lSource);
        ASSERT_TRUE(lSource.valid()) << lCase.what;
        EXPECT_EQ(lSource.remaining(), 0u) << lCase.what;
        expectChain(lRead, lCase.expected, lCase.what);
        // Kept as read, the method 7 too; written back unchanged.
        EXPECT_EQ(bytesOf(lRead), lBytes) << lCase.what;
    }
}

TEST(NibpPreferences, EverySetterLeavesTheWholeChain)
{
    const auto lBytes = quarn::bytesOf(kFields + "00");
    quarn::MemorySource lSource(lBytes);
    BloodPressurePreferences lRead(lSource);
    // Changing the method on preferences read with an empty chain makes the next write carry the
    // full chain, with the fixed defaults filling the other four values.
    lRead.setMethod(BP_METHOD_STANDARD);
    EXPECT_EQ(quarn::hexOf(bytesOf(lRead)),
              quarn::hexOf(quarn::bytesOf(kFields + "01 00 01 00 01 01 00 00 00 01 01 01 01 00")));

    lRead.setDetectMABPOnInitialInflation(false);
    lRead.setOverrideAutoCalibration(true);
    lRead.setUseDefaultCuffInflation(true);
    lRead.setUseDefaultRestitution(false);
    expectChain(lRead, {true, true, BP_METHOD_STANDARD, false, false}, "after the setters");

    const BloodPressurePreferences lCopy(lRead);
    lRead.setMethod(BP_METHOD_TAMREL);
    EXPECT_EQ(lCopy.method(), BP_METHOD_STANDARD) << "a copy owns its chain";
}

TEST(NibpPreferences, AnUnknownMethodActsAsHybrid)
{
    quarn::CoreFakes lFakes;
    BloodPressurePreferences lPreferences;
    // method() returns whatever was set, even -1 and 7, while effectiveMethod() maps anything
    // outside 0 to 3 to the hybrid method.
    for (std::int32_t lMethod : {-1, 0, 1, 2, 3, 4, 7}) {
        lPreferences.setMethod(lMethod);
        EXPECT_EQ(lPreferences.method(), lMethod);
        EXPECT_EQ(lPreferences.effectiveMethod(), lMethod >= 0 && lMethod <= 3 ? lMethod : BP_METHOD_HYBRID);
    }
    EXPECT_EQ(BloodPressurePreferences::methodNames(),
              (StringVector{"Tamrel", "Standard", "Hybrid", "Manometric Equivalent"}));
    quarn::AssertionCapture lCapture;
    // At least one measurement is required; setting zero asserts on the n>=1 check.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lPreferences.setNumMeasurements(0); }),
                                   "n>=1", "BloodPressurePreferences"));
}

TEST(NibpPreferences, GraphColoursMustBeDistinct)
{
    quarn::CoreFakes lFakes;
    SystemMessages lTable;
    struct Case {
        std::string what;
        void (*change)(BloodPressurePreferences&);
        bool valid;
    };
    // Only the graph line colour may match the systolic one; each other clash listed, including
    // the line or pulse colour against the background, makes isValid() false.
    const Case lCases[] = {
        {"new", [](BloodPressurePreferences&) {}, true},
        {"line colour as systolic", [](BloodPressurePreferences& p) { p.setGraphLineColour(p.systolicColour()); },
         true},
        {"line colour as background", [](BloodPressurePreferences& p) { p.setGraphLineColour(p.backgroundColour()); },
         false},
        {"pulse as background", [](BloodPressurePreferences& p) { p.setPulseColour(p.backgroundColour()); }, false},
        {"diastolic as mean arterial",
         [](BloodPressurePreferences& p) { p.setDiastolicColour(p.meanArterialColour()); }, false},
        {"systolic as pulse", [](BloodPressurePreferences& p) { p.setSystolicColour(p.pulseColour()); }, false},
    };
    for (const Case& lCase : lCases) {
        quarn::FakeMessageTextBridge lMessages;
        BloodPressurePreferences lPreferences;
        lCase.change(lPreferences);
        EXPECT_EQ(lPreferences.isValid(), lCase.valid) << lCase.what;
        // A valid object reports nothing, and an invalid one shows exactly one error through the
        // message bridge, with the same text for every clash here.
        if (lCase.valid)
            EXPECT_TRUE(lMessages.calls().empty()) << lCase.what;
        else
            EXPECT_EQ(lMessages.calls(), std::vector<std::string>{"showError: Systolic, diastolic, mean arterial "
                                                                  "and pulse graph colours should be distinct"})
                << lCase.what;
    }
}

TEST(NibpPreferences, CutShortIsInvalid)
{
    const auto lFull = quarn::bytesOf(kFields + "01 00 01 00 01 03 00 00 00 01 01 01 01 00");
    // Every prefix shorter than the full 48 bytes leaves the source invalid, including the empty
    // one and those that stop inside the chain, so a chain must reach its closing 00 to be read.
    for (std::size_t lSize = 0; lSize < lFull.size(); ++lSize) {
        quarn::MemorySource lSource(std::vector<std::uint8_t>(lFull.begin(), lFull.begin() + lSize));
        const BloodPressurePreferences lRead(lSource);
        EXPECT_FALSE(lSource.valid()) << lSize;
    }
}

} // namespace
