#pragma once
// The cuff-pressure calibration: a quadratic from the raw A/D value, less
// the zero offset, to mm/Hg, and the date it was made. It is fitted as soon
// as it is made, read or copied.

#include "Common/Model/DateTime.h"
#include "Common/Model/Pressure.h"
#include "Diagnostic/Common/Model/LeastSquaresQuadraticTransform.h"
#include "Diagnostic/Common/Model/Sample.h"

class Sink;
class Source;

class BloodPressureCalibration {
public:
    BloodPressureCalibration(const DateTime& pDate, const LeastSquaresQuadraticTransform& pTransform,
                             double pOffset);
    // Date, the quadratic's own stream form, the float64 offset.
    explicit BloodPressureCalibration(Source& pSource);
    BloodPressureCalibration(const BloodPressureCalibration& pOther);
    BloodPressureCalibration& operator=(const BloodPressureCalibration& pOther);

    void write(Sink& pSink) const;
    // A fit made and a finite offset: what the pressures need.
    bool isSound() const;

    const DateTime& calibrationDate() const { return fDate; }
    const LeastSquaresQuadraticTransform& transform() const { return fTransform; }
    double offset() const { return fOffset; }

    void setOffset(const Sample& pSample) { fOffset = pSample.value(); }
    // Need isSound().
    Pressure calibratedPressure(const Sample& pSample) const;
    Sample calibratedSample(const Sample& pSample) const;

private:
    DateTime fDate;
    LeastSquaresQuadraticTransform fTransform;
    double fOffset;
};
