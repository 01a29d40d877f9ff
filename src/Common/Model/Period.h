#pragma once

#include "Common/Model/Measurement.h"

class Frequency;
class Time;

class Period : public Measurement {
public:
    Period(const double& pValue, int pUnit);
    Period(const Period& pOther) = default;
    explicit Period(Source& pSource);
    Period& operator=(const Period& pOther) = default;

    void write(Sink& pSink) const override;
    const MeasurementUnitList& MeasurementUnits() const override;
    MeasurementKindEnum kind() const override { return MeasurementKindEnum::Period; }
    // pCycles periods of the frequency, in milliseconds.
    Period(const Frequency& pFrequency, int pCycles);
    // The time's milliseconds.
    explicit Period(const Time& pTime);
    // The period in milliseconds, computed at construction (-1 for a unit
    // outside the list, read from a file).
    double convertToMilliseconds() const { return fMilliseconds; }
    // value x factor(unit) / factor(seconds); NaN for an unknown unit.
    double convertToSeconds() const;
private:
    // Asserts on an unknown unit unless pFromFile.
    static double millisecondsOf(double pValue, int pUnit, bool pFromFile);
    double fMilliseconds;
};
