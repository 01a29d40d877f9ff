/*
 * Computes the singular value decomposition A = U W V^T of an m x n matrix with m at least n. It
 * uses Householder bidiagonalisation followed by implicitly shifted QR sweeps. U overwrites a copy
 * of A, the singular values go to fW unsorted, and V is n x n. Intermediate sums are carried in
 * long double and stored back as double. solve applies V diag(1/w) U^T b, optionally zeroing
 * singular values below a fraction of the largest, and then passes the result to improve. The
 * edited values are rebuilt only when fEditPending is set.
 */
#include "Diagnostic/Common/Model/SVD.h"

#include "Common/Model/Assertion.h"

#include <algorithm>
#include <cmath>

namespace {

using Real = long double;

// sqrt(a^2 + b^2) without overflow or destructive underflow.
Real hypotenuse(Real a, Real b)
{
    const Real absA = std::fabs(a);
    const Real absB = std::fabs(b);
    // Dividing by the larger magnitude keeps r in [0, 1] so r * r cannot overflow; for example, a
    // = 3e300 and b = 4e300 give r = 0.75 and 4e300 * 1.25 = 5e300.
    if (absA > absB) {
        const Real r = absB / absA;
        return absA * std::sqrt(1.0L + r * r);
    }
    // Both are zero here, so 0 is returned instead of computing 0 / 0.
    if (absB == 0.0L)
        return 0.0L;
    const Real r = absA / absB;
    return absB * std::sqrt(1.0L + r * r);
}

// |a| with the sign of b (b == 0 counts as positive).
Real withSignOf(Real a, Real b)
{
    return b >= 0.0L ? std::fabs(a) : -std::fabs(a);
}

MathVector vectorOf(const std::vector<double>& values)
{
    // With no columns, a default vector is returned, matching what solve returns.
    if (values.empty())
        return MathVector();
    MathVector result(static_cast<int>(values.size()), 0.0);
    for (std::size_t i = 0; i < values.size(); ++i)
        result[static_cast<int>(i)] = values[i];
    return result;
}

} // namespace

// U starts as a copy of A and is overwritten in place; fW gets one slot per column, with a
// negative count clamped to 0.
SVD::SVD(const Matrix& a, bool keepMatrix)
    : LinearSolver(a, keepMatrix),
      fU(a),
      fW(static_cast<std::size_t>(std::max(a.cols(), 0)), 0.0),
      fV(a.cols(), a.cols())
{
    // The reduction and the accumulation into u below rely on having at least as many rows as
    // columns.
    QUARN_ASSERT(rows() >= columns(), "m >= n", "SVD");
    decompose();
}

