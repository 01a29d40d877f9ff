/*
 * Turns raw trials into calibrated flow samples and derives spirometric indices from them by
 * trapezoid integration. The shared base restores and calibrates the trial, pads it with zero flow
 * at both ends, and offers peak, whole and partial volumes; the inspiratory and expiratory
 * subclasses add their indices and pick a best trial from a deque. Expiratory trials fix a
 * back-extrapolated start at construction, from which FEV measures timed volumes with linear
 * interpolation between samples. The fraction-based flows walk runningVolume from sample 0, as its
 * accumulator requires.
 */
#include "Diagnostic/Spirometry/Model/SpiroWaveform.h"

#include "Common/Model/Assertion.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Transform.h"
#include "Diagnostic/Spirometry/Model/SpiroCalibration.h"

#include <cmath>
#include <vector>

namespace {

Waveform calibrated(const PaddedRawWaveform& pRaw, Transform& pTransform, SpiroCalibration& pCalibration,
                    bool pExpiratory)
{
    // The transform is reset first so no state from a previous trial enters this one.
    pTransform.reset();
    const Waveform lRestored = pTransform.applyRawPadded(pRaw);
    // Zero offsets are set before the loop so that every flow conversion below uses this trial's
    // offsets.
    pCalibration.setZeroOffsets(pRaw.zeroOffset());
    // An invalid restoration gives no samples, so the trial is just the two zero pads, and its
    // rate falls back to the raw trial's.
    const int lCount = lRestored.valid() ? lRestored.size() : 0;
    std::vector<Sample> lSamples;
    lSamples.reserve(static_cast<std::size_t>(lCount) + 2);
    // Zero flow at both ends makes the first and last trapezoids start and end at zero flow.
    lSamples.emplace_back(0.0);
    for (int i = 0; i < lCount; ++i) {
        const Flow lFlow = pExpiratory ? pCalibration.expiratoryFlow(lRestored[i])
                                       : pCalibration.inspiratoryFlow(lRestored[i]);
        lSamples.emplace_back(lFlow.litresPerSecond());
    }
    lSamples.emplace_back(0.0);
    const Frequency lRate = lRestored.valid() ? lRestored.samplingRate() : pRaw.samplingRate();
    // A negative wave type is stored as 0.
    const signed char lType = static_cast<signed char>(pRaw.waveType() < 0 ? 0 : pRaw.waveType());
    return Waveform(std::move(lSamples), lRate, lRestored.processingInfo(), pRaw.startTime(), lType);
}

} // namespace

SpiroWaveform::SpiroWaveform(const PaddedRawWaveform& pRaw, Transform& pTransform, SpiroCalibration& pCalibration,
                             bool pExpiratory)
    : Waveform(calibrated(pRaw, pTransform, pCalibration, pExpiratory))
{
}

double SpiroWaveform::litresOf(long double pPairSum) const
{
    // Each trapezoid is (s[i-1] + s[i]) / 2 times 1/f, so the pair sum is divided by 2f. For
    // example, samples 0, 1, 1 at 100 Hz give pairs 1 + 2 = 3 and 3 / 200 = 0.015 l.
    return static_cast<double>(pPairSum / (2.0L * samplingRate().value()));
}

int SpiroWaveform::peakIndex() const
{
    int lIndex = -1;
    double lPeak = 0.0;
    for (int i = 0; i < size(); ++i) {
        // The strict comparison keeps the first of equal magnitudes; starting from 0 leaves -1 for
        // an all-zero trial.
        if (std::fabs((*this)[i].value()) > lPeak) {
            lPeak = std::fabs((*this)[i].value());
            lIndex = i;
        }
    }
    return lIndex;
}

Flow SpiroWaveform::peakFlow() const
{
    const int lIndex = peakIndex();
    return Flow(lIndex < 0 ? 0.0 : (*this)[lIndex].value(), 0);
}

Volume SpiroWaveform::volume() const
{
    return size() == 0 ? Volume(0.0, 0) : volumeAt(size() - 1);
}

