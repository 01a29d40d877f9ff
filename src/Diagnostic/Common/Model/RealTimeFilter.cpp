/*
 * Runs a real-time filter over a whole waveform by feeding it one input at a time and keeping only
 * the inputs after which it reports an output. One path works on a decoded waveform and swaps in
 * the collected outputs. The other reads a raw section widened by leadIn before and delay after,
 * clipped to the file.
 */
#include "Diagnostic/Common/Model/RealTimeFilter.h"

#include "Common/Model/Frequency.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "Diagnostic/Common/Model/WaveformBuilder.h"

#include <algorithm>
#include <utility>
#include <vector>

// The outputs keep the input's own sampling rate.
void RealTimeFilter::applyCollecting(Waveform& pWaveform) { applyCollecting(pWaveform, pWaveform.samplingRate()); }

void RealTimeFilter::applyCollecting(Waveform& pWaveform, const Frequency& pRate)
{
    const Waveform& lInput = pWaveform;
    const int lSize = lInput.size();
    std::vector<Sample> lOutputs;
    lOutputs.reserve(static_cast<std::size_t>(lSize));
    for (int i = 0; i < lSize; ++i) {
        if (applied(lInput[i]))
            lOutputs.push_back(value());
    }
    // lInput aliases pWaveform, so its description is read into the new waveform before the
    // assignment replaces it.
    pWaveform = Waveform(std::move(lOutputs), pRate, lInput.processingInfo(), lInput.startTime(), lInput.waveType());
}

Waveform RealTimeFilter::applyRawPaddedCollecting(const PaddedRawWaveform& pRaw)
{
    WaveformBuilder lBuilder(pRaw.samplingRate(), type(), pRaw.waveType());
    lBuilder.clear();
    // The section's indices come from the file: a run that would start
    // before the first sample is empty, and one past the last stops there.
    const long long lFirst = static_cast<long long>(pRaw.startIndex()) - leadIn();
    // An invalid raw section, like one whose widened start falls before sample 0, yields an empty
    // waveform of this filter's type.
    if (pRaw.valid() && lFirst >= 0) {
        const long long lLast = std::min<long long>(static_cast<long long>(pRaw.endIndex()) + delay(),
                                                    static_cast<long long>(pRaw.size()) - 1);
        for (long long i = lFirst; i <= lLast; ++i) {
            if (applied(pRaw[static_cast<int>(i)]))
                lBuilder.add(value());
        }
    }
    return lBuilder.build();
}
