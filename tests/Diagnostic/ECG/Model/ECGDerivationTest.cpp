/*
 * Checks how ECGData turns stored electrode channels into the twelve leads. It covers the lead
 * formulas, the chest-tripled and inverted options, which leads survive missing or short channels,
 * and how flat or gainless samples come out. recordOf serializes an EcgFile with a resting capture
 * and reads it back, so every case goes through the real reader. Later tests switch off the
 * default restitution so that fWorld.transforms.restitutionRequests counts derivations. Together
 * with object addresses, that count shows leads being derived once, shared with copies, and
 * derived again only after a processing switch changes.
 */
#include "Diagnostic/ECG/Model/ECGData.h"

#include "EcgModelSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using namespace quarn::ecgtest;
using quarn::AssertionCapture;
using quarn::isAssertion;

namespace {

// Samples per channel; every lead that a full capture gives must have this many.
constexpr int kLength = 200;
// Reference pair 1000 counts apart with a calibration of 1 mV: 1000 counts per mV.
constexpr double kCountsPerMv = 1000.0;

std::vector<std::int32_t> samples(const std::function<double(int)>& pValue, int pLength = kLength)
{
    std::vector<std::int32_t> lValues;
    // Evaluates pValue at 0 to pLength - 1 and rounds each result to the nearest count with
    // std::lround.
    for (int i = 0; i < pLength; ++i)
        lValues.push_back(static_cast<std::int32_t>(std::lround(pValue(i))));
    return lValues;
}

// Electrode potentials in counts, each of its own shape.
std::map<int, std::vector<std::int32_t>> electrodes()
{
    std::map<int, std::vector<std::int32_t>> lChannels;
    lChannels[ECG_IN_RIGHT_ARM] = samples([](int i) { return 400 * std::sin(i / 7.0); });
    lChannels[ECG_IN_LEFT_ARM] = samples([](int i) { return 300 * std::cos(i / 5.0) + 30; });
    lChannels[ECG_IN_LEFT_LEG] = samples([](int i) { return 800 * std::sin(i / 11.0) - 20; });
    // Chest channels 3 to 8 each take their amplitude, period and offset from their index, so no
    // two leads coincide.
    for (int c = ECG_IN_CHEST_1; c <= ECG_IN_CHEST_6; ++c)
        lChannels[c] = samples([c](int i) { return 150 * c * std::sin(i / (3.0 + c)) + 10 * c; });
    // The two reference channels differ by exactly 1000 at every sample, the gain that
    // kCountsPerMv assumes.
    lChannels[ECG_IN_REFERENCE_1] = samples([](int i) { return 7 + i % 5; });
    lChannels[ECG_IN_REFERENCE_2] = samples([](int i) { return 1007 + i % 5; });
    return lChannels;
}

std::map<int, std::vector<std::int32_t>> without(std::map<int, std::vector<std::int32_t>> pChannels,
                                                 std::initializer_list<int> pGone)
{
    // Takes the map by value and erases the listed channels; erasing a channel that is absent does
    // nothing.
    for (int c : pGone)
        pChannels.erase(c);
    return pChannels;
}

class ECGDerivation : public ::testing::Test {
protected:
    // Serializes the file after pChange has edited it and reads it into a heap record. An invalid
    // source is flagged with EXPECT, because an ASSERT cannot return from a function that yields a
    // value.
    std::unique_ptr<ECGData> recordOf(const std::map<int, std::vector<std::int32_t>>& pChannels,
                                      const std::function<void(EcgFile&)>& pChange = {})
    {
        EcgFile lFile;
        lFile.resting = captureOf(pChannels);
        if (pChange)
            pChange(lFile);
        quarn::MemorySource lSource(bytesOf(lFile));
        auto lData = std::make_unique<ECGData>(lSource);
        EXPECT_TRUE(lSource.valid());
        return lData;
    }

