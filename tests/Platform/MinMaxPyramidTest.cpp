#include "Platform/Chart/MinMaxPyramid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using quarn::MinMaxPyramid;

namespace {

void expectBruteForce(const std::vector<double>& pValues, const MinMaxPyramid<double>& pPyramid, int pFirst, int pLast)
{
    double lo = 0, hi = 0;
    ASSERT_TRUE(pPyramid.range(pFirst, pLast, lo, hi));
    const auto [a, b] = std::minmax_element(pValues.begin() + pFirst, pValues.begin() + pLast + 1);
    EXPECT_EQ(lo, *a) << pFirst << ".." << pLast;
    EXPECT_EQ(hi, *b) << pFirst << ".." << pLast;
}

// Every range of short traces, and random ranges of long ones whose length is
// no power of two, against a plain scan: block edges and the odd block at the
// end of each level are where a pyramid goes wrong.
TEST(MinMaxPyramid, AgreesWithAPlainScan)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-5.0, 5.0);
    constexpr int kBlock = MinMaxPyramid<double>::kBlock;
    for (int n : {1, kBlock - 1, kBlock, kBlock + 1, 300, kBlock * 7 + 3}) {
        std::vector<double> v(static_cast<std::size_t>(n));
        for (double& x : v)
            x = value(random);
        const MinMaxPyramid<double> pyramid(v.data(), n);
        for (int a = 0; a < n; ++a)
            for (int b = a; b < n; b += (n > 100 ? 7 : 1))
                expectBruteForce(v, pyramid, a, b);
    }
    const int n = 1'800'013;
    std::vector<double> v(static_cast<std::size_t>(n));
    for (double& x : v)
        x = value(random);
    const MinMaxPyramid<double> pyramid(v.data(), n);
    std::uniform_int_distribution<int> index(0, n - 1);
    for (int k = 0; k < 300; ++k) {
        int a = index(random), b = index(random);
        if (a > b)
            std::swap(a, b);
        expectBruteForce(v, pyramid, a, b);
    }
    expectBruteForce(v, pyramid, 0, n - 1);
    // About 4 / kBlock of the trace's memory.
    EXPECT_LT(double(pyramid.entries()) * 2.0, 4.0 * n / kBlock);
}

TEST(MinMaxPyramid, RangesOutsideTheTraceAreClippedOrRefused)
{
    const std::vector<double> v = {3, -1, 4, 1, 5};
    const MinMaxPyramid<double> pyramid(v.data(), int(v.size()));
    double lo = 99, hi = 99;
    EXPECT_FALSE(pyramid.range(5, 9, lo, hi));
    EXPECT_FALSE(pyramid.range(3, 2, lo, hi));
    EXPECT_EQ(lo, 99);
    EXPECT_TRUE(pyramid.range(-4, 1, lo, hi));
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, 3);
    const MinMaxPyramid<double> empty(nullptr, 10);
    EXPECT_EQ(empty.count(), 0);
    EXPECT_FALSE(empty.range(0, 0, lo, hi));
}

} // namespace
