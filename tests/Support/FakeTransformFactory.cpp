/*
 * Every filter and restitution strategy this factory makes is a fresh default FIRFilter allocated
 * with new, whatever the arguments.
 */
#include "Support/FakeTransformFactory.h"

#include "Diagnostic/Common/Model/FIRFilter.h"

namespace quarn {

RealTimeFilter* FakeTransformFactory::createRealTimeFilterP() { return new FIRFilter(); }
RealTimeFilter* FakeTransformFactory::createBaseliningFilterP() { return new FIRFilter(); }
RealTimeFilter* FakeTransformFactory::createPowerNoiseRemovalFilterP() { return new FIRFilter(); }
RealTimeFilter* FakeTransformFactory::createResamplingFilterP() { return new FIRFilter(); }
RealTimeFilter* FakeTransformFactory::createAuxilliaryFiltersP() { return new FIRFilter(); }

// The frequencies and the test type are ignored, so every test type gets the same filter.
Transform* FakeTransformFactory::createRestitutionStrategyP(const Frequency&, const Frequency&, DiagnosticTestsEnum)
{
    return new FIRFilter();
}

} // namespace quarn
