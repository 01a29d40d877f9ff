// ECG records whose restitution acts in the mains band (codes 17 and 20)
// read and derive their twelve leads.

#include "Diagnostic/ECG/Model/ECGData.h"

#include "EcgModelSupport.h"
#include "Support/Bytes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace quarn::ecgtest;

namespace {

// Every electrode channel has this many samples. With oversampling off, each derived lead must
// keep exactly this length, which the test asserts.
constexpr int kLength = 600;

// Builds kLength values of amplitude * sin(i / period) + offset, rounded to the nearest integer by
// std::lround. For example, amplitude 400 and period 7.0 give 0 at i = 0 and lround(400 *
// sin(1/7)), which is 57, at i = 1.
std::vector<std::int32_t> samples(double pAmplitude, double pPeriod, double pOffset)
{
    std::vector<std::int32_t> lValues;
    for (int i = 0; i < kLength; ++i)
        lValues.push_back(static_cast<std::int32_t>(std::lround(pAmplitude * std::sin(i / pPeriod) + pOffset)));
    return lValues;
}

// Gives each electrode its own amplitude, period and offset, so a lead built from the wrong
// electrode would not match the expected difference. The two reference channels are flat at 7 and
// 1007.
std::map<int, std::vector<std::int32_t>> electrodes()
{
    std::map<int, std::vector<std::int32_t>> lChannels;
    lChannels[ECG_IN_RIGHT_ARM] = samples(400, 7.0, 0);
    lChannels[ECG_IN_LEFT_ARM] = samples(300, 5.0, 30);
    lChannels[ECG_IN_LEFT_LEG] = samples(800, 11.0, -20);
    // The chest parameters are scaled by the enum value c itself, so each chest channel differs
    // from its neighbours.
    for (int c = ECG_IN_CHEST_1; c <= ECG_IN_CHEST_6; ++c)
        lChannels[c] = samples(150.0 * c, 3.0 + c, 10.0 * c);
    lChannels[ECG_IN_REFERENCE_1] = std::vector<std::int32_t>(kLength, 7);
    lChannels[ECG_IN_REFERENCE_2] = std::vector<std::int32_t>(kLength, 1007);
    return lChannels;
}

// Code 17 with the identity filter and code 20, both with the identity
// upsampler, 50 Hz mains and a 500 Hz rate.
const char* const kSeventeen = "11 00 00 00 02 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 F0 3F"
                               " 01 00 00 00 00 00 00 00 00 00 F0 3F 00 00 00 00 01 00 00 00"
                               " 00 00 48 42 00 00 FA 43";
const char* const kTwenty = "14 00 00 00 01 00 00 00 00 00 00 00 00 00 F0 3F 00 00 00 00 01 00 00 00"
                            " 00 00 48 42 00 00 FA 43";

class ECGMainsRestitutionDerivation : public ::testing::Test {
protected:
    // Builds a resting record with the given restitution bytes and sets mains filtering, detrend
    // and smooth together. Oversampling is always off. The record is serialised into fLastBytes
    // and read back through ECGData, and the source must end valid with nothing left unread.
    std::unique_ptr<ECGData> recordOf(const char* pTransformHex, bool pSwitchesOn)
    {
        EcgFile lFile;
        lFile.resting = captureOf(electrodes());
        lFile.transform = quarn::bytesOf(pTransformHex);
        lFile.preferences.setFilterPowerNoise(pSwitchesOn);
        lFile.preferences.setDetrend(pSwitchesOn);
        lFile.preferences.setSmooth(pSwitchesOn);
        // Without oversampling the leads stay at the electrodes' rate, which the length checks of
        // kLength rely on.
        lFile.preferences.setOversample(false);
        // Each call overwrites fLastBytes, so the write-back check at the end compares against the
        // switches-off record made by the last call.
        fLastBytes = bytesOf(lFile);
        quarn::MemorySource lSource(fLastBytes);
        auto lData = std::make_unique<ECGData>(lSource);
        EXPECT_TRUE(lSource.valid());
        EXPECT_EQ(lSource.remaining(), 0u);
        return lData;
    }

    EcgWorld fWorld;
    // Serialised bytes of the most recent record built by recordOf.
    Bytes fLastBytes;
};

TEST_F(ECGMainsRestitutionDerivation, EveryLeadIsDerivedAndWithTheSwitchesOffFollowsTheElectrodes)
{
    const auto lChannels = electrodes();
    for (const char* lHex : {kSeventeen, kTwenty}) {
        SCOPED_TRACE(lHex);
        const auto lOn = recordOf(lHex, true);
        // The first byte of each hex string is its type code, and the restitution read from the
        // record must report that code.
        EXPECT_EQ(lOn->restitutionTransform().type(), quarn::bytesOf(lHex)[0]);
        const ECGProcessedWaveforms& lFiltered = lOn->processedWaveforms();
        for (int l = 0; l < 12; ++l) {
            ASSERT_TRUE(lFiltered.hasWaveform(static_cast<ECGOutChannelEnum>(l))) << l;
            const ECGWaveform& lLead = lFiltered.waveform(static_cast<ECGOutChannelEnum>(l));
            // The length check precedes the per-sample loop, so the finiteness check never indexes
            // past the end.
            ASSERT_EQ(lLead.size(), kLength) << l;
            for (int i = 0; i < kLength; ++i)
                ASSERT_TRUE(std::isfinite(lLead[i].value())) << l << " " << i;
        }

        const auto lOff = recordOf(lHex, false);
        const ECGProcessedWaveforms& lLeads = lOff->processedWaveforms();
        // Reads one raw electrode sample divided by 1000, the scale at which the derived leads are
        // compared.
        const auto at = [&](int c, int i) { return lChannels.at(c)[static_cast<std::size_t>(i)] / 1000.0; };
        const ECGWaveform& lII = lLeads.waveform(ECG_II);
        const ECGWaveform& lV3 = lLeads.waveform(ECG_V3);
        ASSERT_EQ(lII.size(), kLength);
        for (int i = 0; i < kLength; ++i) {
            // Subtracting each waveform's sample 0 removes any constant offset. With the switches
            // off, lead II must track electrode 0 minus electrode 2, and V3 must track electrode 5
            // minus electrode 9, within 1e-9.
            ASSERT_NEAR(lII[i].value() - lII[0].value(), (at(0, i) - at(2, i)) - (at(0, 0) - at(2, 0)), 1e-9) << i;
            ASSERT_NEAR(lV3[i].value() - lV3[0].value(), (at(5, i) - at(9, i)) - (at(5, 0) - at(9, 0)), 1e-9) << i;
        }
        // The record writes back as it was read.
        quarn::MemorySink lSink;
        lOff->write(lSink);
        // This compares against fLastBytes, which was set by recordOf(lHex, false) just above, so
        // the switches-off record must round-trip byte for byte.
        EXPECT_EQ(quarn::hexOf(lSink.bytes()), quarn::hexOf(fLastBytes));
    }
}

} // namespace
