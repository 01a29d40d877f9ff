/*
 * Keeps a single registered factory in a static pointer: the constructor asserts none is
 * registered and registers itself. The static operations assert that one exists and forward to its
 * virtual methods, so a subclass supplies the strategies while this base decodes stored filters by
 * their type code.
 */
#include "Diagnostic/Common/Model/TransformFactory.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/FIRFilter.h"
#include "Diagnostic/Common/Model/MedianFilter.h"
#include "Diagnostic/Common/Model/RealTimeFilterPipe.h"
#include "Diagnostic/Common/Model/ResamplingFilter.h"

TransformFactory* TransformFactory::fInstance = nullptr;

TransformFactory::TransformFactory()
{
    QUARN_ASSERT(fInstance == nullptr, "fInstance==0", "TransformFactory");
    fInstance = this;
}

TransformFactory::~TransformFactory()
{
    // A destructor of some other instance leaves the registration alone.
    if (fInstance == this)
        fInstance = nullptr;
}

Transform* TransformFactory::createTransformFromP(Source& pSource)
{
    // _lastType keeps the code even when no filter matches it.
    _lastType = pSource.readInt();
    switch (_lastType) {
    case FIR_FILTER:
        // false because the code is already read; the filter's constructor must not read it again.
        return new FIRFilter(pSource, false);
    case MEDIAN_FILTER:
        return new MedianFilter(pSource, false);
    case REAL_TIME_PIPE:
        return new RealTimeFilterPipe(pSource, false);
    case RESAMPLING_FILTER:
        return new ResamplingFilter(pSource, false);
    default:
        return nullptr;
    }
}

RealTimeFilter* TransformFactory::createRealTimeFilterFromP(Source& pSource)
{
    Transform* lTransform = createTransformFromP(pSource);
    // Only a damaged file puts anything else where a real-time filter belongs.
    if (lTransform == nullptr || !quarn::isRealTimeFilterType(lTransform->type())) {
        // A transform of another type is deleted here, so the caller never owns it.
        delete lTransform;
        pSource.invalidate();
        return nullptr;
    }
    // The static_cast itself checks nothing at run time; the type test above is what it relies on.
    return static_cast<RealTimeFilter*>(lTransform);
}

LeastSquaresStrategy* TransformFactory::createLeastSquaresStrategy()
{
    // With no factory registered this asserts rather than returning null.
    QUARN_ASSERT(fInstance != nullptr, "fInstance", "TransformFactory");
    return fInstance->createLeastSquaresStrategyP();
}

Transform* TransformFactory::createRestitutionStrategy(const Frequency& pHeaderFrequency,
                                                       const Frequency& pSamplingRate, DiagnosticTestsEnum pTestType)
{
    QUARN_ASSERT(fInstance != nullptr, "fInstance", "TransformFactory");
    return fInstance->createRestitutionStrategyP(pHeaderFrequency, pSamplingRate, pTestType);
}

Transform* TransformFactory::createTransformFrom(Source& pSource)
{
    QUARN_ASSERT(fInstance != nullptr, "fInstance", "TransformFactory");
    return fInstance->createTransformFromP(pSource);
}

RealTimeFilter* TransformFactory::createRealTimeFilterFrom(Source& pSource)
{
    QUARN_ASSERT(fInstance != nullptr, "fInstance", "TransformFactory");
    return fInstance->createRealTimeFilterFromP(pSource);
}
