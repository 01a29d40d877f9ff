/*
 * These tests exercise ECG restitution transforms. The base applyToChannels loop is watched
 * through WatchingRestitution, a double that records the switch state and reset count for each
 * channel. The FIR-oversampling and cascaded FIR transforms are checked on padded raw sections of
 * a ten-sample ramp, where each output is compared against its filters run alone, or against
 * hand-worked means and interpolations that show how delays shift and trim the section. Records
 * are read through TransformFactory and must write back byte for byte, including after clone.
 * Damaged inner records must leave the source invalid.
 */
#include "Diagnostic/Common/Model/RealTimeFilterPipe.h"
#include "Diagnostic/Common/Model/TransformFactory.h"
#include "Diagnostic/ECG/Model/ECGCascadedFirRestitutionTransform.h"
#include "Diagnostic/ECG/Model/ECGFirOversamplingRestitutionTransform.h"

#include "Diagnostic/Common/Model/FilterTestSupport.h"
#include "EcgModelSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quarn::ecgtest;
using namespace quarn::filtertest;
using quarn::AssertionCapture;
using quarn::isAssertion;

namespace {

// Records the switches it sees per channel and answers the channel's first
// sample, so the base loop can be watched.
class WatchingRestitution : public ECGRestitutionTransform {
public:
    // Holds the raw first sample of one channel and the four switches as they stood when that
    // channel was processed.
    struct Seen {
        int firstSample;
        bool filterPowerNoise, oversample, detrend, smooth;
    };
    TransformType type() const override { return quarn::ECG_CASCADED_FIR_RESTITUTION_TYPE; }
    Transform* clone() const override { return new WatchingRestitution(*this); }
    void reset() override { ++resets; }
    // Logs the sample and switches, then returns a one-sample waveform holding that sample, so the
    // loop's output map can be traced back to its input. It also expects resets to equal the count
    // of channels seen, so the base loop must call reset once before every channel.
    Waveform applyRawPadded(const PaddedRawWaveform& pRaw) override
    {
        seen.push_back({pRaw[0].value(), filterPowerNoise(), oversample(), detrend(), smooth()});
        EXPECT_EQ(resets, static_cast<int>(seen.size())) << "each channel starts from reset filters";
        return waveformOf({static_cast<double>(pRaw[0].value())});
    }
    std::vector<Seen> seen;
    int resets = 0;
};

// Channels 0 to 10 each start with 100 plus their index, so a channel's first sample identifies
// it.
ECGPreprocessedSet setOfAllChannels()
{
    ECGPreprocessedSet lSet;
    for (int c = 0; c <= 10; ++c)
        lSet.emplace(static_cast<ECGInChannelEnum>(c), whole({100 + c, 0}));
    return lSet;
}

// Lists the set's keys in iteration order, which lets tests compare both membership and visiting
// order.
std::vector<int> keysOf(const ECGFilteredSet& pSet)
{
    std::vector<int> lKeys;
    for (const auto& [lKey, lWave] : pSet)
        lKeys.push_back(lKey);
    return lKeys;
}

class ECGRestitution : public ::testing::Test {
protected:
    EcgWorld fWorld;
};

TEST_F(ECGRestitution, BaseLoopVisitsChannelsInOrderAndSparesTheReferencePair)
{
    WatchingRestitution lTransform;
    lTransform.setFilterPowerNoise(true);
    lTransform.setOversample(true);
    lTransform.setDetrend(true);
    lTransform.setSmooth(true);
    const ECGFilteredSet lFiltered = lTransform.applyToChannels(setOfAllChannels(), true);
    EXPECT_EQ(keysOf(lFiltered), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_EQ(lTransform.seen.size(), 11u);
    for (int c = 0; c <= 10; ++c) {
        const auto& lSeen = lTransform.seen[static_cast<std::size_t>(c)];
        // Channels 9 and 10 are the reference pair. Mains filtering, detrend and smooth are
        // switched off for them, while oversampling stays as set.
        const bool lReference = c >= 9;
        EXPECT_EQ(lSeen.firstSample, 100 + c);
        EXPECT_EQ(lSeen.filterPowerNoise, !lReference) << c;
        EXPECT_EQ(lSeen.detrend, !lReference) << c;
        EXPECT_EQ(lSeen.smooth, !lReference) << c;
        EXPECT_TRUE(lSeen.oversample) << c;
        EXPECT_EQ(lFiltered.at(static_cast<ECGInChannelEnum>(c))[0].value(), 100 + c);
    }
    // The switches read as before the call.
    EXPECT_TRUE(lTransform.filterPowerNoise());
    EXPECT_TRUE(lTransform.detrend());
    EXPECT_TRUE(lTransform.smooth());
    EXPECT_TRUE(lTransform.oversample());
}

TEST_F(ECGRestitution, WithoutChestOnlyLimbsAndReferencePairAndMissingChannelsSkipped)
{
    WatchingRestitution lTransform;
    lTransform.setFilterPowerNoise(false);
    // With the chest flag false, only channels 0, 1, 2, 9 and 10 are kept. With channels 1 and 6
    // erased from the input, they are simply absent from the output, and no error is raised.
    EXPECT_EQ(keysOf(lTransform.applyToChannels(setOfAllChannels(), false)), (std::vector<int>{0, 1, 2, 9, 10}));
    ECGPreprocessedSet lSparse = setOfAllChannels();
    lSparse.erase(ECG_IN_LEFT_ARM);
    lSparse.erase(ECG_IN_CHEST_4);
    EXPECT_EQ(keysOf(lTransform.applyToChannels(lSparse, true)), (std::vector<int>{0, 2, 3, 4, 5, 7, 8, 9, 10}));
    EXPECT_FALSE(lTransform.filterPowerNoise());
    // Switches that were already off stay off, for the first channel as for the object.
    EXPECT_FALSE(lTransform.seen.front().filterPowerNoise);
}

TEST_F(ECGRestitution, WholeWaveformsAreNotRestored)
{
    AssertionCapture lAssertions;
    ECGCascadedFirRestitutionTransform lTransform(RealTimeFilterPipe({}), UpsamplingFilter());
    Waveform lWave = waveformOf({1, 2});
    // Restitution works only on padded raw sections, so apply on a plain waveform asserts
    // "notImplemented".
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lTransform.apply(lWave); }), "notImplemented",
                            "ECGRestitutionTransform"));
}

