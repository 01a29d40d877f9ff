/*
 * Tests Matrix element access, products and row and column setters, including their assertion
 * texts, and the SVD solver. The SVD checks cover known small systems, the cut-off below which
 * singular values count as zero, golden solutions, improvement steps against a kept matrix,
 * minimum-norm answers and non-finite input. The local AssertionCapture fixture installs the
 * throwing handler before each test and restores the old one after it. That lets failureOf return
 * an assertion's text, or an empty string if none fired.
 */
#include "Diagnostic/Common/Model/Matrix.h"
#include "Diagnostic/Common/Model/SVD.h"

#include "Common/Model/Assertion.h"
#include "NumericsGolden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

MathVector vectorOf(const std::vector<double>& values)
{
    MathVector v(static_cast<int>(values.size()), 0.0);
    for (std::size_t i = 0; i < values.size(); ++i)
        v[static_cast<int>(i)] = values[i];
    return v;
}

Matrix matrixOf(int m, int n, const std::vector<double>& rowMajor)
{
    // Row-major fill: element (i, j) is rowMajor[i*n + j], so rowMajor needs at least m*n values.
    // For m = 2, n = 3 and {1..6}, the rows are (1,2,3) and (4,5,6).
    Matrix a(m, n);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            a(i, j) = rowMajor[static_cast<std::size_t>(i) * n + j];
    return a;
}

double maxAbsDifference(const MathVector& x, const std::vector<double>& expected)
{
    // Compares only as many entries as expected holds.
    double worst = 0.0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        worst = std::max(worst, std::fabs(x[static_cast<int>(i)] - expected[i]));
    return worst;
}

double maxAbs(const std::vector<double>& values)
{
    double worst = 0.0;
    for (double v : values)
        worst = std::max(worst, std::fabs(v));
    return worst;
}

class AssertionCapture : public ::testing::Test {
protected:
    // SetUp and TearDown bracket every test, so the previous handler is restored even when an
    // expectation fails.
    void SetUp() override { fPrevious = quarn::setAssertionHandler(quarn::throwingAssertionHandler); }
    void TearDown() override { quarn::setAssertionHandler(fPrevious); }

    static std::string failureOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const quarn::AssertionFailure& failure) {
            return failure.what();
        }
        return "";
    }

private:
    quarn::AssertionHandler fPrevious = nullptr;
};

using MatrixTest = AssertionCapture;
using SvdTest = AssertionCapture;

// A new Matrix is not all zeros: its leading diagonal holds ones, even when it is not square.
TEST_F(MatrixTest, StartsWithOnesOnTheLeadingDiagonal)
{
    const Matrix a(2, 3);
    EXPECT_EQ(a.rows(), 2);
    EXPECT_EQ(a.cols(), 3);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(a(i, j), i == j ? 1.0 : 0.0) << i << "," << j;
}

TEST_F(MatrixTest, ProductColumnsAndRows)
{
    Matrix a = matrixOf(2, 3, {1, 2, 3, 4, 5, 6});
    // (1,2,3)·(1,0,-1) = -2 and (4,5,6)·(1,0,-1) = -2.
    const MathVector p = a * vectorOf({1, 0, -1});
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0], -2.0);
    EXPECT_EQ(p[1], -2.0);

    const MathVector c = a.column(1);
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0], 2.0);
    EXPECT_EQ(c[1], 5.0);

    // Row 0 is written last, so (0,2) becomes 9, and the new column value 8 survives only in row
    // 1.
    a.setColumn(2, vectorOf({7, 8}));
    a.setRow(0, vectorOf({9, 9, 9}));
    EXPECT_EQ(a(0, 2), 9.0);
    EXPECT_EQ(a(1, 2), 8.0);
    EXPECT_EQ(a(1, 0), 4.0);

    // A copy is deep.
    Matrix b = a;
    b(1, 1) = -1.0;
    EXPECT_EQ(a(1, 1), 5.0);
}

