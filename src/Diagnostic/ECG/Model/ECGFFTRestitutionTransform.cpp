/*
 * Cleans ECG channels in up to four steps, each behind its own switch. Mains interference is found
 * as peaks near the mains harmonics of an FFT spectrum and subtracted. Baseline wander is
 * estimated by repeated running slope means and subtracted. Smoothing uses weights derived from
 * curvature, and the channel is upsampled before being cut to the record's window. applyRawPadded
 * runs the steps on one channel with weights from that channel alone, while applyToChannels runs
 * them on a set in parallel with weights combined from four channels. The smoother is object state
 * that setSmoother installs, applySmoother and applyTogether use, and applyToChannels drops before
 * returning; scratch buffers pass between parallel pieces through a locked shelf.
 */
#include "Diagnostic/ECG/Model/ECGFFTRestitutionTransform.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/MathVector.h"
#include "Common/Model/ParallelWork.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/FIRFilter.h"
#include "Diagnostic/Common/Model/NumericalRecipesFFT.h"
#include "Diagnostic/Common/Model/SavitzkyGolayFactory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// The values of a waveform, none when it has none.
std::vector<double> valuesOf(const Waveform& pWave)
{
    // An invalid waveform yields an empty vector rather than reading its data.
    if (!pWave.valid())
        return {};
    return std::vector<double>(pWave.data(), pWave.data() + pWave.size());
}

// New samples with the description of pLike.
Waveform withValues(const Waveform& pLike, const std::vector<double>& pValues)
{
    // Only the sample values are new; rate, processing info, start time and type are taken from
    // pLike.
    return Waveform(std::vector<Sample>(pValues.begin(), pValues.end()), pLike.samplingRate(), pLike.processingInfo(),
                    pLike.startTime(), pLike.waveType());
}

// A whole-waveform FIR run: output k = c0 x[k] + c1 x[k+1] + ..., summed in
// that order as the filter sums its window, one output per full window.
std::vector<double> filtered(std::vector<double> pValues, FIRFilter pFilter)
{
    // feedInPlace writes the outputs over the front of the buffer and returns their count; n taps
    // leave n − 1 fewer values, e.g. 1000 samples through the 41-point derivative give 960.
    pValues.resize(pFilter.feedInPlace(pValues.data(), pValues.size()));
    return pValues;
}

// The mean of pLength samples.
FIRFilter meanFilter(int pLength) { return FIRFilter(MathVector(pLength, 1.0 / pLength), 0); }

// The curvature estimate both weight rules start from: a Savitzky-Golay
// second derivative over 41 points, 25 of them after the centre, order 12.
const FIRFilter& secondDerivative()
{
    // Built once on first use; a function-local static is initialised exactly once even under
    // concurrent first calls, so parallel pieces share it.
    static const FIRFilter sFilter = SavitzkyGolayFactory(41, 25, 12).createFilter(2);
    return sFilter;
}
// The derivative's 41-point window yields 40 fewer values than it reads.
constexpr std::size_t kDerivativeLoss = 40;
constexpr std::size_t kShift = 16; // 41 points less 25 after the centre
// Combined weight k is the curvature about sample k + 15 (the derivative's
// centre) + 2 (the 5-sample mean's), and the smoother weighs the curvature
// about sample j with weight j + 1: delayed by 18, each weight lands on the
// sample whose curvature it is.
constexpr std::size_t kCombinedDelay = 15 + 2 + 1;

bool allFinite(const std::vector<double>& pValues)
{
    // The last check on weights: a NaN or infinity from the logarithm or the scaling makes the
    // caller return an invalid waveform.
    return std::all_of(pValues.begin(), pValues.end(), [](double v) { return std::isfinite(v); });
}

Waveform invalidWaveform() { return Waveform(); }

// A bin number as a whole number of bins toward zero, kept far inside the
// range of the integers (any spectrum is far smaller).
long long bins(double pValue)
{
    // Clamping to ±4e15 keeps the cast defined; a NaN fails the first test and maps to −4e15, and
    // the cast truncates, so 100.9 gives 100 and −100.9 gives −100.
    constexpr double lLimit = 4.0e15;
    if (!(pValue > -lLimit))
        return static_cast<long long>(-lLimit);
    if (!(pValue < lLimit))
        return static_cast<long long>(lLimit);
    return static_cast<long long>(pValue);
}