// The section 3..6 of ten samples with a ramp, so shifts show.
const std::vector<std::int32_t> kRamp = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};

TEST_F(ECGRestitution, OversamplingWithoutFilterIsTheUpsamplersOwnOutput)
{
    const UpsamplingFilter lUpsampler = upsamplerOf({0.5, 1.0, 0.5}, 2, 1);
    ECGFirOversamplingRestitutionTransform lTransform(FIRFilter(vectorOf({0.25, 0.5, 0.25}), 1), lUpsampler);
    const PaddedRawWaveform lRaw = paddedOf(kRamp, 3, 6);
    // With mains filtering off, the output equals the upsampler alone whether or not the
    // oversample flag is set. The 500 Hz rate shows the factor-2 upsampling runs even with the
    // flag off.
    for (bool lOversample : {false, true}) {
        lTransform.setFilterPowerNoise(false);
        lTransform.setOversample(lOversample);
        // The reset clears filter history left from the previous iteration, so both passes start
        // the same.
        lTransform.reset();
        UpsamplingFilter lAlone(lUpsampler);
        const Waveform lExpected = lAlone.applyRawPadded(lRaw);
        const Waveform lOut = lTransform.applyRawPadded(lRaw);
        EXPECT_EQ(valuesOf(lOut), valuesOf(lExpected)) << lOversample;
        EXPECT_EQ(lOut.samplingRate().value(), 500.0f);
    }
}

