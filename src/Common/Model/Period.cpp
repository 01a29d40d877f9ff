/*
 * Implements a time span held in seconds, milliseconds or minutes. The millisecond value is
 * computed once at construction and cached, while convertToSeconds works from the unit list's
 * factors.
 */
#include "Common/Model/Period.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Common/Model/UnitTable.h"
#include "Common/Model/Frequency.h"
#include "Common/Model/Time.h"

#include <cmath>

const MeasurementUnitList& Period::MeasurementUnits() const
{
    // Index 0 is seconds, 1 milliseconds and 2 minutes; the switch in millisecondsOf uses the same
    // indices, so the two must be kept in step.
    static const MeasurementUnitList lList = quarn::unitList({
        {"seconds", 1, 99999, 99, 2},
        {"milliseconds", 0.001, 99999, 99, 2},
        {"minutes", 60, 99999, 99, 2},
    });
    return lList;
}

void Period::write(Sink& pSink) const { writeRecord(pSink, fValue, fUnit); }

Period::Period(const double& pValue, int pUnit) : Measurement(pValue, pUnit)
{
    QUARN_ASSERT(pValue >= 0, "pValue>=0", "Period");
    // Computed after the base has stored the value and unit, from those stored fields.
    fMilliseconds = millisecondsOf(fValue, fUnit, false);
}

// The sign is not checked here: a file may hold anything.
Period::Period(Source& pSource) : Measurement(pSource), fMilliseconds(millisecondsOf(fValue, fUnit, true)) {}

// Unit 1 is milliseconds.
Period::Period(const Time& pTime) : Period(pTime.milliseconds(), 1) {}

// For example, 2 cycles at a frequency value of 50 give 2 / 50 × 1000 = 40 ms.
Period::Period(const Frequency& pFrequency, int pCycles)
    : Period(pCycles / static_cast<double>(pFrequency.value()) * 1000.0, 1)
{
}

double Period::millisecondsOf(double pValue, int pUnit, bool pFromFile)
{
    switch (pUnit) {
    // 1.5 s gives 1500 ms, and for unit 2, 2 minutes give 120000 ms.
    case 0: return pValue * 1000.0;
    case 1: return pValue;
    case 2: return pValue * 1000.0 * 60.0;
    default:
        if (!pFromFile)
            QUARN_ASSERT(false, "Unknown unit in Period::convertToMilliseconds", "Period");
        // Reached only for an unknown unit; when it is read from a file, no assertion fires and -1
        // is kept.
        return -1.0;
    }
}

double Period::convertToSeconds() const
{
    if (!hasKnownUnit())
        return std::nan("");
    // For example, 500 ms gives 500 × 0.001 / 1 = 0.5 s.
    return fValue * currentUnit().factor() / MeasurementUnits()[0].factor();
}
