/*
 * Holds a cuff-pressure calibration and turns raw samples into mm/Hg. Every constructor and the
 * assignment fit the quadratic at once, except that a read which left the source invalid skips the
 * fit. calibratedPressure subtracts the offset before evaluating the fit, and calibratedSample
 * returns that pressure as a mm/Hg sample. write keeps the order the stream constructor reads:
 * date, transform, offset.
 */
#include "Diagnostic/BloodPressure/Model/BloodPressureCalibration.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <cmath>

BloodPressureCalibration::BloodPressureCalibration(const DateTime& pDate,
                                                   const LeastSquaresQuadraticTransform& pTransform, double pOffset)
    : fDate(pDate), fTransform(pTransform), fOffset(pOffset)
{
    fTransform.compute();
}

BloodPressureCalibration::BloodPressureCalibration(Source& pSource)
    : fDate(pSource), fTransform(pSource), fOffset(pSource.readDouble())
{
    // A damaged stream leaves the fit uncomputed, so isSound reports false.
    if (pSource.valid())
        fTransform.compute();
}

BloodPressureCalibration::BloodPressureCalibration(const BloodPressureCalibration& pOther)
    : fDate(pOther.fDate), fTransform(pOther.fTransform), fOffset(pOther.fOffset)
{
    fTransform.compute();
}

BloodPressureCalibration& BloodPressureCalibration::operator=(const BloodPressureCalibration& pOther)
{
    if (this != &pOther) {
        fDate = pOther.fDate;
        fTransform = pOther.fTransform;
        fOffset = pOther.fOffset;
        fTransform.compute();
    }
    return *this;
}

void BloodPressureCalibration::write(Sink& pSink) const
{
    fDate.write(pSink);
    fTransform.write(pSink);
    pSink.writeDouble(fOffset);
}

bool BloodPressureCalibration::isSound() const
{
    return fTransform.isComputed() && std::isfinite(fOffset);
}

Pressure BloodPressureCalibration::calibratedPressure(const Sample& pSample) const
{
    QUARN_ASSERT(fTransform.isComputed(), "fTransform.isComputed()", "BloodPressureCalibration");
    // For example, raw 1200 with offset 200 evaluates the quadratic at 1000.
    return Pressure(fTransform.evaluate(pSample.value() - fOffset), 0);
}

Sample BloodPressureCalibration::calibratedSample(const Sample& pSample) const
{
    return Sample(calibratedPressure(pSample).convertToMmHg());
}
