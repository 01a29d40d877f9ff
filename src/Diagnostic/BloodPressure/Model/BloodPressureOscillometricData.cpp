/*
 * Holds one measurement's oscillometric analysis: oscillation samples, cubic fits of cuff pressure
 * over time segments, a baseline and a reserved integer, read and written in that order. Mean
 * arterial pressure comes from a quartic fit of (analysis pressure, a) pairs, or from a parabola
 * round the peak when that fails. Systolic and diastolic come from cubic fits on either side of
 * it, checked against it, with amplitude-crossing estimates as the fallback. Nothing is cached, so
 * each query refits its curves. The getters assert, so callers must first pass the matching
 * has-test.
 */
#include "Diagnostic/BloodPressure/Model/BloodPressureOscillometricData.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Period.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Unit name handed to every assertion in this file.
constexpr const char* kOscillometricUnit = "BloodPressureOscillometricData";

// Amplitude, two pressures, time, frequency and the flag.
constexpr std::uint64_t kEntryBytes = 8 + 12 + 12 + 4 + 4 + 1;
// Strategy code, computed flag, pair count and start time at the least.
constexpr std::uint64_t kTransformBytes = 16;

// A pressure is sound only with a known unit and a finite value; no range is checked.
bool soundPressure(const Pressure& pPressure)
{
    return pPressure.hasKnownUnit() && std::isfinite(pPressure.value());
}

// Every pressure this file returns is built here, with unit index 0, from a value taken from
// convertToMmHg or from fits over such values.
Pressure mmHg(double pValue) { return Pressure(pValue, 0); }

// Fits a polynomial of the degree only where its abscissae spread over at
// least degree + 1 values: otherwise a solver gives a curve that the data do
// not determine, and the fit counts as not made.
bool fit(LeastSquaresControlPairTransform& pTransform, int pDegree)
{
    // Only distinct abscissae are collected, and the scan stops once degree + 1 of them are found,
    // so long inputs end early.
    const MathVector lX = pTransform.inputVector();
    std::vector<double> lDistinct;
    for (int i = 0; i < lX.size() && static_cast<int>(lDistinct.size()) <= pDegree; ++i)
        if (std::find(lDistinct.begin(), lDistinct.end(), lX[i]) == lDistinct.end())
            lDistinct.push_back(lX[i]);
    // compute() runs only after the count check passes. Example: degree 3 with abscissae 100, 100,
    // 90, 80 finds three distinct values, so no solve is tried. Callers that ignore the result
    // test isComputed on the transform instead.
    return static_cast<int>(lDistinct.size()) > pDegree && pTransform.compute();
}

} // namespace

BloodPressureOscillometricData::OscillationSample::OscillationSample(double pAmplitude, const Pressure& pCuffPressure,
                                                                     const Pressure& pAnalysisPressure,
                                                                     const Time& pTime, const Frequency& pFrequency,
                                                                     bool pExcluded)
    : amplitude(pAmplitude),
      cuffPressure(pCuffPressure),
      analysisPressure(pAnalysisPressure),
      time(pTime),
      frequency(pFrequency),
      excluded(pExcluded)
{
}

BloodPressureOscillometricData::OscillationSample::OscillationSample(Source& pSource)
    : amplitude(pSource.readDouble()),
      cuffPressure(pSource),
      analysisPressure(pSource),
      time(pSource),
      frequency(pSource),
      excluded(pSource.readBool())
{
}

void BloodPressureOscillometricData::OscillationSample::write(Sink& pSink) const
{
    pSink.writeDouble(amplitude);
    cuffPressure.write(pSink);
    analysisPressure.write(pSink);
    time.write(pSink);
    frequency.write(pSink);
    pSink.writeBool(excluded);
}

