#pragma once

#include "Common/Model/Measurement.h"

class Speed : public Measurement {
public:
    Speed(const double& pValue, int pUnit);
    Speed(const Speed& pOther) = default;
    explicit Speed(Source& pSource);
    Speed& operator=(const Speed& pOther) = default;

    void write(Sink& pSink) const override;
    const MeasurementUnitList& MeasurementUnits() const override;
    MeasurementKindEnum kind() const override { return MeasurementKindEnum::Speed; }
    // The speed in millimetres/second, computed at construction (-1 for a
    // unit outside the list, read from a file).
    double convertToMillimetersPerSecond() const { return fMillimetersPerSecond; }
    bool valid() const { return fMillimetersPerSecond >= 0; }
private:
    // Asserts on an unknown unit unless pFromFile.
    static double millimetersPerSecondOf(double pValue, int pUnit, bool pFromFile);
    double fMillimetersPerSecond;
};
