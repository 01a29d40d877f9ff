/*
 * Builds transforms for this host. Each of the five real-time filter creators reports a failed
 * assertion, the least-squares strategy is an SVD one, and no restitution strategy is offered. A
 * stored transform is first offered to the base factory; when the base gives nothing, the last
 * type code read chooses among the ECG and spirometry transforms known here.
 */
#include "External/QuarnTransformFactory.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/SVDLeastSquaresStrategy.h"
#include "Diagnostic/Common/Model/Transform.h"
#include "Diagnostic/ECG/Model/ECGCascadedFirRestitutionTransform.h"
#include "Diagnostic/ECG/Model/ECGFFTRestitutionTransform.h"
#include "Diagnostic/ECG/Model/ECGFirOversamplingRestitutionTransform.h"
#include "Diagnostic/ECG/Model/ECGLeastSquaresRestitutionTransform.h"
#include "Diagnostic/Spirometry/Model/LeastSquaresSpirometryTransform.h"

// Reaching this reports a failed assertion naming this file and line; no filter is built.
RealTimeFilter* QuarnTransformFactory::createRealTimeFilterP()
{
    quarn::assertionFailed("QuarnTransformFactory::createRealTimeFilterP() called", "QuarnTransformFactory.cpp",
                           __LINE__);
}

RealTimeFilter* QuarnTransformFactory::createBaseliningFilterP()
{
    quarn::assertionFailed("QuarnTransformFactory::createBaseliningFilterP() called", "QuarnTransformFactory.cpp",
                           __LINE__);
}

RealTimeFilter* QuarnTransformFactory::createPowerNoiseRemovalFilterP()
{
    quarn::assertionFailed("QuarnTransformFactory::createPowerNoiseRemovalFilterP() called",
                           "QuarnTransformFactory.cpp", __LINE__);
}

RealTimeFilter* QuarnTransformFactory::createResamplingFilterP()
{
    quarn::assertionFailed("QuarnTransformFactory::createResamplingFilterP() called", "QuarnTransformFactory.cpp",
                           __LINE__);
}

RealTimeFilter* QuarnTransformFactory::createAuxilliaryFiltersP()
{
    quarn::assertionFailed("QuarnTransformFactory::createAuxilliaryFiltersP() not yet implemented",
                           "QuarnTransformFactory.cpp", __LINE__);
}

// Each call gives a new strategy, and nothing here keeps it.
LeastSquaresStrategy* QuarnTransformFactory::createLeastSquaresStrategyP()
{
    return new SVDLeastSquaresStrategy();
}

// Always null, whatever the frequencies and test type, so callers must cope with having no
// restitution strategy.
Transform* QuarnTransformFactory::createRestitutionStrategyP(const Frequency&, const Frequency&, DiagnosticTestsEnum)
{
    return nullptr;
}

Transform* QuarnTransformFactory::createTransformFromP(Source& pSource)
{
    // The base factory gets the first try; when it gives nothing, _lastType, as that call leaves
    // it, chooses the transform below.
    if (Transform* lFilter = TransformFactory::createTransformFromP(pSource))
        return lFilter;
    switch (_lastType) {
    // The ECG restitution transforms are rebuilt here from the bytes after
    // their code (read-type flag 0).
    case quarn::ECG_FIR_OVERSAMPLING_RESTITUTION_TYPE:
        return new ECGFirOversamplingRestitutionTransform(pSource, quarn::NO_TRANSFORM_TYPE);
    case quarn::ECG_CASCADED_FIR_RESTITUTION_TYPE:
        return new ECGCascadedFirRestitutionTransform(pSource, quarn::NO_TRANSFORM_TYPE);
    case quarn::ECG_LEAST_SQUARES_RESTITUTION_TYPE:
        return new ECGLeastSquaresRestitutionTransform(pSource, quarn::NO_TRANSFORM_TYPE);
    case quarn::ECG_FFT_RESTITUTION_TYPE:
        return new ECGFFTRestitutionTransform(pSource, quarn::NO_TRANSFORM_TYPE);
    case quarn::SPIROMETRY_LEAST_SQUARES_TYPE:
        // The spirometry transform takes the source alone, without a read-type flag.
        return new LeastSquaresSpirometryTransform(pSource);
    default:
        // Nothing rebuilds this code (14 and 27 are never stored): a damaged file.
        pSource.invalidate();
        // On this path the caller receives null together with a source that has been marked
        // invalid.
        return nullptr;
    }
}