BloodPressureOscillometricData::CuffPressureTransform::CuffPressureTransform(const LeastSquaresCubicTransform& pCubic,
                                                                             const Time& pStartTime)
    : fTransform(pCubic), fStartTime(pStartTime)
{
    // The fit is tried once here, and its outcome is kept in fFitted.
    fFitted = fit(fTransform, 3);
}

BloodPressureOscillometricData::CuffPressureTransform::CuffPressureTransform(Source& pSource)
    : fTransform(pSource), fStartTime(pSource)
{
    // After a failed read no fit is attempted, so a broken stream never reaches the solver.
    if (pSource.valid())
        fFitted = fit(fTransform, 3);
}

// Only the pairs and the start time are stored; whether the fit succeeded is worked out again on
// reading.
void BloodPressureOscillometricData::CuffPressureTransform::write(Sink& pSink) const
{
    fTransform.write(pSink);
    fStartTime.write(pSink);
}

double BloodPressureOscillometricData::CuffPressureTransform::fittedValueAt(const Time& pTime) const
{
    QUARN_ASSERT(isDetermined(), "transform.isDetermined()", kOscillometricUnit);
    // The cubic's abscissae are seconds, so the query time is converted the same way.
    return fTransform.evaluate(pTime.seconds());
}

BloodPressureOscillometricData::BloodPressureOscillometricData(const std::deque<OscillationSample>& pEntries,
                                                               const std::deque<CuffPressureTransform>& pTransforms,
                                                               double pBaseline, std::int32_t pReserved)
    : _oscillationEntries(pEntries), _cuffPressureTransforms(pTransforms), _baseline(pBaseline), _reserved(pReserved)
{
}

// Reads in the order write produces: sample count and samples, transform count and transforms,
// baseline, reserved value, then the trailing link.
BloodPressureOscillometricData::BloodPressureOscillometricData(Source& pSource)
{
    std::int32_t lCount = 0;
    // A count that readCount rejects invalidates the source and leaves both lists empty, which
    // makes isSound false.
    if (!pSource.readCount(lCount, kEntryBytes)) {
        pSource.invalidate();
        return;
    }
    // Reading stops at the first invalid sample, so a truncated stream leaves fewer samples than
    // its count.
    for (std::int32_t i = 0; i < lCount && pSource.valid(); ++i)
        _oscillationEntries.emplace_back(pSource);
    if (!pSource.readCount(lCount, kTransformBytes)) {
        pSource.invalidate();
        return;
    }
    for (std::int32_t i = 0; i < lCount && pSource.valid(); ++i)
        _cuffPressureTransforms.emplace_back(pSource);
    _baseline = pSource.readDouble();
    _reserved = pSource.readInt();
    // The trailing link is read only from a stream that is still valid.
    if (pSource.valid())
        _next = NullStreamer(pSource);
}

void BloodPressureOscillometricData::write(Sink& pSink) const
{
    // Only data with a mean arterial pressure and no zero analysis pressure may be written.
    QUARN_ASSERT(isDeterminable(), "isDeterminable()", kOscillometricUnit);
    // Counts go out as unsigned ints and come back through readCount.
    pSink.writeUnsignedInt(static_cast<std::uint32_t>(_oscillationEntries.size()));
    for (const OscillationSample& lEntry : _oscillationEntries)
        lEntry.write(pSink);
    pSink.writeUnsignedInt(static_cast<std::uint32_t>(_cuffPressureTransforms.size()));
    for (const CuffPressureTransform& lTransform : _cuffPressureTransforms)
        lTransform.write(pSink);
    pSink.writeDouble(_baseline);
    pSink.writeInt(_reserved);
    _next.write(pSink);
}