    EcgWorld fWorld;
};

// Sample i of the lead less sample 0: what survives any baseline.
double rise(const Waveform& pLead, int i) { return pLead[i].value() - pLead[0].value(); }

std::vector<int> leadsOf(const ECGProcessedWaveforms& pLeads)
{
    // Lists the lead numbers in the order waveforms() iterates them, for comparing which leads
    // were made.
    std::vector<int> lLeads;
    for (const auto& [lLead, lWave] : pLeads.waveforms())
        lLeads.push_back(lLead);
    return lLeads;
}

TEST_F(ECGDerivation, LeadsFollowTheElectrodes)
{
    const auto lChannels = electrodes();
    const auto lData = recordOf(lChannels);
    const ECGProcessedWaveforms& lLeads = lData->processedWaveforms();
    ASSERT_EQ(leadsOf(lLeads), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Channel c's sample i, converted from counts to millivolts.
    const auto at = [&](int c, int i) { return lChannels.at(c)[static_cast<std::size_t>(i)] / kCountsPerMv; };
    const auto expectedRise = [&](const std::function<double(int)>& pLead, int i) { return pLead(i) - pLead(0); };
    const std::pair<ECGOutChannelEnum, std::function<double(int)>> kExpected[] = {
        {ECG_I, [&](int i) { return at(1, i) - at(2, i); }},
        {ECG_II, [&](int i) { return at(0, i) - at(2, i); }},
        {ECG_III, [&](int i) { return at(0, i) - at(1, i); }},
        {ECG_V1, [&](int i) { return at(3, i) - at(9, i); }},
        {ECG_V6, [&](int i) { return at(8, i) - at(9, i); }},
    };
    for (const auto& [lLead, lValue] : kExpected) {
        const ECGWaveform& lWave = lLeads.waveform(lLead);
        ASSERT_EQ(lWave.size(), kLength);
        EXPECT_EQ(lWave.samplingRate().value(), 500.0f);
        for (int i = 0; i < kLength; ++i)
            ASSERT_NEAR(rise(lWave, i), expectedRise(lValue, i), 1e-9) << channelName(lLead) << " " << i;
    }
    // Einthoven and Goldberger, each lead up to its own baseline.
    for (int i = 0; i < kLength; ++i) {
        ASSERT_NEAR(rise(lLeads.waveform(ECG_I), i) + rise(lLeads.waveform(ECG_III), i), rise(lLeads.waveform(ECG_II), i),
                    1e-9);
        ASSERT_NEAR(rise(lLeads.waveform(ECG_AVR), i) + rise(lLeads.waveform(ECG_AVL), i) +
                        rise(lLeads.waveform(ECG_AVF), i),
                    0.0, 1e-9);
        ASSERT_NEAR(rise(lLeads.waveform(ECG_AVR), i), -0.5 * (rise(lLeads.waveform(ECG_I), i) + rise(lLeads.waveform(ECG_II), i)),
                    1e-9);
    }
    // The baseline, the mode of 50 bins, leaves the lead's commonest level near 0.
    EXPECT_LT(std::fabs(lLeads.waveform(ECG_I).mode(50)), 0.05);
}

// With chest tripled, each V lead is three times its chest channel less the three limb channels,
// over 3 times the counts per mV. That is the chest channel less the limb mean.
TEST_F(ECGDerivation, ChestTripledIsTheChestAgainstTheLimbMean)
{
    const auto lChannels = electrodes();
    const auto lData = recordOf(lChannels, [](EcgFile& f) { f.chestTripled = true; });
    const ECGProcessedWaveforms& lLeads = lData->processedWaveforms();
    for (int c = ECG_IN_CHEST_1; c <= ECG_IN_CHEST_6; ++c) {
        const auto lChest = [&](int i) {
            const auto v = [&](int ch) { return static_cast<double>(lChannels.at(ch)[static_cast<std::size_t>(i)]); };
            return (3 * v(c) - (v(0) + v(1) + v(2))) / (3 * kCountsPerMv);
        };
        // Chest channel 3 gives V1, so chest channel c gives lead V1 + c - 3.
        const ECGWaveform& lWave = lLeads.waveform(static_cast<ECGOutChannelEnum>(ECG_V1 + c - 3));
        for (int i = 0; i < kLength; ++i)
            ASSERT_NEAR(rise(lWave, i), lChest(i) - lChest(0), 1e-9) << c << " " << i;
    }
}

TEST_F(ECGDerivation, InvertedPolarityNegatesEveryLead)
{
    const auto lNormal = recordOf(electrodes());
    // The same electrodes with the polarity flag set: each of the twelve leads must rise the
    // opposite way at every sample.
    const auto lInverted = recordOf(electrodes(), [](EcgFile& f) { f.invertPolarity = true; });
    for (int l = 0; l < 12; ++l) {
        const auto lLead = static_cast<ECGOutChannelEnum>(l);
        const ECGWaveform& lUp = lNormal->processedWaveforms().waveform(lLead);
        const ECGWaveform& lDown = lInverted->processedWaveforms().waveform(lLead);
        for (int i = 0; i < kLength; ++i)
            ASSERT_NEAR(rise(lDown, i), -rise(lUp, i), 1e-9) << l << " " << i;
    }
}

TEST_F(ECGDerivation, MissingOrUnequalChannelsGiveTheLeadsThatCanBeMade)
{
    // A right arm one sample short must be treated like a missing right arm.
    const auto lShortRightArm = [] {
        auto lChannels = electrodes();
        lChannels[ECG_IN_RIGHT_ARM].resize(kLength - 1);
        return lChannels;
    }();
    const struct {
        const char* what;
        std::map<int, std::vector<std::int32_t>> channels;
        std::vector<int> leads;
    } kCases[] = {
        {"limbs only", without(electrodes(), {3, 4, 5, 6, 7, 8}), {0, 1, 2, 3, 4, 5}},
        {"no right arm", without(electrodes(), {2}), {2, 6, 7, 8, 9, 10, 11}},
        {"a chest channel missing", without(electrodes(), {5}), {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}},
        {"no first reference", without(electrodes(), {9}), {}},
        {"no second reference", without(electrodes(), {10}), {}},
        {"right arm shorter", lShortRightArm, {2, 6, 7, 8, 9, 10, 11}},
        {"only chest and references", without(electrodes(), {0, 1, 2}), {6, 7, 8, 9, 10, 11}},
    };
    for (const auto& lCase : kCases) {
        const auto lData = recordOf(lCase.channels);
        const ECGProcessedWaveforms& lLeads = lData->processedWaveforms();
        EXPECT_EQ(leadsOf(lLeads), lCase.leads) << lCase.what;
        // Whatever leads are made, each keeps the full length even when another channel was short.
        for (const auto& [lLead, lWave] : lLeads.waveforms())
            EXPECT_EQ(lWave.size(), kLength) << lCase.what << " " << lLead;
    }
    // Chest tripled needs the limbs: without the right arm no chest lead.
    const auto lTripled = recordOf(without(electrodes(), {2}), [](EcgFile& f) { f.chestTripled = true; });
    // The tripled chest leads need all three limbs, so with channel 2 gone only lead III remains.
    EXPECT_EQ(leadsOf(lTripled->processedWaveforms()), (std::vector<int>{2}));

    AssertionCapture lAssertions;
    const auto lLimbs = recordOf(without(electrodes(), {3, 4, 5, 6, 7, 8}));
    // Asking for a lead that was not made trips the assertion on the lead map lookup.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lLimbs->processedWaveforms().waveform(ECG_V1); }),
                            "_processedWaves.find(channelId) != _processedWaves.end()", "ECGProcessedWaveforms"));
}

