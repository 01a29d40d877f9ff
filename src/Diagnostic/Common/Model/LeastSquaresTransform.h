#pragma once
// A polynomial fitted by least squares, used as a sample transform: applied
// to a sample it gives the polynomial's value there. The fit is delegated to
// a strategy. Stored (without a type code: the owner knows the class) as the
// int32 strategy code (0 for none) and the int32 computed flag; the
// coefficients are not stored, a reader refits.

#include "Common/Model/MathVector.h"
#include "Diagnostic/Common/Model/LeastSquaresStrategy.h"
#include "Diagnostic/Common/Model/Matrix.h"
#include "Diagnostic/Common/Model/Sample.h"
#include "Diagnostic/Common/Model/SampleTransform.h"

#include <memory>

class LeastSquaresTransform : public SampleTransform {
public:
    ~LeastSquaresTransform() override;

    void write(Sink& sink) const override;
    bool isStreamable() const override { return true; }

    virtual Matrix designMatrix() const = 0;
    virtual MathVector targetVector() const = 0;
    // A fit has no inverse here: asking for one is a broken rule.
    virtual Sample applyReverse(const Sample& sample);
    // Enough points to fit.
    virtual bool isDetermined() const = 0;
    // More points than the fit needs, so errors mean something.
    virtual bool hasErrorMeasure() const = 0;

    // Fits when not yet computed; false (nothing changed) without enough
    // points or without a strategy.
    bool compute();
    bool isComputed() const { return _computed; }
    void clearComputed() { _computed = false; }
    bool hasStrategy() const { return static_cast<bool>(_strategy); }

protected:
    // The strategy of the transform factory, no coefficients, not computed.
    LeastSquaresTransform();
    // Strategy code and computed flag; a code other than 1 gives no strategy.
    explicit LeastSquaresTransform(Source& source);
    LeastSquaresTransform(const LeastSquaresTransform& other);
    LeastSquaresTransform& operator=(const LeastSquaresTransform& other);

    // c0 to cd; empty until fitted.
    const MathVector& coefficients() const { return _coefficients; }

    std::unique_ptr<LeastSquaresStrategy> _strategy;
    MathVector _coefficients;
    bool _computed = false;
};
