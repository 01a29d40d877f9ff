/*
 * An altitude measurement in metres or feet that reports the Altitude kind and writes its value
 * and unit as one record.
 */
#pragma once

#include "Common/Model/Measurement.h"

class Altitude : public Measurement {
public:
    Altitude(const double& pValue, int pUnit);
    Altitude(const Altitude& pOther) = default;
    Altitude& operator=(const Altitude& pOther) = default;

    void write(Sink& pSink) const override;
    const MeasurementUnitList& MeasurementUnits() const override;
    MeasurementKindEnum kind() const override { return MeasurementKindEnum::Altitude; }
};
