/*
 * Tests the quadratic, cubic and quartic least-squares fits. Covered are golden polynomial
 * results, on-demand fitting, error measures, turning points and maxima, the stream record and
 * refusal of damaged records, copying, and the SVD strategy on its own. A fit gathers control
 * pairs with addControlPair and is fitted by compute, or on demand by queries such as vertex and
 * maximumWithin. The error measures need isComputed and at least one pair beyond the number that
 * determines the fit. The fixture holds CoreFakes, a factory whose only product is an SVD
 * strategy, and an AssertionCapture that returns failed assertions as text.
 */
#include "Diagnostic/Common/Model/LeastSquaresCubicTransform.h"
#include "Diagnostic/Common/Model/LeastSquaresQuadraticTransform.h"
#include "Diagnostic/Common/Model/LeastSquaresQuarticTransform.h"
#include "Diagnostic/Common/Model/SVDLeastSquaresStrategy.h"
#include "Diagnostic/Common/Model/TransformFactory.h"

#include "Diagnostic/Common/Model/RawSample.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "NumericsGolden.h"
#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "Support/Hertz.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The product's choice of strategy: an SVD for every fit.
class SvdTransformFactory : public TransformFactory {
public:
    // Every product other than the least-squares strategy is null; these tests use only the
    // strategy.
    RealTimeFilter* createRealTimeFilterP() override { return nullptr; }
    RealTimeFilter* createBaseliningFilterP() override { return nullptr; }
    RealTimeFilter* createPowerNoiseRemovalFilterP() override { return nullptr; }
    RealTimeFilter* createResamplingFilterP() override { return nullptr; }
    RealTimeFilter* createAuxilliaryFiltersP() override { return nullptr; }
    LeastSquaresStrategy* createLeastSquaresStrategyP() override { return new SVDLeastSquaresStrategy(); }
    Transform* createRestitutionStrategyP(const Frequency&, const Frequency&, DiagnosticTestsEnum) override
    {
        return nullptr;
    }
};

class LeastSquaresTest : public ::testing::Test {
protected:
    quarn::CoreFakes fFakes;
    SvdTransformFactory fFactory;
    quarn::AssertionCapture fCapture;

    // Passes LeastSquaresTransform as the third argument to isAssertion. Checks on MathVector or
    // LeastSquaresStrategy failures call isAssertion directly with those names instead.
    static bool fails(const std::function<void()>& action, const std::string& text)
    {
        return quarn::isAssertion(quarn::AssertionCapture::messageOf(action), text, "LeastSquaresTransform");
    }
};

// Adds the pairs in the order listed. The fit keeps them newest first, which the error and stream
// tests rely on.
template <class Fit>
Fit fitOf(const std::vector<std::pair<double, double>>& pairs)
{
    Fit fit;
    for (const auto& [x, y] : pairs)
        fit.addControlPair(ControlPair(x, y));
    return fit;
}

// Used both to compare with hand-written hex and to confirm that reading a record and writing it
// back gives the same bytes.
std::vector<std::uint8_t> bytesWritten(const LeastSquaresTransform& transform)
{
    quarn::MemorySink sink;
    transform.write(sink);
    return sink.bytes();
}

double polynomial(const std::vector<double>& c, double x)
{
    double value = 0.0;
    // Horner's rule from the highest coefficient down, with c[0] as the constant term; the i-- > 0
    // test lets the unsigned index reach 0 without wrapping. For c = {1, 0, 1} and x = 2 the value
    // goes 1, then 2, then 5.
    for (std::size_t i = c.size(); i-- > 0;)
        value = value * x + c[i];
    return value;
}

template <class Fit>
void expectGoldenFit(const golden::FitCase& c)
{
    Fit fit;
    for (std::size_t i = 0; i < c.x.size(); ++i)
        fit.addControlPair(ControlPair(c.x[i], c.y[i]));
    ASSERT_TRUE(fit.compute());
    // The tolerance scales with the largest absolute target, so cases with large y values are not
    // held to an absolute 1e-10.
    double scale = 0.0;
    for (double y : c.y)
        scale = std::max(scale, std::fabs(y));
    const double lo = *std::min_element(c.x.begin(), c.x.end());
    const double hi = *std::max_element(c.x.begin(), c.x.end());
    // The fitted curve over the span of the pairs, ends and midpoints included.
    for (int i = 0; i <= 40; ++i) {
        // Forty equal steps give 41 points, from lo to hi inclusive.
        const double x = lo + (hi - lo) * i / 40.0;
        EXPECT_NEAR(fit.evaluate(x), polynomial(c.coefficients, x), 1e-10 * scale) << "x " << x;
    }
}

