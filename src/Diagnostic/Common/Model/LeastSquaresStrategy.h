#pragma once
// How a least-squares fit solves its system. Stored as its int32 code.

#include "Common/Model/MathVector.h"
#include "Diagnostic/Common/Model/Matrix.h"

#include <cstdint>

class Sink;
class Source;

class LeastSquaresStrategy {
public:
    // Codes of the stored strategies; 0 stands for none.
    static constexpr std::int32_t NO_STRATEGY = 0;
    static constexpr std::int32_t SVD_STRATEGY = 1;

    virtual void write(Sink& sink) const;
    virtual ~LeastSquaresStrategy() = default;
    // A decomposition exists and is usable.
    virtual bool valid() const = 0;
    virtual LeastSquaresStrategy* clone() const = 0;
    virtual void decompose(const Matrix& designMatrix) = 0;
    // The coefficients for the right-hand side; needs valid().
    virtual MathVector solve(const MathVector& rightHandSide) = 0;

    std::int32_t code() const { return fCode; }

    // Reads a code: a new strategy for a known one (owned by the caller),
    // null for any other.
    static LeastSquaresStrategy* createFromP(Source& source);

protected:
    explicit LeastSquaresStrategy(std::int32_t code) : fCode(code) {}
    LeastSquaresStrategy(const LeastSquaresStrategy&) = default;
    LeastSquaresStrategy& operator=(const LeastSquaresStrategy&) = default;

private:
    std::int32_t fCode;
};
