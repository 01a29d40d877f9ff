// The writer's blood pressure samples, read back through the record: every
// one reads whole and writes back byte for byte (stored waveforms dropped),
// and a symmetric envelope gives back the MAP it was made around.

#include "Common/Model/SystemMessages.h"
#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"
#include "Diagnostic/BloodPressure/Model/DefaultNIBPReferenceModelFactory.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/LinuxFileSource.h"
#include "External/QuarnTransformFactory.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySink.h"
#include "Support/WriterSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets fresh instances of the members below, built in declaration order and destroyed
// after the test; write and bytesOf come from WriterSampleTest.
class NibpSampleFiles : public quarn::WriterSampleTest {
protected:
    // The record of the file; null when it does not read whole.
    static std::unique_ptr<BloodPressureData> read(const std::string& pPath)
    {
        // The record is built straight from the file source, so any short or damaged read shows up
        // afterwards as an invalid source.
        LinuxFileSource lSource(pPath);
        auto lData = std::make_unique<BloodPressureData>(lSource);
        // Validity is checked only after construction, since the constructor does the reading; a
        // partly read record is dropped.
        if (!lSource.valid())
            return nullptr;
        return lData;
    }

    quarn::CoreFakes fFakes;
    SystemMessages fTable;
    DefaultWaveformStorageStrategyFactory fStorage{3, 3, 1};
    QuarnTransformFactory fTransforms;
    DefaultNIBPReferenceModelFactory fModels;
};

TEST_F(NibpSampleFiles, EverySampleReadsWholeAndWritesBackWithoutItsStoredWaveforms)
{
    // 2 samples times 3 counts times 2 models gives 12 combinations, and each one is written
    // twice.
    for (const char* lSample : {"nibp", "nibp-asymmetric"})
        for (int lCount : {1, 3, 5})
            for (const char* lModel : {"who", "nih"}) {
                const std::string lOptions =
                    "--measurements " + std::to_string(lCount) + " --model " + lModel + " --pulse 72";
                const std::string lWhat = std::string(lSample) + " " + lOptions;
                // The two files share every option and differ only in whether the waveforms are
                // stored.
                const std::string lPlain = write(lSample, lOptions + " --waveforms off");
                const std::string lStored = write(lSample, lOptions + " --waveforms on");
                const auto lData = read(lPlain);
                const auto lWithWaveforms = read(lStored);
                ASSERT_TRUE(lData && lWithWaveforms) << lWhat;
                ASSERT_EQ(lData->numMeasurements(), lCount) << lWhat;
                // The lower-case option picks the model, and the model reports its name in upper
                // case: "who" becomes "WHO".
                EXPECT_EQ(lData->referenceModel().name(), std::string(lModel) == "who" ? "WHO" : "NIH");
                // The classification stored in the file must equal what the chosen model works out
                // afresh from the same record.
                EXPECT_EQ(lData->actualClassification(), lData->referenceModel().classification(*lData)) << lWhat;
                EXPECT_NE(lData->actualClassification(), "Unknown") << lWhat;
                for (int i = 0; i < lCount; ++i) {
                    const BloodPressureMeasurement& lMeasurement = lData->measurement(i);
                    EXPECT_TRUE(lMeasurement.hasSystolicPressure()) << lWhat << " " << i;
                    EXPECT_TRUE(lMeasurement.hasDiastolicPressure()) << lWhat << " " << i;
                    ASSERT_TRUE(lMeasurement.canDeterminePulseRate()) << lWhat;
                    // Each measurement's pulse must come back within 0.01 of the 72 per minute
                    // given to the writer.
                    EXPECT_NEAR(lMeasurement.pulseRate().perMinute(), 72.0, 0.01) << lWhat;
                }
                // The mean pulse is compared as an exact integer, unlike the per-measurement
                // rates.
                EXPECT_EQ(lData->meanPulseRatePerMinute(), 72) << lWhat;
                EXPECT_TRUE(lData->hasMeanSystolicPressure() && lData->hasMeanDiastolicPressure()) << lWhat;

                // Writing the record back gives exactly the bytes of the plain file.
                EXPECT_EQ(quarn::writtenBytes(*lData), bytesOf(lPlain)) << lWhat;
                // The record read from the file with stored waveforms also writes the plain bytes,
                // so stored waveforms are not written back.
                EXPECT_EQ(quarn::writtenBytes(*lWithWaveforms), bytesOf(lPlain)) << lWhat << ": stored waveforms dropped";
                // A stored file that is strictly larger shows the waveforms really were written
                // into it.
                EXPECT_LT(bytesOf(lPlain).size(), bytesOf(lStored).size()) << lWhat;
            }
}

TEST_F(NibpSampleFiles, StoredWaveformsAreTheOnesShown)
{
    // With MAP 100, the cuff pressure runs from 150 down to 50, which is what the checks below
    // expect.
    const auto lPlain = read(write("nibp", "--measurements 1 --map 100"));
    const auto lStored = read(write("nibp", "--measurements 1 --map 100 --waveforms on"));
    ASSERT_TRUE(lPlain && lStored);
    const Waveform& lComputed = lPlain->measurement(0).cuffPressureWaveform();
    const Waveform& lKept = lStored->measurement(0).cuffPressureWaveform();
    // Computed and stored cuff waveforms must have the same length before their samples can be
    // compared by index.
    ASSERT_EQ(lComputed.size(), lKept.size());
    ASSERT_GT(lKept.size(), 1000);
    // The cuff from MAP + 50 down to MAP - 50, within the sensor's noise.
    EXPECT_NEAR(lKept[0].value(), 150.0, 0.5);
    EXPECT_NEAR(lKept[lKept.size() - 1].value(), 50.0, 0.5);
    // Every 97th sample is compared; the stored values must match the computed ones within 1e-3.
    for (int i = 0; i < lKept.size(); i += 97)
        EXPECT_NEAR(lKept[i].value(), lComputed[i].value(), 1e-3) << i;
    // Only the oscillation waveform lengths are compared, not their values.
    EXPECT_EQ(lStored->measurement(0).oscillationWaveform().size(), lPlain->measurement(0).oscillationWaveform().size());
}

TEST_F(NibpSampleFiles, ASymmetricEnvelopeGivesBackItsMeanArterialPressure)
{
    // 3 MAP values times 3 pulse rates gives 9 files of three measurements each.
    for (double lMAP : {75.0, 100.0, 130.0})
        for (int lPulse : {55, 72, 110}) {
            const std::string lWhat = "MAP " + std::to_string(lMAP) + " pulse " + std::to_string(lPulse);
            const auto lData = read(write("nibp", "--measurements 3 --map " + std::to_string(lMAP) + " --pulse " +
                                                      std::to_string(lPulse)));
            ASSERT_TRUE(lData) << lWhat;
            for (int i = 0; i < lData->numMeasurements(); ++i)
                EXPECT_NEAR(lData->measurement(i).meanArterialPressure().convertToMmHg(), lMAP, 1.0)
                    << lWhat << " measurement " << i;
            // The mean pulse must come back exactly, for slow and fast rates alike.
            EXPECT_EQ(lData->meanPulseRatePerMinute(), lPulse) << lWhat;
            EXPECT_NEAR(lData->meanMeanArterialPressure().convertToMmHg(), lMAP, 1.0) << lWhat;
        }
}

} // namespace