// The section of the channel, or no samples when it lies outside.
Waveform cut(Waveform&& pWave, long long pFrom, long long pTo)
{
    // pTo must be a sample index of the channel; any other case, e.g. a negative start after
    // subtracting the upsampler's lead-in, gives an empty waveform keeping the channel's
    // description.
    if (pFrom < 0 || pTo < pFrom || pTo >= pWave.size())
        return Waveform(std::vector<Sample>(), pWave.samplingRate(), pWave.processingInfo(), pWave.startTime(),
                        pWave.waveType());
    return std::move(pWave).subWaveform(static_cast<int>(pFrom), static_cast<int>(pTo));
}

// Buffers a piece takes and gives back when done, for the next piece to
// take: as many as pieces ran at once, not one per piece.
template <class T>
class Shelf {
public:
    std::unique_ptr<T> take()
    {
        // Each call locks, so parallel pieces can take and put at once; an empty shelf makes a
        // fresh set, which is how the count grows to the number of pieces running together.
        const std::lock_guard<std::mutex> lLock(fMutex);
        if (fFree.empty())
            return std::make_unique<T>();
        std::unique_ptr<T> lTaken = std::move(fFree.back());
        fFree.pop_back();
        return lTaken;
    }
    void put(std::unique_ptr<T> pBuffers)
    {
        const std::lock_guard<std::mutex> lLock(fMutex);
        fFree.push_back(std::move(pBuffers));
    }

private:
    std::mutex fMutex;
    std::vector<std::unique_ptr<T>> fFree;
};

} // namespace

ECGFFTRestitutionTransform::ECGFFTRestitutionTransform(const UpsamplingFilter& pUpsampler,
                                                       const Frequency& pMainsFrequency,
                                                       const Frequency& pSamplingRate)
    : fUpsampler(pUpsampler), fMainsFrequency(pMainsFrequency), fSamplingRate(pSamplingRate)
{
    // The same tag the reading constructor passes as the type it expects.
    _type = quarn::ECG_FFT_RESTITUTION_TYPE;
}

ECGFFTRestitutionTransform::ECGFFTRestitutionTransform(Source& pSource, TransformType pType)
    : ECGRestitutionTransform(pSource, pType, quarn::ECG_FFT_RESTITUTION_TYPE, "ECGFFTRestitutionTransform"),
      fUpsampler(pSource),
      fMainsFrequency(pSource),
      fSamplingRate(pSource)
{
    // A factor above largestUpsamplingFactor or more than mostFilterTaps coefficients marks the
    // source invalid; the object is still built.
    if (fUpsampler.factor() > largestUpsamplingFactor || fUpsampler.coefficients().size() > mostFilterTaps)
        pSource.invalidate();
}

// The smoother is copied deeply when present, so a later setSmoother or reset on either object
// leaves the other's alone.
ECGFFTRestitutionTransform::ECGFFTRestitutionTransform(const ECGFFTRestitutionTransform& pOther)
    : ECGRestitutionTransform(pOther),
      fUpsampler(pOther.fUpsampler),
      fMainsFrequency(pOther.fMainsFrequency),
      fSamplingRate(pOther.fSamplingRate),
      fSmoother(pOther.fSmoother ? std::make_unique<hpSmoothingTransform>(*pOther.fSmoother) : nullptr)
{
}

void ECGFFTRestitutionTransform::write(Sink& pSink) const
{
    // Fields go out in the order the reading constructor reads them; the smoother is never
    // streamed.
    Transform::write(pSink);
    fUpsampler.write(pSink);
    fMainsFrequency.write(pSink);
    fSamplingRate.write(pSink);
}

void ECGFFTRestitutionTransform::removeMean(Waveform& pWave)
{
    if (!pWave.valid() || pWave.size() == 0)
        return;
    const double lMean = pWave.meanValue();
    Sample* lValues = pWave.writableData();
    for (int i = 0; i < pWave.size(); ++i)
        lValues[i] -= Sample(lMean);
}

