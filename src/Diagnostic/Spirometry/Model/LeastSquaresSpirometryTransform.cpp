/*
 * Fits and applies a polynomial flow calibration with a zero offset. Rows are the calibration
 * strokes: addRow appends one and clears the computed state. The fit from the base class uses
 * designMatrix, with one row per stroke, and targetVector, which repeats the one target volume.
 * apply then evaluates the fitted coefficients on each sample. The reading constructor checks
 * every field, refits, and leaves an empty, uncomputed transform with an invalid source if
 * anything fails. rmsError and maxError summarise how far each stroke's fitted volume is from the
 * target.
 */
#include "Diagnostic/Spirometry/Model/LeastSquaresSpirometryTransform.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/RawSample.h"
#include "Diagnostic/Common/Model/Waveform.h"

#include <algorithm>
#include <cmath>

// fStoredComputed stays −1, so writeRecord writes the live computed flag for transforms built
// here.
LeastSquaresSpirometryTransform::LeastSquaresSpirometryTransform(const Volume& pTargetVolume, int pOrder,
                                                                 double pZeroOffset)
    : fTargetVolume(pTargetVolume), fOrder(pOrder), fZeroOffset(pZeroOffset)
{
}

// After the base class has read its part, the fields follow writeRecord's order from the target
// volume on: order, row count, rows, zero offset.
LeastSquaresSpirometryTransform::LeastSquaresSpirometryTransform(Source& pSource)
    : LeastSquaresTransform(pSource), fTargetVolume(pSource)
{
    // The flag read from the file is captured before clearComputed and compute below change
    // _computed, so writeRecord can write it back unchanged.
    fStoredComputed = _computed ? 1 : 0;
    fOrder = pSource.readInt();
    const std::int32_t lCount = pSource.readInt();
    // Because fOrder is at least 1 here, a negative or zero row count fails the lCount >= fOrder
    // test.
    bool lSound = pSource.valid() && fOrder >= 1 && fOrder <= maxOrder && lCount >= fOrder;
    // Each row takes at least its 4-byte count: a count the source cannot
    // hold is refused before anything is reserved.
    if (lSound && pSource.remaining() != Source::unknownRemaining &&
        static_cast<std::uint64_t>(lCount) > pSource.remaining() / 4)
        lSound = false;
    // Reading stops at the first row that fails, so no later row is read from a source in a bad
    // state.
    for (std::int32_t i = 0; lSound && i < lCount; ++i) {
        fRows.emplace_back(pSource);
        // A row must have exactly fOrder values to form a column set of the design matrix.
        lSound = pSource.valid() && fRows.back().size() == fOrder;
    }
    if (lSound) {
        fZeroOffset = pSource.readDouble();
        lSound = pSource.valid() && hasStrategy();
    }
    if (lSound) {
        clearComputed();
        // The fit is always redone from the rows, so a stored computed flag of 1 with bad
        // coefficients cannot be taken on trust.
        lSound = compute() && isFitted();
    }
    // Clearing the rows and coefficients means later use sees an undetermined, unfitted transform.
    // The order, target volume and offset keep whatever was read.
    if (!lSound) {
        pSource.invalidate();
        fRows.clear();
        _coefficients = MathVector();
        _computed = false;
    }
}

void LeastSquaresSpirometryTransform::write(Sink& pSink) const
{
    Transform::write(pSink);
    writeRecord(pSink);
}

void LeastSquaresSpirometryTransform::writeRecord(Sink& pSink) const
{
    if (_strategy)
        _strategy->write(pSink);
    else
        pSink.writeInt(LeastSquaresStrategy::NO_STRATEGY);
    // A read transform writes back the file's flag, not the result of its own refit.
    pSink.writeInt(fStoredComputed >= 0 ? fStoredComputed : (_computed ? 1 : 0));
    fTargetVolume.write(pSink);
    pSink.writeInt(fOrder);
    // The count is written unsigned but read back as a signed int, so counts above INT32_MAX would
    // read as negative and be refused.
    pSink.writeUnsignedInt(static_cast<std::uint32_t>(fRows.size()));
    for (const MathVector& lRow : fRows)
        lRow.write(pSink);
    pSink.writeDouble(fZeroOffset);
}

