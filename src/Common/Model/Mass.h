/*
 * A Measurement kind for masses in kilograms or pounds, with the locale choosing the preferred
 * unit.
 */
#pragma once

#include "Common/Model/Measurement.h"

class Mass : public Measurement {
public:
    Mass(const double& pValue, int pUnit);
    Mass(const Mass& pOther) = default;
    explicit Mass(Source& pSource);
    Mass& operator=(const Mass& pOther) = default;

    void write(Sink& pSink) const override;
    const MeasurementUnitList& MeasurementUnits() const override;
    MeasurementKindEnum kind() const override { return MeasurementKindEnum::Mass; }
    // 0.0 in pounds when the locale is imperial, else in kilograms.
    Mass();
    // Index 0 of the unit list is kilograms, so a pounds value is scaled by its factor.
    double convertToKilograms() const { return convertTo(0); }
    // Always true, unlike the Measurement default of false.
    bool hasPreferredUnit() const override { return true; }
    double preferredValue() const override;
    std::string preferredValueText() const override;
    int preferredUnit() const override;
    std::string preferredUnitName() const override;
    std::string preferredUnitSymbol() const override;
};
