#include "Diagnostic/Common/Model/RealFourierTransform.h"

#include "Common/Model/Assertion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
// a conj(w) with the same twiddle: (ar wr + ai wi, ai wr - ar wi)
inline Cx timesConjugate(Cx a, const double* w)
{
    const __m128d lSwapped = _mm_shuffle_pd(a.v, a.v, 1);
    return {_mm_sub_pd(_mm_mul_pd(a.v, _mm_loadu_pd(w)), _mm_mul_pd(lSwapped, _mm_loadu_pd(w + 2)))};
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
inline Cx timesConjugate(Cx a, const double* w) { return {a.r * w[0] - a.i * w[2], a.i * w[1] - a.r * w[3]}; }
inline Cx timesI(Cx a) { return {-a.i, a.r}; }
inline Cx conj(Cx a) { return {a.r, -a.i}; }
inline Cx scaled(Cx a, double f) { return {a.r * f, a.i * f}; }
inline Cx timesMinusI(Cx a) { return {a.i, -a.r}; }
#endif

// What transforms of one length need, made once per length and thread: the
// twiddles of every radix-4 level and the twiddles of the real split.
struct Plan {
    std::size_t pairs = 0;
    // Level of length n (n = pairs, pairs / 4, ... down to 8): for each
    // j < n / 4 the three twiddles e^{2 pi i jr / n}, r = 1, 2, 3, each as
    // wr, wr, -wi, wi so a product takes two multiplications and an addition.
    std::vector<double> twiddles;
    std::vector<std::size_t> levelOffset; // by log2 of the level's length
    std::size_t realSize = 0;
    // e^{2 pi i k / n} for k <= n / 4 of the real transform of n, kept as
    // the level twiddles are.
    std::vector<double> split;
};

std::size_t log2Of(std::size_t n)
{
    std::size_t lLog = 0;
    while ((std::size_t{1} << lLog) < n)
        ++lLog;
    return lLog;
}

// e^{i angle} as wr, wr, -wi, wi.
void putTwiddle(double* pTo, double pAngle)
{
    const double wr = std::cos(pAngle);
    const double wi = std::sin(pAngle);
    pTo[0] = wr;
    pTo[1] = wr;
    pTo[2] = -wi;
    pTo[3] = wi;
}

Plan& planFor(std::size_t pPairs)
{
    thread_local Plan tPlan;
    if (tPlan.pairs == pPairs)
        return tPlan;
    tPlan.pairs = pPairs;
    tPlan.realSize = 0;
    tPlan.levelOffset.assign(64, 0);
    std::size_t lLog = log2Of(pPairs);
    std::size_t lSize = 0;
    for (std::size_t n = pPairs; n >= 8; n /= 4)
        lSize += 3 * (n / 4) * 4;
    tPlan.twiddles.resize(lSize);
    double* w = tPlan.twiddles.data();
    for (std::size_t n = pPairs; n >= 8; n /= 4, lLog -= 2) {
        tPlan.levelOffset[lLog] = static_cast<std::size_t>(w - tPlan.twiddles.data());
        for (std::size_t j = 0; j < n / 4; ++j)
            for (std::size_t r = 1; r <= 3; ++r, w += 4)
                putTwiddle(w, kTwoPi * static_cast<double>(j * r) / static_cast<double>(n));
    }
    return tPlan;
}

const Plan& splitTwiddles(std::size_t pSize)
{
    Plan& lPlan = planFor(pSize / 2);
    if (lPlan.realSize != pSize) {
        lPlan.realSize = pSize;
        lPlan.split.resize(4 * (pSize / 4 + 1));
        for (std::size_t k = 0; k <= pSize / 4; ++k)
            putTwiddle(&lPlan.split[4 * k], kTwoPi * static_cast<double>(k) / static_cast<double>(pSize));
    }
    return lPlan;
}

// The lowest pBits bits of x in reverse order.
std::size_t reversed(std::size_t x, std::size_t pBits)
{
    std::uint64_t v = x;
    v = ((v >> 1) & 0x5555555555555555u) | ((v & 0x5555555555555555u) << 1);
    v = ((v >> 2) & 0x3333333333333333u) | ((v & 0x3333333333333333u) << 2);
    v = ((v >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((v & 0x0F0F0F0F0F0F0F0Fu) << 4);
    v = ((v >> 8) & 0x00FF00FF00FF00FFu) | ((v & 0x00FF00FF00FF00FFu) << 8);
    v = ((v >> 16) & 0x0000FFFF0000FFFFu) | ((v & 0x0000FFFF0000FFFFu) << 16);
    v = (v >> 32) | (v << 32);
    return pBits == 0 ? 0 : static_cast<std::size_t>(v >> (64 - pBits));
}

// i a forward, -i a for the negative exponent.
template <bool Inverse>
inline Cx rotated(Cx a)
{
    return Inverse ? timesMinusI(a) : timesI(a);
}

// a w forward, a conj(w) for the negative exponent.
template <bool Inverse>
inline Cx twiddled(Cx a, const double* w)
{
    return Inverse ? timesConjugate(a, w) : times(a, w);
}

// The transforms of 1, 2 and 4 points, from in[0], in[s], ... (s in doubles).
template <bool Inverse>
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
        const Cx a0 = x0 + x2, a1 = x0 - x2, a2 = x1 + x3, a3 = rotated<Inverse>(x1 - x3);
        store(out, a0 + a2);
        store(out + 2, a1 + a3);
        store(out + 4, a0 - a2);
        store(out + 6, a1 - a3);
    }
}

// The transform of n = 4q values in d from the four transforms of q of the
// values at indexes 4j + r, r = 0 .. 3, held in d's quarters in that order
// or, Reversed, in the order 0, 2, 1, 3; w: the level's twiddles.
template <bool Inverse, bool Reversed>
void combine(double* d, std::size_t q, const double* w)
{
    double* o0 = d;
    double* o1 = d + 2 * q;
    double* o2 = d + 4 * q;
    double* o3 = d + 6 * q;
    const double* lResidue1 = Reversed ? o2 : o1;
    const double* lResidue2 = Reversed ? o1 : o2;
    for (std::size_t j = 0; j < q; ++j, w += 12) {
        const std::size_t k = 2 * j;
        const Cx a = load(o0 + k);
        const Cx b = twiddled<Inverse>(load(lResidue1 + k), w);
        const Cx c = twiddled<Inverse>(load(lResidue2 + k), w + 4);
        const Cx e = twiddled<Inverse>(load(o3 + k), w + 8);
        const Cx s0 = a + c, s1 = a - c, s2 = b + e, s3 = rotated<Inverse>(b - e);
        store(o0 + k, s0 + s2);
        store(o1 + k, s1 + s3);
        store(o2 + k, s0 - s2);
        store(o3 + k, s1 - s3);
    }
}

// out (n contiguous complex values) = the transform of in[0], in[stride],
// ..., in[(n - 1) stride]: radix 4, depth first, so each sub-transform works
// on a contiguous run that stays in cache.
template <bool Inverse>
void transform(double* out, const double* in, std::size_t n, std::size_t stride, const Plan& pPlan, std::size_t pLog)
{
    const std::size_t s = 2 * stride;
    if (n <= 4) {
        leaf<Inverse>(out, in, n, s);
        return;
    }
    const std::size_t q = n / 4;
    if (q <= 4) {
        for (std::size_t r = 0; r < 4; ++r)
            leaf<Inverse>(out + 2 * q * r, in + r * s, q, 4 * s);
    } else {
        for (std::size_t r = 0; r < 4; ++r)
            transform<Inverse>(out + 2 * q * r, in + r * s, q, 4 * stride, pPlan, pLog - 2);
    }
    combine<Inverse, false>(out, q, pPlan.twiddles.data() + pPlan.levelOffset[pLog]);
}

// In place on n complex values made of runs of pRun values, in bit-reversed
// order of the runs, each the transform of its values: the whole transform
// (n > pRun).
template <bool Inverse>
void transformRuns(double* d, std::size_t n, const Plan& pPlan, std::size_t pLog, std::size_t pRun)
{
    const std::size_t q = n / 4;
    if (q > pRun)
        for (std::size_t r = 0; r < 4; ++r)
            transformRuns<Inverse>(d + 2 * q * r, q, pPlan, pLog - 2, pRun);
    combine<Inverse, true>(d, q, pPlan.twiddles.data() + pPlan.levelOffset[pLog]);
}

constexpr std::size_t kTileBits = 4;
constexpr std::size_t kTile = std::size_t{1} << kTileBits;
// i < 16 reversed in four bits
constexpr unsigned char kReversed16[kTile] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};