TEST_F(ECGRestitution, OversamplingFiltersFirstWhenMainsFilterIsOn)
{
    const UpsamplingFilter lUpsampler = upsamplerOf({0.5, 1.0, 0.5}, 2, 1);
    const FIRFilter lFilter(vectorOf({0.25, 0.5, 0.25}), 1);
    ECGFirOversamplingRestitutionTransform lTransform(lFilter, lUpsampler);
    lTransform.setFilterPowerNoise(true);
    // A single spike of 40 at raw index 3, with a section running from 2 to 7.
    const PaddedRawWaveform lRaw = paddedOf({0, 0, 0, 40, 0, 0, 0, 0, 0, 0}, 2, 7);
    const Waveform lOut = lTransform.applyRawPadded(lRaw);

    FIRFilter lFirst(lFilter);
    Waveform lExpected = lFirst.applyRawPadded(lRaw);
    // The smoothing spreads the spike over its neighbours before upsampling.
    EXPECT_EQ(valuesOf(lExpected), (std::vector<double>{10, 20, 10, 0, 0, 0}));
    UpsamplingFilter lThen(lUpsampler);
    lThen.applyTo(lExpected);
    EXPECT_EQ(valuesOf(lOut), valuesOf(lExpected));
    EXPECT_EQ(lOut.samplingRate().value(), 500.0f);

    // The base loop: the reference pair is upsampled without the filter.
    ECGPreprocessedSet lSet{{ECG_IN_LEFT_LEG, lRaw}, {ECG_IN_REFERENCE_2, lRaw}};
    // The transform is reused without a reset. The left leg, filtered then upsampled, must match
    // lOut, while reference channel 10 must match the upsampler alone.
    const ECGFilteredSet lFiltered = lTransform.applyToChannels(lSet, false);
    EXPECT_EQ(valuesOf(lFiltered.at(ECG_IN_LEFT_LEG)), valuesOf(lOut));
    UpsamplingFilter lAlone(lUpsampler);
    EXPECT_EQ(valuesOf(lFiltered.at(ECG_IN_REFERENCE_2)), valuesOf(lAlone.applyRawPadded(lRaw)));
}

TEST_F(ECGRestitution, CascadedWithNothingOnIsTheSectionAsRecorded)
{
    ECGCascadedFirRestitutionTransform lTransform(RealTimeFilterPipe({}), upsamplerOf({1, 1, 1, 1}, 4, 3));
    lTransform.setFilterPowerNoise(false);
    lTransform.setOversample(false);
    const Waveform lOut = lTransform.applyRawPadded(paddedOf(kRamp, 3, 6));
    // With everything off, the section from 3 to 6 comes back as raw samples 30 to 60, at 250 Hz
    // rather than the upsampled rates of 500 and 1000.
    EXPECT_EQ(valuesOf(lOut), (std::vector<double>{30, 40, 50, 60}));
    EXPECT_EQ(lOut.samplingRate().value(), 250.0f);
}

