#include "Diagnostic/Common/Model/hpSmoothingTransform.h"

#include "Common/Model/Assertion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {
// Stands in for a zero pivot, so a singular band still factorises.
constexpr double kTiny = 1e-20;

int sizeOf(const Waveform& weights)
{
    QUARN_ASSERT(weights.valid() && weights.size() >= 4, "weights.size() >= 4", "hpSmoothingTransform");
    return weights.size();
}
} // namespace

hpSmoothingTransform::hpSmoothingTransform(const Waveform& weights) : fSize(sizeOf(weights))
{
    // Every value is written before it is read: no zeroing of the n-long arrays.
    const auto n = static_cast<std::size_t>(fSize);
    auto lFactors = std::make_shared<Factors>();
    lFactors->upper = std::make_unique_for_overwrite<double[]>(bandWidth * n);
    lFactors->lower = std::make_unique_for_overwrite<double[]>(2 * n);
    lFactors->pivotRows = std::make_unique_for_overwrite<std::int32_t[]>(n);
    buildSystem(weights, lFactors->upper.get());
    factorise(fSize, *lFactors);
    fFactors = std::move(lFactors);
}

void hpSmoothingTransform::buildSystem(const Waveform& weights, double* band) const
{
    const int n = fSize;
    const Sample* lWeights = weights.data();
    const auto w = [&](int i) { return lWeights[i].value(); };
    // The system row of sample r holds the offsets -2 to +2 from its first
    // one inside the matrix on: the first two rows start at their diagonal
    // and at the offset -1, the last two end with zeros.
    const auto setRow = [&](int r, double c0, double c1, double c2, double c3, double c4) {
        double* lRow = band + static_cast<std::size_t>(bandWidth) * r;
        lRow[0] = c0;
        lRow[1] = c1;
        lRow[2] = c2;
        lRow[3] = c3;
        lRow[4] = c4;
    };
    setRow(0, 1.0 + w(2), -2.0 * w(2), w(2), 0.0, 0.0);
    setRow(1, -2.0 * w(2), 1.0 + 4.0 * w(2) + w(3), -2.0 * (w(2) + w(3)), w(3), 0.0);
    for (int r = 2; r <= n - 3; ++r)
        setRow(r, w(r), -2.0 * (w(r) + w(r + 1)), 1.0 + w(r) + 4.0 * w(r + 1) + w(r + 2),
               -2.0 * (w(r + 1) + w(r + 2)), w(r + 2));
    setRow(n - 2, w(n - 2), -2.0 * (w(n - 2) + w(n - 1)), 1.0 + w(n - 2) + 4.0 * w(n - 1), -2.0 * w(n - 1), 0.0);
    setRow(n - 1, w(n - 1), -2.0 * w(n - 1), 1.0 + w(n - 1), 0.0, 0.0);
}

void hpSmoothingTransform::factorise(int n, Factors& factors)
{
    double* a = factors.upper.get();
    const auto row = [a](int r) { return a + static_cast<std::size_t>(bandWidth) * r; };
    for (int k = 0; k < n; ++k) {
        const int last = std::min(k + 2, n - 1);
        double* lRowK = row(k);
        // Partial pivoting within the band; the first of equal candidates wins.
        double pivot = lRowK[0];
        int pivotRow = k;
        for (int j = k + 1; j <= last; ++j) {
            if (std::fabs(row(j)[0]) > std::fabs(pivot)) {
                pivot = row(j)[0];
                pivotRow = j;
            }
        }
        factors.pivotRows[static_cast<std::size_t>(k)] = pivotRow;
        if (pivot == 0.0)
            lRowK[0] = kTiny;
        if (pivotRow != k)
            std::swap_ranges(lRowK, lRowK + bandWidth, row(pivotRow));
        // Each row below loses its first value and moves left by one.
        for (int i = k + 1; i <= last; ++i) {
            double* lRowI = row(i);
            const double multiplier = lRowI[0] / lRowK[0];
            factors.lower[2 * static_cast<std::size_t>(k) + static_cast<std::size_t>(i - k - 1)] = multiplier;
            for (int j = 1; j < bandWidth; ++j)
                lRowI[j - 1] = lRowI[j] - multiplier * lRowK[j];
            lRowI[bandWidth - 1] = 0.0;
        }
    }
}

