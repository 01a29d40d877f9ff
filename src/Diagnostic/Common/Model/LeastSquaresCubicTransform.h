#pragma once
// A least-squares cubic: y = c0 + c1 x + c2 x^2 + c3 x^3.

#include "Diagnostic/Common/Model/LeastSquaresControlPairTransform.h"

class LeastSquaresCubicTransform : public LeastSquaresControlPairTransform {
public:
    LeastSquaresCubicTransform() = default;
    // Refits when the stored flag is set; see the base for damaged records.
    explicit LeastSquaresCubicTransform(Source& source);
    LeastSquaresCubicTransform(const LeastSquaresCubicTransform& other) = default;
    LeastSquaresCubicTransform& operator=(const LeastSquaresCubicTransform& other) = default;

    TransformType type() const override { return quarn::NO_TRANSFORM_TYPE; }
    void apply(Waveform& waveform) override { applyToEverySample(waveform); }
    Transform* clone() const override { return new LeastSquaresCubicTransform(*this); }
    Sample apply(const Sample& sample) override { return Sample(evaluate(sample.value())); }
    Sample apply(const RawSample& sample) override;
    Matrix designMatrix() const override { return polynomialDesignMatrix(3); }
    bool isDetermined() const override { return nControlPairs() > 3; }
    bool hasErrorMeasure() const override { return nControlPairs() > 3 + 1; }

    // Needs a computed fit.
    virtual double evaluate(double x) const;

    // -c2 / (3 c3); fits first when needed.
    double inflectionPoint();
    // The derivative has real roots around the inflection point (needs a
    // computed fit).
    bool hasTurningPoints();
    // The larger root of the derivative (needs hasTurningPoints()).
    double upperTurningPoint();

private:
    void derivativeRoots(double& r1, double& r2);
};