TEST_F(LeastSquaresTest, FitsMatchPolynomialLeastSquares)
{
    for (const golden::FitCase& c : golden::fitCases()) {
        SCOPED_TRACE(::testing::Message() << "degree " << c.degree << " from x " << c.x.front());
        // Any degree other than 2 or 3 is treated as quartic, so a golden case of another degree
        // would be checked against the quartic fit.
        if (c.degree == 2)
            expectGoldenFit<LeastSquaresQuadraticTransform>(c);
        else if (c.degree == 3)
            expectGoldenFit<LeastSquaresCubicTransform>(c);
        else
            expectGoldenFit<LeastSquaresQuarticTransform>(c);
    }
}

TEST_F(LeastSquaresTest, QuadraticThroughThreePointsAndItsVertex)
{
    // y = 1 + x^2 passes exactly through these three points, so the fit has no residual. Its
    // vertex is at 0 and its value at x = 3 is 10.
    auto fit = fitOf<LeastSquaresQuadraticTransform>({{0, 1}, {1, 2}, {2, 5}});
    EXPECT_TRUE(fit.isDetermined());
    // Exactly as many pairs as coefficients leaves nothing to measure an error with.
    EXPECT_FALSE(fit.hasErrorMeasure());
    EXPECT_FALSE(fit.isComputed());
    EXPECT_NEAR(fit.vertex(), 0.0, 1e-14); // fits on demand
    EXPECT_TRUE(fit.isComputed());
    EXPECT_NEAR(fit.evaluate(3.0), 10.0, 1e-13);
    for (double x : {0.0, 1.0, 2.0})
        EXPECT_NEAR(fit.evaluate(x), 1.0 + x * x, 1e-14);
    // apply evaluates at the sample's value: -2 maps to 1 + 4 = 5, and the raw sample 4 maps to
    // 17.
    EXPECT_NEAR(fit.apply(Sample(-2.0)).value(), 5.0, 1e-13);
    EXPECT_NEAR(fit.apply(RawSample(4)).value(), 17.0, 1e-12);

    // A fourth pair clears the computed state and makes an error measure possible.
    fit.addControlPair(ControlPair(3, 10.5));
    EXPECT_FALSE(fit.isComputed());
    EXPECT_TRUE(fit.hasErrorMeasure());

    auto tooFew = fitOf<LeastSquaresQuadraticTransform>({{0, 1}, {1, 2}});
    EXPECT_FALSE(tooFew.isDetermined());
    EXPECT_FALSE(tooFew.compute());
    EXPECT_FALSE(tooFew.isComputed());
    // On an undetermined fit, evaluate fails with a MathVector bad-index assertion. vertex, by
    // contrast, checks isDetermined itself.
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)tooFew.evaluate(1.0); }),
                                   "MathVector::operator [](int i): bad index", "MathVector"));
    EXPECT_TRUE(fails([&] { (void)tooFew.vertex(); }, "isDetermined()"));
}

TEST_F(LeastSquaresTest, ErrorMeasuresFollowTheNewestFirstOrder)
{
    // Added (0,0), (1,0), (2,0), (3,1): the list is (3,1), (2,0), (1,0), (0,0).
    // The fitted errors are (1, -3, 3, -1) / 20 in the order added.
    auto fit = fitOf<LeastSquaresQuadraticTransform>({{0, 0}, {1, 0}, {2, 0}, {3, 1}});
    // The error measures assert isComputed rather than fitting on demand as vertex does.
    EXPECT_TRUE(fails([&] { (void)fit.rmsError(); }, "isComputed()"));
    ASSERT_TRUE(fit.compute());
    // controlPairError indexes the newest-first list and is checked as a magnitude. Index 0 is
    // (3,1) with error 1/20, index 1 is (2,0) with 3/20. The rms is the square root of (1 + 9 + 9
    // + 1) / 400 / 4 = 0.0125.
    EXPECT_NEAR(fit.controlPairError(0), 0.05, 1e-14);
    EXPECT_NEAR(fit.controlPairError(1), 0.15, 1e-14);
    EXPECT_NEAR(fit.controlPairError(3), 0.05, 1e-14);
    EXPECT_NEAR(fit.rmsError(), std::sqrt(0.0125), 1e-14);
    EXPECT_NEAR(fit.maxError(), 0.15, 1e-14);
    // Both vectors follow the same newest-first order, so x[0] = 3 comes from the last pair added.
    const MathVector x = fit.inputVector();
    const MathVector y = fit.targetVector();
    EXPECT_EQ(x[0], 3.0);
    EXPECT_EQ(y[0], 1.0);
    EXPECT_EQ(x[3], 0.0);

    EXPECT_TRUE(fails([&] { (void)fit.controlPairError(4); }, "(index>=0)&&(index<_controlPairs.size())"));
    EXPECT_TRUE(fails([&] { (void)fit.controlPairError(-1); }, "(index>=0)&&(index<_controlPairs.size())"));
    auto exact = fitOf<LeastSquaresQuadraticTransform>({{0, 1}, {1, 2}, {2, 5}});
    exact.compute();
    EXPECT_TRUE(fails([&] { (void)exact.maxError(); }, "hasErrorMeasure()"));
    EXPECT_TRUE(fails([&] { (void)exact.applyReverse(Sample(1.0)); }, "LeastSquaresTransform::applyReverse() called"));
}