bool BloodPressureOscillometricData::isSound() const
{
    // Without a cuff transform, cuffPressureAt would fail its assertion.
    if (_cuffPressureTransforms.empty() || !std::isfinite(_baseline))
        return false;
    for (const OscillationSample& lEntry : _oscillationEntries)
        if (!std::isfinite(lEntry.amplitude) || !soundPressure(lEntry.cuffPressure) ||
            !soundPressure(lEntry.analysisPressure) || !std::isfinite(lEntry.time.milliseconds()))
            return false;
    for (const CuffPressureTransform& lTransform : _cuffPressureTransforms)
        if (!std::isfinite(lTransform.startTime().milliseconds()))
            return false;
    // The finiteness checks come first, so the fits in isDeterminable run on finite pressures and
    // times.
    return isDeterminable();
}

double BloodPressureOscillometricData::c(int i) const
{
    // There is no bounds check: i must lie in 0 to n() - 1.
    return _oscillationEntries[static_cast<std::size_t>(i)].cuffPressure.convertToMmHg();
}

double BloodPressureOscillometricData::p(int i) const
{
    return _oscillationEntries[static_cast<std::size_t>(i)].analysisPressure.convertToMmHg();
}

int BloodPressureOscillometricData::peakIndex() const
{
    // The first of equal maxima; 0 when nothing rises above 0.
    double lMaximum = 0.0;
    int lIndex = 0;
    for (int i = 0; i < n(); ++i)
        if (a(i) > lMaximum) {
            lMaximum = a(i);
            lIndex = i;
        }
    return lIndex;
}

double BloodPressureOscillometricData::peakAmplitude() const
{
    // An empty list gives 0 instead of indexing entry 0.
    return _oscillationEntries.empty() ? 0.0 : a(peakIndex());
}

double BloodPressureOscillometricData::normalizedSystolicLevel() const
{
    QUARN_ASSERT(hasMeanArterialPressure(), "hasMeanArterialPressure()", kOscillometricUnit);
    // Half the peak's height above baseline: peak 3.0 and baseline 1.0 give 1.0.
    return 0.5 * (peakAmplitude() - _baseline);
}

double BloodPressureOscillometricData::normalizedDiastolicLevel() const
{
    QUARN_ASSERT(hasMeanArterialPressure(), "hasMeanArterialPressure()", kOscillometricUnit);
    // 0.69 of the same height: peak 3.0 and baseline 1.0 give 1.38.
    return 0.69 * (peakAmplitude() - _baseline);
}

double BloodPressureOscillometricData::initialAmplitudeLimit() const
{
    // 0.4 of the height, 0.8 for the same numbers; the gate requires x(0) to stay at or under it.
    return 0.4 * (peakAmplitude() - _baseline);
}

bool BloodPressureOscillometricData::passesGate() const
{
    // The gate needs at least six samples.
    if (!(n() > 5))
        return false;
    const int k = peakIndex();
    // The peak needs two samples before it and three after; with exactly six samples only index 2
    // passes.
    if (!(2 <= k && k + 3 < n()))
        return false;
    // Cuff pressure must fall at least 10 mm Hg from the peak to the last sample, and likewise
    // from the first sample to the peak.
    if (!(c(k) - c(n() - 1) >= 10.0))
        return false;
    if (!(c(0) - c(k) >= 10.0))
        return false;
    return x(0) <= initialAmplitudeLimit();
}

bool BloodPressureOscillometricData::pulsePeriod(double& pSeconds) const
{
    if (!canDeterminePulseRate())
        return false;
    // The pulse rate becomes its period in seconds; a non-finite result counts as no period.
    pSeconds = Period(pulseRate(), 1).convertToSeconds();
    return std::isfinite(pSeconds);
}

bool BloodPressureOscillometricData::computeMeanArterial(double& pMAP) const
{
    // The quartic's maximum is sought only between the last and first analysis pressures.
    LeastSquaresQuarticTransform lCurve = meanArterialCurve();
    double lMaximum = 0.0;
    if (lCurve.isComputed() && lCurve.maximumWithin(p(n() - 1), p(0), lMaximum) && std::isfinite(lMaximum)) {
        pMAP = lMaximum;
        return true;
    }
    // The parabola's vertex is the fallback when the quartic fit or its maximum fails.
    LeastSquaresQuadraticTransform lParabola = meanArterialParabola();
    if (!lParabola.isComputed())
        return false;
    pMAP = lParabola.vertex();
    return std::isfinite(pMAP);
}

