/*
 * Serializes a least-squares strategy as its int32 code alone and rebuilds one from that code. It
 * also implements the SVD strategy, which keeps the decomposition of the latest design matrix and
 * solves right-hand sides against it.
 */
#include "Diagnostic/Common/Model/LeastSquaresStrategy.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/SVDLeastSquaresStrategy.h"

void LeastSquaresStrategy::write(Sink& sink) const
{
    sink.writeInt(fCode);
}

// Code 1 with the source still valid gives a fresh, undecomposed SVD strategy; 0, any other code
// or a failed read gives null.
LeastSquaresStrategy* LeastSquaresStrategy::createFromP(Source& source)
{
    const std::int32_t code = source.readInt();
    if (code == SVD_STRATEGY && source.valid())
        return new SVDLeastSquaresStrategy();
    return nullptr;
}

SVDLeastSquaresStrategy::SVDLeastSquaresStrategy(const SVDLeastSquaresStrategy& other)
    : LeastSquaresStrategy(other),
      fDecomposition(other.fDecomposition ? std::make_unique<SVD>(*other.fDecomposition) : nullptr)
{
}

void SVDLeastSquaresStrategy::decompose(const Matrix& designMatrix)
{
    fDecomposition = std::make_unique<SVD>(designMatrix, true);
}

void SVDLeastSquaresStrategy::decomposeWithoutCopy(const Matrix& designMatrix)
{
    fDecomposition = std::make_unique<SVD>(designMatrix, false);
}

MathVector SVDLeastSquaresStrategy::solve(const MathVector& rightHandSide)
{
    // valid() must hold here, so decompose or decomposeWithoutCopy has to run first.
    QUARN_ASSERT(valid(), "valid()", "LeastSquaresStrategy");
    return fDecomposition->solve(rightHandSide, 1);
}
