#pragma once
// Rebuilds stored transforms from their type codes and creates the
// transforms a test needs when none is stored. One instance, registered by
// its constructor; the static operations forward to it.

#include "Common/Model/DiagnosticTestsEnum.h"

#include <cstdint>

class Frequency;
class LeastSquaresStrategy;
class RealTimeFilter;
class Source;
class Transform;

class TransformFactory {
public:
    virtual ~TransformFactory();

    // Capture settings; the viewer never asks for these.
    virtual RealTimeFilter* createRealTimeFilterP() = 0;
    virtual RealTimeFilter* createBaseliningFilterP() = 0;
    virtual RealTimeFilter* createPowerNoiseRemovalFilterP() = 0;
    virtual RealTimeFilter* createResamplingFilterP() = 0;
    virtual RealTimeFilter* createAuxilliaryFiltersP() = 0;

    virtual LeastSquaresStrategy* createLeastSquaresStrategyP() = 0;
    // The default restitution of a test that stores none.
    virtual Transform* createRestitutionStrategyP(const Frequency& pHeaderFrequency, const Frequency& pSamplingRate,
                                                  DiagnosticTestsEnum pTestType) = 0;
    // Reads the code into _lastType and builds a FIR (2), median (10), pipe
    // (12) or resampling (15) filter from the bytes after it; null for any
    // other code, without reading further. A damaged record leaves the
    // source invalid (the filter built is then harmless and to be discarded).
    virtual Transform* createTransformFromP(Source& pSource);
    // The same, for a place that needs a real-time filter: any other record
    // makes the source invalid and gives null.
    virtual RealTimeFilter* createRealTimeFilterFromP(Source& pSource);

    static LeastSquaresStrategy* createLeastSquaresStrategy();
    static Transform* createRestitutionStrategy(const Frequency& pHeaderFrequency, const Frequency& pSamplingRate,
                                                DiagnosticTestsEnum pTestType);
    static Transform* createTransformFrom(Source& pSource);
    static RealTimeFilter* createRealTimeFilterFrom(Source& pSource);

protected:
    TransformFactory();
    TransformFactory(const TransformFactory&) = delete;
    TransformFactory& operator=(const TransformFactory&) = delete;

    // The code createTransformFromP read last; 0 before the first.
    std::int32_t _lastType = 0;

private:
    static TransformFactory* fInstance;
};
