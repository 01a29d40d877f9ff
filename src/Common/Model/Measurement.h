#pragma once
// A floating value with the index of its unit in the unit list of its kind.
// Streamed as float64 value then int32 unit index (12 bytes).
//
// A unit index read from a file may lie outside the kind's list: the value
// and the index are kept as read (so they are written back unchanged),
// conversions from that unit give NaN and its texts are empty.

#include "Common/Model/MeasurementKindEnum.h"
#include "Common/Model/MeasurementUnit.h"

#include <memory>
#include <string>

class Sink;
class Source;

class Measurement {
public:
    virtual ~Measurement() = default;

    // The value as float64; every kind then writes its unit index.
    virtual void write(Sink& pSink) const;
    // The value expressed in unit pToUnit of this kind.
    virtual double convertTo(unsigned pToUnit) const;
    virtual const MeasurementUnitList& MeasurementUnits() const = 0;
    // The unit at this object's index (an unnamed unit when the index is unknown).
    virtual const MeasurementUnit& currentUnit() const;
    // "72.50 kilograms": the unit's decimals, then a blank and its name.
    virtual std::string textWithUnit() const;
    virtual MeasurementKindEnum kind() const = 0;
    virtual bool hasPreferredUnit() const { return false; }
    virtual double preferredValue() const { return fValue; }
    virtual std::string preferredValueText() const;
    virtual int preferredUnit() const { return -1; }
    virtual std::string preferredUnitName() const;
    virtual std::string preferredUnitSymbol() const { return {}; }
    virtual std::string preferredText() const;

    double& value() { return fValue; }
    const double& value() const { return fValue; }
    void setValue(const double& pValue) { fValue = pValue; }
    int unitIndex() const { return fUnit; }
    // False for a unit index outside the kind's list (read from a damaged file).
    bool hasKnownUnit() const;

    // A new object of the same kind, value and unit; null for an unknown kind.
    std::unique_ptr<Measurement> clone() const;
    // A new object of that kind made with its (value, unit) constructor; null
    // for an unknown kind.
    static std::unique_ptr<Measurement> create(MeasurementKindEnum pKind, const double& pValue, int pUnit);

    // Same value and equal current units; no conversion.
    bool operator==(const Measurement& pOther) const;

protected:
    Measurement(const double& pValue, int pUnit) : fValue(pValue), fUnit(pUnit) {}
    // Reads the value and then the unit index.
    explicit Measurement(Source& pSource);
    Measurement(const Measurement&) = default;
    Measurement& operator=(const Measurement&) = default;

    // Writes a value and unit index as a kind's record.
    static void writeRecord(Sink& pSink, double pValue, int pUnit);
    // Checks the target unit of a conversion (an internal rule).
    void checkTargetUnit(unsigned pToUnit) const;
    // The general rule: value x (factor of the current unit / factor of the target).
    double convertByFactors(unsigned pToUnit) const;
    // The value in unit pUnit's decimals; empty for an unknown unit.
    std::string numberText(double pValue, const MeasurementUnit& pUnit) const;

    double fValue;
    int fUnit;
};
