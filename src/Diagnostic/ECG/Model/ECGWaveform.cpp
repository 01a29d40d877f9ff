/*
 * Finds beats by comparing a centred copy of each sample with a moving average over the same
 * window, then turns the beat count and the summed beat intervals into beats per minute, caching
 * only a successful result.
 */
#include "Diagnostic/ECG/Model/ECGWaveform.h"

#include "Common/Model/Frequency.h"
#include "Common/Model/MathVector.h"
#include "Common/Model/Period.h"
#include "Diagnostic/Common/Model/FIRFilter.h"

#include <cmath>

namespace {

// Rates below this give a window of no samples.
constexpr double lowestRate = 15.0;

} // namespace

int ECGWaveform::windowLength(double pRate)
{
    // The product is taken in long double before truncation: at 500 Hz the window is 500 / 15 =
    // 33.3, so 33 samples.
    return static_cast<int>(static_cast<long double>(pRate) * (1.0L / 15.0L));
}

int ECGWaveform::refractoryLength(double pRate)
{
    // At 500 Hz: 500 / 3.3 = 151.5, truncated to 151 samples that must pass between beats.
    return static_cast<int>(static_cast<long double>(pRate) * (1.0L / 3.3L));
}

double ECGWaveform::heartRate() const
{
    if (fHeartRateComputed)
        return fHeartRate;
    // Every failure returns before the flag is set, so a lead without a rate is analysed again on
    // each call.
    fHeartRate = -1.0;
    const double lRate = samplingRate().value();
    const int lSize = valid() ? size() : 0;
    // Also keeps the window's integer conversion in range.
    if (!(lRate >= lowestRate) || lRate / 15.0 > lSize)
        return -1.0;
    const int lWindow = windowLength(lRate);
    const int lRefractory = refractoryLength(lRate);
    if (lWindow < 1 || lWindow > lSize)
        return -1.0;

    // Both filters have the same length, so the one tap at the window's middle shifts the samples
    // as far as the average's centre and each distance compares a sample with the mean around it.
    FIRFilter lAverage(MathVector(lWindow, 1.0 / lWindow), 0);
    MathVector lTap(lWindow, 0.0);
    lTap[lWindow / 2] = 1.0;
    FIRFilter lCentre(lTap, 0);
    const Waveform lMean = lAverage.applyToCopy(*this);
    Waveform lDistance = lCentre.applyToCopy(*this);
    const int lCount = lDistance.size();
    if (lCount == 0 || lMean.size() != lCount)
        return -1.0;
    for (int k = 0; k < lCount; ++k)
        lDistance[k] = std::fabs(lDistance[k].value() - lMean[k].value());

    const double lMax = lDistance.maximum().value();
    if (!(lMax > 0.0))
        return -1.0;
    int lBeats = 0;
    long long lSumRR = 0;
    int lLast = 0;
    const Waveform& lScan = lDistance;
    for (int k = 0; k < lCount; ++k) {
        // lLast starts at 0, so the first beat must also lie past the refractory length.
        if (lScan[k].value() / lMax > 0.5 && k - lLast > lRefractory) {
            ++lBeats;
            if (lBeats > 1)
                lSumRR += k - lLast;
            lLast = k;
        }
    }
    const double lSeconds = static_cast<double>(lSumRR) / lRate;
    if (lBeats == 0 || lSeconds == 0.0)
        return -1.0;
    // Beats less one are the intervals, over their total time: 3 beats whose intervals sum to 1000
    // samples at 500 Hz give 2 intervals in 2 s, which is 60 per minute.
    const Frequency lBeatRate(lBeats - 1, Period(lSeconds, 0));
    fHeartRate = lBeatRate.perMinute();
    fHeartRateComputed = true;
    return fHeartRate;
}
