/*
 * Tests QuarnTransformFactory through the static TransformFactory interface that answers while a
 * factory object exists. The capture-setting filter creators must raise their named assertions. A
 * written FIR filter must read back whole. Any unknown type code, and an empty stream, must give
 * null and mark the source invalid. Least-squares strategies are fresh objects per call, and no
 * default restitution strategy is given.
 */
#include "External/QuarnTransformFactory.h"

#include "Common/Model/Frequency.h"
#include "Common/Model/MathVector.h"
#include "Diagnostic/Common/Model/FIRFilter.h"
#include "Diagnostic/Common/Model/LeastSquaresStrategy.h"
#include "Support/AssertionCapture.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Builds a stream that starts with the given type code, the way a written transform would begin.
std::vector<std::uint8_t> codeOnly(std::int32_t pCode)
{
    quarn::MemorySink lSink;
    lSink.writeInt(pCode);
    lSink.writeInt(0); // bytes that follow must not be read
    return lSink.bytes();
}

TEST(QuarnTransformFactoryTest, CaptureSettingFiltersAreBrokenRules)
{
    quarn::AssertionCapture lCapture;
    QuarnTransformFactory lFactory;
    // Each call must fail with its own text from QuarnTransformFactory.cpp; the auxiliary filters
    // give "not yet implemented" rather than "called".
    const std::pair<std::function<void()>, const char*> lCases[] = {
        {[&] { lFactory.createRealTimeFilterP(); }, "QuarnTransformFactory::createRealTimeFilterP() called"},
        {[&] { lFactory.createBaseliningFilterP(); }, "QuarnTransformFactory::createBaseliningFilterP() called"},
        {[&] { lFactory.createPowerNoiseRemovalFilterP(); },
         "QuarnTransformFactory::createPowerNoiseRemovalFilterP() called"},
        {[&] { lFactory.createResamplingFilterP(); }, "QuarnTransformFactory::createResamplingFilterP() called"},
        {[&] { lFactory.createAuxilliaryFiltersP(); },
         "QuarnTransformFactory::createAuxilliaryFiltersP() not yet implemented"},
    };
    for (const auto& [lCall, lText] : lCases)
        EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf(lCall), lText, "QuarnTransformFactory.cpp"))
            << lText;
}

TEST(QuarnTransformFactoryTest, TheBaseFiltersAreRebuiltWithoutReachingTheProductCodes)
{
    QuarnTransformFactory lFactory;
    // A three-tap filter of 0.25 each, written and read back, tests only the base FIR type.
    MathVector lCoefficients(3, 0.25);
    const FIRFilter lWritten(lCoefficients, 1);
    quarn::MemorySink lSink;
    lWritten.write(lSink);
    quarn::MemorySource lSource(lSink.bytes());
    // Reading goes through the static interface, which reaches lFactory because it is alive.
    std::unique_ptr<Transform> lRead(TransformFactory::createTransformFrom(lSource));
    ASSERT_NE(lRead, nullptr);
    EXPECT_EQ(lRead->type(), FIR_FILTER);
    EXPECT_TRUE(lSource.valid());
    // Nothing left over means the reader consumed exactly what the filter wrote.
    EXPECT_EQ(lSource.remaining(), 0u);
}

TEST(QuarnTransformFactoryTest, ACodeNothingRebuildsMarksTheFileDamaged)
{
    QuarnTransformFactory lFactory;
    // None of these codes rebuilds a transform, and both entry points must return null and mark
    // their own source invalid.
    for (std::int32_t lCode : {0, 14, 27, 99, -1}) {
        quarn::MemorySource lSource(codeOnly(lCode));
        EXPECT_EQ(TransformFactory::createTransformFrom(lSource), nullptr) << lCode;
        EXPECT_FALSE(lSource.valid()) << lCode;
        quarn::MemorySource lPipeMember(codeOnly(lCode));
        EXPECT_EQ(TransformFactory::createRealTimeFilterFrom(lPipeMember), nullptr) << lCode;
        EXPECT_FALSE(lPipeMember.valid()) << lCode;
    }
    // With no bytes at all, even the type code cannot be read, and the source must still end up
    // invalid.
    quarn::MemorySource lEmpty(std::vector<std::uint8_t>{});
    EXPECT_EQ(TransformFactory::createTransformFrom(lEmpty), nullptr);
    EXPECT_FALSE(lEmpty.valid());
}

TEST(QuarnTransformFactoryTest, StrategyAndRestitution)
{
    QuarnTransformFactory lFactory;
    std::unique_ptr<LeastSquaresStrategy> lFirst(TransformFactory::createLeastSquaresStrategy());
    std::unique_ptr<LeastSquaresStrategy> lSecond(TransformFactory::createLeastSquaresStrategy());
    EXPECT_NE(lFirst, nullptr);
    // Two calls return distinct objects, each owned and deleted by its own unique_ptr.
    EXPECT_NE(lFirst, lSecond) << "a new one for each caller";
    // No default restitution of the product's own.
    EXPECT_EQ(TransformFactory::createRestitutionStrategy(Frequency(500.0f), Frequency(500.0f), DT_ECG), nullptr);
}

} // namespace