TEST_F(ECGRestitution, CascadedShiftsTheSectionByTheDelayOfWhatRan)
{
    // A three-tap mean (lead-in 2) and a factor-4 linear interpolator whose
    // lead-in of 1 puts output 4k - 1 on input k.
    RealTimeFilterPipe lPipe({new FIRFilter(vectorOf({1.0 / 3, 1.0 / 3, 1.0 / 3}), 0)});
    const UpsamplingFilter lUpsampler = upsamplerOf({0.25, 0.5, 0.75, 1.0, 0.75, 0.5, 0.25}, 4, 5);
    ECGCascadedFirRestitutionTransform lTransform(lPipe, lUpsampler);
    const PaddedRawWaveform lRaw = paddedOf(kRamp, 3, 6);

    lTransform.setFilterPowerNoise(true);
    lTransform.setOversample(false);
    // The mean of samples k-2..k lands at k - 2 of the filtered channel: the
    // cut by the lead-in gives back the mean ending at each section sample.
    std::vector<double> lMeans = valuesOf(lTransform.applyRawPadded(lRaw));
    ASSERT_EQ(lMeans.size(), 4u);
    // The first mean ends at raw sample 3: (10 + 20 + 30) / 3 = 20. Each later mean rises by 10.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(lMeans[i], 20.0 + 10.0 * static_cast<double>(i), 1e-9);

    lTransform.setFilterPowerNoise(false);
    lTransform.setOversample(true);
    const Waveform lUp = lTransform.applyRawPadded(lRaw);
    // 4 x (end - start) + 1 samples at four times the rate; the ramp rises
    // 2.5 per fine step and sample 4k of the cut is raw sample start + k.
    ASSERT_EQ(lUp.size(), 4 * (6 - 3) + 1);
    EXPECT_EQ(lUp.samplingRate().value(), 1000.0f);
    for (int i = 0; i < lUp.size(); ++i)
        EXPECT_NEAR(lUp[i].value(), 30.0 + 2.5 * i, 1e-9) << i;

    // Both: the upsampled means, shifted by 4 x 2 + the upsampler's lead-in.
    // Called directly, the filters keep their history until reset.
    lTransform.setFilterPowerNoise(true);
    // Without this reset the three-tap mean would still hold samples from the first call, and the
    // expected values would not hold.
    lTransform.reset();
    const Waveform lBoth = lTransform.applyRawPadded(lRaw);
    ASSERT_EQ(lBoth.size(), 13);
    for (int i = 0; i < lBoth.size(); ++i)
        EXPECT_NEAR(lBoth[i].value(), 20.0 + 2.5 * i, 1e-9) << i;
}

TEST_F(ECGRestitution, CascadedSectionTooCloseToTheEdgeGivesNoSamples)
{
    RealTimeFilterPipe lPipe({new FIRFilter(vectorOf({0.2, 0.2, 0.2, 0.2, 0.2}), 0)});
    ECGCascadedFirRestitutionTransform lTransform(lPipe, upsamplerOf({1, 1, 1, 1}, 4, 0));
    lTransform.setOversample(false);
    lTransform.setFilterPowerNoise(true);
    // Lead-in 4 needs four samples before the section; 3 are there.
    EXPECT_EQ(lTransform.applyRawPadded(paddedOf(kRamp, 3, 6)).size(), 0);
    // A section from 4 to 9 has the four samples of lead-in and gives all six section samples.
    EXPECT_EQ(lTransform.applyRawPadded(paddedOf(kRamp, 4, 9)).size(), 6);
    // Upsampled, a section at the channel's start leaves no room for the
    // upsampler's lead-in of 3 fine steps.
    lTransform.setFilterPowerNoise(false);
    lTransform.setOversample(true);
    EXPECT_EQ(lTransform.applyRawPadded(paddedOf(kRamp, 0, 9)).size(), 0);
}