void SVD::decompose()
{
    const int m = rows();
    const int n = columns();
    // With no columns, there is nothing to decompose, and w and v stay empty.
    if (n == 0)
        return;
    Matrix& u = fU;
    Matrix& v = fV;
    std::vector<double>& w = fW;
    std::vector<double> rv1(static_cast<std::size_t>(n), 0.0);

    Real g = 0.0L, scale = 0.0L, anorm = 0.0L;
    Real f, h, s;
    int l = 0;

    // 1. Householder reduction to bidiagonal form: the diagonal goes to w,
    // the superdiagonal to rv1 (rv1[0] stays 0).
    for (int i = 0; i < n; ++i) {
        l = i + 1;
        // The superdiagonal from the previous step's row reflection is stored here; it is 0 for i
        // = 0 because scale and g start at 0.
        rv1[i] = static_cast<double>(scale * g);
        g = s = scale = 0.0L;
        if (i < m) {
            // Scaling by the sum of magnitudes keeps the squared sum from overflowing; an all-zero
            // column skips the reflection and leaves w[i] = 0.
            for (int k = i; k < m; ++k)
                scale += std::fabs(u(k, i));
            if (scale != 0.0L) {
                for (int k = i; k < m; ++k) {
                    u(k, i) = static_cast<double>(u(k, i) / scale);
                    s += static_cast<Real>(u(k, i)) * u(k, i);
                }
                f = u(i, i);
                // g takes the sign opposite to f so that f - g adds magnitudes instead of
                // cancelling; for example, f = 3 and s = 25 give g = -5, u(i,i) = 8 and h = -15 -
                // 25 = -40.
                g = -withSignOf(std::sqrt(s), f);
                h = f * g - s;
                u(i, i) = static_cast<double>(f - g);
                // Each later column is reflected by adding its projection onto the reflector
                // column, divided by h.
                for (int j = l; j < n; ++j) {
                    s = 0.0L;
                    for (int k = i; k < m; ++k)
                        s += static_cast<Real>(u(k, i)) * u(k, j);
                    f = s / h;
                    for (int k = i; k < m; ++k)
                        u(k, j) = static_cast<double>(u(k, j) + f * u(k, i));
                }
                // Undoes the scaling on the stored reflector, which step 2b reuses.
                for (int k = i; k < m; ++k)
                    u(k, i) = static_cast<double>(u(k, i) * scale);
            }
        }
        w[i] = static_cast<double>(scale * g);
        g = s = scale = 0.0L;
        // The row reflector clears the entries right of the superdiagonal; the last column has
        // none, so it is skipped.
        if (i < m && i != n - 1) {
            for (int k = l; k < n; ++k)
                scale += std::fabs(u(i, k));
            if (scale != 0.0L) {
                for (int k = l; k < n; ++k) {
                    u(i, k) = static_cast<double>(u(i, k) / scale);
                    s += static_cast<Real>(u(i, k)) * u(i, k);
                }
                f = u(i, l);
                g = -withSignOf(std::sqrt(s), f);
                h = f * g - s;
                u(i, l) = static_cast<double>(f - g);
                for (int k = l; k < n; ++k)
                    rv1[k] = static_cast<double>(u(i, k) / h);
                for (int j = l; j < m; ++j) {
                    s = 0.0L;
                    for (int k = l; k < n; ++k)
                        s += static_cast<Real>(u(j, k)) * u(i, k);
                    for (int k = l; k < n; ++k)
                        u(j, k) = static_cast<double>(u(j, k) + s * rv1[k]);
                }
                for (int k = l; k < n; ++k)
                    u(i, k) = static_cast<double>(u(i, k) * scale);
            }
        }
        // anorm, the largest |w| + |rv1| seen, is the scale against which step 3 judges terms
        // negligible.
        anorm = std::max(anorm, static_cast<Real>(std::fabs(w[i])) + std::fabs(rv1[i]));
    }

    // 2a. Accumulate the right-hand transformations into v.
    for (int i = n - 1; i >= 0; --i) {
        if (i < n - 1) {
            if (g != 0.0L) {
                // The two divisions in this order keep a tiny g from underflowing.
                for (int j = l; j < n; ++j)
                    v(j, i) = static_cast<double>((u(i, j) / u(i, l)) / g);
                for (int j = l; j < n; ++j) {
                    s = 0.0L;
                    for (int k = l; k < n; ++k)
                        s += static_cast<Real>(u(i, k)) * v(k, j);
                    for (int k = l; k < n; ++k)
                        v(k, j) = static_cast<double>(v(k, j) + s * v(k, i));
                }
            }
            // Clears row and column i beyond the diagonal before the unit diagonal is set.
            for (int j = l; j < n; ++j) {
                v(i, j) = 0.0;
                v(j, i) = 0.0;
            }
        }
        v(i, i) = 1.0;
        g = rv1[i];
        l = i;
    }

    // 2b. Accumulate the left-hand transformations into u.
    for (int i = std::min(m, n) - 1; i >= 0; --i) {
        l = i + 1;
        g = w[i];
        for (int j = l; j < n; ++j)
            u(i, j) = 0.0;
        // A zero singular value gives a zero column with a unit diagonal instead of a division by
        // zero.
        if (g != 0.0L) {
            g = 1.0L / g;
            for (int j = l; j < n; ++j) {
                s = 0.0L;
                for (int k = l; k < m; ++k)
                    s += static_cast<Real>(u(k, i)) * u(k, j);
                f = (s / u(i, i)) * g;
                for (int k = i; k < m; ++k)
                    u(k, j) = static_cast<double>(u(k, j) + f * u(k, i));
            }
            for (int j = i; j < m; ++j)
                u(j, i) = static_cast<double>(u(j, i) * g);
        } else {
            for (int j = i; j < m; ++j)
                u(j, i) = 0.0;
        }
        u(i, i) += 1.0;
    }

    // 3. Diagonalise the bidiagonal form, one singular value at a time from
    // the bottom. The split tests compare in extended precision: a term is
    // negligible when adding it to anorm leaves anorm unchanged.
    for (int k = n - 1; k >= 0; --k) {
        for (int its = 0; its < NUM_ITERATIONS; ++its) {
            bool cancel = true;
            int split = k;
            for (; split >= 0; --split) {
                // split == 0 always stops the scan because rv1[0] is 0. cancel stays true only
                // when w[split - 1] is negligible while rv1[split] is not.
                if (split == 0 || std::fabs(rv1[split]) + anorm == anorm) {
                    cancel = false;
                    break;
                }
                if (std::fabs(w[split - 1]) + anorm == anorm)
                    break;
            }
            if (split < 0)
                split = 0;
            if (cancel) {
                // w[split - 1] is negligible: chase rv1[split..k] away.
                const int nm = split - 1;
                Real c = 0.0L;
                s = 1.0L;
                for (int i = split; i <= k; ++i) {
                    f = s * rv1[i];
                    rv1[i] = static_cast<double>(c * rv1[i]);
                    // Once the rotated term is negligible, the rest of the chase would change
                    // nothing.
                    if (std::fabs(f) + anorm == anorm)
                        break;
                    g = w[i];
                    h = hypotenuse(f, g);
                    w[i] = static_cast<double>(h);
                    h = 1.0L / h;
                    c = g * h;
                    s = -f * h;
                    for (int j = 0; j < m; ++j) {
                        const Real y = u(j, nm);
                        const Real z = u(j, i);
                        u(j, nm) = static_cast<double>(y * c + z * s);
                        u(j, i) = static_cast<double>(z * c - y * s);
                    }
                }
            }
            Real z = w[k];
            // Converged: w[k] is made non-negative by negating the matching column of v, which
            // leaves U W V^T unchanged.
            if (split == k) {
                if (z < 0.0L) {
                    w[k] = static_cast<double>(-z);
                    for (int j = 0; j < n; ++j)
                        v(j, k) = -v(j, k);
                }
                break;
            }
            // Wilkinson shift from the bottom 2 x 2 minor.
            Real x = w[split];
            const int nm = k - 1;
            Real y = w[nm];
            g = rv1[nm];
            h = rv1[k];
            // f becomes the first entry of the shifted column, which starts the bulge chase below.
            f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0L * h * y);
            g = hypotenuse(f, 1.0L);
            f = ((x - z) * (x + z) + h * ((y / (f + withSignOf(g, f))) - h)) / x;
            // One QR sweep of Givens rotations.
            Real c = 1.0L;
            s = 1.0L;
            // Each j rotates columns j and j + 1 of v and then of u, pushing the bulge one row
            // down.
            for (int j = split; j <= nm; ++j) {
                const int i = j + 1;
                g = rv1[i];
                y = w[i];
                h = s * g;
                g = c * g;
                z = hypotenuse(f, h);
                rv1[j] = static_cast<double>(z);
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = g * c - x * s;
                h = y * s;
                y *= c;
                for (int jj = 0; jj < n; ++jj) {
                    const Real vx = v(jj, j);
                    const Real vz = v(jj, i);
                    v(jj, j) = static_cast<double>(vx * c + vz * s);
                    v(jj, i) = static_cast<double>(vz * c - vx * s);
                }
                z = hypotenuse(f, h);
                w[j] = static_cast<double>(z);
                // A zero z keeps the previous c and s instead of dividing by zero.
                if (z != 0.0L) {
                    z = 1.0L / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                for (int jj = 0; jj < m; ++jj) {
                    const Real uy = u(jj, j);
                    const Real uz = u(jj, i);
                    u(jj, j) = static_cast<double>(uy * c + uz * s);
                    u(jj, i) = static_cast<double>(uz * c - uy * s);
                }
            }
            // After the sweep, the coupling above split is zero and the new last superdiagonal and
            // diagonal are stored.
            rv1[split] = 0.0;
            rv1[k] = static_cast<double>(f);
            w[k] = static_cast<double>(x);
        }
        // Sweeps exhausted: this value stays as it is and the next one begins.
    }
}

