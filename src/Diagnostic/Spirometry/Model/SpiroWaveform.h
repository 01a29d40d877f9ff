#pragma once
// Calibrated spirometry trials: samples are flows in litres per second at the
// trial's sampling rate f; sample i lies at i / f seconds. Inspiratory flows
// keep the sign the calibration gives them; the indices take signs as they come.

#include "Common/Model/Flow.h"
#include "Common/Model/Percentage.h"
#include "Common/Model/Time.h"
#include "Common/Model/Volume.h"
#include "Diagnostic/Common/Model/Waveform.h"

#include <deque>

class PaddedRawWaveform;
class SpiroCalibration;
class Transform;

class SpiroWaveform : public Waveform {
public:
    // The sample of largest magnitude with its sign; 0 for a trial without flow.
    Flow peakFlow() const;
    // The index of that sample; -1 for a trial without flow.
    int peakIndex() const;
    // Trapezoids over the whole trial.
    Volume volume() const;
    // Trapezoids up to sample k.
    Volume volumeAt(int pSampleNumber) const;
    // volumeAt(k) kept in an accumulator: valid only when called for
    // k = 0, 1, 2, ... in order.
    Volume runningVolume(int pSampleNumber) const;

protected:
    SpiroWaveform() = default;
    explicit SpiroWaveform(const Waveform& pWaveform) : Waveform(pWaveform) {}
    // Restores the raw trial with the transform, converts every sample with
    // the calibration (expiratory or inspiratory factor) and adds a zero flow
    // sample at each end. The calibration's zero offsets are set from the trial.
    SpiroWaveform(const PaddedRawWaveform& pRaw, Transform& pTransform, SpiroCalibration& pCalibration,
                  bool pExpiratory);

    // Litres from a sum of trapezoid pairs (s[i-1] + s[i]).
    double litresOf(long double pPairSum) const;

private:
    mutable long double fAccumulator = 0.0L;
};

class SpiroInspWaveform : public SpiroWaveform {
public:
    SpiroInspWaveform(const PaddedRawWaveform& pRaw, Transform& pTransform, SpiroCalibration& pCalibration)
        : SpiroWaveform(pRaw, pTransform, pCalibration, false) {}
    // A processed trial as it stands.
    explicit SpiroInspWaveform(const Waveform& pWaveform) : SpiroWaveform(pWaveform) {}

    Volume FIVC() const { return volume(); }
    Flow PIF() const { return peakFlow(); }
    // Not valid when no sample reaches half the volume (a trial without volume).
    Flow FIF50() const;

    // The trial with the largest |FIVC| + |PIF|; ties keep the earlier one.
    static int bestWave(const std::deque<SpiroInspWaveform>& pWaves);
};

class SpiroExpWaveform : public SpiroWaveform {
public:
    SpiroExpWaveform(const PaddedRawWaveform& pRaw, Transform& pTransform, SpiroCalibration& pCalibration);
    explicit SpiroExpWaveform(const Waveform& pWaveform);

    const Time& backExtrapolatedStartTime() const { return fBackExtrapolatedStartTime; }
    Volume FVC() const { return volume(); }
    Flow PEF() const { return peakFlow(); }
    // The volume expired in pTime after the back-extrapolated start; never above FVC.
    Volume FEV(const Time& pTime) const;
    Volume FEV1() const { return FEV(Time(1.0f, 1)); }
    Volume FEV3() const { return FEV(Time(3.0f, 1)); }
    // Not a finite number when FVC is 0.
    Percentage FEV1Percent() const;
    // Not valid when no sample reaches the fraction of FVC.
    Flow FEF25() const { return flowAtFraction(0.25); }
    Flow FEF50() const { return flowAtFraction(0.5); }
    Flow FEF75() const { return flowAtFraction(0.75); }
    // Mean flow between 25 % and 75 % of FVC; not valid when no sample lies there.
    Flow FEF25_75() const;

    // The trial with the largest |FVC| + |FEV1|; ties keep the earlier one.
    static int bestWave(const std::deque<SpiroExpWaveform>& pWaves);

private:
    // Where the tangent through the peak flow meets zero volume; 0 for a
    // trial without flow (it has no start to find) or one whose tangent
    // gives no finite time.
    void backExtrapolate();
    Flow flowAtFraction(double pFraction) const;

    Time fBackExtrapolatedStartTime;
};
