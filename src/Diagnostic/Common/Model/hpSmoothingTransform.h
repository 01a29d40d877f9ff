#pragma once
// Weighted Hodrick-Prescott (Whittaker) smoother: z minimises
//   sum (y_i - z_i)^2 + sum_j W[j + 1] (z_{j-1} - 2 z_j + z_{j+1})^2,
// that is (I + D^T V D) z = y with D the second differences. The weight of
// the difference centred on sample j is W[j + 1]; W[0] and W[1] are unused.
// The pentadiagonal system is factorised once (band LU with partial
// pivoting), so each apply is one O(n) substitution in the signal's own
// samples.

#include "Diagnostic/Common/Model/Waveform.h"
#include "Diagnostic/Common/Model/WaveformTransform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class hpSmoothingTransform : public WaveformTransform {
public:
    // n = weights.size() samples, at least 4.
    explicit hpSmoothingTransform(const Waveform& weights);
    // Copies share the factors, which nothing changes once made.
    hpSmoothingTransform(const hpSmoothingTransform& other) = default;

    TransformType type() const override { return quarn::HP_SMOOTHING_TYPE; }
    // Replaces the first n samples by the smoothed signal; later ones stay.
    void apply(Waveform& signal) override;
    Waveform apply(const Waveform& signal) override;
    // Each signal as apply(signal) smooths it, side by side: the
    // substitutions, a chain of dependent steps each, overlap.
    void applyTogether(const std::vector<Waveform*>& pSignals);
    Transform* clone() const override { return new hpSmoothingTransform(*this); }
    // n: the samples it smooths.
    int size() const { return fSize; }

    // Two diagonals below the main one and two above.
    static constexpr int bandWidth = 5;

private:
    // Row r of the upper factor holds its bandWidth values from the
    // diagonal rightward; row r of the lower one its two multipliers.
    struct Factors {
        std::unique_ptr<double[]> upper;
        std::unique_ptr<double[]> lower;
        std::unique_ptr<std::int32_t[]> pivotRows;
    };
    void buildSystem(const Waveform& weights, double* band) const;
    static void factorise(int n, Factors& factors);
    void solveInPlace(Sample* const* b, std::size_t count) const;

    int fSize;
    std::shared_ptr<const Factors> fFactors;
};