TEST_F(MatrixTest, BrokenRulesNameTheirCondition)
{
    Matrix a(2, 3);
    const std::string index = "(i >= 0) && (i < _rows) && ( j >=0) && (j < _cols)";
    const struct {
        std::function<void()> action;
        std::string text;
    } cases[] = {
        {[&] { (void)a(2, 0); }, index},
        {[&] { (void)a(0, 3); }, index},
        {[&] { a(-1, 0) = 1.0; }, index},
        {[&] { (void)(a * vectorOf({1, 2})); }, "v.size() == _cols"},
        {[&] { (void)a.column(3); }, "column < _cols"},
        {[&] { a.setColumn(3, vectorOf({1, 2})); }, "column < _cols"},
        {[&] { a.setColumn(0, vectorOf({1, 2, 3})); }, "vector.size() == _rows"},
        {[&] { a.setRow(2, vectorOf({1, 2, 3})); }, "row < _rows"},
        {[&] { a.setRow(0, vectorOf({1, 2})); }, "vector.size() == _cols"},
    };
    // Each condition is looked for as a substring of "Assertion failed: <condition>, file Matrix".
    for (const auto& c : cases)
        EXPECT_NE(failureOf(c.action).find("Assertion failed: " + c.text + ", file Matrix"), std::string::npos)
            << c.text;
}

TEST_F(SvdTest, SmallSystemsWithKnownAnswers)
{
    const MathVector b = vectorOf({3.0, -2.0});

    // Matrix(2, 2) starts as the identity, so the solution equals b.
    const SVD identity(Matrix(2, 2), true);
    EXPECT_FALSE(identity.isSingular());
    MathVector x = identity.solve(b, 1);
    EXPECT_EQ(x[0], 3.0);
    EXPECT_EQ(x[1], -2.0);

    // diag(1, 0): the zero singular value drops out.
    const SVD singular(matrixOf(2, 2, {1, 0, 0, 0}), true);
    x = singular.solve(b, 1);
    // 3 over the singular value 1 gives x[0]. The component for the zero singular value is set to
    // 0 instead of being divided.
    EXPECT_DOUBLE_EQ(x[0], 3.0);
    EXPECT_EQ(x[1], 0.0);

    // Overdetermined: the least-squares answer.
    const SVD tall(matrixOf(3, 2, {1, 0, 0, 1, 1, 1}), true);
    // The normal equations [2 1; 1 2] x = (4, 4) give 4/3 for each component.
    x = tall.solve(vectorOf({1, 1, 3}), 1);
    ASSERT_EQ(x.size(), 2);
    EXPECT_NEAR(x[0], 4.0 / 3.0, 1e-15);
    EXPECT_NEAR(x[1], 4.0 / 3.0, 1e-15);

    // The inverse of diag(2, 4) is diag(0.5, 0.25), with zeros off the diagonal.
    const Matrix inverse = SVD(matrixOf(2, 2, {2, 0, 0, 4}), true).inverse();
    EXPECT_DOUBLE_EQ(inverse(0, 0), 0.5);
    EXPECT_DOUBLE_EQ(inverse(1, 1), 0.25);
    EXPECT_EQ(inverse(0, 1), 0.0);
    EXPECT_EQ(inverse(1, 0), 0.0);
}

TEST_F(SvdTest, SingularValuesBelowTheThresholdCountAsZero)
{
    // With a largest singular value of 1, 7e-17 is dropped and 9e-17 is kept, so the cut-off lies
    // between them. A kept value gives x[1] = 1e-20 / small.
    const struct {
        double small;
        bool dropped;
    } cases[] = {{7e-17, true}, {9e-17, false}, {0.0, true}};
    for (const auto& c : cases) {
        const SVD svd(matrixOf(2, 2, {1, 0, 0, c.small}), false);
        const MathVector x = svd.solve(vectorOf({1.0, 1e-20}), 0);
        EXPECT_EQ(x[0], 1.0) << c.small;
        if (c.dropped)
            EXPECT_EQ(x[1], 0.0) << c.small;
        else
            EXPECT_NEAR(x[1], 1e-20 / c.small, 1e-15) << c.small;
    }
}

