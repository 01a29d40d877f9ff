#pragma once
// One cuff inflation and deflation of a blood pressure test: the raw cuff
// pressure and pulse oscillation channels, the oscillometric analysis stored
// with them, and a link to the owning record, whose preferences,
// calibration, sampling rate and restitution filter it uses. It gives the
// pressures by the record's method, the calibrated and restituted
// waveforms, and draws itself into a cuff-pressure and an oscillation chart.

#include "Common/Model/Frequency.h"
#include "Common/Model/NullStreamer.h"
#include "Common/Model/Pressure.h"
#include "Diagnostic/BloodPressure/Model/BloodPressureOscillometricData.h"
#include "Diagnostic/BloodPressure/Model/BloodPressurePreferences.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"

#include <memory>

class BloodPressureData;
class Sink;
class Source;
class StaticPixelContext;
class Transform;

class BloodPressureMeasurement {
public:
    BloodPressureMeasurement(const PaddedRawWaveform& pCuffPressure, const PaddedRawWaveform& pOscillation,
                             const BloodPressureOscillometricData& pOscillometricData);
    // Reads the channels, the analysis, the closing link and the two flags
    // of stored waveforms (each followed by a processed waveform when set).
    explicit BloodPressureMeasurement(Source& pSource);
    BloodPressureMeasurement(const BloodPressureMeasurement& pOther);
    BloodPressureMeasurement& operator=(const BloodPressureMeasurement& pOther);
    ~BloodPressureMeasurement();

    // Never writes the cached waveforms: both flags are written as 0.
    void write(Sink& pSink);
    // Valid channels at a plausible rate, a sound analysis, and stored
    // waveforms (when read) that are valid and finite.
    bool isSound() const;

    void setData(const BloodPressureData* pData) { _data = pData; }
    const BloodPressureOscillometricData& oscillometricData() const { return _oscillometricData; }
    const PaddedRawWaveform& cuffPressure() const { return _cuffPressure; }
    const PaddedRawWaveform& oscillation() const { return _oscillation; }

    bool hasSystolicPressure() const { return _oscillometricData.hasSystolicPressure(); }
    bool hasDiastolicPressure() const { return _oscillometricData.hasDiastolicPressure(); }
    // By the record's method; need their has-tests.
    Pressure systolicPressure() const;
    Pressure diastolicPressure() const;
    bool hasMeanArterialPressure() const { return _oscillometricData.hasMeanArterialPressure(); }
    Pressure meanArterialPressure() const { return _oscillometricData.meanArterialPressure(); }
    bool canDeterminePulseRate() const { return _oscillometricData.canDeterminePulseRate(); }
    Frequency pulseRate() const { return _oscillometricData.pulseRate(); }

    // The systolic and diastolic estimates of one method (any code outside
    // 0 to 3 is Hybrid); need the measurement's has-tests.
    Pressure systolicPressureBy(std::int32_t pMethod) const;
    Pressure diastolicPressureBy(std::int32_t pMethod) const;

    // Computed on first use with the record's settings of that moment and
    // kept from then on.
    const Waveform& cuffPressureWaveform() const;
    const Waveform& oscillationWaveform() const;

    // x is elapsed seconds; y mm/Hg on the cuff context, A/D units on the
    // oscillation context. The method and display flags are the record's;
    // only the colours come from pColours.
    void plot(StaticPixelContext& pCuff, StaticPixelContext& pOscillation,
              const BloodPressurePreferences& pColours) const;

private:
    // The recorded filter when the record has one and is told to use it,
    // else the transform factory's strategy, else the section of interest.
    std::unique_ptr<Transform> restitutionTransform() const;

    PaddedRawWaveform _cuffPressure;
    PaddedRawWaveform _oscillation;
    BloodPressureOscillometricData _oscillometricData;
    NullStreamer _next;
    mutable std::unique_ptr<Waveform> _cuffPressureWaveform;
    mutable std::unique_ptr<Waveform> _oscillationWaveform;
    const BloodPressureData* _data = nullptr;
};
