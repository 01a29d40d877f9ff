#include "Diagnostic/Common/Model/hpSmoothingTransform.h"

#include "Common/Model/Assertion.h"

#include <algorithm>
#include <cmath>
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

hpSmoothingTransform::hpSmoothingTransform(const Waveform& weights)
    : fSize(sizeOf(weights)),
      fBand(fSize + 1, 6),
      fLower(fSize + 1, 3),
      fPivotRows(fSize + 1, 0.0)
{
    buildSystem(weights);
    factorise();
}

void hpSmoothingTransform::buildSystem(const Waveform& weights)
{
    const int n = fSize;
    const auto w = [&](int i) { return weights[i].value(); };
    // Band row r + 1 holds the system row of sample r; columns 1 to 5 are the
    // offsets -2 to +2.
    const auto setRow = [&](int r, double m2, double m1, double d, double p1, double p2) {
        fBand(r + 1, 0) = 0.0;
        fBand(r + 1, 1) = m2;
        fBand(r + 1, 2) = m1;
        fBand(r + 1, 3) = d;
        fBand(r + 1, 4) = p1;
        fBand(r + 1, 5) = p2;
    };
    setRow(0, 0.0, 0.0, 1.0 + w(2), -2.0 * w(2), w(2));
    setRow(1, 0.0, -2.0 * w(2), 1.0 + 4.0 * w(2) + w(3), -2.0 * (w(2) + w(3)), w(3));
    for (int r = 2; r <= n - 3; ++r)
        setRow(r, w(r), -2.0 * (w(r) + w(r + 1)), 1.0 + w(r) + 4.0 * w(r + 1) + w(r + 2),
               -2.0 * (w(r + 1) + w(r + 2)), w(r + 2));
    setRow(n - 2, w(n - 2), -2.0 * (w(n - 2) + w(n - 1)), 1.0 + w(n - 2) + 4.0 * w(n - 1), -2.0 * w(n - 1), 0.0);
    setRow(n - 1, w(n - 1), -2.0 * w(n - 1), 1.0 + w(n - 1), 0.0, 0.0);
}

void hpSmoothingTransform::factorise()
{
    const int n = fSize;
    const int width = fM1 + fM2 + 1;
    Matrix& a = fBand;

    // The first m1 rows lack their leftmost diagonals: move them to the
    // left edge so every row starts at column 1.
    int reach = fM1;
    for (int i = 1; i <= fM1; ++i) {
        for (int j = fM1 + 2 - i; j <= width; ++j)
            a(i, j - reach) = a(i, j);
        --reach;
        for (int j = width - reach; j <= width; ++j)
            a(i, j) = 0.0;
    }

    reach = fM1;
    for (int k = 1; k <= n; ++k) {
        // Partial pivoting within the band; the first of equal candidates wins.
        double pivot = a(k, 1);
        int pivotRow = k;
        if (reach < n)
            ++reach;
        for (int j = k + 1; j <= reach; ++j) {
            if (std::fabs(a(j, 1)) > std::fabs(pivot)) {
                pivot = a(j, 1);
                pivotRow = j;
            }
        }
        fPivotRows[k] = pivotRow;
        if (pivot == 0.0)
            a(k, 1) = kTiny;
        if (pivotRow != k)
            for (int j = 1; j <= width; ++j)
                std::swap(a(k, j), a(pivotRow, j));
        for (int i = k + 1; i <= reach; ++i) {
            const double multiplier = a(i, 1) / a(k, 1);
            fLower(k, i - k) = multiplier;
            for (int j = 2; j <= width; ++j)
                a(i, j - 1) = a(i, j) - multiplier * a(k, j);
            a(i, width) = 0.0;
        }
    }
}

void hpSmoothingTransform::solveInPlace(std::vector<double>& b) const
{
    const int n = fSize;
    const int width = fM1 + fM2 + 1;
    const Matrix& a = fBand;

    int reach = fM1;
    for (int k = 1; k <= n; ++k) {
        const int pivotRow = static_cast<int>(fPivotRows[k]);
        if (pivotRow != k)
            std::swap(b[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(pivotRow)]);
        if (reach < n)
            ++reach;
        for (int i = k + 1; i <= reach; ++i)
            b[static_cast<std::size_t>(i)] -= fLower(k, i - k) * b[static_cast<std::size_t>(k)];
    }

    reach = 1;
    for (int i = n; i >= 1; --i) {
        double sum = b[static_cast<std::size_t>(i)];
        for (int k = 2; k <= reach; ++k)
            sum -= a(i, k) * b[static_cast<std::size_t>(k + i - 1)];
        b[static_cast<std::size_t>(i)] = sum / a(i, 1);
        if (reach < width)
            ++reach;
    }
}

void hpSmoothingTransform::apply(Waveform& signal)
{
    QUARN_ASSERT(signal.valid() && signal.size() >= fSize, "signal.size() >= n", "hpSmoothingTransform");
    const Sample* lIn = signal.data();
    std::vector<double> b(static_cast<std::size_t>(fSize) + 1);
    b[0] = 0.0;
    for (int r = 1; r <= fSize; ++r)
        b[static_cast<std::size_t>(r)] = lIn[r - 1].value();
    solveInPlace(b);
    Sample* lOut = signal.writableData();
    for (int r = 1; r <= fSize; ++r)
        lOut[r - 1] = Sample(b[static_cast<std::size_t>(r)]);
}

Waveform hpSmoothingTransform::apply(const Waveform& signal)
{
    Waveform copy(signal);
    apply(copy);
    return copy;
}
