/*
 * Removes mains interference by fitting one sine and one cosine at an estimated frequency and
 * subtracting them. On the first channel with filtering on, peaks in the FIR-filtered signal give
 * the frequency estimate, and up to samplesPerQuarter low-amplitude positions per quarter are
 * chosen; a two-column design over those positions is decomposed once by SVD and kept. Each call
 * then solves for the two amplitudes from its own filtered values at those positions and subtracts
 * the fitted wave from the unfiltered channel. channelWorker hands each copy the chosen positions
 * and a clone of the decomposition.
 */
#include "Diagnostic/ECG/Model/ECGLeastSquaresRestitutionTransform.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/Matrix.h"
#include "Diagnostic/Common/Model/PeakDetectionFilter.h"

#include <cmath>

namespace {
// Phase of π/2 radians, which turns the sine generator into the cosine one.
constexpr double kQuarterTurn = 1.5707963267948966;
}

ECGLeastSquaresRestitutionTransform::ECGLeastSquaresRestitutionTransform(const FIRFilter& pFilter,
                                                                         const UpsamplingFilter& pUpsampler,
                                                                         const Frequency& pMainsFrequency,
                                                                         const Frequency& pSamplingRate)
    : fFilter(pFilter), fUpsampler(pUpsampler), fMainsFrequency(pMainsFrequency), fSamplingRate(pSamplingRate)
{
    _type = quarn::ECG_LEAST_SQUARES_RESTITUTION_TYPE;
    // The generators start at the stored mains frequency; selectFitSamples replaces them with the
    // measured one.
    makeGenerators(fMainsFrequency, fSamplingRate);
}

ECGLeastSquaresRestitutionTransform::ECGLeastSquaresRestitutionTransform(Source& pSource, TransformType pType)
    : ECGRestitutionTransform(pSource, pType, quarn::ECG_LEAST_SQUARES_RESTITUTION_TYPE,
                              "ECGLeastSquaresRestitutionTransform"),
      fFilter(pSource, true),
      fUpsampler(pSource),
      fMainsFrequency(pSource),
      fSamplingRate(pSource)
{
    // An oversized upsampling factor or tap total marks the source invalid; the generators are
    // still made.
    if (fUpsampler.factor() > largestUpsamplingFactor ||
        fFilter.length() + fUpsampler.coefficients().size() > mostFilterTaps)
        pSource.invalidate();
    makeGenerators(fMainsFrequency, fSamplingRate);
}

// Copies the generators but not fFitSamples or fStrategy, so a plain copy selects and fits again
// on its first channel; channelWorker fills both in.
ECGLeastSquaresRestitutionTransform::ECGLeastSquaresRestitutionTransform(
    const ECGLeastSquaresRestitutionTransform& pOther)
    : ECGRestitutionTransform(pOther),
      fFilter(pOther.fFilter),
      fUpsampler(pOther.fUpsampler),
      fMainsFrequency(pOther.fMainsFrequency),
      fSamplingRate(pOther.fSamplingRate),
      fGeneratorFrequency(pOther.fGeneratorFrequency),
      fSine(pOther.fSine),
      fCosine(pOther.fCosine)
{
}

std::unique_ptr<ECGRestitutionTransform> ECGLeastSquaresRestitutionTransform::channelWorker() const
{
    // Returns null until buildFit has succeeded on some channel.
    if (!fStrategy)
        return nullptr;
    auto lWorker = std::make_unique<ECGLeastSquaresRestitutionTransform>(*this);
    lWorker->fFitSamples = fFitSamples;
    // Each worker gets its own decomposition object rather than sharing this one.
    lWorker->fStrategy.reset(static_cast<SVDLeastSquaresStrategy*>(fStrategy->clone()));
    return lWorker;
}

void ECGLeastSquaresRestitutionTransform::makeGenerators(const Frequency& pFrequency, const Frequency& pRate)
{
    fGeneratorFrequency = pFrequency;
    fSine.emplace(pFrequency, 0.0, pRate);
    fCosine.emplace(pFrequency, kQuarterTurn, pRate);
}

void ECGLeastSquaresRestitutionTransform::write(Sink& pSink) const
{
    Transform::write(pSink);
    fFilter.write(pSink);
    fUpsampler.write(pSink);
    fMainsFrequency.write(pSink);
    fSamplingRate.write(pSink);
}

void ECGLeastSquaresRestitutionTransform::reset()
{
    fFilter.clear();
    fUpsampler.restart();
}

