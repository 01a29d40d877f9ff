#pragma once

#include "Common/Model/Measurement.h"

class Flow : public Measurement {
public:
    Flow(const double& pValue, int pUnit);
    Flow(const Flow& pOther) = default;
    explicit Flow(Source& pSource);
    Flow& operator=(const Flow& pOther) = default;

    void write(Sink& pSink) const override;
    const MeasurementUnitList& MeasurementUnits() const override;
    MeasurementKindEnum kind() const override { return MeasurementKindEnum::Flow; }
    // Not valid: -1.0 litres/second.
    Flow();
    bool valid() const { return fValid; }
    // Value in litres/second (unit 0 as it is, any other unit x 0.001).
    double litresPerSecond() const;
private:
    bool fValid = true;
};
