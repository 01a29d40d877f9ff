/*
 * Defines the mass kind in kilograms and pounds. It converts by factor through the base conversion
 * and writes the value and unit index unchanged. The preferred unit, names and symbols follow
 * whether the locale uses imperial units.
 */
#include "Common/Model/Mass.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Common/Model/UnitTable.h"
#include "Common/Model/CharString.h"
#include "Common/Model/Conventions.h"

const MeasurementUnitList& Mass::MeasurementUnits() const
{
    // Index 0 is kilograms and index 1 pounds, the indices preferredUnit and the default
    // constructor use; 150 pounds converts to 150 × 0.45359 = 68.04 kilograms.
    static const MeasurementUnitList lList = quarn::unitList({
        {"kilograms", 1, 999, 99, 2},
        {"pounds", 0.45359, 999, 9, 2},
    });
    return lList;
}

void Mass::write(Sink& pSink) const { writeRecord(pSink, fValue, fUnit); }

Mass::Mass(const double& pValue, int pUnit) : Measurement(pValue, pUnit) {}

Mass::Mass(Source& pSource) : Measurement(pSource) {}

Mass::Mass() : Measurement(0.0, Conventions::usesImperialUnits() ? 1 : 0) {}

int Mass::preferredUnit() const { return Conventions::usesImperialUnits() ? 1 : 0; }

double Mass::preferredValue() const { return convertTo(static_cast<unsigned>(preferredUnit())); }

std::string Mass::preferredValueText() const
{
    // An unknown unit index gives an empty text instead of a formatted NaN.
    if (!hasKnownUnit())
        return {};
    return CharString(preferredValue(), 2, false, 8, 0).toTrimmedRightString();
}

std::string Mass::preferredUnitName() const { return Conventions::usesImperialUnits() ? "pounds" : "kilograms"; }

std::string Mass::preferredUnitSymbol() const { return Conventions::usesImperialUnits() ? "lb" : "kg"; }
