/*
 * Decodes a serialized spirometer calibration record through the transform factory, checks the
 * rebuilt least-squares fit by applying it to one sample, and writes it back to confirm the bytes
 * match exactly. A copy cut short must leave its source invalid.
 */
#include "External/QuarnTransformFactory.h"

#include "Diagnostic/Spirometry/Model/LeastSquaresSpirometryTransform.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Code 21, then SVD, computed, 3 litres, order 1, one row (2), zero offset 0.
const char* const kRecord = "15 00 00 00 01 00 00 00 01 00 00 00"
                            "00 00 00 00 00 00 08 40 00 00 00 00"
                            "01 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 40"
                            "00 00 00 00 00 00 00 00";

TEST(SpiroTransformFactoryTest, RebuildsTheSpirometerCalibrationByItsCode)
{
    quarn::CoreFakes lFakes;
    QuarnTransformFactory lFactory;
    quarn::MemorySource lSource(quarn::bytesOf(kRecord));
    std::unique_ptr<Transform> lTransform(TransformFactory::createTransformFrom(lSource));
    ASSERT_TRUE(lSource.valid());
    ASSERT_NE(lTransform, nullptr);
    EXPECT_EQ(lTransform->type(), 21);
    auto& lFit = static_cast<LeastSquaresSpirometryTransform&>(*lTransform);
    EXPECT_NEAR(lFit.apply(Sample(4.0)).value(), 6.0, 1e-12);
    quarn::MemorySink lSink;
    lTransform->write(lSink);
    // Comparing with kRecord itself shows that the writer emits the fields in the same order and
    // encoding that the factory reads.
    EXPECT_EQ(lSink.bytes(), quarn::bytesOf(kRecord));

    // Cut short: the source is left invalid.
    auto lShort = quarn::bytesOf(kRecord);
    // Dropping the last four bytes cuts into the final field, so the read runs out of input; only
    // the source's state is checked, not lDamaged.
    lShort.resize(lShort.size() - 4);
    quarn::MemorySource lShortSource(lShort);
    std::unique_ptr<Transform> lDamaged(TransformFactory::createTransformFrom(lShortSource));
    EXPECT_FALSE(lShortSource.valid());
}

} // namespace