std::pair<double, double> ECGFFTRestitutionTransform::spectrumStatistics(const std::vector<double>& pMagnitudes,
                                                                         int pStart, int pEnd)
{
    // pEnd > pStart guarantees at least two bins, so the divisor count − 1 is never zero.
    QUARN_ASSERT(pEnd < static_cast<long long>(pMagnitudes.size()), "end < magnitudes.size()",
                 "ECGFFTRestitutionTransform");
    QUARN_ASSERT(pStart >= 0, "start >=0", "ECGFFTRestitutionTransform");
    QUARN_ASSERT(pEnd > pStart, "end > start", "ECGFFTRestitutionTransform");
    // The range is inclusive and the spread is the sample standard deviation: magnitudes 1, 2, 3
    // give mean 2 and deviation sqrt(2 / 2) = 1.
    const int lCount = pEnd - pStart + 1;
    double lSum = 0.0;
    for (int k = pStart; k <= pEnd; ++k)
        lSum += pMagnitudes[static_cast<std::size_t>(k)];
    const double lMean = lSum / lCount;
    double lSquares = 0.0;
    for (int k = pStart; k <= pEnd; ++k) {
        const double d = pMagnitudes[static_cast<std::size_t>(k)] - lMean;
        lSquares += d * d;
    }
    return {lMean, std::sqrt(lSquares / (lCount - 1))};
}

// Scratch storage for one channel's mains and baseline steps, reused through the Shelf so parallel
// pieces do not allocate afresh per channel.
struct ECGFFTRestitutionTransform::ChannelBuffers {
    NumericalRecipesFFT fft;
    std::vector<Sample> incoming;
    std::vector<double> magnitudes;
    std::vector<Sample> interference;
    std::vector<double> baseline;
};

void ECGFFTRestitutionTransform::removePowerNoise(Waveform& pWave) const
{
    // One-off buffers for a single channel; applyToChannels passes shelved ones instead.
    ChannelBuffers lBuffers;
    removePowerNoise(pWave, lBuffers);
}

