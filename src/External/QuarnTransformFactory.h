#pragma once
// The product's transform factory: rebuilds the filters the base knows and,
// after them, the ECG restitution transforms recorded with a test. A record
// with a code that nothing here rebuilds marks the file damaged: the source
// turns invalid and no transform is returned. The capture-setting filters
// are not part of this product.

#include "Diagnostic/Common/Model/TransformFactory.h"

class QuarnTransformFactory : public TransformFactory {
public:
    QuarnTransformFactory() = default;

    // Broken rules: the viewer never asks for these.
    RealTimeFilter* createRealTimeFilterP() override;
    RealTimeFilter* createBaseliningFilterP() override;
    RealTimeFilter* createPowerNoiseRemovalFilterP() override;
    RealTimeFilter* createResamplingFilterP() override;
    RealTimeFilter* createAuxilliaryFiltersP() override;

    // A new SVD strategy, owned by the caller.
    LeastSquaresStrategy* createLeastSquaresStrategyP() override;
    // The product has no default restitution of its own: null, and the
    // caller uses the signal as it was recorded.
    Transform* createRestitutionStrategyP(const Frequency& pHeaderFrequency, const Frequency& pSamplingRate,
                                          DiagnosticTestsEnum pTestType) override;
    Transform* createTransformFromP(Source& pSource) override;
};
