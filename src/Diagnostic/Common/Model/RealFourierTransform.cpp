#include "Diagnostic/Common/Model/RealFourierTransform.h"

#include "Common/Model/Assertion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quarn {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// One complex value (real, imaginary) in a register where the machine has them.
#if defined(__SSE2__)
struct Cx {
    __m128d v;
};
inline Cx load(const double* p) { return {_mm_loadu_pd(p)}; }
inline void store(double* p, Cx c) { _mm_storeu_pd(p, c.v); }
inline Cx operator+(Cx a, Cx b) { return {_mm_add_pd(a.v, b.v)}; }
inline Cx operator-(Cx a, Cx b) { return {_mm_sub_pd(a.v, b.v)}; }
// (ar wr - ai wi, ai wr + ar wi), the twiddle w kept as wr, wr, -wi, wi
inline Cx times(Cx a, const double* w)
{
    const __m128d lSwapped = _mm_shuffle_pd(a.v, a.v, 1);
    return {_mm_add_pd(_mm_mul_pd(a.v, _mm_loadu_pd(w)), _mm_mul_pd(lSwapped, _mm_loadu_pd(w + 2)))};
}
// i a = (-ai, ar)
inline Cx timesI(Cx a)
{
    const __m128d lNegateReal = _mm_set_pd(0.0, -0.0);
    return {_mm_xor_pd(_mm_shuffle_pd(a.v, a.v, 1), lNegateReal)};
}
inline Cx conj(Cx a) { return {_mm_xor_pd(a.v, _mm_set_pd(-0.0, 0.0))}; }
inline Cx scaled(Cx a, double f) { return {_mm_mul_pd(a.v, _mm_set1_pd(f))}; }
// (ai, -ar)
inline Cx timesMinusI(Cx a) { return {_mm_xor_pd(_mm_shuffle_pd(a.v, a.v, 1), _mm_set_pd(-0.0, 0.0))}; }
#else
struct Cx {
    double r, i;
};
inline Cx load(const double* p) { return {p[0], p[1]}; }
inline void store(double* p, Cx c)
{
    p[0] = c.r;
    p[1] = c.i;
}
inline Cx operator+(Cx a, Cx b) { return {a.r + b.r, a.i + b.i}; }
inline Cx operator-(Cx a, Cx b) { return {a.r - b.r, a.i - b.i}; }
// The twiddle w kept as wr, wr, -wi, wi.
inline Cx times(Cx a, const double* w) { return {a.r * w[0] + a.i * w[2], a.i * w[1] + a.r * w[3]}; }
inline Cx timesI(Cx a) { return {-a.i, a.r}; }
inline Cx conj(Cx a) { return {a.r, -a.i}; }
inline Cx scaled(Cx a, double f) { return {a.r * f, a.i * f}; }
inline Cx timesMinusI(Cx a) { return {a.i, -a.r}; }
#endif

// What transforms of one length need, made once per length and thread: the
// twiddles of every radix-4 level, the twiddles of the real split and a
// work copy of the input.
struct Plan {
    std::size_t pairs = 0;
    // Level of length n (n = pairs, pairs / 4, ... down to 8): for each
    // j < n / 4 the three twiddles e^{2 pi i jr / n}, r = 1, 2, 3, each as
    // wr, wr, -wi, wi so a product takes two multiplications and an addition.
    std::vector<double> twiddles;
    std::vector<std::size_t> levelOffset; // by log2 of the level's length
    std::vector<double> work;
    std::size_t realSize = 0;
    // e^{+-2 pi i k / n} for k <= n / 4 of the real transform of n, kept as
    // the level twiddles are: the positive exponent, then the negative.
    std::vector<double> split;
    std::vector<double> splitInverse;
};

Plan& planFor(std::size_t pPairs)
{
    thread_local Plan tPlan;
    if (tPlan.pairs == pPairs)
        return tPlan;
    tPlan.pairs = pPairs;
    tPlan.realSize = 0;
    tPlan.twiddles.clear();
    tPlan.levelOffset.assign(64, 0);
    std::size_t lLog = 0;
    while ((std::size_t{1} << lLog) < pPairs)
        ++lLog;
    for (std::size_t n = pPairs; n >= 8; n /= 4, lLog -= 2) {
        tPlan.levelOffset[lLog] = tPlan.twiddles.size();
        const std::size_t q = n / 4;
        for (std::size_t j = 0; j < q; ++j)
            for (std::size_t r = 1; r <= 3; ++r) {
                const double lAngle = kTwoPi * static_cast<double>(j * r) / static_cast<double>(n);
                const double wr = std::cos(lAngle);
                const double wi = std::sin(lAngle);
                tPlan.twiddles.insert(tPlan.twiddles.end(), {wr, wr, -wi, wi});
            }
    }
    tPlan.work.assign(2 * pPairs, 0.0);
    return tPlan;
}

const Plan& splitTwiddles(std::size_t pSize)
{
    Plan& lPlan = planFor(pSize / 2);
    if (lPlan.realSize != pSize) {
        lPlan.realSize = pSize;
        lPlan.split.clear();
        lPlan.splitInverse.clear();
        for (std::size_t k = 0; k <= pSize / 4; ++k) {
            const double lAngle = kTwoPi * static_cast<double>(k) / static_cast<double>(pSize);
            const double wr = std::cos(lAngle);
            const double wi = std::sin(lAngle);
            lPlan.split.insert(lPlan.split.end(), {wr, wr, -wi, wi});
            lPlan.splitInverse.insert(lPlan.splitInverse.end(), {wr, wr, wi, -wi});
        }
    }
    return lPlan;
}

