/*
 * Runs the restitution for code 18 over one padded channel at a time. It keeps the recorded pipe
 * and upsampler in the order write emits them: the base transform, then the pipe, then the
 * upsampler.
 */
#include "Diagnostic/ECG/Model/ECGCascadedFirRestitutionTransform.h"

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <utility>

ECGCascadedFirRestitutionTransform::ECGCascadedFirRestitutionTransform(const RealTimeFilterPipe& pPipe,
                                                                       const UpsamplingFilter& pUpsampler)
    : fPipe(std::make_unique<RealTimeFilterPipe>(pPipe)), fUpsampler(pUpsampler)
{
    _type = quarn::ECG_CASCADED_FIR_RESTITUTION_TYPE;
}

ECGCascadedFirRestitutionTransform::ECGCascadedFirRestitutionTransform(Source& pSource, TransformType pType)
    : ECGRestitutionTransform(pSource, pType, quarn::ECG_CASCADED_FIR_RESTITUTION_TYPE,
                              "ECGCascadedFirRestitutionTransform"),
      fPipe(std::make_unique<RealTimeFilterPipe>(pSource, true)),
      fUpsampler(pSource)
{
    // A pipe's lead-in and delay together are its filters' lengths less one each.
    const long long lPipeTaps = static_cast<long long>(fPipe->leadIn()) + fPipe->delay();
    // The source becomes invalid when the recorded upsampling factor is above
    // largestUpsamplingFactor, or when the pipe's and upsampler's taps together exceed
    // mostFilterTaps.
    if (fUpsampler.factor() > largestUpsamplingFactor || lPipeTaps < 0 ||
        lPipeTaps + fUpsampler.coefficients().size() > mostFilterTaps)
        pSource.invalidate();
}

ECGCascadedFirRestitutionTransform::ECGCascadedFirRestitutionTransform(const ECGCascadedFirRestitutionTransform& pOther)
    : ECGRestitutionTransform(pOther),
      fPipe(std::make_unique<RealTimeFilterPipe>(*pOther.fPipe)),
      fUpsampler(pOther.fUpsampler)
{
}

void ECGCascadedFirRestitutionTransform::write(Sink& pSink) const
{
    Transform::write(pSink);
    fPipe->write(pSink);
    fUpsampler.write(pSink);
}

Waveform ECGCascadedFirRestitutionTransform::applyRawPadded(const PaddedRawWaveform& pRaw)
{
    long long lStart = pRaw.startIndex();
    long long lEnd = pRaw.endIndex();
    long long lDelay = 0;
    // The filters run over the whole padded channel, not just the section of interest.
    Waveform lWave(pRaw);
    if (filterPowerNoise()) {
        fPipe->applyTo(lWave);
        lDelay = fPipe->leadIn();
    }
    if (oversample()) {
        fUpsampler.applyTo(lWave);
        lStart *= cutFactor;
        lEnd *= cutFactor;
        lDelay = cutFactor * lDelay + fUpsampler.leadIn();
    }
    const long long lSize = lWave.size();
    // Take a section from 100 to 600, a pipe lead-in of 10 and an upsampler lead-in of 8. The
    // section becomes 400 to 2400 and the delay 4 * 10 + 8 = 48, so the cut runs from 352 to 2352.
    // An empty result still keeps the rate, processing info, start time and type.
    if (lDelay > lStart || lEnd < lStart || lEnd - lDelay >= lSize)
        return Waveform(std::vector<Sample>(), lWave.samplingRate(), lWave.processingInfo(), lWave.startTime(),
                        lWave.waveType());
    return std::move(lWave).subWaveform(static_cast<int>(lStart - lDelay), static_cast<int>(lEnd - lDelay));
}

void ECGCascadedFirRestitutionTransform::reset()
{
    // Both filters start the next channel with no history.
    fPipe->clear();
    fUpsampler.restart();
}