namespace {

// The substitutions of Count signals side by side, each in the order one
// signal alone takes.
template <std::size_t Count>
void substituteTogether(int n, const double* a, const double* pLower, const std::int32_t* pPivotRows,
                        Sample* const* pSignals)
{
    constexpr int width = hpSmoothingTransform::bandWidth;
    Sample* b[Count];
    std::copy(pSignals, pSignals + Count, b);
    for (int k = 0; k < n; ++k) {
        const int pivotRow = pPivotRows[k];
        if (pivotRow != k)
            for (std::size_t c = 0; c < Count; ++c)
                std::swap(b[c][k], b[c][pivotRow]);
        const int last = std::min(k + 2, n - 1);
        for (int i = k + 1; i <= last; ++i) {
            const double l = pLower[2 * static_cast<std::size_t>(k) + static_cast<std::size_t>(i - k - 1)];
            for (std::size_t c = 0; c < Count; ++c)
                b[c][i] = Sample(b[c][i].value() - l * b[c][k].value());
        }
    }

    // Row i reaches the i + 1 .. i + 4 values already solved, fewer at the end.
    const auto solveRow = [&](int i, int reach) {
        const double* lRow = a + static_cast<std::size_t>(width) * i;
        for (std::size_t c = 0; c < Count; ++c) {
            double sum = b[c][i].value();
            for (int k = 1; k < reach; ++k)
                sum -= lRow[k] * b[c][i + k].value();
            b[c][i] = Sample(sum / lRow[0]);
        }
    };
    int i = n - 1;
    for (int reach = 1; i >= 0 && reach < width; --i, ++reach)
        solveRow(i, reach);
    for (; i >= 0; --i)
        solveRow(i, width);
}

} // namespace

void hpSmoothingTransform::solveInPlace(Sample* const* b, std::size_t count) const
{
    const double* a = fFactors->upper.get();
    const double* lLower = fFactors->lower.get();
    const std::int32_t* lPivotRows = fFactors->pivotRows.get();
    // Four at a time at most: their chains of dependent steps overlap, and
    // their values stay in the registers.
    for (std::size_t lFirst = 0; lFirst < count; lFirst += 4) {
        Sample* const* lSignals = b + lFirst;
        switch (std::min<std::size_t>(count - lFirst, 4)) {
        case 1:
            substituteTogether<1>(fSize, a, lLower, lPivotRows, lSignals);
            break;
        case 2:
            substituteTogether<2>(fSize, a, lLower, lPivotRows, lSignals);
            break;
        case 3:
            substituteTogether<3>(fSize, a, lLower, lPivotRows, lSignals);
            break;
        default:
            substituteTogether<4>(fSize, a, lLower, lPivotRows, lSignals);
            break;
        }
    }
}

void hpSmoothingTransform::apply(Waveform& signal) { applyTogether({&signal}); }

void hpSmoothingTransform::applyTogether(const std::vector<Waveform*>& pSignals)
{
    std::vector<Sample*> lSamples;
    lSamples.reserve(pSignals.size());
    for (Waveform* lSignal : pSignals) {
        QUARN_ASSERT(lSignal->valid() && lSignal->size() >= fSize, "signal.size() >= n", "hpSmoothingTransform");
        lSamples.push_back(lSignal->writableData());
    }
    solveInPlace(lSamples.data(), lSamples.size());
}

Waveform hpSmoothingTransform::apply(const Waveform& signal)
{
    Waveform copy(signal);
    apply(copy);
    return copy;
}
