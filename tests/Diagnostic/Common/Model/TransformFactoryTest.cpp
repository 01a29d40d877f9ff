/*
 * Checks how filter records are read and written through TransformFactory. The tests cover the
 * byte layout of a FIR record, byte-exact round trips through reading, writing and cloning for
 * every filter kind and for nested pipes, null results for unknown codes, class constructors that
 * check the code, and damaged records marking the source invalid. The fixture installs a
 * FakeTransformFactory, which the static reading operations need. Each read uses a MemorySource,
 * and its valid() flag afterwards tells whether the record was accepted.
 */
#include "Diagnostic/Common/Model/PeakDetectionFilter.h"
#include "Diagnostic/Common/Model/RealTimeFilterPipe.h"
#include "Diagnostic/Common/Model/TransformFactory.h"

#include "FilterTestSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/FakeTransformFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace quarn::filtertest;
using quarn::AssertionCapture;
using quarn::bytesOf;
using quarn::isAssertion;
using quarn::MemorySource;

namespace {

std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> pParts)
{
    std::vector<std::uint8_t> lAll;
    for (const auto& lPart : pParts)
        lAll.insert(lAll.end(), lPart.begin(), lPart.end());
    return lAll;
}

// The count is written as given, independent of how many member records follow, so damaged pipes
// can be built from the same helper.
std::vector<std::uint8_t> pipeRecord(std::int32_t pCount, std::initializer_list<std::vector<std::uint8_t>> pMembers)
{
    return concat({RecordBytes().i32(REAL_TIME_PIPE).i32(pCount).get(), concat(pMembers)});
}

// Reads one record through the factory; the source tells whether it was sound.
struct Read {
    std::unique_ptr<Transform> transform;
    bool valid;
};

// When pKnowsSize is false the same bytes are read from a source that does not know its size, so a
// rejection cannot rest on comparing lengths with the remaining size.
Read readThroughFactory(const std::vector<std::uint8_t>& pBytes, bool pKnowsSize = true)
{
    MemorySource lSource(pBytes, pKnowsSize);
    std::unique_ptr<Transform> lTransform(TransformFactory::createTransformFrom(lSource));
    return {std::move(lTransform), lSource.valid()};
}

class TransformFactoryTest : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
    quarn::FakeTransformFactory fFactory;
};

} // namespace

TEST_F(TransformFactoryTest, FirRecordHasTheFixedLayout)
{
    const std::vector<std::uint8_t> lFixture =
        bytesOf("02 00 00 00  02 00 00 00  01 00 00 00  00 00 00 00 00 00 F0 3F  00 00 00 00 00 00 00 C0");
    const FIRFilter lFilter(vectorOf({1.0, -2.0}), 1);
    // The fixture is checked both ways: writing the filter must give exactly these bytes, and
    // reading them must give back the same coefficients and delay.
    EXPECT_EQ(recordOf(lFilter), lFixture);
    const Read lRead = readThroughFactory(lFixture);
    ASSERT_TRUE(lRead.valid);
    auto* lReadFilter = dynamic_cast<FIRFilter*>(lRead.transform.get());
    ASSERT_NE(lReadFilter, nullptr);
    EXPECT_EQ(lReadFilter->coefficients(), (std::vector<double>{1.0, -2.0}));
    EXPECT_EQ(lReadFilter->delay(), 1);
    // A filter read from a record starts empty.
    EXPECT_FALSE(lReadFilter->hasValue());
    // lastType records the code the factory was asked to build.
    EXPECT_EQ(fFactory.lastType(), FIR_FILTER);
}

TEST_F(TransformFactoryTest, EveryFilterRecordRoundTripsByteForByte)
{
    // 1e-300 is tiny but finite, so it must be accepted and written back unchanged.
    const std::vector<std::uint8_t> lFir = firRecord({0.25, -1.5, 3.0, 1e-300}, 2);
    const std::vector<std::uint8_t> lMedian = medianRecord(51);
    const std::vector<std::uint8_t> lResampler = resamplingRecord(2, 3, {1, 2, 3, 4, 5}, 2);
    const std::vector<std::uint8_t> lInner = pipeRecord(3, {lFir, lMedian, lResampler});
    struct Case {
        const char* name;
        std::vector<std::uint8_t> record;
        std::int32_t type;
    };
    const Case lCases[] = {
        {"FIR", lFir, FIR_FILTER},
        {"median", lMedian, MEDIAN_FILTER},
        {"resampler", lResampler, RESAMPLING_FILTER},
        {"empty pipe", pipeRecord(0, {}), REAL_TIME_PIPE},
        {"pipe", lInner, REAL_TIME_PIPE},
        {"nested pipes", pipeRecord(3, {lMedian, pipeRecord(2, {lInner, lFir}), lResampler}), REAL_TIME_PIPE},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.name);
        const Read lRead = readThroughFactory(c.record);
        ASSERT_TRUE(lRead.valid);
        ASSERT_NE(lRead.transform, nullptr);
        EXPECT_EQ(lRead.transform->type(), c.type);
        // Writing the result back and writing its clone must both reproduce the record byte for
        // byte.
        EXPECT_EQ(recordOf(*lRead.transform), c.record);
        std::unique_ptr<Transform> lClone(lRead.transform->clone());
        EXPECT_EQ(recordOf(*lClone), c.record);
    }
}

