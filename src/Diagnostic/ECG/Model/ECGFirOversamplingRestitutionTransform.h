#pragma once
// Restitution code 16: the recorded FIR filter (when mains filtering is on)
// and then, always, the recorded upsampler over the section of interest.

#include "Diagnostic/Common/Model/FIRFilter.h"
#include "Diagnostic/Common/Model/UpsamplingFilter.h"
#include "Diagnostic/ECG/Model/ECGRestitutionTransform.h"

#include <memory>

class ECGFirOversamplingRestitutionTransform : public ECGRestitutionTransform {
public:
    ECGFirOversamplingRestitutionTransform(const FIRFilter& pFilter, const UpsamplingFilter& pUpsampler);
    // The filter and upsampler records after the code (see the base for pType).
    ECGFirOversamplingRestitutionTransform(Source& pSource, TransformType pType);
    ECGFirOversamplingRestitutionTransform(const ECGFirOversamplingRestitutionTransform& pOther) = default;

    void write(Sink& pSink) const override;
    TransformType type() const override { return quarn::ECG_FIR_OVERSAMPLING_RESTITUTION_TYPE; }
    Waveform applyRawPadded(const PaddedRawWaveform& pRaw) override;
    Transform* clone() const override { return new ECGFirOversamplingRestitutionTransform(*this); }
    void reset() override;

    const FIRFilter& filter() const { return fFilter; }
    const UpsamplingFilter& upsampler() const { return fUpsampler; }

protected:
    // Each channel from freshly reset filters alone: a copy serves any.
    std::unique_ptr<ECGRestitutionTransform> channelWorker() const override
    {
        return std::make_unique<ECGFirOversamplingRestitutionTransform>(*this);
    }

private:
    FIRFilter fFilter;
    UpsamplingFilter fUpsampler;
};
