/*
 * Holds the strategy, coefficients and computed flag of a least-squares fit, and copies the
 * strategy by cloning so that copies never share one. Only the strategy code and the flag are
 * stored. compute() is the one path to coefficients: it takes the design matrix and target vector
 * from the subclass, decomposes the matrix, then solves for the target.
 */
#include "Diagnostic/Common/Model/LeastSquaresTransform.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/TransformFactory.h"

LeastSquaresTransform::LeastSquaresTransform() : _strategy(TransformFactory::createLeastSquaresStrategy()) {}

// Reads in the order write() stores: the strategy code first, then the computed flag.
LeastSquaresTransform::LeastSquaresTransform(Source& source) : _strategy(LeastSquaresStrategy::createFromP(source))
{
    _computed = source.readInt() != 0;
}

LeastSquaresTransform::LeastSquaresTransform(const LeastSquaresTransform& other)
    : SampleTransform(other),
      _strategy(other._strategy ? other._strategy->clone() : nullptr),
      _coefficients(other._coefficients),
      _computed(other._computed)
{
}

LeastSquaresTransform& LeastSquaresTransform::operator=(const LeastSquaresTransform& other)
{
    if (this != &other) {
        SampleTransform::operator=(other);
        _strategy.reset(other._strategy ? other._strategy->clone() : nullptr);
        _coefficients = other._coefficients;
        _computed = other._computed;
    }
    return *this;
}

LeastSquaresTransform::~LeastSquaresTransform() = default;

void LeastSquaresTransform::write(Sink& sink) const
{
    if (_strategy)
        _strategy->write(sink);
    else
        sink.writeInt(LeastSquaresStrategy::NO_STRATEGY);
    sink.writeInt(_computed ? 1 : 0);
}

Sample LeastSquaresTransform::applyReverse(const Sample&)
{
    QUARN_ASSERT(false, "LeastSquaresTransform::applyReverse() called", "LeastSquaresTransform");
    return Sample();
}

// Once computed, later calls return true without refitting until clearComputed(). A failed
// decomposition leaves the flag false, so the next call tries again.
bool LeastSquaresTransform::compute()
{
    // A fit read without a strategy cannot be determined, like one short of points.
    if (!_strategy || !isDetermined())
        return false;
    if (!_computed) {
        _strategy->decompose(designMatrix());
        _computed = _strategy->valid();
        if (_computed)
            _coefficients = _strategy->solve(targetVector());
    }
    return _computed;
}
