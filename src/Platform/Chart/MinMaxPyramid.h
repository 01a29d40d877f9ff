#pragma once
// Lowest and highest value of any index range of a long trace, without
// visiting every value: the trace is cut into blocks of kBlock values whose
// extremes are kept, then pairs of blocks, pairs of pairs and so on. A range
// reads at most two partial blocks of values and two entries per level, so a
// pixel column over a thousand samples costs about what one over ten does.
// The pyramid takes about 4 / kBlock of the memory of a trace of doubles
// (an eighth) and reads the values in place: they must outlive it and stay
// unchanged.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace quarn {

template <class T>
class MinMaxPyramid {
public:
    static constexpr int kBlock = 32;

    MinMaxPyramid() = default;
    // pValues[0 .. pCount - 1]; each value converts to double.
    MinMaxPyramid(const T* pValues, int pCount) : mValues(pValues), mCount(pValues ? std::max(pCount, 0) : 0)
    {
        const int blocks = mCount / kBlock;
        if (blocks == 0)
            return;
        std::vector<Extremes> level(static_cast<std::size_t>(blocks));
        for (int b = 0; b < blocks; ++b)
            level[std::size_t(b)] = scan(b * kBlock, b * kBlock + kBlock - 1);
        mLevels.push_back(std::move(level));
        while (mLevels.back().size() > 1) {
            const std::vector<Extremes>& below = mLevels.back();
            std::vector<Extremes> up(below.size() / 2);
            for (std::size_t i = 0; i < up.size(); ++i)
                up[i] = merge(below[2 * i], below[2 * i + 1]);
            if (up.empty())
                break;
            mLevels.push_back(std::move(up));
        }
    }

    int count() const { return mCount; }
    // Entries kept beside the values (two doubles each).
    std::size_t entries() const
    {
        std::size_t n = 0;
        for (const auto& level : mLevels)
            n += level.size();
        return n;
    }

    // Extremes of pFirst .. pLast (inclusive); false, leaving both alone, for
    // an empty or outside range.
    bool range(int pFirst, int pLast, double& pMinimum, double& pMaximum) const
    {
        pFirst = std::max(pFirst, 0);
        pLast = std::min(pLast, mCount - 1);
        if (pFirst > pLast)
            return false;
        // Whole blocks strictly inside the range; the rest is read directly.
        const int firstBlock = (pFirst + kBlock - 1) / kBlock;
        const int endBlock = (pLast + 1) / kBlock; // one past the last whole block
        if (mLevels.empty() || firstBlock >= endBlock) {
            const Extremes e = scan(pFirst, pLast);
            pMinimum = e.low;
            pMaximum = e.high;
            return true;
        }
        Extremes e = blocks(firstBlock, endBlock - 1);
        if (pFirst < firstBlock * kBlock)
            e = merge(e, scan(pFirst, firstBlock * kBlock - 1));
        if (endBlock * kBlock <= pLast)
            e = merge(e, scan(endBlock * kBlock, pLast));
        pMinimum = e.low;
        pMaximum = e.high;
        return true;
    }

private:
    struct Extremes {
        double low = 0.0;
        double high = 0.0;
    };

    static Extremes merge(const Extremes& pA, const Extremes& pB)
    {
        return {pB.low < pA.low ? pB.low : pA.low, pB.high > pA.high ? pB.high : pA.high};
    }

    Extremes scan(int pFirst, int pLast) const
    {
        // Two running pairs held in registers, so the comparisons do not wait
        // on each other.
        double lo0 = double(mValues[pFirst]), hi0 = lo0, lo1 = lo0, hi1 = lo0;
        int i = pFirst + 1;
        for (; i < pLast; i += 2) {
            const double a = double(mValues[i]);
            const double b = double(mValues[i + 1]);
            lo0 = a < lo0 ? a : lo0;
            hi0 = a > hi0 ? a : hi0;
            lo1 = b < lo1 ? b : lo1;
            hi1 = b > hi1 ? b : hi1;
        }
        if (i == pLast) {
            const double a = double(mValues[i]);
            lo0 = a < lo0 ? a : lo0;
            hi0 = a > hi0 ? a : hi0;
        }
        return merge({lo0, hi0}, {lo1, hi1});
    }

    // Blocks pFirst .. pLast of level 0: an odd left end or an even right end
    // is taken on its level; what is left are whole pairs, one level up.
    Extremes blocks(int pFirst, int pLast) const
    {
        Extremes e = mLevels[0][std::size_t(pFirst)];
        std::size_t level = 0;
        long a = pFirst, b = pLast;
        while (a <= b) {
            const std::vector<Extremes>& here = mLevels[level];
            if (a & 1)
                e = merge(e, here[std::size_t(a++)]);
            if (a <= b && !(b & 1))
                e = merge(e, here[std::size_t(b--)]);
            if (a > b)
                break;
            // a even, b odd: the level above holds pairs a/2 .. b/2.
            a /= 2;
            b /= 2;
            ++level;
        }
        return e;
    }

    const T* mValues = nullptr;
    int mCount = 0;
    std::vector<std::vector<Extremes>> mLevels;
};

} // namespace quarn