TEST_F(ECGRestitution, RecordsReadThroughTheFactoryAndWriteBackUnchanged)
{
    const Bytes lSixteen = RecordBytes()
                               .i32(16)
                               .bytes(firRecord({0.25, 0.5, 0.25}, 1))
                               .bytes(upsamplingRecord({0.5, 1.0, 0.5}, 1, 2))
                               .get();
    const Bytes lEighteen = RecordBytes()
                                .i32(18)
                                .i32(12)
                                .i32(2)
                                .bytes(firRecord({0.5, 0.5}, 0))
                                .bytes(medianRecord(3))
                                .bytes(upsamplingRecord({1, 1, 1, 1}, 0, 4))
                                .get();
    // Each record must read through the factory as an ECGRestitutionTransform, report its first
    // byte as its type, and write back unchanged, both itself and its clone.
    for (const Bytes& lRecord : {lSixteen, lEighteen}) {
        quarn::MemorySource lSource(lRecord);
        std::unique_ptr<Transform> lRead(TransformFactory::createTransformFrom(lSource));
        ASSERT_TRUE(lSource.valid());
        ASSERT_NE(dynamic_cast<ECGRestitutionTransform*>(lRead.get()), nullptr);
        EXPECT_EQ(lRead->type(), lRecord[0]);
        EXPECT_EQ(recordOf(*lRead), lRecord);
        std::unique_ptr<Transform> lClone(lRead->clone());
        EXPECT_EQ(recordOf(*lClone), lRecord);
    }
    // With the type argument the constructor reads the code itself.
    quarn::MemorySource lSource(lSixteen);
    // This reads the code-16 record with the FIR-oversampling type. The filter comes back with
    // three taps and the upsampler with a factor of 2.
    const ECGFirOversamplingRestitutionTransform lDirect(lSource, quarn::ECG_FIR_OVERSAMPLING_RESTITUTION_TYPE);
    EXPECT_TRUE(lSource.valid());
    EXPECT_EQ(lDirect.filter().length(), 3);
    EXPECT_EQ(lDirect.upsampler().factor(), 2u);
    quarn::MemorySource lWrongCode(lEighteen);
    ECGFirOversamplingRestitutionTransform lWrong(lWrongCode, quarn::ECG_FIR_OVERSAMPLING_RESTITUTION_TYPE);
    // The same constructor given the code-18 record invalidates the source rather than asserting.
    EXPECT_FALSE(lWrongCode.valid());

    AssertionCapture lAssertions;
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] {
                                quarn::MemorySource lAgain(lEighteen);
                                // Passing FIR_FILTER as the expected type makes the cascaded
                                // constructor assert with the message below.
                                ECGCascadedFirRestitutionTransform lBad(lAgain, FIR_FILTER);
                            }),
                            "Incorrect type in virtual construction of ECGCascadedFirRestitutionTransform",
                            "ECGRestitutionTransform"));
}

TEST_F(ECGRestitution, DamagedInnerRecordsMakeTheSourceInvalid)
{
    // Each case breaks one inner field: a negative delay, factor or count, a member of the wrong
    // kind, a pipe count larger than the members that follow, or an upsampler cut short. Reading
    // any of them must leave the source invalid.
    const struct {
        const char* what;
        Bytes record;
    } kCases[] = {
        {"negative upsampler delay", RecordBytes().i32(16).bytes(firRecord({1}, 0)).i32(1).f64({1}).i32(-1).i32(1).get()},
        {"negative upsampler factor", RecordBytes().i32(16).bytes(firRecord({1}, 0)).i32(1).f64({1}).i32(0).i32(-4).get()},
        {"negative coefficient count", RecordBytes().i32(16).bytes(firRecord({1}, 0)).i32(-1).i32(0).i32(1).get()},
        {"filter that is no FIR", RecordBytes().i32(16).bytes(medianRecord(3)).bytes(upsamplingRecord({1}, 0, 1)).get()},
        {"negative pipe count", RecordBytes().i32(18).i32(12).i32(-1).bytes(upsamplingRecord({1}, 0, 1)).get()},
        {"pipe count beyond the members", RecordBytes().i32(18).i32(12).i32(3).bytes(firRecord({1}, 0)).get()},
        {"pipe that is no pipe", RecordBytes().i32(18).bytes(firRecord({1}, 0)).bytes(upsamplingRecord({1}, 0, 1)).get()},
        {"truncated upsampler", RecordBytes().i32(18).i32(12).i32(0).i32(2).f64({1}).get()},
    };
    for (const auto& lCase : kCases) {
        quarn::MemorySource lSource(lCase.record);
        std::unique_ptr<Transform> lRead(TransformFactory::createTransformFrom(lSource));
        EXPECT_FALSE(lSource.valid()) << lCase.what;
    }
}

} // namespace
