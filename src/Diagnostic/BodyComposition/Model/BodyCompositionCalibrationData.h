#pragma once
// The calibration stored with a body composition test: its date and a cubic
// least-squares fit over control pairs. The equations use the impedance as
// stored; nothing computes with the fit.

#include "Common/Model/DateTime.h"
#include "Common/Model/NullStreamer.h"
#include "Diagnostic/Common/Model/LeastSquaresCubicTransform.h"

class Sink;
class Source;

class BodyCompositionCalibrationData {
public:
    // A fit stored as computed is fitted again on reading; one stored as not
    // computed stays so, so the record is written back as it was read.
    explicit BodyCompositionCalibrationData(Source& pSource);
    BodyCompositionCalibrationData(const BodyCompositionCalibrationData& pOther) = default;
    BodyCompositionCalibrationData& operator=(const BodyCompositionCalibrationData&) = delete;

    void write(Sink& pSink) const;

    const DateTime& date() const { return fDate; }
    const LeastSquaresCubicTransform& fit() const { return fFit; }

private:
    DateTime fDate;
    LeastSquaresCubicTransform fFit;
    NullStreamer fExtension;
};