bool BloodPressureOscillometricData::hasMeanArterialPressure() const
{
    double lMAP = 0.0;
    // passesGate must run first because both curve builders assert it; each call refits both
    // curves.
    return passesGate() && computeMeanArterial(lMAP);
}

bool BloodPressureOscillometricData::isDeterminable() const
{
    for (const OscillationSample& lEntry : _oscillationEntries)
        if (lEntry.analysisPressure.value() == 0.0 && lEntry.analysisPressure.unitIndex() == 0)
            return false;
    return hasMeanArterialPressure();
}

double BloodPressureOscillometricData::map() const
{
    double lMAP = 0.0;
    // The value is computed inside the assertion's condition, which fills lMAP; callers must have
    // checked hasMeanArterialPressure.
    QUARN_ASSERT(passesGate() && computeMeanArterial(lMAP), "hasMeanArterialPressure()", kOscillometricUnit);
    return lMAP;
}

Pressure BloodPressureOscillometricData::meanArterialPressure() const { return mmHg(map()); }

// Scans from the end for the last sample at or above the MAP, and returns -1 when there is none.
// Example: analysis pressures 150, 130, 110, 95, 85 with MAP 100 give 2.
int BloodPressureOscillometricData::lastSystolicIndexAt(double pMAP) const
{
    for (int i = n() - 1; i >= 0; --i)
        if (p(i) >= pMAP)
            return i;
    return -1;
}

// The first sample at or below the MAP, or -1; the same pressures give 3.
int BloodPressureOscillometricData::firstDiastolicIndexAt(double pMAP) const
{
    for (int i = 0; i < n(); ++i)
        if (p(i) <= pMAP)
            return i;
    return -1;
}

int BloodPressureOscillometricData::lastSystolicIndex() const { return lastSystolicIndexAt(map()); }

int BloodPressureOscillometricData::firstDiastolicIndex() const { return firstDiastolicIndexAt(map()); }

bool BloodPressureOscillometricData::crossing(double pLevel, int pFrom, int pTo, double& pPressure) const
{
    // Pairs run from pFrom to pTo, clamped to the list, and the first pair whose x values straddle
    // the level wins.
    for (int i = std::max(pFrom, 0); i <= pTo && i + 1 < n(); ++i) {
        const double lBefore = x(i);
        const double lAfter = x(i + 1);
        // Strict on one side, so the amplitudes differ and the division holds.
        if ((lAfter >= pLevel && lBefore < pLevel) || (lAfter <= pLevel && lBefore > pLevel)) {
            // Linear interpolation of analysis pressure: x values 1 and 3 at pressures 140 and 120
            // with level 2.5 give (1.5 × 120 + 0.5 × 140) / 2 = 125.
            pPressure = ((pLevel - lBefore) * p(i + 1) + (lAfter - pLevel) * p(i)) / (lAfter - lBefore);
            return true;
        }
    }
    return false;
}

bool BloodPressureOscillometricData::hasNormalizedSystolicPressure() const
{
    if (!hasMeanArterialPressure())
        return false;
    const int s = lastSystolicIndexAt(map());
    double lPressure = 0.0;
    // Searches pairs up to the one ending at s, on the high-pressure side of the MAP; s = 0 leaves
    // no pair, so the result is false.
    return s >= 0 && crossing(normalizedSystolicLevel(), 0, s - 1, lPressure);
}

