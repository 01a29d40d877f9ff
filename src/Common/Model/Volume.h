#pragma once

#include "Common/Model/Measurement.h"

class Volume : public Measurement {
public:
    Volume(const double& pValue, int pUnit);
    Volume(const Volume& pOther) = default;
    explicit Volume(Source& pSource);
    Volume& operator=(const Volume& pOther) = default;

    void write(Sink& pSink) const override;
    const MeasurementUnitList& MeasurementUnits() const override;
    MeasurementKindEnum kind() const override { return MeasurementKindEnum::Volume; }
    // -1.0 litres.
    Volume();
    // Always true.
    bool valid() const { return true; }
    // Value in litres (unit 0 as it is, any other unit x 0.001).
    double litres() const;
};