TEST_F(TransformFactoryTest, StoredPipeFiltersLikeThePipeThatWasStored)
{
    RealTimeFilterPipe lPipe({new MedianFilter(medianOf(3)), new FIRFilter(vectorOf({1, 2, 3}), 1)});
    const std::vector<double> lInputs = {4, 8, 1, 9, 3, 3, 7, 0, 2, 6, 5};
    // The stored pipe carries no state: it starts empty whatever the pipe saw.
    const Fed lExpected = feedAll(lPipe, lInputs);
    MemorySource lSource(recordOf(lPipe));
    std::unique_ptr<RealTimeFilter> lRead(TransformFactory::createRealTimeFilterFrom(lSource));
    ASSERT_TRUE(lSource.valid());
    ASSERT_NE(lRead, nullptr);
    const Fed lGot = feedAll(*lRead, lInputs);
    EXPECT_EQ(lGot.outputs, lExpected.outputs);
    EXPECT_EQ(lGot.issuedWith, lExpected.issuedWith);
}

TEST_F(TransformFactoryTest, UnknownCodesGiveNullAndReadNoFurther)
{
    // 27 is the type the smoothing transform reports, and that transform is not streamable, so it
    // yields null like the codes that are not defined.
    for (std::int32_t lCode : {14, 27, 16, 0, -1, 3}) {
        SCOPED_TRACE(lCode);
        MemorySource lSource(RecordBytes().i32(lCode).i32(1).i32(2).get());
        EXPECT_EQ(TransformFactory::createTransformFrom(lSource), nullptr);
        EXPECT_TRUE(lSource.valid());
        // Only the four-byte code is consumed, and the source stays valid.
        EXPECT_EQ(lSource.position(), 4u);
        EXPECT_EQ(fFactory.lastType(), lCode);
    }
}

TEST_F(TransformFactoryTest, OwnersReadingAFixedClassCheckTheCode)
{
    {
        MemorySource lSource(firRecord({1, 2}, 0));
        // The true argument makes the constructor read and check the code first; a FIR record of
        // length 2 passes.
        const FIRFilter lFilter(lSource, true);
        EXPECT_TRUE(lSource.valid());
        EXPECT_EQ(lFilter.length(), 2);
    }
    struct Case {
        const char* name;
        std::function<void(MemorySource&)> read;
    };
    const Case lCases[] = {
        {"FIR", [](MemorySource& s) { FIRFilter f(s, true); }},
        {"median", [](MemorySource& s) { MedianFilter f(s, true); }},
        {"pipe", [](MemorySource& s) { RealTimeFilterPipe f(s, true); }},
        {"resampler", [](MemorySource& s) { ResamplingFilter f(s, true); }},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.name);
        // A median record suits none but the median; a FIR record suits the median least.
        MemorySource lSource(std::string(c.name) == "median" ? firRecord({1}, 0) : medianRecord(3));
        // Each constructor is given a record of another class, and the mismatched code must
        // invalidate the source.
        c.read(lSource);
        EXPECT_FALSE(lSource.valid());
    }
}

