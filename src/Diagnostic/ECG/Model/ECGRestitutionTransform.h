#pragma once
// The signal conditioning the acquisition program recorded with an ECG test.
// The owner clones it, sets the four switches from the preferences and runs
// it over the re-referenced channels, one clean waveform per channel.

#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Transform.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "Diagnostic/ECG/Model/ECGChannels.h"

#include <map>
#include <memory>
#include <string>

// The raw channels after re-referencing, handed to the restitution.
using ECGPreprocessedSet = std::map<ECGInChannelEnum, PaddedRawWaveform>;
// The channels after restitution, at the restored sampling rate.
using ECGFilteredSet = std::map<ECGInChannelEnum, Waveform>;

class ECGRestitutionTransform : public Transform {
public:
    // Whole waveforms are not part of restitution: a broken rule.
    void apply(Waveform& pWaveform) override;
    bool isRealTime() const override { return false; }
    bool isStreamable() const override { return true; }

    // Each channel from freshly reset filters; the chest channels only when
    // pChest; the reference pair without mains filter, detrend and smoothing.
    // Channels that do not depend on the ones before them run side by side.
    virtual ECGFilteredSet applyToChannels(const ECGPreprocessedSet& pChannels, bool pChest);

    bool setFilterPowerNoise(bool pOn) { return fFilterPowerNoise = pOn; }
    bool filterPowerNoise() const { return fFilterPowerNoise; }
    bool setOversample(bool pOn) { return fOversample = pOn; }
    bool oversample() const { return fOversample; }
    bool setDetrend(bool pOn) { return fDetrend = pOn; }
    bool detrend() const { return fDetrend; }
    bool setSmooth(bool pOn) { return fSmooth = pOn; }
    bool smooth() const { return fSmooth; }

    // True for the codes of the four restitution classes.
    static bool isRestitutionType(std::int32_t pCode);

    // Limits on what a file may ask of a restitution: recorded ones raise
    // the rate four-fold and run filters of a few hundred taps. Beyond them
    // a damaged record would size the restored channels or the work
    // without bound.
    static constexpr std::uint32_t largestUpsamplingFactor = 16;
    static constexpr int mostFilterTaps = 16384;

protected:
    ECGRestitutionTransform() = default;
    // With a non-zero pType the code is read here and must be pType (a code
    // read that differs makes the source invalid); with 0 the factory has
    // read it. pType itself must be the class's code: pClassName names the
    // class in the assertion.
    ECGRestitutionTransform(Source& pSource, TransformType pType, TransformType pOwnType, const char* pClassName);
    ECGRestitutionTransform(const ECGRestitutionTransform&) = default;
    ECGRestitutionTransform& operator=(const ECGRestitutionTransform&) = default;

    // A transform that restores any later channel exactly as this one would
    // now, to run beside others; null (the default) while a channel's
    // result may depend on the channels restored before it: those go one by
    // one on this transform.
    virtual std::unique_ptr<ECGRestitutionTransform> channelWorker() const;

private:
    // Run-time settings, never streamed; the owner sets all four before use.
    bool fFilterPowerNoise = true;
    bool fOversample = false;
    bool fDetrend = true;
    bool fSmooth = true;
};
