/*
 * Streams the four values in one fixed order and guards the systolic and diastolic accessors with
 * an assertion that the pressure is present.
 */
#include "Diagnostic/ECG/Model/TrivialBloodPressureMeasurement.h"

#include "Common/Model/Assertion.h"

// Members are read in declaration order, and write repeats that order.
TrivialBloodPressureMeasurement::TrivialBloodPressureMeasurement(Source& pSource)
    : fSystolic(pSource), fDiastolic(pSource), fMeanArterial(pSource), fPulseRate(pSource)
{
}

void TrivialBloodPressureMeasurement::write(Sink& pSink) const
{
    fSystolic.write(pSink);
    fDiastolic.write(pSink);
    fMeanArterial.write(pSink);
    fPulseRate.write(pSink);
}

const Pressure& TrivialBloodPressureMeasurement::systolicPressure() const
{
    QUARN_ASSERT(hasSystolicPressure(), "hasSystolicPressure()", "TrivialBloodPressureMeasurement");
    return fSystolic;
}

const Pressure& TrivialBloodPressureMeasurement::diastolicPressure() const
{
    QUARN_ASSERT(hasDiastolicPressure(), "hasDiastolicPressure()", "TrivialBloodPressureMeasurement");
    return fDiastolic;
}