Pressure BloodPressureOscillometricData::normalizedSystolicPressure() const
{
    const int s = lastSystolicIndexAt(map());
    double lPressure = 0.0;
    // Repeats the has-test's search inside the assertion, which fills lPressure.
    QUARN_ASSERT(s >= 0 && crossing(normalizedSystolicLevel(), 0, s - 1, lPressure),
                 "BloodPressureOscillometricData::normalizedSystolicPressure(): first peak amplitude above "
                 "normalized PIP point",
                 kOscillometricUnit);
    return mmHg(lPressure);
}

bool BloodPressureOscillometricData::hasNormalizedDiastolicPressure() const
{
    if (!hasMeanArterialPressure())
        return false;
    const int d = firstDiastolicIndexAt(map());
    double lPressure = 0.0;
    // The search starts at d and runs to the last pair, on the low-pressure side.
    return d >= 0 && crossing(normalizedDiastolicLevel(), d, n() - 2, lPressure);
}

Pressure BloodPressureOscillometricData::normalizedDiastolicPressure() const
{
    const int d = firstDiastolicIndexAt(map());
    double lPressure = 0.0;
    QUARN_ASSERT(d >= 0 && crossing(normalizedDiastolicLevel(), d, n() - 2, lPressure),
                 "BloodPressureOscillometricData::normalizedDiastolicPressure(): last peak amplitude above "
                 "normalized PIP point",
                 kOscillometricUnit);
    return mmHg(lPressure);
}

LeastSquaresQuarticTransform BloodPressureOscillometricData::meanArterialCurve() const
{
    QUARN_ASSERT(passesGate(), "hasMeanArterialPressure()", kOscillometricUnit);
    LeastSquaresQuarticTransform lCurve;
    for (int i = 0; i < n(); ++i)
        lCurve.addControlPair(ControlPair(p(i), a(i)));
    double T = 0.0;
    // With a known pulse period, two end points are added: one period before the first sample and
    // one period after the last. Each uses the cuff pressure at that time and its end sample's a
    // value.
    if (!_cuffPressureTransforms.empty() && pulsePeriod(T)) {
        if (_cuffPressureTransforms.front().isDetermined())
            lCurve.addControlPair(
                ControlPair(cuffPressureAt(Time(static_cast<float>(t(0) - T), 1)).convertToMmHg(), a(0)));
        if (_cuffPressureTransforms.back().isDetermined())
            lCurve.addControlPair(
                ControlPair(cuffPressureAt(Time(static_cast<float>(t(n() - 1) + T), 1)).convertToMmHg(), a(n() - 1)));
    }
    // The gate guarantees at least six pairs; the fit still needs five distinct pressures, so
    // computeMeanArterial checks isComputed.
    QUARN_ASSERT(lCurve.isDetermined(), "transform.isDetermined()", kOscillometricUnit);
    fit(lCurve, 4);
    return lCurve;
}

LeastSquaresQuadraticTransform BloodPressureOscillometricData::meanArterialParabola() const
{
    QUARN_ASSERT(passesGate(), "hasMeanArterialPressure()", kOscillometricUnit);
    const int k = peakIndex();
    // Three samples on each side when they exist, else one; the gate's k ≥ 2 and k + 3 < n keep
    // the narrow window in range. Example: k = 2 uses samples 1 to 3, and k = 4 with n = 8 uses 1
    // to 7.
    const int w = (k - 3 >= 0 && k + 3 < n()) ? 3 : 1;
    LeastSquaresQuadraticTransform lParabola;
    for (int i = k - w; i <= k + w; ++i)
        lParabola.addControlPair(ControlPair(p(i), a(i)));
    QUARN_ASSERT(lParabola.isDetermined(), "transform.isDetermined()", kOscillometricUnit);
    fit(lParabola, 2);
    return lParabola;
}