void ECGFFTRestitutionTransform::removePowerNoise(Waveform& pWave, ChannelBuffers& pBuffers) const
{
    const double lMains = fMainsFrequency.value();
    const double lRate = fSamplingRate.value();
    const double lWaveRate = pWave.samplingRate().value();
    // Any non-positive or non-finite rate, an invalid channel or fewer than two samples leaves the
    // channel untouched, before anything is copied.
    if (!(lMains > 0) || !(lRate > 0) || !(lWaveRate > 0) || !std::isfinite(lMains) || !std::isfinite(lRate) ||
        !std::isfinite(lWaveRate) || !pWave.valid() || pWave.size() < 2)
        return;
    // The channel as it came: restored when nothing is found, the
    // interference taken from it otherwise.
    std::vector<Sample>& lIncoming = pBuffers.incoming;
    lIncoming.assign(pWave.data(), pWave.data() + pWave.size());
    // New samples in the channel's own buffer: a storage strategy goes, as
    // with a new vector.
    const auto replaceSamples = [&](const auto& pValueOf) {
        Sample* lOut = pWave.writableData();
        for (std::size_t i = 0; i < lIncoming.size(); ++i)
            lOut[i] = pValueOf(i);
        pWave.replaceSamples(pWave.takeSamples());
    };
    // The spectrum is taken of the mean-free channel.
    removeMean(pWave);
    NumericalRecipesFFT& lFFT = pBuffers.fft;
    if (!lFFT.forward(pWave))
        return;
    const double lStep = lFFT.frequencyStep().value();
    // A bad frequency step would make every bin number meaningless, so the channel gets its
    // incoming samples back.
    if (!(lStep > 0) || !std::isfinite(lStep)) {
        replaceSamples([&](std::size_t i) { return lIncoming[i]; });
        return;
    }
    const long long lSize = lFFT.size();
    // Only bins 0..N/2 carry distinct magnitudes: N = 1024 gives last bin 512, and bin 700 takes
    // the magnitude of bin 324.
    const long long lLastBin = lSize / 2;
    // Every magnitude once; bins above N/2 are the conjugates of N - k, of
    // the very same magnitude.
    std::vector<double>& lMagnitude = pBuffers.magnitudes;
    lMagnitude.resize(static_cast<std::size_t>(lSize));
    for (long long k = 0; k <= lLastBin; ++k)
        lMagnitude[static_cast<std::size_t>(k)] = lFFT.coefficient(static_cast<std::uint32_t>(k)).magnitude();
    for (long long k = lLastBin + 1; k < lSize; ++k)
        lMagnitude[static_cast<std::size_t>(k)] = lMagnitude[static_cast<std::size_t>(lSize - k)];

    // Worked case: mains 50 Hz and step 0.5 Hz give fundamental bin 100 and a statistics
    // half-width of 4 bins; at a 500 Hz rate bins(500 / 100 + 0.5) = 5 harmonics are searched,
    // capped at mostHarmonics.
    const long long k0 = bins(lMains / lStep);
    const long long lHalf = bins(2.0 / lStep);
    const long long lHarmonics = std::min<long long>(bins(lRate / (2.0 * lMains) + 0.5), mostHarmonics);
    std::vector<long long> lPeaks;
    for (long long h = 1; h <= lHarmonics; ++h) {
        // The tolerance widens by 3 Hz per harmonic order: at step 0.5 Hz, 6 bins for h = 1 and 12
        // for h = 2.
        const long long lTolerance = bins(3.0 * static_cast<double>(h) / lStep);
        for (const long long m : {-1LL, 1LL}) {
            // The two values of m give two windows about bin k0·h: m = −1, after the swap, runs
            // from 2 below to lTolerance above, m = 1 from lTolerance below to 2 above; k0 = 100,
            // h = 1, tolerance 6 give [98, 106] and [94, 102].
            long long lLow = k0 * h - lTolerance * m;
            long long lHigh = k0 * h + 2 * m;
            if (lHigh < lLow)
                std::swap(lLow, lHigh);
            // Only bins of the transform are read.
            lLow = std::max(lLow, 0LL);
            lHigh = std::min(lHigh, lSize - 1);
            if (lLow > lHigh)
                continue;
            // The strongest bin of the window wins; ties keep the lower bin.
            long long lBest = lLow;
            for (long long k = lLow + 1; k <= lHigh; ++k)
                if (lMagnitude[static_cast<std::size_t>(k)] > lMagnitude[static_cast<std::size_t>(lBest)])
                    lBest = k;
            // The peak is judged against the bins within lHalf of it, itself included: best 100
            // and half-width 4 give bins 96..104.
            const long long lFrom = std::max(lBest - lHalf, 0LL);
            const long long lTo = std::min(lBest + lHalf, lSize - 1);
            if (lTo <= lFrom)
                continue; // no spread to measure a peak against
            const auto [lMean, lDeviation] =
                spectrumStatistics(lMagnitude, static_cast<int>(lFrom), static_cast<int>(lTo));
            // A peak counts only above mean + 4 deviations; both windows may record the same bin,
            // which only marks the same bins to keep twice.
            if (lMagnitude[static_cast<std::size_t>(lBest)] > lMean + 4.0 * lDeviation)
                lPeaks.push_back(lBest);
        }
    }
    if (lPeaks.empty())
        return;

    // Only the interference stays: every bin near a peak, a peak above N/2
    // standing for its mirror.
    const long long lNotch = bins(0.5 / lStep);
    // Bins within lNotch of a peak are kept, e.g. step 0.5 Hz gives lNotch 1 and keeps 99..101
    // around 100; a mirrored peak is folded so only bins 0..N/2 are marked.
    std::vector<bool> lKeep(static_cast<std::size_t>(lLastBin + 1), false);
    for (long long p : lPeaks) {
        if (p > lLastBin)
            p = lSize - p;
        const long long lFrom = std::max(p - lNotch, 0LL);
        const long long lTo = std::min(p + lNotch, lLastBin);
        for (long long k = lFrom; k <= lTo; ++k)
            lKeep[static_cast<std::size_t>(k)] = true;
    }
    for (long long k = 0; k <= lLastBin; ++k)
        if (!lKeep[static_cast<std::size_t>(k)])
            lFFT.setCoefficient(static_cast<std::uint32_t>(k), Complex(0.0, 0.0));
    lFFT.inverse(pBuffers.interference);
    const Sample* lFound = pBuffers.interference.data();
    // Subtracting from lIncoming rather than the mean-free channel keeps the channel's mean in the
    // result.
    replaceSamples([&](std::size_t i) { return Sample(lIncoming[i].value() - lFound[i].value()); });
}

void ECGFFTRestitutionTransform::removeBaseline(Waveform& pWave)
{
    // A single channel goes through the group routine as a group of one, with lBaseline as its
    // scratch.
    std::vector<double> lBaseline;
    removeBaselines({&pWave}, lBaseline);
}

