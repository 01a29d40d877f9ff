#pragma once
// A blood-pressure reading taken after a stress period: three pressures in
// mm/Hg (present when above 0) and the pulse rate.

#include "Common/Model/Frequency.h"
#include "Common/Model/Pressure.h"

class Sink;
class Source;

class TrivialBloodPressureMeasurement {
public:
    // Pressures 0, pulse rate -1 (not valid).
    TrivialBloodPressureMeasurement() = default;
    TrivialBloodPressureMeasurement(const Pressure& pSystolic, const Pressure& pDiastolic,
                                    const Pressure& pMeanArterial, const Frequency& pPulseRate)
        : fSystolic(pSystolic), fDiastolic(pDiastolic), fMeanArterial(pMeanArterial), fPulseRate(pPulseRate) {}
    // Three pressures (float64 value, int32 unit), then the pulse rate as float32 hertz.
    explicit TrivialBloodPressureMeasurement(Source& pSource);

    void write(Sink& pSink) const;

    // The size of the record in a file.
    static constexpr int recordBytes = 3 * 12 + 4;

    bool hasSystolicPressure() const { return fSystolic.value() > 0; }
    bool hasDiastolicPressure() const { return fDiastolic.value() > 0; }
    bool hasMeanArterialPressure() const { return fMeanArterial.value() > 0; }
    const Pressure& systolicPressure() const;
    const Pressure& diastolicPressure() const;
    const Pressure& meanArterialPressure() const { return fMeanArterial; }
    const Frequency& pulseRate() const { return fPulseRate; }

private:
    Pressure fSystolic;
    Pressure fDiastolic;
    Pressure fMeanArterial;
    Frequency fPulseRate;
};