// The transform runs in place through two buffers of one tile each. Data of
// one tile or less is copied into a buffer and transformed back into place.
// Larger data is put into bit-reversed order, whose runs the depth-first
// transform combines, and swapping single values would touch a cache line and
// a page per value once the data outgrows the caches. So the index bits are
// cut into high (4) | middle | low (4): value (h, m, l) goes to
// (rev l, rev m, rev h), that is tile m (16 rows h of 16 values l) goes whole,
// transposed, to tile rev m. Tiles move in pairs through the buffers, each row
// read and written as a run of cache lines, and the rows leave the buffers
// already transformed: a row's values come from one column of a buffer.
template <bool Inverse>
void complexTransform(double* data, std::size_t pairs)
{
    const Plan& lPlan = planFor(pairs);
    const std::size_t lLog = log2Of(pairs);
    alignas(64) double lBuffers[2][2 * kTile * kTile];
    if (pairs <= kTile * kTile) {
        std::copy(data, data + 2 * pairs, lBuffers[0]);
        transform<Inverse>(data, lBuffers[0], pairs, 1, lPlan, lLog);
        return;
    }
    // The runs the depth-first transform reaches: a row, or half a row when
    // its levels have the other parity.
    const std::size_t lRunLog = lLog % 2 == 0 ? kTileBits : kTileBits - 1;
    const std::size_t lRun = std::size_t{1} << lRunLog;
    const std::size_t lRunsPerRow = kTile / lRun;
    const std::size_t lMiddleBits = lLog - 2 * kTileBits;
    const std::size_t lRowStride = std::size_t{2} << (lLog - kTileBits); // doubles from row h to h + 1
    const auto copyIn = [&](double* pBuffer, const double* pTile) {
        for (std::size_t h = 0; h < kTile; ++h)
            std::copy(pTile + h * lRowStride, pTile + h * lRowStride + 2 * kTile, pBuffer + 2 * kTile * h);
    };
    // Row r of the tile gets column rev r of the buffer; run k of the row
    // holds the buffer rows h = k modulo the runs per row.
    const auto transformOut = [&](double* pTile, const double* pBuffer) {
        for (std::size_t r = 0; r < kTile; ++r)
            for (std::size_t k = 0; k < lRunsPerRow; ++k)
                transform<Inverse>(pTile + r * lRowStride + 2 * lRun * k,
                                   pBuffer + 2 * kReversed16[r] + 2 * kTile * k, lRun, kTile * lRunsPerRow, lPlan,
                                   lRunLog);
    };
    for (std::size_t m = 0; m < (std::size_t{1} << lMiddleBits); ++m) {
        const std::size_t lPartner = reversed(m, lMiddleBits);
        if (lPartner < m)
            continue;
        double* lHere = data + 2 * kTile * m;
        double* lThere = data + 2 * kTile * lPartner;
        copyIn(lBuffers[0], lHere);
        if (lPartner != m) {
            copyIn(lBuffers[1], lThere);
            transformOut(lHere, lBuffers[1]);
        }
        transformOut(lThere, lBuffers[0]);
    }
    transformRuns<Inverse>(data, pairs, lPlan, lLog, lRun);
}

} // namespace

void complexFourierTransform(double* data, std::size_t pairs, int sign)
{
    QUARN_ASSERT(pairs > 0 && (pairs & (pairs - 1)) == 0, "power of two", "FFT");
    if (sign == 1)
        complexTransform<false>(data, pairs);
    else
        complexTransform<true>(data, pairs);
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
    const double* w = lPlan.split.data() + 4;
    for (std::size_t k = 1; k < (n >> 2); ++k, w += 4) {
        double* lo = data + 2 * k;       // bin k
        double* hi = data + (n - 2 * k); // bin n/2 - k
        const Cx z = load(lo);
        const Cx y = conj(load(hi));
        const Cx e = scaled(z + y, c1);
        // (lo1 + hi1, hi0 - lo0) / 2 forward, its negative inverse.
        const Cx o = scaled(timesMinusI(z - y), -c2);
        const Cx t = sign == 1 ? times(o, w) : timesConjugate(o, w);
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