void SVD::editSingularValues() const
{
    // The edits go to a copy, so fW and singularValues keep the raw values.
    fEditedW = fW;
    if (fThresholdOn) {
        Real wmax = 0.0L;
        for (double value : fW)
            if (value > wmax)
                wmax = value;
        // Example: a largest value of 10 and a factor of 1e-6 give a threshold of 1e-5; values
        // below it become 0 and drop out of solve.
        const Real threshold = wmax * fThresholdFactor;
        for (double& value : fEditedW)
            if (value < threshold)
                value = 0.0;
    }
    fEditPending = false;
}

MathVector SVD::solve(const MathVector& b, int improvementSteps) const
{
    const int m = rows();
    const int n = columns();
    QUARN_ASSERT(b.size() == m, "b.size() == m", "SVD");
    if (fEditPending)
        editSingularValues();
    if (n == 0)
        return MathVector();
    std::vector<Real> t(static_cast<std::size_t>(n), 0.0L);
    for (int j = 0; j < n; ++j) {
        // Zeroed values are skipped, so their directions add nothing and the pseudo-inverse
        // solution results.
        if (fEditedW[j] != 0.0) {
            Real sum = 0.0L;
            for (int i = 0; i < m; ++i)
                sum += static_cast<Real>(fU(i, j)) * b[i];
            t[j] = sum / fEditedW[j];
        }
    }
    MathVector x(n, 0.0);
    for (int k = 0; k < n; ++k) {
        Real sum = 0.0L;
        for (int j = 0; j < n; ++j)
            sum += static_cast<Real>(fV(k, j)) * t[j];
        x[k] = static_cast<double>(sum);
    }
    // A negative count selects the stored default number of improvement steps.
    if (improvementSteps < 0)
        improvementSteps = fImprovementSteps;
    improve(x, b, improvementSteps);
    return x;
}

MathVector SVD::singularValues() const
{
    // These are the raw values from the decomposition, unaffected by the threshold.
    return vectorOf(fW);
}
