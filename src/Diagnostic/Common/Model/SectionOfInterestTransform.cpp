/*
 * Copies the raw samples from startIndex to endIndex inclusive into a waveform with empty
 * processing info; an invalid or empty input gives no samples but keeps rate and start.
 */
#include "Diagnostic/Common/Model/SectionOfInterestTransform.h"

#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"

#include <vector>

Waveform SectionOfInterestTransform::applyRawPadded(const PaddedRawWaveform& pRaw)
{
    std::vector<Sample> lSamples;
    if (pRaw.valid() && pRaw.size() > 0)
        for (int i = pRaw.startIndex(); i <= pRaw.endIndex(); ++i)
            lSamples.emplace_back(static_cast<double>(pRaw[i].value()));
    return Waveform(std::move(lSamples), pRaw.samplingRate(), WaveformProcessingInfo(), pRaw.startTime(), 0);
}
