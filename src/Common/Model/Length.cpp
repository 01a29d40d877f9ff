/*
 * Converts lengths between metres, centimetres, millimetres and a feet/inches form whose fraction
 * holds inches, and streams them. Ordinary units convert by factor. Feet/inches has its own
 * conversion in both directions and is written as millimetres. The preferred unit, name and symbol
 * follow whether the locale uses imperial units.
 */
#include "Common/Model/Length.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Common/Model/UnitTable.h"
#include "Common/Model/CharString.h"
#include "Common/Model/Conventions.h"

#include <cmath>

const MeasurementUnitList& Length::MeasurementUnits() const
{
    // Index 3 is the feet/inches unit that the feetInches constant and the default constructor
    // refer to; indices 0 to 2 are the ones convertToMetres, convertToCentimetres and
    // convertToMillimetres ask for.
    static const MeasurementUnitList lList = quarn::unitList({
        {"metres", 1, 999999, 99, 2},
        {"centimetres", 0.01, 9999999, 9, 1},
        {"millimetres", 0.001, 9999999, 9, 0},
        {"feet/inches", 0.3048, 999999, 11, 2},
    });
    return lList;
}

Length::Length(const double& pValue, int pUnit) : Measurement(pValue, pUnit) {}

Length::Length(Source& pSource) : Measurement(pSource) {}

namespace {

// Must match the feet/inches index in the unit list above.
constexpr unsigned feetInches = 3;
constexpr double metresPerFoot = 0.3048;

} // namespace

Length::Length() : Measurement(0.0, Conventions::usesImperialUnits() ? 3 : 0) {}

double Length::convertTo(unsigned pToUnit) const
{
    checkTargetUnit(pToUnit);
    if (!hasKnownUnit())
        return std::nan("");
    const MeasurementUnit& lTarget = MeasurementUnits()[pToUnit];
    // Equal units return the value untouched, so feet/inches to feet/inches skips both special
    // rules.
    if (currentUnit() == lTarget)
        return fValue;
    if (fUnit == static_cast<int>(feetInches)) {
        // Feet in the integral part, inches / 100 in the fraction.
        const double lFraction = std::fmod(fValue, 1.0);
        // 5.11 has fraction 0.11, read as 11 inches; 11/12 = 0.9167 gives 5.9167 feet, and times
        // 0.3048 over the metre factor 1 that is 1.8034 metres.
        const double lFeet = (fValue - lFraction) + lFraction * (1.0 / 12.0) * 100.0;
        return lFeet * (metresPerFoot / lTarget.factor());
    }
    if (pToUnit == feetInches) {
        // The reverse: 1.8034 metres is 5.9167 feet, and the fraction 0.9167 times 12 is 11
        // inches, stored as 0.11, giving 5.11.
        const double lFeet = fValue * (currentUnit().factor() / metresPerFoot);
        const double lFraction = std::fmod(lFeet, 1.0);
        return (lFeet - lFraction) + lFraction * 12.0 * 0.01;
    }
    return convertByFactors(pToUnit);
}

// Feet and inches are stored in millimetres.
void Length::write(Sink& pSink) const
{
    // 5.11 feet/inches is written as 1803.4 with unit index 2, so it reads back as millimetres.
    if (fUnit == static_cast<int>(feetInches))
        writeRecord(pSink, convertToMillimetres(), 2);
    else
        writeRecord(pSink, fValue, fUnit);
}

int Length::preferredUnit() const { return Conventions::usesImperialUnits() ? 3 : 0; }

double Length::preferredValue() const { return convertTo(static_cast<unsigned>(preferredUnit())); }

std::string Length::preferredValueText() const
{
    // A unit index outside the list gives an empty text rather than a formatted NaN.
    if (!hasKnownUnit())
        return {};
    return CharString(preferredValue(), 2, false, 8, 0).toTrimmedRightString();
}

std::string Length::preferredUnitName() const { return Conventions::usesImperialUnits() ? "feet" : "metres"; }

std::string Length::preferredUnitSymbol() const { return Conventions::usesImperialUnits() ? "ft" : "m"; }