TEST_F(ECGDerivation, FlatLeadsAndSamplesWithoutGain)
{
    auto lChannels = electrodes();
    lChannels[ECG_IN_LEFT_ARM] = lChannels[ECG_IN_RIGHT_ARM]; // lead I flat
    lChannels[ECG_IN_LEFT_LEG] = samples([](int i) { return 500 + 400 * std::sin(i / 7.0); }); // II is 0.5 mV
    lChannels[ECG_IN_REFERENCE_2][5] = lChannels[ECG_IN_REFERENCE_1][5];                      // no gain at 5
    const auto lData = recordOf(lChannels);
    const ECGProcessedWaveforms& lLeads = lData->processedWaveforms();
    for (int i = 0; i < kLength; ++i)
        ASSERT_EQ(lLeads.waveform(ECG_I)[i].value(), 0.0) << i;
    const ECGWaveform& lII = lLeads.waveform(ECG_II);
    // Every II sample must be finite, the gainless one included; all others equal sample 0.
    for (int i = 0; i < kLength; ++i) {
        ASSERT_TRUE(std::isfinite(lII[i].value()));
        if (i != 5) {
            ASSERT_NEAR(lII[i].value(), lII[0].value(), 1e-12) << i;
        }
    }
    // The gainless sample sits 0.5 mV below the others: it carries none of II's constant 0.5 mV
    // level.
    EXPECT_NEAR(lII[5].value() - lII[0].value(), -0.5, 1e-12);
}