void LeastSquaresSpirometryTransform::addRow(const MathVector& pRow)
{
    fRows.push_back(pRow);
    // Any earlier fit no longer matches the rows, so compute must run again before the
    // coefficients describe all strokes.
    clearComputed();
}

bool LeastSquaresSpirometryTransform::isFitted() const
{
    // For example, an order of 3 with 2 coefficients fails here, as does any coefficient that is
    // NaN or infinite.
    if (!_computed || _coefficients.size() != fOrder)
        return false;
    for (int k = 0; k < _coefficients.size(); ++k)
        if (!std::isfinite(_coefficients[k]))
            return false;
    return true;
}

Sample LeastSquaresSpirometryTransform::apply(const Sample& pSample)
{
    // The difference and the sum are kept in long double to limit rounding when high powers of the
    // difference are taken.
    const long double lD = static_cast<long double>(pSample.value()) - fZeroOffset;
    long double lAcc = 0.0L;
    const int lTerms = std::min<int>(fOrder, _coefficients.size());
    // This is Horner's scheme with one extra factor of d. For three coefficients it gives ((c2·d +
    // c1)·d + c0)·d = c0·d + c1·d² + c2·d³, so a sample equal to the offset maps to exactly zero.
    // With no coefficients the loop does not run and the result is 0.
    for (int k = lTerms - 1; k >= 0; --k)
        lAcc = (_coefficients[k] + lAcc) * lD;
    return Sample(static_cast<double>(lAcc));
}

Sample LeastSquaresSpirometryTransform::apply(const RawSample& pSample)
{
    // Raw samples go through the same evaluation after conversion to double.
    return apply(Sample(static_cast<double>(pSample.value())));
}

void LeastSquaresSpirometryTransform::apply(Waveform& pWaveform)
{
    // The waveform is converted in place, one sample at a time.
    for (int i = 0; i < pWaveform.size(); ++i)
        pWaveform[i] = apply(static_cast<const Sample&>(pWaveform[i]));
}

Matrix LeastSquaresSpirometryTransform::designMatrix() const
{
    QUARN_ASSERT(isDetermined(), "isDetermined()", "LeastSquaresSpirometryTransform");
    // The matrix has rowCount × fOrder entries, and row i is stroke i's values.
    Matrix lMatrix(rowCount(), fOrder);
    for (int i = 0; i < rowCount(); ++i)
        lMatrix.setRow(i, fRows[i]);
    return lMatrix;
}

MathVector LeastSquaresSpirometryTransform::targetVector() const
{
    QUARN_ASSERT(isDetermined(), "isDetermined()", "LeastSquaresSpirometryTransform");
    // Every stroke is fitted to the same volume, so the target vector is that volume in litres
    // repeated once per row.
    return MathVector(rowCount(), fTargetVolume.litres());
}

double LeastSquaresSpirometryTransform::residual(const MathVector& pRow) const
{
    // This is the stroke's fitted volume, the product of the coefficients and the row, minus the
    // target. It is positive when the calibration over-reads.
    return (_coefficients * pRow) - fTargetVolume.litres();
}

double LeastSquaresSpirometryTransform::rmsError() const
{
    QUARN_ASSERT(hasErrorMeasure(), "hasErrorMeasure()", "LeastSquaresSpirometryTransform");
    QUARN_ASSERT(isComputed(), "isComputed()", "LeastSquaresSpirometryTransform");
    long double lSum = 0.0L;
    for (const MathVector& lRow : fRows) {
        const double lE = residual(lRow);
        lSum += static_cast<long double>(lE) * lE;
    }
    // Dividing by rowCount cannot divide by zero, because hasErrorMeasure requires more rows than
    // the order.
    return std::sqrt(static_cast<double>(lSum / rowCount()));
}

double LeastSquaresSpirometryTransform::maxError() const
{
    QUARN_ASSERT(hasErrorMeasure(), "hasErrorMeasure()", "LeastSquaresSpirometryTransform");
    QUARN_ASSERT(isComputed(), "isComputed()", "LeastSquaresSpirometryTransform");
    double lMax = 0.0;
    // The maximum starts at 0, so the result is the largest absolute residual and is never
    // negative.
    for (const MathVector& lRow : fRows)
        lMax = std::max(lMax, std::fabs(residual(lRow)));
    return lMax;
}