TEST_F(SvdTest, MoreColumnsThanRowsIsRefused)
{
    // SVD requires at least as many rows as columns.
    EXPECT_NE(failureOf([] { SVD(Matrix(2, 3), true); }).find("Assertion failed: m >= n, file SVD"),
              std::string::npos);
}

TEST_F(SvdTest, MatchesGoldenSolutionsAndSingularValues)
{
    for (const golden::SvdCase& c : golden::svdCases()) {
        SCOPED_TRACE(c.name);
        const SVD svd(matrixOf(c.m, c.n, c.a), true);
        ASSERT_TRUE(svd.hasKeptMatrix());

        std::vector<double> w;
        const MathVector sv = svd.singularValues();
        for (int i = 0; i < sv.size(); ++i)
            w.push_back(sv[i]);
        // Sorted largest first so the comparison does not depend on the order singularValues
        // returns. The tolerance scales with the largest value.
        std::sort(w.begin(), w.end(), std::greater<>());
        ASSERT_EQ(w.size(), c.singularValues.size());
        for (std::size_t i = 0; i < w.size(); ++i)
            EXPECT_NEAR(w[i], c.singularValues[i], 1e-10 * c.singularValues[0]) << i;

        // One improvement step against the kept matrix, as the fits use.
        const MathVector x = svd.solve(vectorOf(c.b), 1);
        EXPECT_LE(maxAbsDifference(x, c.x), 1e-10 * maxAbs(c.x)) << "condition " << c.conditionNumber;
    }
}

TEST_F(SvdTest, ImprovementNeedsTheKeptMatrixAndPaysOffOnIllConditionedSystems)
{
    // Relies on the fourth golden case being the 8 by 8 Hilbert matrix, which the name check
    // guards.
    const golden::SvdCase& hilbert = golden::svdCases()[3];
    ASSERT_STREQ(hilbert.name, "hilbert 8");
    const Matrix a = matrixOf(hilbert.m, hilbert.n, hilbert.a);
    const MathVector b = vectorOf(hilbert.b);

    const SVD kept(a, true);
    const SVD notKept(a, false);
    EXPECT_FALSE(notKept.hasKeptMatrix());
    const double plain = maxAbsDifference(kept.solve(b, 0), hilbert.x);
    const double improved = maxAbsDifference(kept.solve(b, 1), hilbert.x);
    // One improvement step must cut the worst error by more than a hundredfold compared with no
    // improvement.
    EXPECT_LT(improved, plain / 100.0);
    // Without the matrix, asking for improvement changes nothing.
    EXPECT_EQ(maxAbsDifference(notKept.solve(b, 2), hilbert.x), plain);

    // A copy keeps its own matrix and solves alike.
    const SVD copy(kept);
    EXPECT_TRUE(copy.hasKeptMatrix());
    EXPECT_EQ(maxAbsDifference(copy.solve(b, 1), hilbert.x), improved);
}

TEST_F(SvdTest, RankDeficientGivesTheMinimumNormSolution)
{
    const golden::SvdCase& c = golden::rankDeficient;
    const SVD svd(matrixOf(c.m, c.n, c.a), true);
    // x[1] staying near 0, together with closeness to the golden x, checks that the smallest-norm
    // solution was chosen.
    const MathVector x = svd.solve(vectorOf(c.b), 1);
    EXPECT_NEAR(x[1], 0.0, 1e-14);
    EXPECT_LE(maxAbsDifference(x, c.x), 1e-12 * maxAbs(c.x));
}

TEST_F(SvdTest, NonFiniteInputEndsWithoutCrashing)
{
    Matrix a = matrixOf(3, 2, {1, 2, 3, 4, 5, 6});
    a(1, 1) = std::nan("");
    const SVD svd(a, true);
    // Only the size of the answer is checked, not its values.
    const MathVector x = svd.solve(vectorOf({1, 2, 3}), 1);
    EXPECT_EQ(x.size(), 2);
}

} // namespace