// Lead I is 0, 49 and, most often, 7 counts at 3 counts per millivolt: the
// baseline's 50 bins are 1/3 mV wide and 7/3 mV sits exactly on the lower
// edge of bin 7. Divided by its gain the lead stays there; multiplied by the
// gain's reciprocal it falls a last bit short, into bin 6, and the baseline
// moves a whole bin.
TEST_F(ECGDerivation, ALeadOnABinEdgeKeepsItsBaseline)
{
    std::map<int, std::vector<std::int32_t>> lChannels;
    lChannels[ECG_IN_RIGHT_ARM] = samples([](int) { return 0; });
    lChannels[ECG_IN_LEFT_LEG] = samples([](int) { return 0; });
    lChannels[ECG_IN_LEFT_ARM] = samples([](int i) { return i == 0 ? 0 : i == 1 ? 49 : 7; });
    lChannels[ECG_IN_REFERENCE_1] = samples([](int) { return 0; });
    lChannels[ECG_IN_REFERENCE_2] = samples([](int) { return 3; });
    const auto lData = recordOf(lChannels);
    const ECGWaveform& lI = lData->processedWaveforms().waveform(ECG_I);
    const double lBin = (49.0 / 3.0) / 49.0;
    // The plateau is the lower edge of its bin, half a bin below the baseline.
    EXPECT_NEAR(lI[2].value(), -lBin / 2, 1e-12);
    // The peak of 49/3 mV, less that 2.5 mV baseline.
    EXPECT_NEAR(lI[1].value(), 49.0 / 3.0 - 7.5 * lBin, 1e-12);
}

// A test has something to show when one of its captures gives a lead; the
// stress periods after the first are derived only while none has.
TEST_F(ECGDerivation, ATestHasLeadsWhenOneOfItsCapturesGivesOne)
{
    using Channels = std::map<int, std::vector<std::int32_t>>;
    // Encoded once and reused: a full capture, and one lacking the first reference, which gives no
    // leads.
    const Bytes lGood = bytesOf(captureOf(electrodes()));
    const Bytes lNoReference = bytesOf(captureOf(without(electrodes(), {9})));
    const struct {
        const char* what;
        std::optional<Channels> resting;
        std::optional<std::vector<Bytes>> stress;
        bool leads;
        // Requests counted during hasLeads. Stress periods are tried in turn until one gives
        // leads, so a good first period costs one request and a good last period three.
        int derivations;
    } kCases[] = {
        {"resting", electrodes(), {}, true, 1},
        {"resting without the first reference", without(electrodes(), {9}), {}, false, 1},
        {"resting without the second reference", without(electrodes(), {10}), {}, false, 1},
        {"stress", {}, std::vector<Bytes>{lGood, lGood, lGood}, true, 1},
        {"stress, the last period only", {}, std::vector<Bytes>{lNoReference, lNoReference, lGood}, true, 3},
        {"stress, no period", {}, std::vector<Bytes>{lNoReference, lNoReference, lNoReference}, false, 3},
        {"no capture", {}, {}, false, 0},
    };
    for (const auto& lCase : kCases) {
        EcgFile lFile;
        if (lCase.resting)
            lFile.resting = captureOf(*lCase.resting);
        lFile.stress = lCase.stress;
        quarn::MemorySource lSource(bytesOf(lFile));
        ECGData lData(lSource);
        ASSERT_TRUE(lSource.valid()) << lCase.what;
        ECGPreferences lPreferences = lData.preferences();
        lPreferences.setUseDefaultRestitution(false); // counts the derivations
        lData.setPreferences(lPreferences);
        // Zeroed after reading and setting preferences, so only the work done by hasLeads is
        // counted.
        fWorld.transforms.restitutionRequests = 0;
        EXPECT_EQ(lData.hasLeads(), lCase.leads) << lCase.what;
        EXPECT_EQ(fWorld.transforms.restitutionRequests, lCase.derivations) << lCase.what;
    }
}