LeastSquaresCubicTransform BloodPressureOscillometricData::systolicCurveAt(double pMAP) const
{
    const int s = lastSystolicIndexAt(pMAP);
    // Up to four samples past s are kept, so the curve runs beyond the MAP: n = 10 and s = 3 give
    // samples 0 to 7.
    const int r = std::min(n() - s - 1, 4);
    LeastSquaresCubicTransform lCurve;
    for (int i = 0; i <= s + r; ++i)
        lCurve.addControlPair(ControlPair(p(i), a(i)));
    double T = 0.0;
    // Three points, one, two and three periods before the first sample and each with a(0), extend
    // the high-pressure end.
    if (!_cuffPressureTransforms.empty() && _cuffPressureTransforms.front().isDetermined() && pulsePeriod(T)) {
        double lTime = t(0);
        for (int j = 0; j < 3; ++j) {
            lTime -= T;
            lCurve.addControlPair(ControlPair(cuffPressureAt(Time(static_cast<float>(lTime), 1)).convertToMmHg(), a(0)));
        }
    }
    QUARN_ASSERT(lCurve.isDetermined(), "transform.isDetermined()", kOscillometricUnit);
    fit(lCurve, 3);
    return lCurve;
}

LeastSquaresCubicTransform BloodPressureOscillometricData::diastolicCurveAt(double pMAP) const
{
    const int d = firstDiastolicIndexAt(pMAP);
    // Up to four samples before d are kept: d = 6 uses samples 2 to the end.
    const int r = std::min(d, 4);
    LeastSquaresCubicTransform lCurve;
    for (int i = d - r; i <= n() - 1; ++i)
        lCurve.addControlPair(ControlPair(p(i), a(i)));
    double T = 0.0;
    // Three points, one to three periods after the last sample and each with the last a value,
    // extend the low-pressure end.
    if (!_cuffPressureTransforms.empty() && _cuffPressureTransforms.back().isDetermined() && pulsePeriod(T)) {
        double lTime = t(n() - 1);
        for (int j = 0; j < 3; ++j) {
            lTime += T;
            lCurve.addControlPair(
                ControlPair(cuffPressureAt(Time(static_cast<float>(lTime), 1)).convertToMmHg(), a(n() - 1)));
        }
    }
    QUARN_ASSERT(lCurve.isDetermined(), "transform.isDetermined()", kOscillometricUnit);
    fit(lCurve, 3);
    return lCurve;
}

LeastSquaresCubicTransform BloodPressureOscillometricData::systolicCurve() const { return systolicCurveAt(map()); }

LeastSquaresCubicTransform BloodPressureOscillometricData::diastolicCurve() const { return diastolicCurveAt(map()); }

double BloodPressureOscillometricData::inflectionOf(LeastSquaresCubicTransform& pCurve)
{
    // NaN fails every comparison in the accept tests, so an unfitted curve always falls back to
    // the normalized estimate.
    return pCurve.isComputed() ? pCurve.inflectionPoint() : std::nan("");
}

bool BloodPressureOscillometricData::acceptsSystolic(double pCandidate, double pMAP) const
{
    // The candidate must lie strictly between the MAP and the first analysis pressure, at least
    // 10% of itself above the MAP. With MAP 100, 110 fails (10 < 11) and 112 passes (12 ≥ 11.2).
    return p(0) > pCandidate && pCandidate > pMAP && pCandidate - pMAP >= 0.1 * pCandidate;
}

bool BloodPressureOscillometricData::acceptsDiastolic(double pCandidate, double pMAP) const
{
    // The candidate must lie strictly between the last analysis pressure and the MAP, more than
    // 10% of the MAP below it: with MAP 100 it must be under 90.
    return p(n() - 1) < pCandidate && pCandidate < pMAP && pMAP - pCandidate > 0.1 * pMAP;
}

Pressure BloodPressureOscillometricData::fittedSystolicPressure() const
{
    const double lMAP = map();
    LeastSquaresCubicTransform lCurve = systolicCurveAt(lMAP);
    const double S = inflectionOf(lCurve);
    // The fallback asserts, so callers need hasNormalizedSystolicPressure first, as
    // hasSystolicPressure does.
    return acceptsSystolic(S, lMAP) ? mmHg(S) : normalizedSystolicPressure();
}