namespace {

// Channels a step takes at once, of one length: enough to overlap their
// chains of dependent sums, few enough to keep their buffers small.
constexpr std::size_t kTogether = 4;

// The baselines of Count channels of lSize samples each, in b (Count times
// lSize values), taken from the channels w side by side.
template <std::size_t Count>
void removeBaselinesTogether(Sample* const* w, std::size_t lSize, double* pBaselines)
{
    // A window of 250 slopes, so 0.004 = 1/250 turns their sum into the mean slope; the baseline
    // point written lags the newest slope by 125, the window's centre.
    constexpr std::size_t lSpan = 250;
    double* b[Count];
    for (std::size_t c = 0; c < Count; ++c)
        b[c] = pBaselines + c * lSize;
    // Count·250 doubles on the stack, 8000 bytes for four channels.
    double lDifferences[Count][lSpan];
    double lAverage[Count];
    // Two passes: the second estimates the baseline left in the channel after the first is
    // subtracted.
    for (int lPass = 0; lPass < 2; ++lPass) {
        for (std::size_t c = 0; c < Count; ++c)
            std::copy(w[c], w[c] + lSize, b[c]);
        // Each of three rounds runs the slope mean over the previous round's baseline, smoothing
        // it further.
        for (int lRound = 0; lRound < 3; ++lRound) {
            // A ring of the last 250 slopes, oldest at lOldest.
            for (std::size_t c = 0; c < Count; ++c) {
                double lSum = 0.0;
                for (std::size_t k = 0; k < lSpan; ++k) {
                    // Seeding reads b up to index 250, so every channel here must hold more than
                    // 250 samples.
                    lDifferences[c][k] = b[c][k + 1] - b[c][k];
                    lSum += lDifferences[c][k];
                }
                // The mean of 250 slopes: a ramp rising 0.1 per sample gives 0.1, and the rebuilt
                // baseline follows the ramp.
                lAverage[c] = 0.004 * lSum;
            }
            std::size_t lOldest = 0;
            // Each step rebuilds point p − 125 from its left neighbour plus the mean slope, then
            // slides the window one slope on; reads at p and p + 1 lie ahead of every write, so
            // they still see the previous round. Points below 125 and the last 126 are never
            // rewritten and keep the channel's own values.
            for (std::size_t p = lSpan; p + 1 < lSize; ++p) {
                for (std::size_t c = 0; c < Count; ++c) {
                    b[c][p - 125] = b[c][p - 126] + lAverage[c];
                    const double lDifference = b[c][p + 1] - b[c][p];
                    lAverage[c] += 0.004 * (lDifference - lDifferences[c][lOldest]);
                    lDifferences[c][lOldest] = lDifference;
                }
                lOldest = lOldest + 1 == lSpan ? 0 : lOldest + 1;
            }
        }
        // The baseline is subtracted in place; the next pass works on this remainder.
        for (std::size_t c = 0; c < Count; ++c)
            for (std::size_t m = 0; m < lSize; ++m)
                w[c][m] = Sample(w[c][m].value() - b[c][m]);
    }
}

} // namespace

void ECGFFTRestitutionTransform::removeBaselines(const std::vector<Waveform*>& pWaves, std::vector<double>& pBaselines)
{
    std::vector<Sample*> lTaken;
    std::size_t lSize = 0;
    for (Waveform* lWave : pWaves) {
        // Invalid channels and those shorter than baselineWindow are skipped and left as they are;
        // the rest must share one length.
        if (!lWave->valid() || lWave->size() < baselineWindow)
            continue;
        QUARN_ASSERT(lTaken.empty() || static_cast<std::size_t>(lWave->size()) == lSize, "one length",
                     "ECGFFTRestitutionTransform");
        lSize = static_cast<std::size_t>(lWave->size());
        lTaken.push_back(lWave->writableData());
    }
    // Groups of up to kTogether go through the template instance sized to them, e.g. six channels
    // as a group of four and a group of two; pBaselines is resized as scratch for each.
    for (std::size_t lFirst = 0; lFirst < lTaken.size(); lFirst += kTogether) {
        const std::size_t lCount = std::min(kTogether, lTaken.size() - lFirst);
        pBaselines.resize(lCount * lSize);
        Sample* const* w = lTaken.data() + lFirst;
        switch (lCount) {
        case 1:
            removeBaselinesTogether<1>(w, lSize, pBaselines.data());
            break;
        case 2:
            removeBaselinesTogether<2>(w, lSize, pBaselines.data());
            break;
        case 3:
            removeBaselinesTogether<3>(w, lSize, pBaselines.data());
            break;
        default:
            removeBaselinesTogether<kTogether>(w, lSize, pBaselines.data());
            break;
        }
    }
}

