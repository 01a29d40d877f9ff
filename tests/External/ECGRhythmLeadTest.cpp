// The rhythm strip's lead on captures that lack leads, read from writer files.

#include "Diagnostic/ECG/Model/ECGData.h"
#include "Diagnostic/ECG/Model/ECGRhythmLead.h"
#include "Common/Model/SystemMessages.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/LinuxFileSource.h"
#include "External/QuarnTransformFactory.h"
#include "Support/CoreFakes.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/FakeSystemServicesBridge.h"
#include "Support/WriterSamples.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ECGRhythmLead : public quarn::WriterSampleTest {
protected:
    std::unique_ptr<ECGData> sample(const std::string& pName)
    {
        LinuxFileSource lSource(write(pName, "--seconds 4"));
        DiagnosticTestData::isUnsupportedVersion(lSource);
        auto lData = std::make_unique<ECGData>(lSource);
        EXPECT_TRUE(lSource.valid());
        return lData;
    }

    quarn::CoreFakes fFakes;
    SystemMessages fTable;
    quarn::FakeMessageTextBridge fMessages;
    quarn::FakeSystemServicesBridge fServices;
    DefaultWaveformStorageStrategyFactory fStorage{3, 3, 1};
    QuarnTransformFactory fTransforms;
};

// Without chest electrodes there is no V1 to show: lead II stands in; the
// chest leads' strips get nothing.
TEST_F(ECGRhythmLead, MissingChestLeadsFallBackToLeadTwo)
{
    const auto lLimbs = sample("ecg-limb-only");
    const ECGProcessedWaveforms& lLeads = lLimbs->processedWaveforms();
    EXPECT_EQ(lLeads.waveforms().size(), 6u);
    EXPECT_FALSE(lLeads.hasWaveform(ECG_V1));
    EXPECT_EQ(rhythmStripLead(lLeads, ECG_V1), ECG_II);
    EXPECT_EQ(rhythmStripLead(lLeads, ECG_AVL), ECG_AVL);

    const auto lFull = sample("ecg-resting-60");
    EXPECT_EQ(rhythmStripLead(lFull->processedWaveforms(), ECG_V1), ECG_V1);
    // No lead at all: the wanted one, whose strip stays empty.
    EXPECT_EQ(rhythmStripLead(ECGProcessedWaveforms(), ECG_V4), ECG_V4);
}

} // namespace