Pressure BloodPressureOscillometricData::fittedDiastolicPressure() const
{
    const double lMAP = map();
    LeastSquaresCubicTransform lCurve = diastolicCurveAt(lMAP);
    const double D = inflectionOf(lCurve);
    return acceptsDiastolic(D, lMAP) ? mmHg(D) : normalizedDiastolicPressure();
}

Pressure BloodPressureOscillometricData::manometricSystolicPressure() const
{
    const double lMAP = map();
    LeastSquaresCubicTransform lCurve = systolicCurveAt(lMAP);
    const double S0 = inflectionOf(lCurve);
    double S = S0;
    if (lCurve.isComputed() && lCurve.hasTurningPoints())
        S = 0.85 * S0 + 0.15 * lCurve.upperTurningPoint();
    return acceptsSystolic(S, lMAP) ? mmHg(S) : normalizedSystolicPressure();
}

Pressure BloodPressureOscillometricData::manometricDiastolicPressure() const
{
    const double lMAP = map();
    LeastSquaresCubicTransform lCurve = diastolicCurveAt(lMAP);
    const double D0 = inflectionOf(lCurve);
    double D = D0;
    if (lCurve.isComputed() && lCurve.hasTurningPoints())
        D = 0.75 * D0 + 0.25 * lCurve.upperTurningPoint();
    if (acceptsDiastolic(D, lMAP))
        return mmHg(D);
    const Pressure N = normalizedDiastolicPressure();
    // When the blend fails, the unblended inflection is kept if it lies above the normalized
    // estimate and passes the same test.
    return D0 > N.convertToMmHg() && acceptsDiastolic(D0, lMAP) ? mmHg(D0) : N;
}

bool BloodPressureOscillometricData::hasSystolicPressure() const
{
    // The normalized crossing must exist because the fitted estimate may fall back to it.
    if (!hasNormalizedSystolicPressure())
        return false;
    const double S = fittedSystolicPressure().convertToMmHg();
    // Checked against cuff pressure c, not analysis pressure: the result must be below the first
    // sample's cuff pressure and above the MAP.
    return S < c(0) && S > map();
}

bool BloodPressureOscillometricData::hasDiastolicPressure() const
{
    if (!hasNormalizedDiastolicPressure())
        return false;
    const double lMAP = map();
    // At least four samples from d to the end are required: n = 10 and d = 7 leave three, so the
    // test fails.
    if (!(n() - firstDiastolicIndexAt(lMAP) > 3))
        return false;
    const double D = fittedDiastolicPressure().convertToMmHg();
    return D > c(n() - 1) && D < lMAP;
}

int BloodPressureOscillometricData::pulseIntervalCount() const
{
    // Each included sample from index 1 on counts the interval ending at it; entry 0's flag is
    // never read.
    int q = 0;
    for (int i = 1; i < n(); ++i)
        if (!_oscillationEntries[static_cast<std::size_t>(i)].excluded)
            ++q;
    return q;
}

namespace {

// The mean of the included intervals in seconds; NaN without any.
double meanInterval(const std::deque<BloodPressureOscillometricData::OscillationSample>& pEntries)
{
    double lSum = 0.0;
    int q = 0;
    // Interval i runs from sample i - 1 to i. Example: times 0, 0.8, 1.6, 2.5 with sample 2
    // excluded give intervals 0.8 and 0.9, mean 0.85.
    for (std::size_t i = 1; i < pEntries.size(); ++i)
        if (!pEntries[i].excluded) {
            lSum += static_cast<double>(pEntries[i].time.seconds()) - pEntries[i - 1].time.seconds();
            ++q;
        }
    return q > 0 ? lSum / q : std::nan("");
}

} // namespace

