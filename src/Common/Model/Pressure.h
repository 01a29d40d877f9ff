/*
 * Declares a pressure measurement whose comparisons convert both sides to mm/Hg before comparing.
 */
#pragma once

#include "Common/Model/Measurement.h"

class Pressure : public Measurement {
public:
    Pressure(const double& pValue, int pUnit);
    Pressure(const Pressure& pOther) = default;
    explicit Pressure(Source& pSource);
    Pressure& operator=(const Pressure& pOther) = default;

    void write(Sink& pSink) const override;
    const MeasurementUnitList& MeasurementUnits() const override;
    MeasurementKindEnum kind() const override { return MeasurementKindEnum::Pressure; }
    // 0.0 mm/Hg.
    Pressure();
    // Unit index 0 is mm/Hg, so this converts to the first entry of the unit list.
    double convertToMmHg() const { return convertTo(0); }
    // Each operator compares the converted values rather than the raw value and unit, so it does
    // not depend on which unit each side holds.
    bool operator>(const Pressure& pOther) const { return convertToMmHg() > pOther.convertToMmHg(); }
    bool operator<(const Pressure& pOther) const { return convertToMmHg() < pOther.convertToMmHg(); }
    bool operator>=(const Pressure& pOther) const { return convertToMmHg() >= pOther.convertToMmHg(); }
    bool operator<=(const Pressure& pOther) const { return convertToMmHg() <= pOther.convertToMmHg(); }
};