std::size_t log2Of(std::size_t n)
{
    std::size_t lLog = 0;
    while ((std::size_t{1} << lLog) < n)
        ++lLog;
    return lLog;
}

// The transforms of 1, 2 and 4 points, from in[0], in[s], ... (s in doubles).
inline void leaf(double* out, const double* in, std::size_t n, std::size_t s)
{
    if (n == 1) {
        store(out, load(in));
    } else if (n == 2) {
        const Cx a = load(in);
        const Cx b = load(in + s);
        store(out, a + b);
        store(out + 2, a - b);
    } else {
        const Cx x0 = load(in), x1 = load(in + s), x2 = load(in + 2 * s), x3 = load(in + 3 * s);
        const Cx a0 = x0 + x2, a1 = x0 - x2, a2 = x1 + x3, a3 = timesI(x1 - x3);
        store(out, a0 + a2);
        store(out + 2, a1 + a3);
        store(out + 4, a0 - a2);
        store(out + 6, a1 - a3);
    }
}

// out (n contiguous complex values) = the transform with the positive
// exponent of in[0], in[stride], ..., in[(n - 1) stride]: radix 4, depth
// first, so each sub-transform works on a contiguous run that stays in cache.
void transform(double* out, const double* in, std::size_t n, std::size_t stride, const Plan& pPlan, std::size_t pLog)
{
    const std::size_t s = 2 * stride;
    if (n <= 4) {
        leaf(out, in, n, s);
        return;
    }
    const std::size_t q = n / 4;
    if (q <= 4) {
        for (std::size_t r = 0; r < 4; ++r)
            leaf(out + 2 * q * r, in + r * s, q, 4 * s);
    } else {
        for (std::size_t r = 0; r < 4; ++r)
            transform(out + 2 * q * r, in + r * s, q, 4 * stride, pPlan, pLog - 2);
    }
    const double* w = pPlan.twiddles.data() + pPlan.levelOffset[pLog];
    double* o0 = out;
    double* o1 = out + 2 * q;
    double* o2 = out + 4 * q;
    double* o3 = out + 6 * q;
    for (std::size_t j = 0; j < q; ++j, w += 12) {
        const std::size_t k = 2 * j;
        const Cx a = load(o0 + k);
        const Cx b = times(load(o1 + k), w);
        const Cx c = times(load(o2 + k), w + 4);
        const Cx d = times(load(o3 + k), w + 8);
        const Cx s0 = a + c, s1 = a - c, s2 = b + d, s3 = timesI(b - d);
        store(o0 + k, s0 + s2);
        store(o1 + k, s1 + s3);
        store(o2 + k, s0 - s2);
        store(o3 + k, s1 - s3);
    }
}

} // namespace

void complexFourierTransform(double* data, std::size_t pairs, int sign)
{
    QUARN_ASSERT(pairs > 0 && (pairs & (pairs - 1)) == 0, "power of two", "FFT");
    Plan& lPlan = planFor(pairs);
    double* lWork = lPlan.work.data();
    std::copy(data, data + 2 * pairs, lWork);
    // The negative exponent is the conjugate of the positive one of the conjugate.
    if (sign != 1)
        for (std::size_t k = 1; k < 2 * pairs; k += 2)
            lWork[k] = -lWork[k];
    transform(data, lWork, pairs, 1, lPlan, log2Of(pairs));
    if (sign != 1)
        for (std::size_t k = 1; k < 2 * pairs; k += 2)
            data[k] = -data[k];
}

void realFourierTransform(double* data, std::size_t n, int sign)
{
    QUARN_ASSERT(n >= 2 && (n & (n - 1)) == 0, "power of two", "FFT");
    // The n reals are n/2 complex values z_m = x_{2m} + i x_{2m+1}. Their
    // transform Z splits into the even and odd halves of the real one:
    // F_k = E_k + w^k O_k and F_{n/2-k} = conj(E_k - w^k O_k), with
    // E_k = (Z_k + conj Z_{n/2-k}) / 2 and O_k = (Z_k - conj Z_{n/2-k}) / 2i.
    // The inverse runs the same recombination with the conjugate twiddle.
    const double c1 = 0.5;
    double c2;
    if (sign == 1) {
        c2 = -0.5;
        complexFourierTransform(data, n >> 1, 1);
    } else {
        c2 = 0.5;
    }
    const Plan& lPlan = splitTwiddles(n);
    const double* w = (sign == 1 ? lPlan.split.data() : lPlan.splitInverse.data()) + 4;
    for (std::size_t k = 1; k < (n >> 2); ++k, w += 4) {
        double* lo = data + 2 * k;       // bin k
        double* hi = data + (n - 2 * k); // bin n/2 - k
        const Cx z = load(lo);
        const Cx y = conj(load(hi));
        const Cx e = scaled(z + y, c1);
        // (lo1 + hi1, hi0 - lo0) / 2 forward, its negative inverse.
        const Cx o = scaled(timesMinusI(z - y), -c2);
        const Cx t = times(o, w);
        store(lo, e + t);
        store(hi, conj(e - t));
    }
    const double first = data[0];
    if (sign == 1) {
        data[0] = first + data[1];
        data[1] = first - data[1];
    } else {
        data[0] = c1 * (first + data[1]);
        data[1] = c1 * (first - data[1]);
        complexFourierTransform(data, n >> 1, -1);
    }
}

} // namespace quarn