TEST_F(LeastSquaresTest, CubicTurningPoints)
{
    // x^3 + 3x has derivative 3x^2 + 3, which has no real root. x^3 - 3x has derivative 3x^2 - 3,
    // with roots at ±1 and its inflection at 0.
    std::vector<std::pair<double, double>> monotonic, turning;
    for (double x : {-2.0, -1.0, 0.0, 0.5, 1.0, 2.0}) {
        monotonic.emplace_back(x, x * x * x + 3 * x);
        turning.emplace_back(x, x * x * x - 3 * x);
    }
    auto rising = fitOf<LeastSquaresCubicTransform>(monotonic);
    EXPECT_TRUE(fails([&] { (void)rising.hasTurningPoints(); }, "isComputed()"));
    ASSERT_TRUE(rising.compute());
    EXPECT_FALSE(rising.hasTurningPoints());
    EXPECT_TRUE(fails([&] { (void)rising.upperTurningPoint(); }, "hasTurningPoints()"));

    auto wavy = fitOf<LeastSquaresCubicTransform>(turning);
    // inflectionPoint fits on demand. hasTurningPoints, by contrast, asserted above when the fit
    // was not yet computed.
    EXPECT_NEAR(wavy.inflectionPoint(), 0.0, 1e-12);
    EXPECT_TRUE(wavy.hasTurningPoints());
    // The upper turning point is the larger root, +1, which for x^3 - 3x is the local minimum.
    EXPECT_NEAR(wavy.upperTurningPoint(), 1.0, 1e-12);

    // Mirrored (leading coefficient negative), the larger root is still the answer.
    std::vector<std::pair<double, double>> mirrored;
    for (const auto& [x, y] : turning)
        mirrored.emplace_back(x, -y);
    auto flipped = fitOf<LeastSquaresCubicTransform>(mirrored);
    ASSERT_TRUE(flipped.compute());
    EXPECT_NEAR(flipped.upperTurningPoint(), 1.0, 1e-12);
}

TEST_F(LeastSquaresTest, QuarticMaximumWithinARange)
{
    // p(x) = -(x^2 - 1)^2 + 0.5 x: derivative -4x^3 + 4x + 0.5, three real roots
    // near -0.93, -0.13 and 1.06; the outer two are maxima, the right one higher.
    std::vector<std::pair<double, double>> points;
    for (double x = -2.0; x <= 2.0; x += 0.5)
        points.emplace_back(x, -(x * x - 1) * (x * x - 1) + 0.5 * x);
    auto fit = fitOf<LeastSquaresQuarticTransform>(points);

    // Central difference with a step of 1e-6, used to confirm that each returned x is a stationary
    // point.
    const auto slope = [&](double x) { return (fit.evaluate(x + 1e-6) - fit.evaluate(x - 1e-6)) / 2e-6; };
    double x = 99.0;
    // Starting x at 99 shows the result is written by the call, not left over from before.
    ASSERT_TRUE(fit.maximumWithin(-2.0, 2.0, x)); // fits on demand
    EXPECT_GT(x, 1.0);
    EXPECT_NEAR(slope(x), 0.0, 1e-6);
    const double right = x;

    // Two in range: the one with the larger value (the right maximum over the minimum).
    ASSERT_TRUE(fit.maximumWithin(-0.5, 1.5, x));
    // Exact equality holds because the fit is the same and the same root wins; only the range
    // differs.
    EXPECT_DOUBLE_EQ(x, right);
    // Only the left maximum in range.
    ASSERT_TRUE(fit.maximumWithin(-1.5, -0.5, x));
    EXPECT_LT(x, -0.9);
    EXPECT_NEAR(slope(x), 0.0, 1e-6);

    // None in range: false and the result untouched.
    x = 42.0;
    EXPECT_FALSE(fit.maximumWithin(1.5, 3.0, x));
    EXPECT_EQ(x, 42.0);
}

