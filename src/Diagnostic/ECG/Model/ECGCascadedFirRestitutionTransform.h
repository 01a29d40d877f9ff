#pragma once
// Restitution code 18: the recorded filter chain over the whole padded
// channel (when mains filtering is on), the recorded upsampler (when
// oversampling is on), then the section of interest shifted by the delay of
// what ran.

#include "Diagnostic/Common/Model/RealTimeFilterPipe.h"
#include "Diagnostic/Common/Model/UpsamplingFilter.h"
#include "Diagnostic/ECG/Model/ECGRestitutionTransform.h"

#include <memory>

class ECGCascadedFirRestitutionTransform : public ECGRestitutionTransform {
public:
    ECGCascadedFirRestitutionTransform(const RealTimeFilterPipe& pPipe, const UpsamplingFilter& pUpsampler);
    // The pipe and upsampler records after the code (see the base for pType).
    ECGCascadedFirRestitutionTransform(Source& pSource, TransformType pType);
    ECGCascadedFirRestitutionTransform(const ECGCascadedFirRestitutionTransform& pOther);
    ECGCascadedFirRestitutionTransform& operator=(const ECGCascadedFirRestitutionTransform&) = delete;

    void write(Sink& pSink) const override;
    TransformType type() const override { return quarn::ECG_CASCADED_FIR_RESTITUTION_TYPE; }
    // A section that starts closer to the channel's start than the delay, or
    // reaches past the filtered samples, gives an empty waveform: the
    // channel is then treated as missing.
    Waveform applyRawPadded(const PaddedRawWaveform& pRaw) override;
    Transform* clone() const override { return new ECGCascadedFirRestitutionTransform(*this); }
    void reset() override;

    const RealTimeFilterPipe& pipe() const { return *fPipe; }
    const UpsamplingFilter& upsampler() const { return fUpsampler; }

    // The upsampled section is cut at this fixed factor, whatever the
    // recorded upsampler's factor: files recorded with it rely on the cut.
    static constexpr int cutFactor = 4;

protected:
    // Each channel from freshly reset filters alone: a copy serves any.
    std::unique_ptr<ECGRestitutionTransform> channelWorker() const override
    {
        return std::make_unique<ECGCascadedFirRestitutionTransform>(*this);
    }

private:
    std::unique_ptr<RealTimeFilterPipe> fPipe;
    UpsamplingFilter fUpsampler;
};