bool ECGLeastSquaresRestitutionTransform::selectFitSamples(const Waveform& pFiltered)
{
    fFitSamples.clear();
    const int n = pFiltered.valid() ? pFiltered.size() : 0;
    // Counts the peaks the detector flags and sums the gaps between consecutive ones, which equals
    // the span from the first peak to the last.
    PeakDetectionFilter lPeaks(3);
    long long lCount = 0;
    long long lIntervals = 0;
    int lPrevious = 0;
    for (int i = 0; i < n; ++i) {
        if (!lPeaks.feed(pFiltered[i].value()))
            continue;
        if (++lCount > 1)
            lIntervals += i - lPrevious;
        lPrevious = i;
    }
    const double lRate = pFiltered.samplingRate().value();
    // Without two peaks there is no interval to estimate the frequency from.
    if (lCount < 2 || lIntervals <= 0 || !(lRate > 0) || !std::isfinite(lRate))
        return false;
    // Peaks minus one over the seconds spanned; e.g. 51 peaks spanning 500 samples at 500 Hz gives
    // 50 / 1 s = 50 Hz.
    const double lEstimate =
        static_cast<double>(lCount - 1) / (static_cast<double>(lIntervals) / static_cast<double>(lRate));
    makeGenerators(Frequency(static_cast<float>(lEstimate)), pFiltered.samplingRate());

    const double lSigma = pFiltered.standardDeviation();
    const long long lSize = n;
    long long lBounds[5];
    // Each quarter's window starts an eighth of the length into it; e.g. n = 800 gives starts 100,
    // 300, 500, 700, with the last window ending at 800, so the first 100 samples are never
    // candidates.
    for (int k = 0; k < 4; ++k)
        lBounds[k] = lSize * k / 4 + lSize / 8;
    lBounds[4] = lSize;
    for (int k = 0; k < 4; ++k) {
        int lTaken = 0;
        for (long long j = lBounds[k]; j < lBounds[k + 1] && lTaken < samplesPerQuarter; ++j) {
            // Only samples within one standard deviation of zero are taken, keeping large
            // deflections out of the fit.
            if (std::fabs(pFiltered[static_cast<int>(j)].value()) <= lSigma) {
                fFitSamples.push_back(static_cast<int>(j));
                ++lTaken;
            }
        }
    }
    // Two coefficients need two rows at least.
    if (fFitSamples.size() < 2) {
        fFitSamples.clear();
        return false;
    }
    return true;
}

bool ECGLeastSquaresRestitutionTransform::buildFit()
{
    fStrategy.reset();
    if (fFitSamples.size() < 2)
        return false;
    // Row r holds the unit sine and cosine at position fFitSamples[r] with phase 0, so the solved
    // coefficients are the two amplitudes of the interference.
    Matrix lDesign(static_cast<int>(fFitSamples.size()), 2);
    for (std::size_t r = 0; r < fFitSamples.size(); ++r) {
        lDesign(static_cast<int>(r), 0) = fSine->sample(fFitSamples[r], 0.0);
        lDesign(static_cast<int>(r), 1) = fCosine->sample(fFitSamples[r], 0.0);
    }
    fStrategy = std::make_unique<SVDLeastSquaresStrategy>();
    fStrategy->decompose(lDesign);
    QUARN_ASSERT(fStrategy->valid(), "valid", "ECGLeastSquaresRestitutionTransform");
    return true;
}

MathVector ECGLeastSquaresRestitutionTransform::fitSampleValues(const Waveform& pFiltered) const
{
    MathVector lValues(static_cast<int>(fFitSamples.size()), 0.0);
    for (std::size_t r = 0; r < fFitSamples.size(); ++r)
        lValues[static_cast<int>(r)] = pFiltered[fFitSamples[r]].value();
    return lValues;
}

Waveform ECGLeastSquaresRestitutionTransform::applyRawPadded(const PaddedRawWaveform& pRaw)
{
    // lOut starts as the raw channel, so every early return hands it back unchanged.
    Waveform lOut(pRaw);
    if (!filterPowerNoise())
        return lOut;
    const Waveform lFiltered = fFilter.applyRawPadded(pRaw);
    // Positions and decomposition are made on the first call that gets this far and kept for later
    // calls.
    if (fFitSamples.empty() && !selectFitSamples(lFiltered))
        return lOut;
    if (!fStrategy && !buildFit())
        return lOut;
    // Another channel's section may be shorter than the one the samples came from.
    const int lFilteredSize = lFiltered.valid() ? lFiltered.size() : 0;
    for (int lIndex : fFitSamples)
        if (lIndex >= lFilteredSize)
            return lOut;
    const MathVector lCoefficients = fStrategy->solve(fitSampleValues(lFiltered));
    const double c0 = lCoefficients[0];
    const double c1 = lCoefficients[1];
    const Waveform& lIncoming = lOut;
    const int lSize = lIncoming.size();
    std::vector<Sample> lCleaned;
    lCleaned.reserve(static_cast<std::size_t>(lSize));
    for (int p = 0; p < lSize; ++p) {
        // The fitted wave is evaluated at p + subtractionOffset with subtractionPhase, not at the
        // fit's own positions with phase 0.
        const int lAt = p + subtractionOffset;
        lCleaned.emplace_back(lIncoming[p].value() - (c0 * fSine->sample(lAt, subtractionPhase) +
                                                 c1 * fCosine->sample(lAt, subtractionPhase)));
    }
    // Keeps the input's rate, processing info, start time and wave type; only the sample values
    // change.
    return Waveform(std::move(lCleaned), lOut.samplingRate(), lOut.processingInfo(), lOut.startTime(),
                    lOut.waveType());
}
