/*
 * Temperature measurement whose conversion is overridden because the two units differ by an
 * offset; reading, writing and the unit checks come from Measurement.
 */
#pragma once

#include "Common/Model/Measurement.h"

class Temperature : public Measurement {
public:
    Temperature(const double& pValue, int pUnit);
    Temperature(const Temperature& pOther) = default;
    explicit Temperature(Source& pSource);
    Temperature& operator=(const Temperature& pOther) = default;

    void write(Sink& pSink) const override;
    const MeasurementUnitList& MeasurementUnits() const override;
    MeasurementKindEnum kind() const override { return MeasurementKindEnum::Temperature; }
    // Celsius and Fahrenheit convert by offset, not by factor.
    double convertTo(unsigned pToUnit) const override;
    // Gives NaN when the stored unit is unknown.
    double convertToCelsius() const { return convertTo(0); }
};