Volume SpiroWaveform::volumeAt(int pSampleNumber) const
{
    QUARN_ASSERT(pSampleNumber >= 0 && pSampleNumber < size(), "(sampleNumber>=0)&&(sampleNumber<size())",
                 "SpiroWaveform");
    // Sums all pairs from the start on each call, so the cost grows with pSampleNumber; loops over
    // samples use runningVolume instead.
    long double lSum = 0.0L;
    for (int i = 1; i <= pSampleNumber; ++i)
        lSum += static_cast<long double>((*this)[i - 1].value()) + (*this)[i].value();
    return Volume(litresOf(lSum), 0);
}

Volume SpiroWaveform::runningVolume(int pSampleNumber) const
{
    QUARN_ASSERT(pSampleNumber >= 0 && pSampleNumber < size(), "(sampleNumber>=0)&&(sampleNumber<size())",
                 "SpiroWaveform");
    // The accumulator is mutable and shared by every caller of this object, so two interleaved
    // sequences of calls on one trial corrupt each other.
    if (pSampleNumber == 0)
        fAccumulator = 0.0L;
    else
        fAccumulator += static_cast<long double>((*this)[pSampleNumber - 1].value()) + (*this)[pSampleNumber].value();
    return Volume(litresOf(fAccumulator), 0);
}

Flow SpiroInspWaveform::FIF50() const
{
    // With FIVC 0 every ratio is NaN or infinite-free 0/0, none reaches 0.5, and the invalid Flow
    // is returned. Starting at sample 0 keeps runningVolume valid.
    const double lFIVC = FIVC().litres();
    for (int i = 0; i < size(); ++i)
        if (runningVolume(i).litres() / lFIVC >= 0.5)
            return Flow((*this)[i].value(), 0);
    return Flow();
}

int SpiroInspWaveform::bestWave(const std::deque<SpiroInspWaveform>& pWaves)
{
    QUARN_ASSERT(!pWaves.empty(), "waves.size()>0", "SpiroInspWaveform");
    int lBest = 0;
    // Starting below any possible sum means the first trial is always taken; the strict comparison
    // keeps the earlier trial on a tie.
    double lBestSum = -1.0;
    for (std::size_t i = 0; i < pWaves.size(); ++i) {
        const double lSum = std::fabs(pWaves[i].FIVC().litres()) + std::fabs(pWaves[i].PIF().litresPerSecond());
        if (lSum > lBestSum) {
            lBestSum = lSum;
            lBest = static_cast<int>(i);
        }
    }
    return lBest;
}

SpiroExpWaveform::SpiroExpWaveform(const PaddedRawWaveform& pRaw, Transform& pTransform,
                                   SpiroCalibration& pCalibration)
    : SpiroWaveform(pRaw, pTransform, pCalibration, true)
{
    backExtrapolate();
}

SpiroExpWaveform::SpiroExpWaveform(const Waveform& pWaveform) : SpiroWaveform(pWaveform)
{
    backExtrapolate();
}

void SpiroExpWaveform::backExtrapolate()
{
    const int lPeak = peakIndex();
    double lStart = 0.0;
    if (lPeak >= 0) {
        const double lRate = samplingRate().value();
        // The tangent at the peak reaches zero volume at t_peak - V_peak / F_peak. For example,
        // peak at sample 50 at 100 Hz is 0.5 s; with 1.5 l and 6 l/s the start is 0.5 - 0.25 =
        // 0.25 s.
        lStart = lPeak / lRate - volumeAt(lPeak).litres() / (*this)[lPeak].value();
        // Mathematically never negative; rounding may leave a trace below 0.
        if (!std::isfinite(lStart) || lStart < 0.0)
            lStart = 0.0;
    }
    fBackExtrapolatedStartTime = Time(static_cast<float>(lStart), 1);
}