TEST_F(TransformFactoryTest, DamagedRecordsLeaveTheSourceInvalid)
{
    const std::vector<std::uint8_t> lFir = firRecord({1, 2, 3}, 1);
    std::vector<std::uint8_t> lDeep = lFir;
    // Each pass wraps the record in a pipe of one member, which gives 200 levels of nesting; the
    // reader must refuse this depth.
    for (int i = 0; i < 200; ++i)
        lDeep = pipeRecord(1, {lDeep});
    struct Case {
        const char* name;
        std::vector<std::uint8_t> record;
    };
    const Case lCases[] = {
        {"FIR of length 0", RecordBytes().i32(FIR_FILTER).i32(0).i32(0).get()},
        {"FIR of negative length", RecordBytes().i32(FIR_FILTER).i32(-3).i32(0).f64({1}).get()},
        {"FIR delay below 0", firRecord({1, 2}, -1)},
        {"FIR delay past the end", firRecord({1, 2}, 2)},
        {"FIR longer than the source", RecordBytes().i32(FIR_FILTER).i32(0x7FFFFFFF).i32(1).f64({1, 2}).get()},
        {"FIR cut short", std::vector<std::uint8_t>(lFir.begin(), lFir.end() - 3)},
        {"FIR coefficient NaN", firRecord({1, std::numeric_limits<double>::quiet_NaN(), 3}, 1)},
        {"FIR coefficient infinite", firRecord({-std::numeric_limits<double>::infinity()}, 0)},
        {"median window 0", medianRecord(0)},
        {"median window past int", medianRecord(0x80000000u)},
        {"resampler up 0", resamplingRecord(0, 3, {1, 2}, 0)},
        {"resampler down 0", resamplingRecord(2, 0, {1, 2}, 0)},
        {"resampler of no coefficients", RecordBytes().i32(RESAMPLING_FILTER).u32(1).u32(1).u32(0).u32(0).get()},
        {"resampler delay past the end", resamplingRecord(1, 2, {1, 2}, 2)},
        {"resampler coefficient NaN", resamplingRecord(2, 3, {1, 2, std::numeric_limits<double>::quiet_NaN()}, 0)},
        {"pipe member with a coefficient infinite",
         pipeRecord(2, {lFir, firRecord({std::numeric_limits<double>::infinity(), 1}, 0)})},
        {"resampler longer than the source",
         RecordBytes().i32(RESAMPLING_FILTER).u32(1).u32(2).u32(0xFFFFFFF0u).u32(1).f64({1}).get()},
        {"pipe count below 0", pipeRecord(-1, {lFir})},
        {"pipe counting past the source", pipeRecord(0x7FFFFFFF, {lFir})},
        {"pipe one member short", pipeRecord(2, {lFir})},
        {"pipe member unknown", pipeRecord(2, {lFir, RecordBytes().i32(14).i32(3).get()})},
        {"pipe member not a filter code", pipeRecord(1, {RecordBytes().i32(27).get()})},
        {"pipe member damaged", pipeRecord(2, {medianRecord(0), lFir})},
        {"pipes nested past any real record", lDeep},
        {"code only", RecordBytes().i32(FIR_FILTER).get()},
    };
    // Every case runs with the size known and with it unknown, so each check must work without the
    // remaining size.
    for (bool lKnowsSize : {true, false}) {
        for (const Case& c : lCases) {
            SCOPED_TRACE(std::string(c.name) + (lKnowsSize ? "" : ", size unknown"));
            const Read lRead = readThroughFactory(c.record, lKnowsSize);
            EXPECT_FALSE(lRead.valid);
            // Whatever was built is harmless: it can be fed and written.
            if (auto* lFilter = dynamic_cast<RealTimeFilter*>(lRead.transform.get())) {
                for (int i = 0; i < 10; ++i)
                    lFilter->applied(Sample(i));
                quarn::MemorySink lSink;
                lFilter->write(lSink);
                if (auto* lPipe = dynamic_cast<RealTimeFilterPipe*>(lFilter)) {
                    EXPECT_TRUE(lPipe->filters().empty());
                }
            }
        }
    }
}

TEST_F(TransformFactoryTest, DamagedUpsamplerRecordsLeaveTheSourceInvalidAndTheIdentity)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> record;
    };
    // Upsampling records carry no leading type code and are read straight by the UpsamplingFilter
    // constructor. A factor of 0 or one larger than the coefficient count is refused, as are a
    // delay outside the coefficients, a record cut short, and coefficients that are not finite.
    const Case lCases[] = {
        {"no coefficients", upsamplingRecord({}, 0, 1)},
        {"negative count", RecordBytes().i32(-2).u32(0).u32(1).get()},
        {"factor 0", upsamplingRecord({1, 2, 3}, 0, 0)},
        {"factor above the length", upsamplingRecord({1, 2, 3}, 0, 4)},
        {"huge factor", upsamplingRecord({1, 2, 3}, 0, 0xFFFFFFFFu)},
        {"delay past the end", upsamplingRecord({1, 2, 3}, 3, 2)},
        {"cut short", RecordBytes().i32(3).f64({1, 2, 3}).u32(0).get()},
        {"coefficient NaN", upsamplingRecord({1, std::numeric_limits<double>::quiet_NaN(), 3}, 0, 2)},
        {"coefficient infinite", upsamplingRecord({std::numeric_limits<double>::infinity(), 2, 3}, 0, 2)},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.name);
        MemorySource lSource(c.record);
        UpsamplingFilter lFilter(lSource);
        EXPECT_FALSE(lSource.valid());
        // On a failed read the filter falls back to factor 1, so each sample gives back exactly
        // one sample.
        EXPECT_EQ(lFilter.factor(), 1u);
        EXPECT_EQ(lFilter.apply(Sample(2.0)).size(), 1u);
    }
}

