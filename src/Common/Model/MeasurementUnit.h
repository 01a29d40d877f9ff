#pragma once

#include <string>
#include <vector>

// One unit of a measurement kind: its translated name, how many of the kind's
// first unit it is, and the limits the numeric editors use.
class MeasurementUnit {
public:
    MeasurementUnit(const std::string& pName, const double& pFactor, int pMaxIntegralValue, int pMaxFractionalValue,
                    short pDecimalPlaces);

    bool operator==(const MeasurementUnit& pOther) const;

    const std::string& name() const { return fName; }
    double factor() const { return fFactor; }
    int maxIntegralValue() const { return fMaxIntegralValue; }
    int maxFractionalValue() const { return fMaxFractionalValue; }
    short decimalPlaces() const { return fDecimalPlaces; }
    // Digits of the maximum integral value + decimal places + 1.
    int fieldWidth() const;

private:
    std::string fName;
    double fFactor;
    int fMaxIntegralValue;
    int fMaxFractionalValue;
    short fDecimalPlaces;
};

class MeasurementUnitList : public std::vector<MeasurementUnit> {
public:
    using std::vector<MeasurementUnit>::vector;
};
