/*
 * Checks that the transform factory rebuilds each ECG restitution from its own serialised record,
 * and that it flags records cut short. Each transform is written to a memory sink and read back
 * through the static TransformFactory calls. The rebuilt transform must match the original in type
 * and class, and must write the same bytes again. Each test constructs a QuarnTransformFactory
 * before making any static factory call.
 */
#include "External/QuarnTransformFactory.h"

#include "Diagnostic/ECG/Model/ECGCascadedFirRestitutionTransform.h"
#include "Diagnostic/ECG/Model/ECGFFTRestitutionTransform.h"
#include "Diagnostic/ECG/Model/ECGFirOversamplingRestitutionTransform.h"
#include "Diagnostic/ECG/Model/ECGLeastSquaresRestitutionTransform.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Serialises through write into a fresh memory sink. The original and the rebuilt transform both
// go through this, so byte equality shows that the round trip kept every field.
Bytes recordOf(const Transform& pTransform)
{
    quarn::MemorySink lSink;
    pTransform.write(lSink);
    return lSink.bytes();
}

TEST(EcgRestitutionFactory, TheProductRebuildsEveryRestitutionCode)
{
    QuarnTransformFactory lFactory;
    const ECGFirOversamplingRestitutionTransform lSixteen(FIRFilter(MathVector(3, 0.25), 1), UpsamplingFilter());
    const ECGCascadedFirRestitutionTransform lEighteen(RealTimeFilterPipe({new FIRFilter(MathVector(2, 0.5), 0)}),
                                                       UpsamplingFilter());
    const ECGLeastSquaresRestitutionTransform lSeventeen(FIRFilter(MathVector(5, 0.2), 2), UpsamplingFilter(),
                                                         Frequency(60.0f), Frequency(1000.0f));
    const ECGFFTRestitutionTransform lTwenty(UpsamplingFilter(), Frequency(50.0f), Frequency(500.0f));
    // The casts give the initializer list one element type, const Transform*, so the four
    // different classes can be looped over together.
    for (const Transform* lWritten : {static_cast<const Transform*>(&lSixteen), static_cast<const Transform*>(&lSeventeen),
                                      static_cast<const Transform*>(&lEighteen), static_cast<const Transform*>(&lTwenty)}) {
        const Bytes lRecord = recordOf(*lWritten);
        quarn::MemorySource lSource(lRecord);
        std::unique_ptr<Transform> lRead(TransformFactory::createTransformFrom(lSource));
        ASSERT_NE(lRead, nullptr) << lWritten->type();
        // A valid source with nothing left means the reader took exactly the bytes that were
        // written, no fewer and no more.
        EXPECT_TRUE(lSource.valid());
        EXPECT_EQ(lSource.remaining(), 0u);
        EXPECT_EQ(lRead->type(), lWritten->type());
        EXPECT_NE(dynamic_cast<ECGRestitutionTransform*>(lRead.get()), nullptr);
        EXPECT_EQ(recordOf(*lRead), lRecord);

        // A restitution is no member of a filter pipe.
        quarn::MemorySource lMember(lRecord);
        // The same bytes offered as a filter-pipe member must be refused, and the refusal must
        // also mark the source invalid.
        EXPECT_EQ(TransformFactory::createRealTimeFilterFrom(lMember), nullptr);
        EXPECT_FALSE(lMember.valid());
    }
}

TEST(EcgRestitutionFactory, RestitutionRecordsCutShortAreDamaged)
{
    QuarnTransformFactory lFactory;
    // Each record here is only a code followed by a single zero int. That is too short for any of
    // these restitutions, so the read must leave the source invalid. Whether the result is null is
    // not checked.
    for (std::int32_t lCode : {16, 17, 18, 20}) {
        quarn::MemorySink lSink;
        lSink.writeInt(lCode);
        lSink.writeInt(0);
        quarn::MemorySource lSource(lSink.bytes());
        std::unique_ptr<Transform> lRead(TransformFactory::createTransformFrom(lSource));
        EXPECT_FALSE(lSource.valid()) << lCode;
    }
}

} // namespace
