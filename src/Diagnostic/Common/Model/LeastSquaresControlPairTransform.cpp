/*
 * Holds the control pairs of a polynomial least-squares fit and supplies the parts the fits share:
 * the stream record of the pairs, the target and input vectors, the design matrix and the error
 * measures. Every vector, matrix row and stream entry follows deque order, newest first, so row i
 * of the design matrix matches entry i of targetVector().
 */
#include "Diagnostic/Common/Model/LeastSquaresControlPairTransform.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/Waveform.h"

#include <cmath>
#include <cstdint>

namespace {
// Far beyond any fit a test records; a larger count is damage.
constexpr std::int32_t kMaximumStoredPairs = 1 << 20;
constexpr std::uint64_t kBytesPerPair = 16;

// The member pointer picks x or y. Entries keep deque order, front first, and no pairs gives a
// default MathVector.
MathVector vectorOf(const std::deque<ControlPair>& pairs, double (ControlPair::*coordinate)() const)
{
    if (pairs.empty())
        return MathVector();
    MathVector v(static_cast<int>(pairs.size()), 0.0);
    int i = 0;
    for (const ControlPair& pair : pairs)
        v[i++] = (pair.*coordinate)();
    return v;
}
} // namespace

LeastSquaresControlPairTransform::LeastSquaresControlPairTransform(Source& source) : LeastSquaresTransform(source)
{
    const std::int32_t count = source.readInt();
    if (!source.valid())
        return;
    const std::uint64_t remaining = source.remaining();
    // The count is bounded before the multiply, so count * 16 stays at most 2^24. With 100 bytes
    // left, a count of 7 needs 112 and is rejected.
    if (count < 0 || count > kMaximumStoredPairs ||
        (remaining != Source::unknownRemaining && static_cast<std::uint64_t>(count) * kBytesPerPair > remaining)) {
        source.invalidate();
        _computed = false;
        return;
    }
    // Reading stops at the first failed read; the pairs read so far are discarded below.
    for (std::int32_t i = 0; i < count && source.valid(); ++i) {
        const double x = source.readDouble();
        const double y = source.readDouble();
        _controlPairs.emplace_back(x, y);
    }
    bool damaged = !source.valid();
    for (const ControlPair& pair : _controlPairs)
        damaged = damaged || !std::isfinite(pair.x()) || !std::isfinite(pair.y());
    // A fit marked computed must be refittable: it needs its strategy.
    damaged = damaged || (_computed && !_strategy);
    if (damaged) {
        if (source.valid())
            source.invalidate();
        _controlPairs.clear();
        _computed = false;
    }
}

LeastSquaresControlPairTransform::~LeastSquaresControlPairTransform() = default;

void LeastSquaresControlPairTransform::refitAfterReading(Source& source)
{
    if (!_computed)
        return;
    // The stored flag is dropped first, so a transform read from an invalid source ends up not
    // computed without any fitting. A failed refit also leaves no pairs.
    _computed = false;
    if (!source.valid())
        return;
    if (!compute()) {
        source.invalidate();
        _controlPairs.clear();
    }
}

void LeastSquaresControlPairTransform::write(Sink& sink) const
{
    LeastSquaresTransform::write(sink);
    sink.writeUnsignedInt(static_cast<std::uint32_t>(_controlPairs.size()));
    // Pairs are written front first, and the stream constructor appends them in stream order, so
    // writing then reading keeps the pair order.
    for (const ControlPair& pair : _controlPairs) {
        sink.writeDouble(pair.x());
        sink.writeDouble(pair.y());
    }
}

MathVector LeastSquaresControlPairTransform::targetVector() const
{
    return vectorOf(_controlPairs, &ControlPair::y);
}

MathVector LeastSquaresControlPairTransform::inputVector() const
{
    return vectorOf(_controlPairs, &ControlPair::x);
}

double LeastSquaresControlPairTransform::errorOf(const ControlPair& pair)
{
    // Signed: the fitted value at x minus y, positive where the fit lies above the pair.
    return apply(Sample(pair.x())).value() - pair.y();
}

double LeastSquaresControlPairTransform::rmsError()
{
    QUARN_ASSERT(hasErrorMeasure(), "hasErrorMeasure()", "LeastSquaresTransform");
    QUARN_ASSERT(isComputed(), "isComputed()", "LeastSquaresTransform");
    double sum = 0.0;
    for (const ControlPair& pair : _controlPairs) {
        const double error = errorOf(pair);
        sum += error * error;
    }
    // For errors 3 and -4 this is sqrt((9 + 16) / 2), about 3.54.
    return std::sqrt(sum / static_cast<double>(_controlPairs.size()));
}

double LeastSquaresControlPairTransform::maxError()
{
    QUARN_ASSERT(hasErrorMeasure(), "hasErrorMeasure()", "LeastSquaresTransform");
    QUARN_ASSERT(isComputed(), "isComputed()", "LeastSquaresTransform");
    // Starting at 0 means no pairs gives 0; errors 3 and -4 give 4.
    double largest = 0.0;
    for (const ControlPair& pair : _controlPairs) {
        const double error = std::fabs(errorOf(pair));
        if (error > largest)
            largest = error;
    }
    return largest;
}

double LeastSquaresControlPairTransform::controlPairError(int index)
{
    QUARN_ASSERT((index >= 0) && (index < static_cast<int>(_controlPairs.size())),
                 "(index>=0)&&(index<_controlPairs.size())", "LeastSquaresTransform");
    return std::fabs(errorOf(_controlPairs[static_cast<std::size_t>(index)]));
}

void LeastSquaresControlPairTransform::addControlPair(const ControlPair& pair)
{
    _controlPairs.push_front(pair);
    _computed = false;
}

Matrix LeastSquaresControlPairTransform::polynomialDesignMatrix(int degree) const
{
    QUARN_ASSERT(isDetermined(), "isDetermined()", "LeastSquaresTransform");
    Matrix design(nControlPairs(), degree + 1);
    int row = 0;
    for (const ControlPair& pair : _controlPairs) {
        const double x = pair.x();
        // Only powers up to x^4 exist, so degree must be at most 4. For x = 2 and degree 2 the row
        // is 1, 2, 4.
        const double powers[] = {1.0, x, x * x, x * (x * x), x * (x * (x * x))};
        for (int column = 0; column <= degree; ++column)
            design(row, column) = powers[column];
        ++row;
    }
    return design;
}

void LeastSquaresControlPairTransform::applyToEverySample(Waveform& waveform)
{
    const int size = waveform.size();
    for (int i = 0; i < size; ++i) {
        Sample& sample = waveform[i];
        // The cast picks the per-sample apply overload, and its result replaces the sample through
        // the reference.
        sample = apply(static_cast<const Sample&>(sample));
    }
}
