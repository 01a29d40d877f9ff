// The writer's spirometry samples, read back through the record: every one
// reads whole, writes back byte for byte, and its interpretation fits the
// lungs it models.

#include "Common/Model/SystemMessages.h"
#include "Diagnostic/Spirometry/Model/DefaultSpiroReferenceModelFactory.h"
#include "Diagnostic/Spirometry/Model/SpiroData.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/LinuxFileSource.h"
#include "External/QuarnTransformFactory.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySink.h"
#include "Support/WriterSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Each test gets fresh members, built in declaration order and destroyed after the test; write and
// bytesOf come from WriterSampleTest.
class SpiroSampleFiles : public quarn::WriterSampleTest {
protected:
    quarn::CoreFakes fFakes;
    SystemMessages fTable;
    DefaultWaveformStorageStrategyFactory fStorage{3, 3, 1};
    QuarnTransformFactory fTransforms;
    DefaultSpiroReferenceModelFactory fModels;
};

TEST_F(SpiroSampleFiles, EverySampleReadsWholeAndWritesBackByteForByte)
{
    // The classes a predicting model gives, as ranges.
    struct Expected {
        const char* sample;
        int obstructionFrom, obstructionTo;
        int restrictionFrom, restrictionTo;
    };
    const Expected lSamples[] = {{"spiro-normal", 1, 1, 1, 1},
                                 {"spiro-obstructed", 3, 5, 1, 2},
                                 {"spiro-restricted", 1, 1, 2, 4},
                                 {"spiro-post", 1, 4, 1, 2}};
    // 4 samples times 3 models times 2 humidity settings gives 24 files.
    for (const Expected& e : lSamples) {
        for (const char* lModel : {"none", "eccs", "schoenberg"}) {
            for (const char* lHumidity : {"off", "on"}) {
                const std::string lWhat = std::string(e.sample) + " " + lModel + " " + lHumidity;
                const std::string lPath =
                    write(e.sample, std::string("--model ") + lModel + " --humidity " + lHumidity);
                LinuxFileSource lSource(lPath);
                SpiroData lData(lSource);
                ASSERT_TRUE(lSource.valid()) << lWhat;
                // Nothing left over, so the record consumed the whole file.
                EXPECT_EQ(lSource.remaining(), 0u) << lWhat;
                // The humidity option is carried into the calibration's BTPS conversion.
                EXPECT_EQ(lData.calibration().btpsConversion().hasHumidity(), std::string(lHumidity) == "on")
                    << lWhat;
                // Every sample holds three expiratory trials.
                EXPECT_EQ(lData.expSpiroWaves().size(), 3u) << lWhat;
                EXPECT_EQ(lData.hasPostBronchoWaves(), std::string(e.sample) == "spiro-post") << lWhat;
                const bool lPredicts = std::string(lModel) != "none";
                if (lPredicts) {
                    EXPECT_GE(lData.actualAirwayObstruction(), e.obstructionFrom) << lWhat;
                    EXPECT_LE(lData.actualAirwayObstruction(), e.obstructionTo) << lWhat;
                    EXPECT_GE(lData.actualChestRestriction(), e.restrictionFrom) << lWhat;
                    EXPECT_LE(lData.actualChestRestriction(), e.restrictionTo) << lWhat;
                } else {
                    // Without a predicting model, both classes stay 0.
                    EXPECT_EQ(lData.actualAirwayObstruction(), 0) << lWhat;
                    EXPECT_EQ(lData.actualChestRestriction(), 0) << lWhat;
                }
                // The suggested obstruction must equal the actual one in every case.
                EXPECT_EQ(lData.suggestedAirwayObstruction(), lData.actualAirwayObstruction()) << lWhat;
                if (lData.hasPostBronchoWaves()) {
                    EXPECT_LE(lData.actualBronchResponse(), 1) << lWhat; // improved at least
                }

                quarn::MemorySink lSink;
                lData.write(lSink);
                // Writing the record back must give the exact bytes of the file.
                EXPECT_EQ(lSink.bytes(), bytesOf(lPath)) << lWhat;
            }
        }
    }
}

TEST_F(SpiroSampleFiles, TrialsComeBackAsTheFlowModelMadeThem)
{
    LinuxFileSource lSource(write("spiro-normal", "--humidity on"));
    const SpiroData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    // The best trial is the full effort: 5 litres at 9.2 l/s, through the
    // calibration and the ambient-humidity factor.
    const SpiroExpWaveform& lBest = lData.bestExpWave();
    // The volume must be within 0.08 litres of 5, and the peak flow within 0.15 l/s of 9.2.
    EXPECT_NEAR(lBest.FVC().litres(), 5.0, 0.08);
    EXPECT_NEAR(lBest.PEF().litresPerSecond(), 9.2, 0.15);
    // The peak 80 ms after the first flow sample, behind the zero sample added ahead.
    EXPECT_NEAR(lBest.backExtrapolatedStartTime().seconds(), 0.09 - 0.04, 0.02);
    // The inspiratory volume is compared by magnitude, and the inspiratory peak flow must be
    // negative.
    EXPECT_NEAR(std::fabs(lData.bestInspWave().FIVC().litres()), 4.9, 0.08);
    EXPECT_LT(lData.bestInspWave().PIF().litresPerSecond(), 0.0);
}

} // namespace
