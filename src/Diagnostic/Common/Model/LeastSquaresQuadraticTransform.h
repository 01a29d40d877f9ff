#pragma once
// A least-squares quadratic: y = c0 + c1 x + c2 x^2.

#include "Diagnostic/Common/Model/LeastSquaresControlPairTransform.h"

class LeastSquaresQuadraticTransform : public LeastSquaresControlPairTransform {
public:
    LeastSquaresQuadraticTransform() = default;
    // Refits when the stored flag is set; see the base for damaged records.
    explicit LeastSquaresQuadraticTransform(Source& source);
    LeastSquaresQuadraticTransform(const LeastSquaresQuadraticTransform& other) = default;
    LeastSquaresQuadraticTransform& operator=(const LeastSquaresQuadraticTransform& other) = default;

    TransformType type() const override { return quarn::NO_TRANSFORM_TYPE; }
    void apply(Waveform& waveform) override { applyToEverySample(waveform); }
    Transform* clone() const override { return new LeastSquaresQuadraticTransform(*this); }
    Sample apply(const Sample& sample) override { return Sample(evaluate(sample.value())); }
    Sample apply(const RawSample& sample) override;
    Matrix designMatrix() const override { return polynomialDesignMatrix(2); }
    bool isDetermined() const override { return nControlPairs() > 2; }
    bool hasErrorMeasure() const override { return nControlPairs() > 2 + 1; }

    // Needs a computed fit.
    virtual double evaluate(double x) const;

    // -c1 / (2 c2); fits first when needed.
    double vertex();
};
