/*
 * Tests the spirometry least-squares transform and the calibration that holds two of them: reading
 * a hand-written transform record and fitting it, error measures of an overdetermined fit, refusal
 * of records that cannot be fitted, calibration round trips with and without the extension block,
 * flows that use the zero offset and the BTPS factors, and the writability check. Records are
 * written as hex and turned into bytes by bytesOf. Each read is followed by a write to a
 * MemorySink that must reproduce the input exactly.
 */
#include "Diagnostic/Spirometry/Model/SpiroCalibration.h"

#include "Diagnostic/Common/Model/RawSample.h"
#include "SpiroTestSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using quarn::bytesOf;

// Strategy SVD, computed flag 0, 1 litre, order 2, rows (0.5, 1) and
// (0.25, 2.5), zero offset 100: an exact fit of c = (1.5, 0.25).
const char* const kTransform = "01 00 00 00 00 00 00 00"
                               "00 00 00 00 00 00 F0 3F 00 00 00 00"
                               "02 00 00 00 02 00 00 00"
                               "02 00 00 00 00 00 00 00 00 00 E0 3F 00 00 00 00 00 00 F0 3F"
                               "02 00 00 00 00 00 00 00 00 00 D0 3F 00 00 00 00 00 00 04 40"
                               "00 00 00 00 00 00 59 40";

// Members are built before each test body and destroyed after it, so the fakes, the SVD transform
// factory and the assertion capture are in place for every read.
class SpiroCalibrationTest : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
    quarn::spiro::SvdTransformFactory fFactory;
    quarn::AssertionCapture fCapture;
};