TEST_F(TransformFactoryTest, RealTimeFilterCreationAcceptsOnlyTheFourFilters)
{
    MemorySource lMedian(medianRecord(7));
    std::unique_ptr<RealTimeFilter> lFilter(TransformFactory::createRealTimeFilterFrom(lMedian));
    ASSERT_NE(lFilter, nullptr);
    EXPECT_EQ(lFilter->type(), MEDIAN_FILTER);
    // The median's lead-in equals its window, 7.
    EXPECT_EQ(lFilter->leadIn(), 7);
    EXPECT_TRUE(lMedian.valid());

    MemorySource lOther(RecordBytes().i32(20).get());
    // Code 20 is not one of the four filter codes, so the result is null and, unlike
    // createTransformFrom with an unknown code, the source is marked invalid.
    EXPECT_EQ(TransformFactory::createRealTimeFilterFrom(lOther), nullptr);
    EXPECT_FALSE(lOther.valid());
}

TEST_F(TransformFactoryTest, OneFactoryAtATime)
{
    // Only one factory may be registered at a time.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([] { quarn::FakeTransformFactory lSecond; }),
                            "fInstance==0", "TransformFactory"));
    std::unique_ptr<Transform> lDefault(TransformFactory::createRestitutionStrategy(
        Frequency(500.0f), Frequency(1000.0f), DT_ECG));
    EXPECT_NE(lDefault, nullptr);
}

TEST(TransformFactory, StaticOperationsNeedTheFactory)
{
    MemorySource lSource(medianRecord(3));
    // No fixture runs here, so no factory is registered and the static operations assert on
    // fInstance.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { TransformFactory::createTransformFrom(lSource); }),
                            "fInstance", "TransformFactory"));
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { TransformFactory::createLeastSquaresStrategy(); }),
                            "fInstance", "TransformFactory"));
    // Gone with the instance, a new one may register.
    {
        // Destroying a factory clears the registration, so a new one may register.
        quarn::FakeTransformFactory lFactory;
    }
    quarn::FakeTransformFactory lAgain;
    // The assertion fired before any byte was read, so the same source still yields its median
    // filter.
    const std::unique_ptr<RealTimeFilter> lFilter(TransformFactory::createRealTimeFilterFrom(lSource));
    EXPECT_NE(lFilter, nullptr);
}

TEST(Transform, ApplyToCopyLeavesTheArgumentAndItsProcessingInfo)
{
    quarn::CoreFakes lFakes;
    FIRFilter lFilter(vectorOf({1, 1}), 0);
    const Waveform lWave = waveformOf({1, 2, 3, 4});
    const Waveform lCopy = lFilter.applyToCopy(lWave);
    EXPECT_EQ(valuesOf(lWave), (std::vector<double>{1, 2, 3, 4}));
    // The FIR of length 2 with delay 0 sums neighbours and gives one sample less than its input,
    // with no zero padding.
    EXPECT_EQ(valuesOf(lCopy), (std::vector<double>{3, 5, 7}));
    // applyToCopy leaves the argument's values alone and gives the copy the same processingInfo.
    EXPECT_EQ(lCopy.processingInfo(), lWave.processingInfo());

    Waveform lApplied = waveformOf({1, 2, 3, 4});
    // The filter still holds the window from the last run, so it is cleared before the in-place
    // run.
    lFilter.clear();
    lFilter.applyTo(lApplied);
    EXPECT_EQ(valuesOf(lApplied), (std::vector<double>{3, 5, 7}));
    ASSERT_EQ(lApplied.processingInfo().size(), 2);
    // applyTo writes in place and appends FIR_FILTER to the processingInfo.
    EXPECT_EQ(lApplied.processingInfo()[1], FIR_FILTER);
}
