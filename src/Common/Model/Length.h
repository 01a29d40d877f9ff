/*
 * A Measurement kind for lengths whose unit list, conversions and preferred texts come from
 * Length.cpp; the locale picks feet/inches or metres as the preferred unit.
 */
#pragma once

#include "Common/Model/Measurement.h"

class Length : public Measurement {
public:
    Length(const double& pValue, int pUnit);
    Length(const Length& pOther) = default;
    explicit Length(Source& pSource);
    Length& operator=(const Length& pOther) = default;

    void write(Sink& pSink) const override;
    const MeasurementUnitList& MeasurementUnits() const override;
    MeasurementKindEnum kind() const override { return MeasurementKindEnum::Length; }
    // 0.0 in feet/inches when the locale is imperial, else in metres.
    Length();
    // Feet and inches have their own rule (value 5.11 = 5 feet 11 inches).
    double convertTo(unsigned pToUnit) const override;
    // Indices 0, 1 and 2 are metres, centimetres and millimetres in the kind's unit list; a
    // feet/inches value goes through the inches rule first.
    double convertToMetres() const { return convertTo(0); }
    double convertToCentimetres() const { return convertTo(1); }
    double convertToMillimetres() const { return convertTo(2); }
    // Always true, unlike the Measurement default of false.
    bool hasPreferredUnit() const override { return true; }
    double preferredValue() const override;
    std::string preferredValueText() const override;
    int preferredUnit() const override;
    std::string preferredUnitName() const override;
    std::string preferredUnitSymbol() const override;
};