Volume SpiroExpWaveform::FEV(const Time& pTime) const
{
    const int lCount = size();
    // Interpolation needs two samples, so shorter trials expire nothing.
    if (lCount < 2)
        return Volume(0.0, 0);
    const float lRate = samplingRate().value();
    const float lStart = fBackExtrapolatedStartTime.seconds();
    const float lLast = static_cast<float>(lCount - 1);

    // Positions in samples in single precision; one at or past the last
    // sample moves to the last-but-one sample with fraction 0.
    float lP1 = lRate * lStart;
    int lK1 = lCount - 2;
    int lK2 = lCount - 1;
    if (lP1 < lLast) {
        lK1 = static_cast<int>(lP1);
        lK2 = lK1 + 1;
    } else {
        lP1 = static_cast<float>(lK1);
    }
    const auto s = [this](int i) { return (*this)[i].value(); };
    const double lStartFlow = s(lK1) * (lK2 - lP1) + s(lK2) * (lP1 - lK1);

    // The end position; for FEV1 in the example above p2 = 125.3, so j1 = 125 and j2 = 126.
    float lP2 = lRate * (lStart + pTime.seconds());
    int lJ1 = lCount - 2;
    int lJ2 = lCount - 1;
    if (lP2 < lLast) {
        lJ1 = static_cast<int>(lP2);
        lJ2 = lJ1 + 1;
    } else {
        lP2 = static_cast<float>(lJ1);
    }
    // An interval that does not pass a whole sample after k2 yields no volume.
    if (lJ1 <= lK2)
        return Volume(0.0, 0);

    const double lTwoF = 2.0 * lRate;
    long double lSum = 0.0L;
    // Whole trapezoids from k2 to j1; the two partial pieces at the ends are added separately.
    for (int i = lK2 + 1; i <= lJ1; ++i)
        lSum += static_cast<long double>(s(i - 1)) + s(i);
    double lVolume = static_cast<double>(lSum / lTwoF);
    const double lA = lK2 - lP1;
    // Partial trapezoid from p1 up to sample k2, width a = k2 - p1 samples (0.7 in the example).
    lVolume += (lStartFlow + s(lK2)) * lA / lTwoF;
    const double lFVC = FVC().litres();
    if (lFVC < lVolume)
        return Volume(lFVC, 0);
    if (lJ1 == lCount - 1)
        return Volume(lVolume, 0);
    // Partial trapezoid from sample j1 to p2, width b = p2 - j1 (0.3 in the example); when p2 ran
    // past the end, b is 0 and nothing is added.
    const double lEndFlow = s(lJ1) * (lJ2 - lP2) + s(lJ2) * (lP2 - lJ1);
    const double lB = lP2 - lJ1;
    lVolume += (lEndFlow + s(lJ1)) * lB / lTwoF;
    return Volume(lFVC < lVolume ? lFVC : lVolume, 0);
}

Percentage SpiroExpWaveform::FEV1Percent() const
{
    const float lFEV1 = static_cast<float>(FEV1().litres());
    const float lFVC = static_cast<float>(FVC().litres());
    // Computed in float; FVC 0 gives a non-finite percentage rather than an error.
    return Percentage(100.0f * lFEV1 / lFVC);
}

Flow SpiroExpWaveform::flowAtFraction(double pFraction) const
{
    const double lFVC = FVC().litres();
    // Returns the flow of the first sample whose running volume reaches the fraction, without
    // interpolating between samples.
    for (int i = 0; i < size(); ++i)
        if (runningVolume(i).litres() / lFVC >= pFraction)
            return Flow((*this)[i].value(), 0);
    return Flow();
}

Flow SpiroExpWaveform::FEF25_75() const
{
    const double lFVC = FVC().litres();
    long double lSum = 0.0L;
    int lCount = 0;
    for (int i = 0; i < size(); ++i) {
        const double lRatio = runningVolume(i).litres() / lFVC;
        // Both bounds inclusive; this is a plain mean of sample flows, not a volume divided by
        // time.
        if (lRatio >= 0.25 && lRatio <= 0.75) {
            lSum += (*this)[i].value();
            ++lCount;
        }
    }
    if (lCount == 0)
        return Flow();
    return Flow(static_cast<double>(lSum / lCount), 0);
}

int SpiroExpWaveform::bestWave(const std::deque<SpiroExpWaveform>& pWaves)
{
    QUARN_ASSERT(!pWaves.empty(), "waves.size()>0", "SpiroExpWaveform");
    int lBest = 0;
    double lBestSum = -1.0;
    for (std::size_t i = 0; i < pWaves.size(); ++i) {
        // The magnitudes of FVC and FEV1 are added, so a trial's sign cannot lower its rank.
        const double lSum = std::fabs(pWaves[i].FVC().litres()) + std::fabs(pWaves[i].FEV1().litres());
        if (lSum > lBestSum) {
            lBestSum = lSum;
            lBest = static_cast<int>(i);
        }
    }
    return lBest;
}
