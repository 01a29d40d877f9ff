#pragma once
// Restitution code 17: a sinusoid of the interference frequency, fitted by
// least squares to the recorded filter's output at quiet samples of the
// section, subtracted from the whole padded channel. Never upsampled.

#include "Common/Model/Frequency.h"
#include "Diagnostic/Common/Model/FIRFilter.h"
#include "Diagnostic/Common/Model/SVDLeastSquaresStrategy.h"
#include "Diagnostic/Common/Model/SineSampleGenerator.h"
#include "Diagnostic/Common/Model/UpsamplingFilter.h"
#include "Diagnostic/ECG/Model/ECGRestitutionTransform.h"

#include <memory>
#include <optional>
#include <vector>

class ECGLeastSquaresRestitutionTransform : public ECGRestitutionTransform {
public:
    ECGLeastSquaresRestitutionTransform(const FIRFilter& pFilter, const UpsamplingFilter& pUpsampler,
                                        const Frequency& pMainsFrequency, const Frequency& pSamplingRate);
    // The filter and upsampler records and the two frequencies after the
    // code (see the base for pType).
    ECGLeastSquaresRestitutionTransform(Source& pSource, TransformType pType);
    // A copy selects its own fit samples on first use.
    ECGLeastSquaresRestitutionTransform(const ECGLeastSquaresRestitutionTransform& pOther);
    ECGLeastSquaresRestitutionTransform& operator=(const ECGLeastSquaresRestitutionTransform&) = delete;

    void write(Sink& pSink) const override;
    TransformType type() const override { return quarn::ECG_LEAST_SQUARES_RESTITUTION_TYPE; }
    // The whole padded channel less the fitted interference. Without two
    // interference peaks, two quiet fit samples or a filtered value at every
    // fit sample, the channel comes back unchanged.
    Waveform applyRawPadded(const PaddedRawWaveform& pRaw) override;
    Transform* clone() const override { return new ECGLeastSquaresRestitutionTransform(*this); }
    void reset() override;

    const FIRFilter& filter() const { return fFilter; }
    const UpsamplingFilter& upsampler() const { return fUpsampler; }
    const Frequency& mainsFrequency() const { return fMainsFrequency; }
    const Frequency& samplingRate() const { return fSamplingRate; }
    // Chosen by the first channel that had them; they serve every later one.
    const std::vector<int>& fitSamples() const { return fFitSamples; }
    // The frequency the generators run at (the stored mains frequency until
    // a channel's peaks gave an estimate).
    const Frequency& generatorFrequency() const { return fGeneratorFrequency; }

    // The steps on the filtered section f. selectFitSamples answers false
    // (the list left empty) when f has fewer than two peaks or too few
    // quiet samples to fit two coefficients.
    bool selectFitSamples(const Waveform& pFiltered);
    bool buildFit();
    MathVector fitSampleValues(const Waveform& pFiltered) const;

    // The index offset and extra phase of the subtracted sinusoid.
    static constexpr int subtractionOffset = 75;
    static constexpr double subtractionPhase = -1.5;
    static constexpr int samplesPerQuarter = 75;

protected:
    // Once fitted, a copy that keeps the fit; before, none: the channels
    // then go one by one until one gives the fit.
    std::unique_ptr<ECGRestitutionTransform> channelWorker() const override;

private:
    void makeGenerators(const Frequency& pFrequency, const Frequency& pRate);

    FIRFilter fFilter;
    UpsamplingFilter fUpsampler;
    Frequency fMainsFrequency;
    Frequency fSamplingRate;
    Frequency fGeneratorFrequency;
    std::optional<SineSampleGenerator> fSine;
    std::optional<SineSampleGenerator> fCosine;
    std::vector<int> fFitSamples;
    std::unique_ptr<SVDLeastSquaresStrategy> fStrategy;
};
