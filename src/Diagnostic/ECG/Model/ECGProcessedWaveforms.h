#pragma once
// The twelve leads of one capture in millivolts, derived from its raw
// channels: re-referenced to the limb and chest leads, restored by the
// restitution transform, scaled by the calibration pair of every sample,
// completed by the augmented leads and freed of each lead's baseline.
//
// A lead is derived only when every channel it needs is there with the
// length of its partners; a capture without chest channels has six leads,
// one without the reference pair none.

#include "Common/Model/Frequency.h"
#include "Diagnostic/ECG/Model/ECGCapturedWaveforms.h"
#include "Diagnostic/ECG/Model/ECGChannels.h"
#include "Diagnostic/ECG/Model/ECGWaveform.h"

#include <map>

class ECGData;

class ECGProcessedWaveforms {
public:
    ECGProcessedWaveforms() = default;
    // pHeaderFrequency is used only when the transform factory is asked
    // for the restitution.
    ECGProcessedWaveforms(const ECGData& pData, const ECGCapturedWaveforms& pCapture,
                          const Frequency& pHeaderFrequency);
    ECGProcessedWaveforms(const ECGProcessedWaveforms& pOther) = default;
    ECGProcessedWaveforms& operator=(const ECGProcessedWaveforms& pOther) = default;

    bool hasWaveform(ECGOutChannelEnum pChannelId) const;
    const ECGWaveform& waveform(ECGOutChannelEnum pChannelId) const;
    const std::map<ECGOutChannelEnum, ECGWaveform>& waveforms() const { return _processedWaves; }

private:
    std::map<ECGOutChannelEnum, ECGWaveform> _processedWaves;
};
