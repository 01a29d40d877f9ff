/*
 * Applies restitution code 16 to one padded raw channel. When mains filtering is on, the recorded
 * FIR filter runs first and the upsampler then works on its output in place; otherwise the
 * upsampler takes the raw channel directly. The reading constructor consumes the base record, then
 * the filter, then the upsampler, the same order write emits.
 */
#include "Diagnostic/ECG/Model/ECGFirOversamplingRestitutionTransform.h"

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

ECGFirOversamplingRestitutionTransform::ECGFirOversamplingRestitutionTransform(const FIRFilter& pFilter,
                                                                               const UpsamplingFilter& pUpsampler)
    : fFilter(pFilter), fUpsampler(pUpsampler)
{
    _type = quarn::ECG_FIR_OVERSAMPLING_RESTITUTION_TYPE;
}

ECGFirOversamplingRestitutionTransform::ECGFirOversamplingRestitutionTransform(Source& pSource, TransformType pType)
    : ECGRestitutionTransform(pSource, pType, quarn::ECG_FIR_OVERSAMPLING_RESTITUTION_TYPE,
                              "ECGFirOversamplingRestitutionTransform"),
      fFilter(pSource, true),
      fUpsampler(pSource)
{
    // An upsampling factor above largestUpsamplingFactor, or filter and upsampler taps together
    // above mostFilterTaps, marks the source invalid; the members are still built from what was
    // read.
    if (fUpsampler.factor() > largestUpsamplingFactor ||
        fFilter.length() + fUpsampler.coefficients().size() > mostFilterTaps)
        pSource.invalidate();
}

void ECGFirOversamplingRestitutionTransform::write(Sink& pSink) const
{
    Transform::write(pSink);
    // Same order as the reading constructor: filter record first, then upsampler record.
    fFilter.write(pSink);
    fUpsampler.write(pSink);
}

Waveform ECGFirOversamplingRestitutionTransform::applyRawPadded(const PaddedRawWaveform& pRaw)
{
    // Oversample, detrend and smooth are not this class's business.
    if (!filterPowerNoise())
        return fUpsampler.applyRawPadded(pRaw);
    Waveform lFiltered = fFilter.applyRawPadded(pRaw);
    fUpsampler.applyTo(lFiltered);
    return lFiltered;
}

void ECGFirOversamplingRestitutionTransform::reset()
{
    // Both filters are cleared so the next channel does not start from the previous channel's
    // filter state.
    fFilter.clear();
    fUpsampler.restart();
}