Waveform ECGFFTRestitutionTransform::smoothingWeights(const Waveform& pWave)
{
    // Weights from one channel's own curvature: 40 values shorter after the derivative, 10 more
    // after the 11-sample mean.
    std::vector<double> d = filtered(valuesOf(pWave), secondDerivative());
    // The peak search skips the first 100 values, or a third of them when fewer than 100 exist: 60
    // values skip 20.
    std::size_t lSkip = 100;
    if (d.size() < 100)
        lSkip = d.size() / 3;
    // The scan must start inside the weights left after the 11-sample mean,
    // and the smoother needs four of them.
    if (d.size() < 10 + 4 || lSkip >= d.size() - 10)
        return invalidWaveform();
    double lMax = std::fabs(d[lSkip]);
    double lMin = lMax;
    for (std::size_t i = lSkip; i < d.size(); ++i) {
        const double v = std::fabs(d[i]);
        if (v > lMax)
            lMax = v;
        else if (v < lMin)
            lMin = v;
    }
    // The squared spread of the curvature magnitudes sets the final scale 1e14 / range²; a spread
    // of 0 counts as 1.
    double lRange2 = (lMax - lMin) * (lMax - lMin);
    if (lRange2 == 0)
        lRange2 = 1.0;
    if (!(lMax > 0)) // no curvature anywhere: nothing to weigh against
        return invalidWaveform();
    // Large curvature gives a small value, small curvature a large one: |v / max| = 1 gives about
    // −0.0005, 0 gives about 3.45.
    for (double& v : d)
        v = -std::log(std::sqrt(std::fabs(v / lMax) + 0.001));
    d = filtered(std::move(d), meanFilter(11));
    // The range is measured again on the averaged values from lSkip on.
    lMax = d[lSkip];
    lMin = lMax;
    for (std::size_t i = lSkip; i < d.size(); ++i) {
        const double v = std::fabs(d[i]);
        if (v > lMax)
            lMax = v;
        else if (v < lMin)
            lMin = v;
    }
    if (!(lMax - lMin != 0))
        return invalidWaveform();
    const double lScale = 1e14 / lRange2;
    // Each value is normalised to the range, raised to the eighth power by three squarings and
    // scaled: t = 0.5 becomes 0.0039 times the scale.
    for (double& v : d) {
        double t = (v - lMin) / (lMax - lMin);
        t *= t;
        t *= t;
        t *= t;
        v = lScale * t;
    }
    // Shifts the weights kShift samples later; the first kShift keep their old values.
    for (std::size_t i = d.size() - 1; i >= kShift; --i)
        d[i] = d[i - kShift];
    if (!allFinite(d))
        return invalidWaveform();
    return withValues(pWave, d);
}

Waveform ECGFFTRestitutionTransform::combinedSmoothingWeights(const ECGFilteredSet& pChannels)
{
    // The weights run as long as the shortest channel; an invalid channel counts as length 0 and
    // so fails the check below.
    std::size_t lLength = 0;
    bool lFirst = true;
    for (const auto& [lChannel, lWave] : pChannels) {
        const std::size_t lSize = lWave.valid() ? static_cast<std::size_t>(lWave.size()) : 0;
        lLength = lFirst ? lSize : std::min(lLength, lSize);
        lFirst = false;
    }
    // The weights (44 shorter than the channels) must be four at least.
    if (lFirst || lLength < kDerivativeLoss + 4 + 4)
        return invalidWaveform();
    // Each channel adds its |second derivative| into r, chest leads at a third, so curvature 0.6
    // on a chest lead adds 0.2; a longer channel gives only its first lLength − 40 values.
    std::vector<double> r(lLength - kDerivativeLoss, 0.0);
    lFirst = true;
    const Waveform* lLike = nullptr;
    for (const auto& [lChannel, lWave] : pChannels) {
        const std::vector<double> dc = filtered(valuesOf(lWave), secondDerivative());
        const double s = isChestLead(lChannel) ? 3.0 : 1.0;
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] = lFirst ? std::fabs(dc[i]) / s : r[i] + std::fabs(dc[i]) / s;
        lFirst = false;
        if (!lLike)
            lLike = &lWave;
    }
    // Only the middle half is scanned for the peak: 960 weights give q = 240 and scan 240..719.
    const std::size_t q = r.size() / 4;
    double lMax = r[q];
    for (std::size_t j = q; j + q < r.size(); ++j)
        if (r[j] > lMax)
            lMax = r[j];
    if (!(lMax > 0))
        return invalidWaveform();
    // The same logarithm rule as smoothingWeights, without fabs since the sums are never negative.
    for (double& v : r)
        v = -std::log(std::sqrt(v / lMax + 0.001));
    // The 5-sample mean leaves four fewer values; q is not recomputed, so the scan below keeps the
    // old offset from both ends.
    r = filtered(std::move(r), meanFilter(5));
    lMax = r[q];
    double lMin = lMax;
    for (std::size_t j = q; j + q < r.size(); ++j) {
        const double v = std::fabs(r[j]);
        if (v > lMax)
            lMax = v;
        else if (v < lMin)
            lMin = v;
    }
    // When all middle values are equal, the minimum itself serves as the range.
    double lRange = lMax - lMin;
    if (lRange == 0)
        lRange = lMin;
    if (!(lRange != 0))
        return invalidWaveform();
    // Eighth power of the normalised value, scaled to 5000 at the top of the range.
    for (double& v : r) {
        double t = (v - lMin) / lRange;
        t *= t;
        t *= t;
        t *= t;
        v = 5000.0 * t;
    }
    // A delay of kCombinedDelay = 18 puts each weight on its own sample; the first 18 keep their
    // old values.
    for (std::size_t n = r.size() - 1; n >= kCombinedDelay; --n)
        r[n] = r[n - kCombinedDelay];
    if (!allFinite(r))
        return invalidWaveform();
    // The result takes the description of the first channel in the set's order.
    return withValues(*lLike, r);
}

