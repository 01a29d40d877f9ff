// The FIR filter's runs over many inputs against feeding the same inputs one
// by one: equal to the last bit, and leaving the same state behind.

#include "Diagnostic/Common/Model/FIRFilter.h"
#include "Diagnostic/Common/Model/RealTimeFilterPipe.h"
#include "Diagnostic/Common/Model/UpsamplingFilter.h"

#include "FilterTestSupport.h"
#include "Support/CoreFakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace quarn::filtertest;

namespace {

// Linear congruential generator over uint32 wraparound. The top 24 bits are scaled into [0, 1) and
// shifted by -0.37, giving mixed-sign values in [-0.37, 0.63). The sequence is deterministic per
// seed, so two filters can be fed identical data.
std::vector<double> valuesFrom(std::uint32_t pSeed, std::size_t pCount)
{
    std::vector<double> lValues(pCount);
    for (double& v : lValues) {
        pSeed = pSeed * 1664525u + 1013904223u;
        v = static_cast<double>(pSeed >> 8) / static_cast<double>(1u << 24) - 0.37;
    }
    return lValues;
}

// Collects an output only when applied reports one, so a filter of length L gives nothing for its
// first L - 1 inputs.
std::vector<double> oneByOne(FIRFilter& pFilter, const std::vector<double>& pInputs)
{
    std::vector<double> lOutputs;
    for (double x : pInputs)
        if (pFilter.applied(Sample(x)))
            lOutputs.push_back(pFilter.value().value());
    return lOutputs;
}

TEST(FIRBatch, RunsEqualFeedingOneByOneToTheLastBitFromAnyState)
{
    // Delay is half the length. The warm-up and run counts sit around the window-fill boundary (L
    // - 1, L, L + 7) and include one long run of 1003.
    for (std::size_t lLength : {1u, 2u, 5u, 121u}) {
        const FIRFilter lDesign(vectorOf(valuesFrom(static_cast<std::uint32_t>(lLength), lLength)),
                                static_cast<int>(lLength / 2));
        for (std::size_t lBefore : {std::size_t{0}, std::size_t{1}, lLength - 1, lLength, lLength + 7}) {
            for (std::size_t lCount : {std::size_t{0}, std::size_t{1}, std::size_t{3}, lLength - 1, lLength,
                                       std::size_t{1003}}) {
                SCOPED_TRACE(testing::Message() << lLength << " " << lBefore << " " << lCount);
                FIRFilter lBatch(lDesign), lSingle(lDesign);
                const std::vector<double> lWarm = valuesFrom(11u, lBefore);
                // Both copies get the same warm-up, so they start the batch from the same state.
                EXPECT_EQ(oneByOne(lBatch, lWarm), oneByOne(lSingle, lWarm));
                const std::vector<double> lInputs = valuesFrom(23u + static_cast<std::uint32_t>(lCount), lCount);
                // EXPECT_EQ on the vectors demands bit-identical values, not closeness.
                EXPECT_EQ(lBatch.feed(lInputs), oneByOne(lSingle, lInputs));
                EXPECT_EQ(lBatch.hasValue(), lSingle.hasValue());
                if (lSingle.hasValue()) {
                    EXPECT_EQ(lBatch.value().value(), lSingle.value().value());
                }
                // The same state: what follows comes out the same.
                const std::vector<double> lAfter = valuesFrom(5u, lLength + 2);
                // L + 2 further inputs reach past the whole window, so any difference in stored
                // history would show.
                EXPECT_EQ(oneByOne(lBatch, lAfter), oneByOne(lSingle, lAfter));
            }
        }
    }
}

TEST(FIRBatch, WaveformsSectionsAndPipesOfFirFiltersAsSampleBySample)
{
    quarn::CoreFakes lFakes;
    const std::vector<double> lValues = valuesFrom(3u, 700);
    const FIRFilter lFirst(vectorOf(valuesFrom(1u, 121)), 60);
    const FIRFilter lSecond(vectorOf(valuesFrom(2u, 9)), 4);

    FIRFilter lWhole(lFirst), lSingle(lFirst);
    Waveform lWave = waveformOf(lValues);
    lWhole.apply(lWave);
    // Applying to a waveform gives the outputs of feeding its samples one by one, in order.
    EXPECT_EQ(valuesOf(lWave), oneByOne(lSingle, lValues));
    EXPECT_EQ(lWave.samplingRate().value(), 500.0f);
    EXPECT_TRUE(startsAtKStart(lWave));

    // A section of raw samples, delay-compensated.
    std::vector<std::int32_t> lRawValues;
    for (double v : lValues)
        lRawValues.push_back(static_cast<std::int32_t>(v * 1000));
    const PaddedRawWaveform lRaw = paddedOf(lRawValues, 200, 500);
    FIRFilter lSection(lFirst), lSectionSingle(lFirst);
    std::vector<double> lExpected;
    // The reference starts leadIn samples before the section and runs delay samples past its end.
    // With 121 taps and delay 60, leadIn is 60, so outputs align to section samples 200..500.
    for (int i = 200 - lFirst.leadIn(); i <= 500 + lFirst.delay(); ++i)
        if (lSectionSingle.applied(lRaw[i]))
            lExpected.push_back(lSectionSingle.value().value());
    EXPECT_EQ(valuesOf(lSection.applyRawPadded(lRaw)), lExpected);
    // 500 - 200 + 1 = 301 outputs, one per section sample.
    EXPECT_EQ(lExpected.size(), 301u);

    // A pipe of two FIR filters over a whole waveform.
    RealTimeFilterPipe lPipe({new FIRFilter(lFirst), new FIRFilter(lSecond)});
    RealTimeFilterPipe lPipeSingle({new FIRFilter(lFirst), new FIRFilter(lSecond)});
    Waveform lPiped = waveformOf(lValues);
    lPipe.apply(lPiped);
    std::vector<double> lPipeExpected;
    for (double v : lValues)
        if (lPipeSingle.applied(Sample(v)))
            lPipeExpected.push_back(lPipeSingle.value().value());
    EXPECT_EQ(valuesOf(lPiped), lPipeExpected);
    // Each FIR withholds output for its first length - 1 inputs: 120 for 121 taps and 8 for 9
    // taps, leaving 572.
    EXPECT_EQ(lPipeExpected.size(), 700u - 120u - 8u);
    EXPECT_EQ(lPipe.value().value(), lPipeSingle.value().value());
}

TEST(FIRBatch, UpsamplerOverAWholeWaveformGivesTheGroupsInputByInput)
{
    quarn::CoreFakes lFakes;
    // 121 taps in four branches of 31, 30, 30 and 30: the group comes once
    // the longest is full, the others having given outputs before.
    const UpsamplingFilter lDesign = upsamplerOf(valuesFrom(7u, 121), 4, 60);
    const std::vector<double> lValues = valuesFrom(9u, 500);
    // Warm-up counts of 0, 5 and 40 start the whole-waveform run from partly filled branch states.
    for (std::size_t lBefore : {std::size_t{0}, std::size_t{5}, std::size_t{40}}) {
        SCOPED_TRACE(lBefore);
        UpsamplingFilter lWhole(lDesign), lSingle(lDesign);
        for (double x : valuesFrom(13u, lBefore)) {
            lWhole.applied(Sample(x));
            lSingle.applied(Sample(x));
        }
        std::vector<double> lExpected;
        for (double x : lValues)
            if (lSingle.applied(Sample(x)))
                for (const Sample& lOutput : lSingle.outputs())
                    lExpected.push_back(lOutput.value());
        Waveform lWave = waveformOf(lValues, 250.0f);
        lWhole.apply(lWave);
        EXPECT_EQ(valuesOf(lWave), lExpected);
        // The last group stays, as after feeding input by input.
        const auto lastGroup = [](const UpsamplingFilter& pFilter) {
            std::vector<double> lGroup;
            for (const Sample& lOutput : pFilter.outputs())
                lGroup.push_back(lOutput.value());
            return lGroup;
        };
        EXPECT_EQ(lastGroup(lWhole), lastGroup(lSingle));
        // Upsampling by 4 turns the 250 Hz input into 1000 Hz.
        EXPECT_EQ(lWave.samplingRate().value(), 1000.0f);
    }
}

} // namespace
