/*
 * Turns raw sensor samples into flows. Each direction has a fitted polynomial transform, and its
 * result is then multiplied by that direction's BTPS factor. The record streams the two
 * transforms, the date, the conversion, two flows and an optional extension of ambient conditions,
 * in one fixed order shared by the Source constructor and write.
 */
#include "Diagnostic/Spirometry/Model/SpiroCalibration.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

SpiroCalibrationStreamingExtension1::SpiroCalibrationStreamingExtension1(
    const Temperature& pTemperature1, const Pressure& pPressure1, const Humidity& pHumidity1,
    const Temperature& pTemperature2, const Pressure& pPressure2, const Humidity& pHumidity2)
    : fTemperature1(pTemperature1),
      fPressure1(pPressure1),
      fHumidity1(pHumidity1),
      fTemperature2(pTemperature2),
      fPressure2(pPressure2),
      fHumidity2(pHumidity2)
{
}

// Members are read in declaration order, which is the order write uses; fNext ends the extension
// chain on both sides.
SpiroCalibrationStreamingExtension1::SpiroCalibrationStreamingExtension1(Source& pSource)
    : fTemperature1(pSource),
      fPressure1(pSource),
      fHumidity1(pSource),
      fTemperature2(pSource),
      fPressure2(pSource),
      fHumidity2(pSource),
      fNext(pSource)
{
}

void SpiroCalibrationStreamingExtension1::write(Sink& pSink) const
{
    fTemperature1.write(pSink);
    fPressure1.write(pSink);
    fHumidity1.write(pSink);
    fTemperature2.write(pSink);
    fPressure2.write(pSink);
    fHumidity2.write(pSink);
    fNext.write(pSink);
}

SpiroCalibration::SpiroCalibration(int pOrder)
    : fInspiratoryTransform(Volume(0.0, 0), pOrder, 0.0), fExpiratoryTransform(Volume(0.0, 0), pOrder, 0.0)
{
}

SpiroCalibration::SpiroCalibration(const LeastSquaresSpirometryTransform& pInspiratory,
                                   const LeastSquaresSpirometryTransform& pExpiratory, const DateTime& pDate,
                                   const SpiroBTPSConversion& pConversion, const Flow& pFlow1, const Flow& pFlow2)
    : fInspiratoryTransform(pInspiratory),
      fExpiratoryTransform(pExpiratory),
      fCalibrationDate(pDate),
      fBTPSConversion(pConversion),
      fFlow1(pFlow1),
      fFlow2(pFlow2)
{
}

// Read in the same order write emits, with the extension last.
SpiroCalibration::SpiroCalibration(Source& pSource)
    : fInspiratoryTransform(pSource),
      fExpiratoryTransform(pSource),
      fCalibrationDate(pSource),
      fBTPSConversion(pSource),
      fFlow1(pSource),
      fFlow2(pSource),
      fExtension(pSource)
{
}

bool SpiroCalibration::isWritable() const
{
    // The same condition write asserts on its transforms, plus the two flows, so callers can test
    // it before writing.
    return fInspiratoryTransform.isDetermined() && fExpiratoryTransform.isDetermined() && fFlow1.valid() &&
           fFlow2.valid();
}

void SpiroCalibration::write(Sink& pSink) const
{
    QUARN_ASSERT(fInspiratoryTransform.isDetermined() && fExpiratoryTransform.isDetermined(),
                 "_inspiratoryTransform.isDetermined() &&_expiratoryTransform.isDetermined()", "SpiroCalibration");
    fInspiratoryTransform.writeRecord(pSink);
    fExpiratoryTransform.writeRecord(pSink);
    fCalibrationDate.write(pSink);
    fBTPSConversion.write(pSink);
    fFlow1.write(pSink);
    fFlow2.write(pSink);
    fExtension.write(pSink);
}

// One offset serves both directions: the same sample value becomes the zero of each transform.
void SpiroCalibration::setZeroOffsets(const Sample& pZeroOffset)
{
    fInspiratoryTransform.setZeroOffset(pZeroOffset.value());
    fExpiratoryTransform.setZeroOffset(pZeroOffset.value());
}

Flow SpiroCalibration::inspiratoryFlow(const Sample& pSample)
{
    // The polynomial comes first, then the inspiratory BTPS factor; a conversion of type NONE
    // leaves the polynomial's value unchanged.
    return Flow(fBTPSConversion.convertInspiratory(fInspiratoryTransform.apply(pSample).value()), 0);
}

Flow SpiroCalibration::expiratoryFlow(const Sample& pSample)
{
    // The same path, with the expiratory transform and factor.
    return Flow(fBTPSConversion.convertExpiratory(fExpiratoryTransform.apply(pSample).value()), 0);
}
