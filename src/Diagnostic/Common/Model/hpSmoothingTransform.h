#pragma once
// Weighted Hodrick-Prescott (Whittaker) smoother: z minimises
//   sum (y_i - z_i)^2 + sum_j W[j + 1] (z_{j-1} - 2 z_j + z_{j+1})^2,
// that is (I + D^T V D) z = y with D the second differences. The weight of
// the difference centred on sample j is W[j + 1]; W[0] and W[1] are unused.
// The pentadiagonal system is factorised once (band LU with partial
// pivoting), so each apply is one O(n) substitution. Rows and columns of the
// band storage count from 1; index 0 is unused.

#include "Common/Model/MathVector.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "Diagnostic/Common/Model/Matrix.h"
#include "Diagnostic/Common/Model/WaveformTransform.h"

#include <cstdint>

class hpSmoothingTransform : public WaveformTransform {
public:
    // n = weights.size() samples, at least 4.
    explicit hpSmoothingTransform(const Waveform& weights);
    hpSmoothingTransform(const hpSmoothingTransform& other) = default;

    TransformType type() const override { return quarn::HP_SMOOTHING_TYPE; }
    // Replaces the first n samples by the smoothed signal; later ones stay.
    void apply(Waveform& signal) override;
    Waveform apply(const Waveform& signal) override;
    Transform* clone() const override { return new hpSmoothingTransform(*this); }
    // n: the samples it smooths.
    int size() const { return fSize; }

private:
    void buildSystem(const Waveform& weights);
    void factorise();
    void solveInPlace(std::vector<double>& b) const;

    int fSize;
    Matrix fBand;
    Matrix fLower;
    std::int32_t fM1 = 2;
    std::int32_t fM2 = 2;
    MathVector fPivotRows;
};