TEST_F(LeastSquaresTest, QuarticWithOneStationaryPointOrNegativeQ)
{
    // x^4 + x^2 + x: Q = -(1/6) < 0; the written rule gives no answer even
    // though the derivative has one real root.
    std::vector<std::pair<double, double>> negativeQ, single;
    for (double x = -2.0; x <= 2.0; x += 0.5) {
        negativeQ.emplace_back(x, x * x * x * x + x * x + x);
        // (x - 1)^4 + x: derivative 4 (x - 1)^3 + 1, one real root at 1 - 4^(-1/3).
        single.emplace_back(x, std::pow(x - 1, 4) + x);
    }
    auto none = fitOf<LeastSquaresQuarticTransform>(negativeQ);
    double x = 7.0;
    EXPECT_FALSE(none.maximumWithin(-10.0, 10.0, x));
    EXPECT_EQ(x, 7.0);

    auto one = fitOf<LeastSquaresQuarticTransform>(single);
    const double root = 1.0 - std::pow(4.0, -1.0 / 3.0);
    // With a single real root of the derivative, that root is returned when it lies in range. 1 -
    // 4^(-1/3) is about 0.37, which is inside [0, 1] but outside [0.5, 1] below.
    EXPECT_TRUE(one.maximumWithin(0.0, 1.0, x));
    EXPECT_NEAR(x, root, 1e-9);
    // Out of range it is still stored as the result, and the answer is false.
    x = 7.0;
    EXPECT_FALSE(one.maximumWithin(0.5, 1.0, x));
    EXPECT_NEAR(x, root, 1e-9);
}

TEST_F(LeastSquaresTest, StreamHoldsNewestPairFirstAndRoundTripsByteForByte)
{
    auto fit = fitOf<LeastSquaresQuadraticTransform>({{1, 2}, {3, 4}, {5, 7}});
    // The record is a 12-byte header of three 32-bit fields, then each pair as two doubles, newest
    // pair first.
    const std::vector<std::uint8_t> uncomputed = bytesWritten(fit);
    EXPECT_EQ(quarn::hexOf(uncomputed), "01 00 00 00 00 00 00 00 03 00 00 00 "
                                         "00 00 00 00 00 00 14 40 00 00 00 00 00 00 1C 40 "  // (5, 7)
                                         "00 00 00 00 00 00 08 40 00 00 00 00 00 00 10 40 "  // (3, 4)
                                         "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40"); // (1, 2)

    ASSERT_TRUE(fit.compute());
    const std::vector<std::uint8_t> computed = bytesWritten(fit);
    // Byte 4 starts the second header field, which becomes 1 once the fit is computed.
    EXPECT_EQ(computed[4], 1);

    quarn::MemorySource source(computed);
    // Reading a computed record fits again from its pairs, so evaluate matches exactly and writing
    // back reproduces the bytes.
    LeastSquaresQuadraticTransform read(source);
    EXPECT_TRUE(source.valid());
    // A remaining count of 0 shows the reader consumed the whole record and nothing beyond it.
    EXPECT_EQ(source.remaining(), 0u);
    EXPECT_TRUE(read.isComputed());
    EXPECT_EQ(read.nControlPairs(), 3);
    EXPECT_EQ(read.inputVector()[0], 5.0);
    for (double x : {-3.0, 0.0, 2.5, 11.0})
        EXPECT_EQ(read.evaluate(x), fit.evaluate(x)) << x;
    EXPECT_EQ(bytesWritten(read), computed);

    // The cubic refits as well; an uncomputed record stays uncomputed.
    auto cubic = fitOf<LeastSquaresCubicTransform>({{0, 1}, {1, 0}, {2, 3}, {3, 2}, {4, 5}});
    ASSERT_TRUE(cubic.compute());
    quarn::MemorySource cubicSource(bytesWritten(cubic));
    LeastSquaresCubicTransform cubicRead(cubicSource);
    EXPECT_TRUE(cubicRead.isComputed());
    EXPECT_EQ(cubicRead.evaluate(1.5), cubic.evaluate(1.5));

    quarn::MemorySource plainSource(uncomputed);
    LeastSquaresQuadraticTransform plain(plainSource);
    EXPECT_FALSE(plain.isComputed());
    EXPECT_EQ(bytesWritten(plain), uncomputed);

    // The quartic has no stream constructor but writes the same record.
    auto quartic = fitOf<LeastSquaresQuarticTransform>({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}});
    // Twelve header bytes plus 16 bytes for each of the five pairs.
    EXPECT_EQ(bytesWritten(quartic).size(), 12u + 5 * 16);
}

