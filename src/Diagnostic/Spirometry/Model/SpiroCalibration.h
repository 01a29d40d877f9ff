#pragma once
// The spirometer's calibration: one fitted polynomial per direction, the
// date, the BTPS conversion applied after the polynomial, two flows and the
// ambient conditions at calibration (both only kept to be written back).

#include "Common/Model/DateTime.h"
#include "Common/Model/Flow.h"
#include "Common/Model/Humidity.h"
#include "Common/Model/NullStreamer.h"
#include "Common/Model/StreamerGen.h"
#include "Diagnostic/Common/Model/Sample.h"
#include "Diagnostic/Spirometry/Model/LeastSquaresSpirometryTransform.h"
#include "Diagnostic/Spirometry/Model/SpiroBTPSConversion.h"

class SpiroCalibrationStreamingExtension1 {
public:
    SpiroCalibrationStreamingExtension1(const Temperature& pTemperature1, const Pressure& pPressure1,
                                        const Humidity& pHumidity1, const Temperature& pTemperature2,
                                        const Pressure& pPressure2, const Humidity& pHumidity2);
    explicit SpiroCalibrationStreamingExtension1(Source& pSource);
    void write(Sink& pSink) const;

private:
    Temperature fTemperature1;
    Pressure fPressure1;
    Humidity fHumidity1;
    Temperature fTemperature2;
    Pressure fPressure2;
    Humidity fHumidity2;
    NullStreamer fNext;
};

class SpiroCalibration {
public:
    // Two empty transforms of the order (target 0 l, zero offset 0), dated
    // now, default conversion, two flows that are not valid, no extension.
    explicit SpiroCalibration(int pOrder);
    SpiroCalibration(const LeastSquaresSpirometryTransform& pInspiratory,
                     const LeastSquaresSpirometryTransform& pExpiratory, const DateTime& pDate,
                     const SpiroBTPSConversion& pConversion, const Flow& pFlow1, const Flow& pFlow2);
    // A damaged record (a transform that cannot be fitted, a conversion it
    // cannot compute) leaves the source invalid.
    explicit SpiroCalibration(Source& pSource);
    SpiroCalibration(const SpiroCalibration&) = default;
    SpiroCalibration& operator=(const SpiroCalibration&) = default;

    void write(Sink& pSink) const;
    // Both transforms determined and both flows valid: what write needs.
    bool isWritable() const;

    const DateTime& calibrationDate() const { return fCalibrationDate; }
    const SpiroBTPSConversion& btpsConversion() const { return fBTPSConversion; }
    const LeastSquaresSpirometryTransform& inspiratoryTransform() const { return fInspiratoryTransform; }
    const LeastSquaresSpirometryTransform& expiratoryTransform() const { return fExpiratoryTransform; }
    const Flow& flow1() const { return fFlow1; }
    const Flow& flow2() const { return fFlow2; }
    bool hasExtension() const { return fExtension.hasValue(); }
    void setExtension(const SpiroCalibrationStreamingExtension1& pExtension) { fExtension.set(pExtension); }

    void setZeroOffsets(const Sample& pZeroOffset);
    // Litres per second after the polynomial and the BTPS factor.
    Flow inspiratoryFlow(const Sample& pSample);
    Flow expiratoryFlow(const Sample& pSample);

private:
    LeastSquaresSpirometryTransform fInspiratoryTransform;
    LeastSquaresSpirometryTransform fExpiratoryTransform;
    DateTime fCalibrationDate;
    SpiroBTPSConversion fBTPSConversion;
    Flow fFlow1;
    Flow fFlow2;
    StreamerGen<SpiroCalibrationStreamingExtension1> fExtension;
};
