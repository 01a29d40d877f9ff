// The writer's body composition samples, read back through the model.

#include "Common/Model/SystemMessages.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"
#include "Diagnostic/Common/Model/DiagnosticTestData.h"
#include "External/LinuxFileSource.h"
#include "Support/CoreFakes.h"
#include "Support/FakeMessageTextBridge.h"
#include "Support/FakeSystemServicesBridge.h"
#include "Support/WriterSamples.h"
#include "Support/MemorySink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Fixture whose members live for each test. fMessages logs message calls and is checked empty
// after the version check; fModels is the body composition reference model factory.
class BodyCompositionSamples : public quarn::WriterSampleTest {
protected:
    quarn::CoreFakes fFakes;
    SystemMessages fTable;
    quarn::FakeMessageTextBridge fMessages;
    quarn::FakeSystemServicesBridge fServices;
    Default_BodyCompReferenceModelFactory fModels;
};

TEST_F(BodyCompositionSamples, EverySampleReadsWholeWithTheModelsResults)
{
    // One sample with its expected gender index, its unit index (1 for the sample weighed in
    // pounds), its low ideal weight in kilograms (0 skips that check) and its remarks.
    struct Expected {
        const char* sample;
        int gender;
        int unit;
        double idealLowKilograms;
        const char* remarks;
    };
    // Low ideal weight for the eighteen-year-old sample by height at 175 cm: 1.51911 times e to
    // the power 0.02166 times 175, minus 1.8, about 65.5 kg.
    const double lChild = 1.51911 * std::exp(0.02166 * 175.0) - 1.8;
    // The two samples judged by BMI expect 19 times the height squared, for example 19 times 1.65
    // squared is 51.7 kg.
    const std::vector<Expected> lSamples = {
        {"bc-man", 0, 0, 64.8, "Fasted since 08:00"},
        {"bc-woman", 1, 0, 19 * 1.65 * 1.65, ""},
        {"bc-18", 0, 0, lChild, "Eighteen: ideal weight by height"},
        {"bc-19", 1, 0, 19 * 1.68 * 1.68, "Nineteen: ideal weight by BMI"},
        {"bc-pounds", 0, 1, 0.0, "Weighed in pounds"},
    };
    for (const Expected& lExpected : lSamples) {
        // write() puts the sample on disk and returns its path, which is read both through the
        // source and as raw bytes.
        const std::string lPath = write(lExpected.sample);
        LinuxFileSource lSource(lPath);
        // The version check runs on the same source before the record reads it, and it must show
        // no message.
        ASSERT_FALSE(DiagnosticTestData::isUnsupportedVersion(lSource)) << lExpected.sample;
        EXPECT_TRUE(fMessages.calls().empty()) << lExpected.sample;
        const BodyCompositionData lData(lSource);
        ASSERT_TRUE(lSource.valid()) << lExpected.sample;
        // The record consumes the whole file.
        EXPECT_EQ(lSource.remaining(), 0u) << lExpected.sample;
        EXPECT_EQ(lData.patientParameters().gender().Value().Value(), lExpected.gender) << lExpected.sample;
        EXPECT_EQ(lData.weight().unitIndex(), lExpected.unit) << lExpected.sample;
        EXPECT_EQ(lData.leanBodyMass().unitIndex(), lExpected.unit) << lExpected.sample;
        EXPECT_FALSE(lData.weightClassText().empty()) << lExpected.sample;
        EXPECT_FALSE(lData.weightAdviceText().empty()) << lExpected.sample;
        EXPECT_GT(lData.basalMetabolicRate(), 1000.0) << lExpected.sample;
        EXPECT_TRUE(lData.calibration().fit().isComputed()) << lExpected.sample;
        EXPECT_EQ(lData.remarks(), lExpected.remarks) << lExpected.sample;
        // Skipped for the pound sample, whose entry is 0.
        if (lExpected.idealLowKilograms > 0.0) {
            EXPECT_NEAR(lData.idealWeightLow().convertToKilograms(), lExpected.idealLowKilograms, 1e-9)
                << lExpected.sample;
        }

        // The stored results are what the model computes, and the record
        // writes back the bytes of the file.
        BodyCompositionData lAgain(lData);
        ASSERT_TRUE(lAgain.recalculate()) << lExpected.sample;
        quarn::MemorySink lStored, lRecomputed;
        lData.write(lStored);
        lAgain.write(lRecomputed);
        EXPECT_EQ(lStored.bytes(), bytesOf(lPath)) << lExpected.sample;
        EXPECT_EQ(lRecomputed.bytes(), lStored.bytes()) << lExpected.sample;
    }
}

TEST_F(BodyCompositionSamples, PoundSampleIsTheManOfFortyFiveInPounds)
{
    LinuxFileSource lSource(write("bc-pounds"));
    const BodyCompositionData lData(lSource);
    ASSERT_TRUE(lSource.valid());
    // The weight is kept in the unit it was entered in.
    EXPECT_EQ(lData.weight().value(), 200.0);
    // 5 ft 11 in, stored in millimetres.
    EXPECT_NEAR(lData.patientParameters().height().Value().convertToCentimetres(), 180.34, 0.01);
    // 200 lb times 0.45359 is 90.72 kg, and over 1.8034 squared (3.2523) that gives a BMI of about
    // 27.9.
    EXPECT_NEAR(lData.bodyMassIndex(), 200 * 0.45359 / (1.8034 * 1.8034), 0.01);
    // Total body water follows the pound unit as well.
    EXPECT_EQ(lData.totalBodyWater().unitIndex(), 1);
}

} // namespace