TEST_F(SpiroCalibrationTest, TransformReadFromAHandWrittenRecordIsFittedAndWrittenBackAsRead)
{
    quarn::MemorySource lSource(bytesOf(kTransform));
    LeastSquaresSpirometryTransform lTransform(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(lSource.remaining(), 0u);
    // The record's computed flag is 0, yet the transform comes out computed, so reading fits the
    // coefficients itself.
    EXPECT_TRUE(lTransform.isComputed());
    // 21 is the code 15 00 00 00 that write() puts ahead of the record.
    EXPECT_EQ(lTransform.type(), 21);
    ASSERT_EQ(lTransform.coefficients().size(), 2);
    EXPECT_NEAR(lTransform.coefficients()[0], 1.5, 1e-12);
    EXPECT_NEAR(lTransform.coefficients()[1], 0.25, 1e-12);
    // The expected values follow c0·x + c1·x² with x the sample less the offset 100: for 102, x =
    // 2 gives 1.5·2 + 0.25·4 = 4; for 98, x = −2 gives −3 + 1.
    EXPECT_NEAR(lTransform.apply(Sample(102.0)).value(), 4.0, 1e-12);
    // A sample equal to the zero offset gives exactly 0.
    EXPECT_EQ(lTransform.apply(Sample(100.0)).value(), 0.0);
    EXPECT_NEAR(lTransform.apply(RawSample(98)).value(), -3.0 + 1.0, 1e-12);
    // Determined (2 rows of order 2) but without an error measure.
    EXPECT_TRUE(lTransform.isDetermined());
    EXPECT_FALSE(lTransform.hasErrorMeasure());
    // With as many rows as the order there is no error measure, and asking for the RMS error
    // raises an assertion with a non-empty message.
    EXPECT_NE(quarn::AssertionCapture::messageOf([&] { lTransform.rmsError(); }), "");

    quarn::MemorySink lSink;
    lTransform.writeRecord(lSink);
    // writeRecord writes the stored computed flag 0, not the fitted state.
    EXPECT_EQ(lSink.bytes(), bytesOf(kTransform)); // the computed flag 0 included
    quarn::MemorySink lWithCode;
    lTransform.write(lWithCode);
    EXPECT_EQ(lWithCode.bytes(), bytesOf(std::string("15 00 00 00") + kTransform));

    // The cast relies on clone returning a LeastSquaresSpirometryTransform; the clone must apply
    // the same fit.
    std::unique_ptr<Transform> lClone(lTransform.clone());
    EXPECT_NEAR(static_cast<LeastSquaresSpirometryTransform&>(*lClone).apply(Sample(102.0)).value(), 4.0, 1e-12);
}

// Least squares for y = c·x gives c = Σxy / Σx² = 2·(1+2+3) / (1+4+9) = 12/14. The residuals are
// about −1.143, −0.286 and 0.571, so the largest in size is the first.
TEST_F(SpiroCalibrationTest, ErrorMeasuresOfAnOverdeterminedFit)
{
    // y = c x through rows 1, 2, 3 with target 2: c = 2 * 6 / 14.
    LeastSquaresSpirometryTransform lTransform(Volume(2000.0, 1), 1, 0.0);
    for (double lX : {1.0, 2.0, 3.0})
        lTransform.addRow(MathVector(1, lX));
    ASSERT_TRUE(lTransform.compute());
    const double lC = 12.0 / 14.0;
    EXPECT_NEAR(lTransform.coefficients()[0], lC, 1e-12);
    const double lE[] = {lC - 2.0, 2 * lC - 2.0, 3 * lC - 2.0};
    EXPECT_NEAR(lTransform.rmsError(), std::sqrt((lE[0] * lE[0] + lE[1] * lE[1] + lE[2] * lE[2]) / 3), 1e-12);
    EXPECT_NEAR(lTransform.maxError(), std::fabs(lE[0]), 1e-12);
}

TEST_F(SpiroCalibrationTest, TransformsThatCannotBeFittedAreRefused)
{
    // A valid one-row, order-1 record is built from these pieces: the target volume, a row with
    // one entry, and a zero offset of 0. Each case below breaks one part.
    const std::string lVolume = "00 00 00 00 00 00 F0 3F 00 00 00 00";
    const std::string lRow1 = "01 00 00 00 00 00 00 00 00 00 F0 3F";
    const std::string lX0 = "00 00 00 00 00 00 00 00";
    struct Case {
        const char* what;
        std::string hex;
    };
    const Case lCases[] = {
        {"no strategy", "00 00 00 00 01 00 00 00" + lVolume + "01 00 00 00 01 00 00 00" + lRow1 + lX0},
        {"order 0", "01 00 00 00 01 00 00 00" + lVolume + "00 00 00 00 00 00 00 00" + lX0},
        {"negative order", "01 00 00 00 01 00 00 00" + lVolume + "FF FF FF FF 00 00 00 00" + lX0},
        {"order above 16", "01 00 00 00 01 00 00 00" + lVolume + "11 00 00 00 11 00 00 00" + lX0},
        {"fewer rows than the order", "01 00 00 00 01 00 00 00" + lVolume + "02 00 00 00 01 00 00 00" +
                                          "02 00 00 00 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 F0 3F" + lX0},
        {"row of the wrong length", "01 00 00 00 01 00 00 00" + lVolume + "01 00 00 00 01 00 00 00" +
                                        "02 00 00 00 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 F0 3F" + lX0},
        {"row count beyond the record", "01 00 00 00 01 00 00 00" + lVolume + "01 00 00 00 FF FF FF 7F" + lRow1},
        {"not a number target", "01 00 00 00 01 00 00 00 00 00 00 00 00 00 F8 7F 00 00 00 00"
                                "01 00 00 00 01 00 00 00" +
                                    lRow1 + lX0},
        {"cut short", "01 00 00 00 01 00 00 00" + lVolume + "01 00 00 00 01 00 00 00" + lRow1},
    };
    // Every case must leave the source invalid and the transform not computed.
    for (const Case& c : lCases) {
        quarn::MemorySource lSource(bytesOf(c.hex));
        const LeastSquaresSpirometryTransform lTransform(lSource);
        EXPECT_FALSE(lSource.valid()) << c.what;
        EXPECT_FALSE(lTransform.isComputed()) << c.what;
    }
}

// Builds a calibration record with the same transform for inspiration and expiration, reads it,
// checks that it was fully consumed and is written back unchanged, and returns it. The checks are
// EXPECT rather than ASSERT, so the calibration is returned even when one fails.
SpiroCalibration calibrationOf(const std::string& pTransformHex, bool pExtension)
{
    // Date, conversion (20 C / 20 C / 760, types 2 and 1), flows 1 l/s and 500 ml/s.
    std::string lHex = pTransformHex + pTransformHex + "D3 07 03 00 05 00 0E 00 00 00 00 00" +
                       "00 00 00 00 00 00 34 40 00 00 00 00 00 00 00 00 00 00 34 40 00 00 00 00"
                       "00 00 00 00 00 C0 87 40 00 00 00 00 01 00 00 00 02 00 00 00 00"
                       "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 00 00 40 7F 40 01 00 00 00";
    if (pExtension) {
        const std::string lConditions = "00 00 00 00 00 00 34 40 00 00 00 00 00 00 00 00 00 C0 87 40 00 00 00 00"
                                        "00 00 48 42 00 00 00 00 00 00 34 40 00 00 00 00"
                                        "00 00 00 00 00 C0 87 40 00 00 00 00";
        // The extension is a flag byte 01, two condition blocks and a closing 00; without it there
        // is a single 00.
        lHex += "01" + lConditions + lConditions + "00";
    } else {
        lHex += "00";
    }
    quarn::MemorySource lSource(bytesOf(lHex));
    SpiroCalibration lCalibration(lSource);
    EXPECT_TRUE(lSource.valid());
    EXPECT_EQ(lSource.remaining(), 0u);
    quarn::MemorySink lSink;
    lCalibration.write(lSink);
    EXPECT_EQ(lSink.bytes(), bytesOf(lHex));
    return lCalibration;
}

TEST_F(SpiroCalibrationTest, CalibrationRoundTripWithAndWithoutExtension)
{
    const SpiroCalibration lPlain = calibrationOf(kTransform, false);
    EXPECT_FALSE(lPlain.hasExtension());
    // D3 07 is 2003 as a little-endian 16-bit value.
    EXPECT_EQ(lPlain.calibrationDate().year(), 2003);
    EXPECT_EQ(lPlain.flow2().unitIndex(), 1);
    const SpiroCalibration lExtended = calibrationOf(kTransform, true);
    EXPECT_TRUE(lExtended.hasExtension());
}

TEST_F(SpiroCalibrationTest, FlowsUseTheZeroOffsetAndTheDirectionsFactor)
{
    SpiroCalibration lCalibration = calibrationOf(kTransform, false);
    const double lInspiratory = lCalibration.btpsConversion().inspiratoryFactor();
    const double lExpiratory = lCalibration.btpsConversion().expiratoryFactor();
    // Types 2 and 1 give different factors, so swapping the directions would show up below.
    EXPECT_NE(lInspiratory, lExpiratory);
    // Sample 102 less the offset 100 gives x = 2, so 4.0 litres per second before the direction's
    // factor.
    EXPECT_NEAR(lCalibration.expiratoryFlow(Sample(102.0)).litresPerSecond(), 4.0 * lExpiratory, 1e-12);
    EXPECT_NEAR(lCalibration.inspiratoryFlow(Sample(102.0)).litresPerSecond(), 4.0 * lInspiratory, 1e-12);
    // A zero offset of 101 gives x = 1 for sample 102: 1.5 + 0.25 = 1.75, and sample 101 gives 0.
    lCalibration.setZeroOffsets(Sample(101.0));
    EXPECT_NEAR(lCalibration.expiratoryFlow(Sample(102.0)).litresPerSecond(), 1.75 * lExpiratory, 1e-12);
    EXPECT_NEAR(lCalibration.inspiratoryFlow(Sample(102.0)).litresPerSecond(), 1.75 * lInspiratory, 1e-12);
    EXPECT_EQ(lCalibration.expiratoryFlow(Sample(101.0)).litresPerSecond(), 0.0);
}

TEST_F(SpiroCalibrationTest, AnUndeterminedCalibrationIsNotWritable)
{
    const SpiroCalibration lEmpty(2);
    EXPECT_FALSE(lEmpty.isWritable());
    quarn::MemorySink lSink;
    // Writing an undetermined calibration raises an assertion that names both transforms'
    // isDetermined checks and SpiroCalibration.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lEmpty.write(lSink); }),
                                   "_inspiratoryTransform.isDetermined() &&_expiratoryTransform.isDetermined()",
                                   "SpiroCalibration"));
    EXPECT_TRUE(calibrationOf(kTransform, false).isWritable());
}

} // namespace