void ECGFFTRestitutionTransform::setSmoother(const Waveform& pWeights)
{
    // Any earlier smoother is dropped first, so invalid weights or fewer than four leave none.
    fSmoother.reset();
    if (pWeights.valid() && pWeights.size() >= 4)
        fSmoother = std::make_unique<hpSmoothingTransform>(pWeights);
}

void ECGFFTRestitutionTransform::applySmoother(Waveform& pWave) const
{
    // A channel shorter than the weights is left unsmoothed.
    if (fSmoother && pWave.valid() && pWave.size() >= fSmoother->size())
        fSmoother->apply(pWave);
}

Waveform ECGFFTRestitutionTransform::applyRawPadded(const PaddedRawWaveform& pRaw)
{
    // Runs mains, baseline and smoothing from this channel's own curvature, each only when its
    // switch is set; fSmoother stays set afterwards.
    Waveform w(pRaw);
    if (filterPowerNoise())
        removePowerNoise(w);
    if (detrend())
        removeBaseline(w);
    if (smooth()) {
        setSmoother(smoothingWeights(w));
        applySmoother(w);
    }
    const long long lStart = pRaw.startIndex();
    const long long lEnd = pRaw.endIndex();
    if (!oversample())
        return cut(std::move(w), lStart, lEnd);
    fUpsampler.applyTo(w);
    const long long lLeadIn = fUpsampler.leadIn();
    // With oversampling the window is scaled by cutFactor and shifted back by the lead-in: start
    // 100, end 599, factor 4, lead-in 12 give 388..2384.
    return cut(std::move(w), cutFactor * lStart - lLeadIn, cutFactor * lEnd - lLeadIn);
}

