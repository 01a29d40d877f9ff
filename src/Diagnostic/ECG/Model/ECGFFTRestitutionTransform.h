#pragma once
// Restitution code 20: mains interference and its harmonics removed in the
// spectrum, the baseline removed, a smoother whose weights follow the
// curvature (strong on flat stretches, weak on sharp complexes), then the
// recorded upsampler and the cut to the section of interest. Each step has
// its own switch.

#include "Common/Model/Frequency.h"
#include "Diagnostic/Common/Model/UpsamplingFilter.h"
#include "Diagnostic/Common/Model/hpSmoothingTransform.h"
#include "Diagnostic/ECG/Model/ECGRestitutionTransform.h"

#include <memory>
#include <utility>
#include <vector>

class ECGFFTRestitutionTransform : public ECGRestitutionTransform {
public:
    ECGFFTRestitutionTransform(const UpsamplingFilter& pUpsampler, const Frequency& pMainsFrequency,
                               const Frequency& pSamplingRate);
    // The upsampler record and the two frequencies after the code (see the
    // base for pType).
    ECGFFTRestitutionTransform(Source& pSource, TransformType pType);
    ECGFFTRestitutionTransform(const ECGFFTRestitutionTransform& pOther);
    ECGFFTRestitutionTransform& operator=(const ECGFFTRestitutionTransform&) = delete;

    void write(Sink& pSink) const override;
    TransformType type() const override { return quarn::ECG_FFT_RESTITUTION_TYPE; }
    // One channel: its own section, its own smoothing weights.
    Waveform applyRawPadded(const PaddedRawWaveform& pRaw) override;
    Transform* clone() const override { return new ECGFFTRestitutionTransform(*this); }
    void reset() override { fUpsampler.restart(); }
    // Every channel cut to channel 0's section; one set of smoothing weights
    // from leads II and III (and V2, V3 with the chest) for all nine.
    ECGFilteredSet applyToChannels(const ECGPreprocessedSet& pChannels, bool pChest) override;

    const UpsamplingFilter& upsampler() const { return fUpsampler; }
    const Frequency& mainsFrequency() const { return fMainsFrequency; }
    const Frequency& samplingRate() const { return fSamplingRate; }
    bool hasSmoother() const { return fSmoother != nullptr; }

    // The steps, each on a whole channel in place unless it returns a value.
    static void removeMean(Waveform& pWave);
    // Skipped (the channel unchanged) when a stored frequency or the
    // channel's rate is not above 0, or the channel has fewer than 2 samples.
    void removePowerNoise(Waveform& pWave) const;
    // Mean and sample standard deviation of the magnitudes pStart to pEnd
    // inclusive; the range must lie inside them and hold two values.
    static std::pair<double, double> spectrumStatistics(const std::vector<double>& pMagnitudes, int pStart,
                                                        int pEnd);
    // Skipped for a channel shorter than baselineWindow.
    static void removeBaseline(Waveform& pWave);
    // 50 samples shorter than the channel; an invalid waveform when the
    // channel is too short or too flat to weigh.
    static Waveform smoothingWeights(const Waveform& pWave);
    // 44 samples shorter than the shortest channel of the set; an invalid
    // waveform when the set cannot be weighed.
    static Waveform combinedSmoothingWeights(const ECGFilteredSet& pChannels);
    void setSmoother(const Waveform& pWeights);
    // Smooths the first samples the smoother covers; a channel shorter than
    // them, or no smoother, leaves it unchanged.
    void applySmoother(Waveform& pWave) const;

    // The upsampled section is cut at this fixed factor, whatever the
    // recorded upsampler's factor.
    static constexpr int cutFactor = 4;
    // The baseline is rebuilt from the slope averaged over 250 samples.
    static constexpr int baselineWindow = 251;
    // Harmonics searched at most: stored frequencies of a damaged file would
    // otherwise ask for millions.
    static constexpr int mostHarmonics = 256;

private:
    // What the mains and baseline steps need for a channel, passed on to the
    // next channel so that its memory is made once.
    struct ChannelBuffers;
    void removePowerNoise(Waveform& pWave, ChannelBuffers& pBuffers) const;
    // removeBaseline on channels of one length (those too short are left
    // alone), side by side; pBaselines is their working space.
    static void removeBaselines(const std::vector<Waveform*>& pWaves, std::vector<double>& pBaselines);

    UpsamplingFilter fUpsampler;
    Frequency fMainsFrequency;
    Frequency fSamplingRate;
    std::unique_ptr<hpSmoothingTransform> fSmoother;
};