bool BloodPressureOscillometricData::canDeterminePulseRate() const
{
    // Equal or falling times give no interval to count.
    const double I = meanInterval(_oscillationEntries);
    return pulseIntervalCount() > 0 && std::isfinite(I) && I > 0.0;
}

Frequency BloodPressureOscillometricData::pulseRate() const
{
    QUARN_ASSERT(canDeterminePulseRate(), "canDeterminePulseRate()", kOscillometricUnit);
    // One beat per mean interval; callers must check canDeterminePulseRate first.
    return Frequency(1, Period(meanInterval(_oscillationEntries), 0));
}

Pressure BloodPressureOscillometricData::cuffPressureAt(const Time& pTime) const
{
    QUARN_ASSERT(_cuffPressureTransforms.size() >= 1, "_cuffPressureTransforms.size()>=1", kOscillometricUnit);
    // Transforms are scanned from the last, so the latest one starting at or before the time wins
    // if starts rise. An undetermined segment falls back to interpolating the samples.
    for (auto j = _cuffPressureTransforms.rbegin(); j != _cuffPressureTransforms.rend(); ++j)
        if (pTime >= j->startTime())
            return j->isDetermined() ? mmHg(j->fittedValueAt(pTime)) : sampledCuffPressureAt(pTime);
    // A time before every start is clamped to the first transform's start time.
    const CuffPressureTransform& lFirst = _cuffPressureTransforms.front();
    return lFirst.isDetermined() ? mmHg(lFirst.fittedValueAt(lFirst.startTime()))
                                 : sampledCuffPressureAt(lFirst.startTime());
}

Pressure BloodPressureOscillometricData::sampledCuffPressureAt(const Time& pTime) const
{
    QUARN_ASSERT(_oscillationEntries.size() > 1, "_oscillationEntries.size()>1", kOscillometricUnit);
    const double lT = pTime.seconds();
    // Times outside the samples are clamped to the end cuff pressures.
    if (lT <= t(0))
        return mmHg(c(0));
    if (lT >= t(n() - 1))
        return mmHg(c(n() - 1));
    // The first interval holding the time starts strictly before it, so
    // its times differ.
    for (int i = 1; i < n(); ++i)
        if (t(i - 1) <= lT && lT <= t(i)) {
            if (t(i - 1) == t(i))
                return mmHg(c(i));
            // Linear interpolation: times 1 and 2 at 150 and 140 mm Hg, queried at 1.25, give
            // 112.5 + 35 = 147.5.
            return mmHg((lT - t(i)) * c(i - 1) / (t(i - 1) - t(i)) + (lT - t(i - 1)) * c(i) / (t(i) - t(i - 1)));
        }
    // Reached only when no interval holds the time, for example a NaN time.
    return mmHg(c(0));
}

Time BloodPressureOscillometricData::timeAtPressure(const Pressure& pPressure) const
{
    QUARN_ASSERT(_oscillationEntries.size() > 1, "_oscillationEntries.size()>1", kOscillometricUnit);
    const double P = pPressure.convertToMmHg();
    const auto lSeconds = [](double pValue) { return Time(static_cast<float>(pValue), 1); };
    // The search treats analysis pressures as falling with the index. A pressure at or above the
    // first gives the first time; one at or below the last gives the last time.
    if (p(0) <= P)
        return lSeconds(t(0));
    if (p(n() - 1) >= P)
        return lSeconds(t(n() - 1));
    for (int i = 1; i < n(); ++i)
        if (p(i) <= P && P <= p(i - 1)) {
            // A flat pair gives the earlier time.
            if (p(i) == p(i - 1))
                return lSeconds(t(i - 1));
            // Example: pressures 120 and 110 at times 3 and 4, queried at 117.5, give 1.0 + 2.25 =
            // 3.25.
            return lSeconds((P - p(i - 1)) * t(i) / (p(i) - p(i - 1)) + (P - p(i)) * t(i - 1) / (p(i - 1) - p(i)));
        }
    return lSeconds(t(0));
}
