#pragma once
// The transform factory for model tests, registered for its lifetime. It
// rebuilds stored filters with the interface's own creation by code; the
// capture settings and the default restitution give identity FIR filters,
// and no least-squares strategy exists here (null).

#include "Diagnostic/Common/Model/TransformFactory.h"

#include <cstdint>

namespace quarn {

class FakeTransformFactory : public TransformFactory {
public:
    RealTimeFilter* createRealTimeFilterP() override;
    RealTimeFilter* createBaseliningFilterP() override;
    RealTimeFilter* createPowerNoiseRemovalFilterP() override;
    RealTimeFilter* createResamplingFilterP() override;
    RealTimeFilter* createAuxilliaryFiltersP() override;
    LeastSquaresStrategy* createLeastSquaresStrategyP() override { return nullptr; }
    Transform* createRestitutionStrategyP(const Frequency& pHeaderFrequency, const Frequency& pSamplingRate,
                                          DiagnosticTestsEnum pTestType) override;

    std::int32_t lastType() const { return _lastType; }
};

} // namespace quarn