// Each derivation of one capture asks the factory once when the default
// restitution is off, so the request count counts derivations.
TEST_F(ECGDerivation, LeadsAreKeptUntilAProcessingSwitchChangesAndAPeriodIsDerivedWhenFirstAskedFor)
{
    const auto lData = recordOf(electrodes(), [](EcgFile& f) {
        // Three identical limb-only stress periods, each able to give only leads 0 to 5.
        f.stress = std::vector<Bytes>(3, bytesOf(captureOf(without(electrodes(), {3, 4, 5, 6, 7, 8}))));
    });
    ECGPreferences lPreferences = lData->preferences();
    lPreferences.setUseDefaultRestitution(false);
    lData->setPreferences(lPreferences);
    const auto derivations = [&] { return fWorld.transforms.restitutionRequests; };

    // Addresses are kept to check later that the same lead objects are returned rather than new
    // ones.
    const ECGProcessedWaveforms* lResting = &lData->processedWaveforms();
    const ECGProcessedWaveforms* lStress = &lData->processedStressWaveforms(ECG_STRESS_PERIOD_1);
    EXPECT_EQ(leadsOf(*lStress), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(derivations(), 2) << "the resting capture and the period asked for, not the other periods";
    EXPECT_EQ(leadsOf(lData->processedStressWaveforms(ECG_STRESS_PERIOD_2)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(derivations(), 3);

    // Changing only the recording colour must leave every kept lead object in place.
    lPreferences.setRecordingColour(clRed);
    lData->setPreferences(lPreferences);
    EXPECT_EQ(&lData->processedWaveforms(), lResting);
    EXPECT_EQ(&lData->processedStressWaveforms(ECG_STRESS_PERIOD_1), lStress);
    EXPECT_EQ(&lData->processedStressWaveforms(ECG_STRESS_PERIOD_2), &lData->processedStressWaveforms(ECG_STRESS_PERIOD_2));
    EXPECT_EQ(derivations(), 3) << "a colour changed: nothing derived again";

    // Flipping smooth is a processing switch, so the next request derives afresh.
    lPreferences.setSmooth(!lPreferences.smooth());
    lData->setPreferences(lPreferences);
    lData->processedStressWaveforms(ECG_STRESS_PERIOD_1);
    EXPECT_EQ(derivations(), 5) << "a switch changed: the resting leads and the period asked for";
    lData->processedWaveforms();
    lData->processedStressWaveforms(ECG_STRESS_PERIOD_1);
    EXPECT_EQ(derivations(), 5);
    lData->processedStressWaveforms(ECG_STRESS_PERIOD_2);
    EXPECT_EQ(derivations(), 6) << "the last period's old leads were kept past the switch";
}

// The hard copy works on a copy of the window's record: whichever of the two
// derives a capture first serves both, until one of them changes a switch.
TEST_F(ECGDerivation, ARecordAndItsCopyShareTheLeadsEitherDerivesUntilASwitchChanges)
{
    const auto lData = recordOf(electrodes(), [](EcgFile& f) {
        f.stress = std::vector<Bytes>(3, bytesOf(captureOf(electrodes())));
    });
    ECGPreferences lPreferences = lData->preferences();
    lPreferences.setUseDefaultRestitution(false);
    lData->setPreferences(lPreferences);
    const auto derivations = [&] { return fWorld.transforms.restitutionRequests; };

    // Copied before any derivation, yet it must later see the leads that the record derives.
    const ECGData lEarlyCopy(*lData); // before anything is derived
    const ECGProcessedWaveforms* lResting = &lData->processedWaveforms();
    const ECGProcessedWaveforms* lFirst = &lData->processedStressWaveforms(ECG_STRESS_PERIOD_0);
    EXPECT_EQ(derivations(), 2);

    auto lCopy = std::make_unique<ECGData>(*lData);
    EXPECT_EQ(&lCopy->processedWaveforms(), lResting);
    EXPECT_EQ(&lEarlyCopy.processedWaveforms(), lResting);
    EXPECT_EQ(&lCopy->processedStressWaveforms(ECG_STRESS_PERIOD_0), lFirst);
    // A period still packed in both is unpacked and derived by the copy that asks.
    const ECGProcessedWaveforms* lLast = &lCopy->processedStressWaveforms(ECG_STRESS_PERIOD_2);
    EXPECT_EQ(leadsOf(*lLast).size(), 12u);
    EXPECT_EQ(derivations(), 3);
    EXPECT_EQ(&lData->processedStressWaveforms(ECG_STRESS_PERIOD_2), lLast);
    EXPECT_EQ(&lEarlyCopy.processedStressWaveforms(ECG_STRESS_PERIOD_2), lLast);
    EXPECT_EQ(derivations(), 3) << "the record derived again what its copy had";

    // A switch changed in the copy leaves the record's leads as they were.
    const double lBefore = lLast->waveform(ECG_II)[50].value();
    ECGPreferences lSmoothed = lCopy->preferences();
    lSmoothed.setSmooth(!lSmoothed.smooth());
    lCopy->setPreferences(lSmoothed);
    const ECGProcessedWaveforms& lCopyLast = lCopy->processedStressWaveforms(ECG_STRESS_PERIOD_2);
    EXPECT_EQ(derivations(), 5) << "the copy's resting leads and the period asked for";
    EXPECT_NE(&lCopyLast, lLast);
    // Destroying the copy after its own switch change must leave the record's lead objects, and
    // their samples, as they were.
    lCopy.reset();
    EXPECT_EQ(&lData->processedWaveforms(), lResting);
    EXPECT_EQ(&lData->processedStressWaveforms(ECG_STRESS_PERIOD_2), lLast);
    EXPECT_EQ(lLast->waveform(ECG_II)[50].value(), lBefore);
    EXPECT_EQ(derivations(), 5);
}

// With the default restitution off, the recorded transform is requested once and must give the
// same lead II samples as the default. A copy reuses those leads without another request.
TEST_F(ECGDerivation, WithoutDefaultRestitutionTheRecordedOneServesAndCopiesKeepTheLeads)
{
    const auto lDefault = recordOf(electrodes());
    const auto lAsked = recordOf(electrodes());
    ECGPreferences lPreferences = lAsked->preferences();
    lPreferences.setUseDefaultRestitution(false);
    lAsked->setPreferences(lPreferences);
    const ECGWaveform& lII = lAsked->processedWaveforms().waveform(ECG_II);
    EXPECT_EQ(fWorld.transforms.restitutionRequests, 1);
    for (int i = 0; i < kLength; ++i)
        ASSERT_EQ(lII[i].value(), lDefault->processedWaveforms().waveform(ECG_II)[i].value()) << i;

    const ECGData lCopy(*lAsked);
    EXPECT_EQ(lCopy.processedWaveforms().waveform(ECG_II)[7].value(), lII[7].value());
    EXPECT_EQ(fWorld.transforms.restitutionRequests, 1) << "the copy derived again";
}

} // namespace
