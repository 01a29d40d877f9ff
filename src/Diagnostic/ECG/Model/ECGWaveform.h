#pragma once
// One derived lead in millivolts that can tell the heart rate it shows. The
// rate comes from a simple beat detector (each sample's distance from its
// local mean, half the largest distance as threshold, a refractory time)
// and is kept once found.

#include "Diagnostic/Common/Model/Waveform.h"

class ECGWaveform : public Waveform {
public:
    ECGWaveform() = default;
    explicit ECGWaveform(const Waveform& pWave) : Waveform(pWave) {}
    ECGWaveform(const ECGWaveform& pOther) = default;
    ECGWaveform& operator=(const ECGWaveform& pOther) = default;
    ~ECGWaveform() = default;

    // Beats per minute, or -1 when none can be found: a flat lead, fewer
    // than two beats, a lead shorter than the window or a rate below 15 Hz.
    double heartRate() const;

    // The detector's window (rate / 15) and refractory length (rate / 3.3)
    // in samples, truncated.
    static int windowLength(double pRate);
    static int refractoryLength(double pRate);

private:
    mutable bool fHeartRateComputed = false;
    mutable double fHeartRate = -1.0;
};
