#pragma once
// A least-squares quartic: y = c0 + c1 x + ... + c4 x^4.

#include "Diagnostic/Common/Model/LeastSquaresControlPairTransform.h"

class LeastSquaresQuarticTransform : public LeastSquaresControlPairTransform {
public:
    LeastSquaresQuarticTransform() = default;
    LeastSquaresQuarticTransform(const LeastSquaresQuarticTransform& other) = default;
    LeastSquaresQuarticTransform& operator=(const LeastSquaresQuarticTransform& other) = default;

    TransformType type() const override { return quarn::NO_TRANSFORM_TYPE; }
    void apply(Waveform& waveform) override { applyToEverySample(waveform); }
    Transform* clone() const override { return new LeastSquaresQuarticTransform(*this); }
    Sample apply(const Sample& sample) override { return Sample(evaluate(sample.value())); }
    Sample apply(const RawSample& sample) override;
    Matrix designMatrix() const override { return polynomialDesignMatrix(4); }
    bool isDetermined() const override { return nControlPairs() > 4; }
    bool hasErrorMeasure() const override { return nControlPairs() > 4 + 1; }

    // Needs a computed fit.
    virtual double evaluate(double x) const;

    // The stationary point in [lo, hi] with the largest fitted value, from
    // the roots of the derivative (trigonometric and Cardano formulas).
    // False when none is found; see the source for the exact rule.
    bool maximumWithin(double lo, double hi, double& x);
};
