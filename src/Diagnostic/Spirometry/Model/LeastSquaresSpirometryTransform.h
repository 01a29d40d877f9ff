#pragma once
// A spirometer's flow calibration: the polynomial without constant term
// f(x) = c0 (x - x0) + c1 (x - x0)^2 + ... + c(N-1) (x - x0)^N, fitted so
// that every recorded calibration stroke (one row of N values) integrates to
// the stroke's known volume. x0, the sample value of zero flow, is replaced
// before each trial is converted.

#include "Common/Model/MathVector.h"
#include "Common/Model/Volume.h"
#include "Diagnostic/Common/Model/LeastSquaresTransform.h"

#include <vector>

class LeastSquaresSpirometryTransform : public LeastSquaresTransform {
public:
    // Orders above this are refused from files: no spirometer fits more.
    static constexpr int maxOrder = 16;

    // No rows, not computed, the transform factory's strategy.
    LeastSquaresSpirometryTransform(const Volume& pTargetVolume, int pOrder, double pZeroOffset);
    // Reads the record (without type code) and fits it whatever its stored
    // computed flag says. A record that cannot be fitted (no strategy, order
    // outside 1 to maxOrder, fewer rows than the order, a row of another
    // length, a singular or non-finite fit) makes the source invalid.
    explicit LeastSquaresSpirometryTransform(Source& pSource);
    LeastSquaresSpirometryTransform(const LeastSquaresSpirometryTransform& pOther) = default;
    LeastSquaresSpirometryTransform& operator=(const LeastSquaresSpirometryTransform& pOther) = default;

    // As every stored transform: the type code, then the record.
    void write(Sink& pSink) const override;
    // The record without type code, as the calibration holds it. The stored
    // computed flag is written back as it was read.
    void writeRecord(Sink& pSink) const;
    TransformType type() const override { return quarn::SPIROMETRY_LEAST_SQUARES_TYPE; }
    void apply(Waveform& pWaveform) override;
    Transform* clone() const override { return new LeastSquaresSpirometryTransform(*this); }
    Sample apply(const Sample& pSample) override;
    Sample apply(const RawSample& pSample) override;
    Matrix designMatrix() const override;
    MathVector targetVector() const override;
    bool isDetermined() const override { return rowCount() >= fOrder; }
    bool hasErrorMeasure() const override { return rowCount() > fOrder; }
    virtual double rmsError() const;
    virtual double maxError() const;

    void setZeroOffset(double pZeroOffset) { fZeroOffset = pZeroOffset; }
    double zeroOffset() const { return fZeroOffset; }
    int order() const { return fOrder; }
    int rowCount() const { return static_cast<int>(fRows.size()); }
    const Volume& targetVolume() const { return fTargetVolume; }
    // Appends one stroke's row (N values); the fit must be computed again.
    void addRow(const MathVector& pRow);
    // Fitted, with finite coefficients.
    bool isFitted() const;

    using LeastSquaresTransform::coefficients;

private:
    double residual(const MathVector& pRow) const;

    Volume fTargetVolume;
    std::int32_t fOrder = 0;
    std::vector<MathVector> fRows;
    double fZeroOffset = 0.0;
    // The computed flag as the file held it; -1 for a transform made here.
    std::int32_t fStoredComputed = -1;
};