ECGFilteredSet ECGFFTRestitutionTransform::applyToChannels(const ECGPreprocessedSet& pChannels, bool pChest)
{
    // The window comes from the left-leg channel; without one it is 0..0.
    long long lStart = 0;
    long long lEnd = 0;
    if (const auto lZero = pChannels.find(ECG_IN_LEFT_LEG); lZero != pChannels.end()) {
        lStart = lZero->second.startIndex();
        lEnd = lZero->second.endIndex();
    }
    const auto isReference = [](ECGInChannelEnum c) { return c == ECG_IN_REFERENCE_1 || c == ECG_IN_REFERENCE_2; };
    std::vector<std::pair<ECGInChannelEnum, const PaddedRawWaveform*>> lChannels;
    // Channels are gathered in enum order, chest leads only when pChest is set.
    for (int i = 0; i < quarn::ecgInChannelCount; ++i) {
        const auto lChannel = static_cast<ECGInChannelEnum>(i);
        if (isChestLead(lChannel) && !pChest)
            continue;
        if (const auto lFound = pChannels.find(lChannel); lFound != pChannels.end())
            lChannels.emplace_back(lChannel, &lFound->second);
    }
    // The mains step treats each channel on its own, so the channels go side
    // by side.
    std::vector<std::optional<Waveform>> lCleaned(lChannels.size());
    // One shelf serves both parallel steps below, so buffers from the mains step are reused for
    // baselines.
    Shelf<ChannelBuffers> lShelf;
    quarn::forEachInParallel(lChannels.size(), [&](std::size_t k) {
        Waveform w(*lChannels[k].second);
        // Reference channels skip the mains step; each piece writes only its own slot k.
        if (!isReference(lChannels[k].first) && filterPowerNoise()) {
            std::unique_ptr<ChannelBuffers> lBuffers = lShelf.take();
            removePowerNoise(w, *lBuffers);
            lShelf.put(std::move(lBuffers));
        }
        lCleaned[k].emplace(std::move(w));
    });
    ECGFilteredSet lStored;
    // Moved into the map once all pieces are done; map elements never move, so the Waveform
    // pointers taken below stay good.
    for (std::size_t k = 0; k < lChannels.size(); ++k)
        lStored.emplace(lChannels[k].first, std::move(*lCleaned[k]));
    lCleaned.clear();
    // The baseline and the smoother run a chain of dependent sums along a
    // channel: channels of one length go a few together, the groups side by side.
    const auto groups = [&](auto pTakes) {
        // Channels are grouped by length, references left out, then cut into groups of up to
        // kTogether: five of 5000 samples and two of 4000 make groups of two, four and one.
        std::map<int, std::vector<Waveform*>> lByLength;
        for (auto& [lChannel, lWave] : lStored)
            if (!isReference(lChannel) && lWave.valid() && pTakes(lWave))
                lByLength[lWave.size()].push_back(&lWave);
        std::vector<std::vector<Waveform*>> lGroups;
        for (const auto& [lLength, lWaves] : lByLength)
            for (std::size_t lFirst = 0; lFirst < lWaves.size(); lFirst += kTogether)
                lGroups.emplace_back(lWaves.begin() + static_cast<std::ptrdiff_t>(lFirst),
                                     lWaves.begin() + static_cast<std::ptrdiff_t>(
                                                          std::min(lFirst + kTogether, lWaves.size())));
        return lGroups;
    };
    if (detrend()) {
        // Channels shorter than baselineWindow keep their baseline.
        const auto lGroups = groups([](const Waveform& pWave) { return pWave.size() >= baselineWindow; });
        quarn::forEachInParallel(lGroups.size(), [&](std::size_t g) {
            std::unique_ptr<ChannelBuffers> lBuffers = lShelf.take();
            removeBaselines(lGroups[g], lBuffers->baseline);
            lShelf.put(std::move(lBuffers));
        });
    }
    if (smooth()) {
        fSmoother.reset();
        // Gone before smoothing, so the channels smooth their own samples.
        ECGFilteredSet lWeighed;
        // Weights come from copies of up to four channels as they stand after detrending.
        for (ECGInChannelEnum c : {ECG_IN_LEFT_LEG, ECG_IN_RIGHT_ARM, ECG_IN_CHEST_2, ECG_IN_CHEST_3}) {
            if (isChestLead(c) && !pChest)
                continue;
            if (const auto lFound = lStored.find(c); lFound != lStored.end())
                lWeighed.emplace(c, lFound->second);
        }
        setSmoother(combinedSmoothingWeights(lWeighed));
    }
    if (smooth() && fSmoother) {
        // Every channel at least as long as the weights is smoothed, group by group, with the one
        // shared smoother.
        const auto lGroups = groups([&](const Waveform& pWave) { return pWave.size() >= fSmoother->size(); });
        quarn::forEachInParallel(lGroups.size(), [&](std::size_t g) { fSmoother->applyTogether(lGroups[g]); });
    }
    std::vector<Waveform*> lWaves;
    for (auto& [lChannel, lWave] : lStored)
        lWaves.push_back(&lWave);
    // Reference channels are upsampled and cut like the rest.
    const long long lLeadIn = fUpsampler.leadIn();
    quarn::forEachInParallel(lWaves.size(), [&](std::size_t k) {
        Waveform& lWave = *lWaves[k];
        if (oversample()) {
            // Each piece copies the upsampler and restarts it, so no filter state passes between
            // channels running at once.
            UpsamplingFilter lUpsampler(fUpsampler);
            lUpsampler.restart();
            lUpsampler.applyTo(lWave);
            lWave = cut(std::move(lWave), cutFactor * lStart - lLeadIn, cutFactor * lEnd - lLeadIn);
        } else {
            lWave = cut(std::move(lWave), lStart, lEnd);
        }
    });
    // The weights are dropped so nothing of this set carries over to a later call.
    fSmoother.reset();
    return lStored;
}