TEST_F(LeastSquaresTest, DamagedRecordsMarkTheSourceInvalid)
{
    const std::string pair = "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40 "; // (1, 2)
    const std::string three = pair + "00 00 00 00 00 00 08 40 00 00 00 00 00 00 10 40 " +
                              "00 00 00 00 00 00 14 40 00 00 00 00 00 00 1C 40";
    // A record is refused when it claims a computed fit it cannot reproduce, when its count is
    // negative or larger than the bytes hold, when a pair is cut short, or when a value is NaN or
    // infinite.
    const struct {
        const char* what;
        std::string hex;
        bool valid;
    } cases[] = {
        {"sound, computed", "01 00 00 00 01 00 00 00 03 00 00 00 " + three, true},
        {"no strategy, not computed", "00 00 00 00 00 00 00 00 03 00 00 00 " + three, true},
        {"no strategy yet computed", "00 00 00 00 01 00 00 00 03 00 00 00 " + three, false},
        {"unknown strategy yet computed", "07 00 00 00 02 00 00 00 03 00 00 00 " + three, false},
        {"computed with too few pairs to refit", "01 00 00 00 01 00 00 00 01 00 00 00 " + pair, false},
        {"negative count", "01 00 00 00 00 00 00 00 FF FF FF FF", false},
        {"count beyond the record", "01 00 00 00 00 00 00 00 04 00 00 00 " + three, false},
        {"huge count", "01 00 00 00 00 00 00 00 FF FF FF 7F " + three, false},
        {"truncated pair", "01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 F0 3F", false},
        {"not a number", "01 00 00 00 01 00 00 00 03 00 00 00 00 00 00 00 00 00 F8 7F " + three.substr(24), false},
        {"infinite", "01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 F0 7F 00 00 00 00 00 00 00 40",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each record is read both with and without the source knowing its size, so every verdict
        // must hold either way.
        for (bool knowsSize : {true, false}) {
            quarn::MemorySource source(quarn::bytesOf(c.hex), knowsSize);
            LeastSquaresQuadraticTransform fit(source);
            EXPECT_EQ(source.valid(), c.valid) << knowsSize;
            if (!c.valid) {
                // Nothing half-read is left to evaluate.
                EXPECT_FALSE(fit.isComputed());
                EXPECT_EQ(fit.nControlPairs(), 0);
            }
        }
    }
    // Three pairs are too few for a cubic marked computed.
    quarn::MemorySource cubicSource(quarn::bytesOf(cases[0].hex));
    LeastSquaresCubicTransform cubic(cubicSource);
    EXPECT_FALSE(cubicSource.valid());
}

TEST_F(LeastSquaresTest, CopiesOwnTheirStrategyAndWaveformsMapSampleBySample)
{
    auto fit = fitOf<LeastSquaresQuadraticTransform>({{0, 1}, {1, 2}, {2, 5}});
    ASSERT_TRUE(fit.compute());
    // The copy fits independently: a fourth pair and a refit change its curve but leave the
    // original's value of 10 at x = 3.
    LeastSquaresQuadraticTransform copy(fit);
    copy.addControlPair(ControlPair(3, 0));
    ASSERT_TRUE(copy.compute());
    EXPECT_NEAR(fit.evaluate(3.0), 10.0, 1e-12); // the original keeps its fit
    EXPECT_NE(copy.evaluate(3.0), fit.evaluate(3.0));

    copy = fit;
    EXPECT_EQ(copy.nControlPairs(), 3);
    EXPECT_EQ(copy.evaluate(3.0), fit.evaluate(3.0));
    const LeastSquaresQuadraticTransform& self = copy;
    // Self-assignment through a reference must leave the fit intact.
    copy = self;
    EXPECT_EQ(copy.evaluate(3.0), fit.evaluate(3.0));

    std::unique_ptr<Transform> clone(fit.clone());
    // The clone reports type 0, is streamable, and is not real-time.
    EXPECT_EQ(clone->type(), 0);
    EXPECT_TRUE(clone->isStreamable());
    EXPECT_FALSE(clone->isRealTime());

    WaveformProcessingInfo info;
    info.append(2);
    Waveform waveform(std::vector<Sample>{0.0, 1.0, 2.0, -1.0}, quarn::hertz(10.0f), info,
                      DateTime(2003, 3, 5, 14, 30, 15), 4);
    const Waveform before = waveform;
    // Each sample is mapped through 1 + x^2 in place, so 0, 1, 2, -1 become 1, 2, 5, 2. The
    // processing info is unchanged, and the copy taken beforehand keeps its old values.
    clone->apply(waveform);
    const double expected[] = {1.0, 2.0, 5.0, 2.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(waveform[i].value(), expected[i], 1e-13) << i;
    EXPECT_EQ(waveform.processingInfo(), info);
    EXPECT_EQ(before[2].value(), 2.0);

    // A fit read without a strategy cannot be fitted.
    quarn::MemorySource source(quarn::bytesOf("00 00 00 00 00 00 00 00 00 00 00 00"));
    LeastSquaresQuadraticTransform orphan(source);
    EXPECT_FALSE(orphan.hasStrategy());
    // It writes back exactly the header it was read from.
    EXPECT_EQ(quarn::hexOf(bytesWritten(orphan)), "00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(LeastSquaresTest, AFitReadWithoutAStrategyIsNotDeterminedAndStaysAsRead)
{
    // Enough pairs for a quadratic and a cubic, yet no strategy to fit them with.
    const std::string hex = "00 00 00 00 00 00 00 00 04 00 00 00 "
                            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 F0 3F "  // (0, 1)
                            "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40 "  // (1, 2)
                            "00 00 00 00 00 00 00 40 00 00 00 00 00 00 14 40 "  // (2, 5)
                            "00 00 00 00 00 00 08 40 00 00 00 00 00 00 24 40"; // (3, 10)
    for (bool cubic : {false, true}) {
        SCOPED_TRACE(cubic ? "cubic" : "quadratic");
        quarn::MemorySource source(quarn::bytesOf(hex));
        std::unique_ptr<LeastSquaresControlPairTransform> fit;
        if (cubic)
            fit = std::make_unique<LeastSquaresCubicTransform>(source);
        else
            fit = std::make_unique<LeastSquaresQuadraticTransform>(source);
        ASSERT_TRUE(source.valid());
        ASSERT_FALSE(fit->hasStrategy());
        bool computed = true;
        // Without a strategy, compute returns false quietly, with no assertion message.
        EXPECT_EQ(quarn::AssertionCapture::messageOf([&] { computed = fit->compute(); }), "");
        EXPECT_FALSE(computed);
        EXPECT_FALSE(fit->isComputed());
        EXPECT_EQ(fit->nControlPairs(), 4);
        // Pairs and header stay as read, so the record writes back byte for byte.
        EXPECT_EQ(quarn::hexOf(bytesWritten(*fit)), hex);
    }
}

TEST_F(LeastSquaresTest, SvdStrategyNeedsADecompositionAndCopiesIt)
{
    SVDLeastSquaresStrategy strategy;
    EXPECT_FALSE(strategy.valid());
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { (void)strategy.solve(MathVector(2, 1.0)); }),
                                   "valid()", "LeastSquaresStrategy"));
    // A new Matrix has ones on its leading diagonal, so setting row 2 to ones gives the design [1
    // 0; 0 1; 1 1]. With b = (1, 1, 3), the normal equations [2 1; 1 2] x = (4, 4) give x = (4/3,
    // 4/3).
    Matrix design(3, 2);
    design(2, 0) = 1.0;
    design(2, 1) = 1.0;
    strategy.decompose(design);
    ASSERT_TRUE(strategy.valid());
    MathVector b(3, 1.0);
    b[2] = 3.0;
    std::unique_ptr<LeastSquaresStrategy> copy(strategy.clone());
    strategy.decomposeWithoutCopy(Matrix(3, 2)); // the copy keeps the old one
    const MathVector x = copy->solve(b);
    EXPECT_NEAR(x[0], 4.0 / 3.0, 1e-15);
    EXPECT_NEAR(x[1], 4.0 / 3.0, 1e-15);
    EXPECT_EQ(copy->code(), 1);
}

} // namespace
