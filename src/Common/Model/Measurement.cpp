/*
 * Implements what every measurement kind shares: streaming, unit lookup, factor conversion, number
 * texts, copying and creation from the kind enum. Each kind supplies its unit list and its kind. A
 * unit index outside that list maps to one unnamed unit with a NaN factor, so conversions give NaN
 * and texts come back empty. clone and create switch on the kind to build the matching subclass.
 */
#include "Common/Model/Measurement.h"

#include "Common/Model/Altitude.h"
#include "Common/Model/Assertion.h"
#include "Common/Model/Flow.h"
#include "Common/Model/Length.h"
#include "Common/Model/Mass.h"
#include "Common/Model/Period.h"
#include "Common/Model/Pressure.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Common/Model/Speed.h"
#include "Common/Model/Temperature.h"
#include "Common/Model/Volume.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// Names the kind for assertion messages; the array follows the enum's order 0 to 8, and any other
// value falls back to "Measurement".
const char* kindFile(MeasurementKindEnum pKind)
{
    static const char* const lNames[] = {"Altitude", "Flow",  "Length",      "Mass",  "Period",
                                         "Pressure", "Speed", "Temperature", "Volume"};
    const int lIndex = static_cast<int>(pKind);
    return lIndex >= 0 && lIndex < 9 ? lNames[lIndex] : "Measurement";
}

const MeasurementUnit& unknownUnit()
{
    // The NaN factor keeps any conversion from an unknown unit at NaN; because this is one shared
    // object, two unknown units still compare equal by identity.
    static const MeasurementUnit lUnit("", std::nan(""), 0, 0, 0);
    return lUnit;
}

} // namespace

Measurement::Measurement(Source& pSource)
{
    fValue = pSource.readDouble();
    fUnit = pSource.readInt();
}

// Writes only the value; Length and Mass write instead through writeRecord, which writes both
// value and unit index.
void Measurement::write(Sink& pSink) const { pSink.writeDouble(fValue); }

void Measurement::writeRecord(Sink& pSink, double pValue, int pUnit)
{
    pSink.writeDouble(pValue);
    pSink.writeInt(pUnit);
}

bool Measurement::hasKnownUnit() const
{
    return fUnit >= 0 && static_cast<std::size_t>(fUnit) < MeasurementUnits().size();
}

const MeasurementUnit& Measurement::currentUnit() const
{
    return hasKnownUnit() ? MeasurementUnits()[static_cast<std::size_t>(fUnit)] : unknownUnit();
}

void Measurement::checkTargetUnit(unsigned pToUnit) const
{
    QUARN_ASSERT(pToUnit < MeasurementUnits().size(), "pToUnit < MeasurementUnits().size()", kindFile(kind()));
}

double Measurement::convertByFactors(unsigned pToUnit) const
{
    checkTargetUnit(pToUnit);
    // Checked after the target, so a bad target asserts even when the source unit is unknown.
    if (!hasKnownUnit())
        return std::nan("");
    const MeasurementUnit& lTarget = MeasurementUnits()[pToUnit];
    // Equal units return the exact value, with no rounding from the factor ratio.
    if (currentUnit() == lTarget)
        return fValue;
    // 2 metres to centimetres: 2 × (1 / 0.01) = 200.
    return fValue * (currentUnit().factor() / lTarget.factor());
}

double Measurement::convertTo(unsigned pToUnit) const { return convertByFactors(pToUnit); }

std::string Measurement::numberText(double pValue, const MeasurementUnit& pUnit) const
{
    if (!hasKnownUnit())
        return {};
    // to_chars never follows the user's locale and never cuts a large value.
    char lBuffer[400];
    // Fixed notation with the unit's decimal places, so 72.5 with 2 places gives "72.50"; the
    // 400-character buffer holds the 309 integral digits of the largest double plus decimals, and
    // a failing to_chars gives an empty text.
    const auto lResult = std::to_chars(lBuffer, lBuffer + sizeof lBuffer, pValue, std::chars_format::fixed,
                                       static_cast<int>(pUnit.decimalPlaces()));
    if (lResult.ec != std::errc())
        return {};
    return std::string(lBuffer, lResult.ptr);
}

std::string Measurement::textWithUnit() const
{
    if (!hasKnownUnit())
        return {};
    return numberText(fValue, currentUnit()) + " " + currentUnit().name();
}

std::string Measurement::preferredValueText() const { return numberText(fValue, currentUnit()); }

std::string Measurement::preferredUnitName() const { return currentUnit().name(); }

std::string Measurement::preferredText() const
{
    if (!hasKnownUnit())
        return {};
    // Calls the virtual preferred value text and unit name, so a kind's overrides decide both
    // parts.
    return preferredValueText() + " " + preferredUnitName();
}

std::unique_ptr<Measurement> Measurement::clone() const
{
    // Each static_cast relies on kind() naming the object's real class.
    switch (kind()) {
    case MeasurementKindEnum::Altitude: return std::make_unique<Altitude>(static_cast<const Altitude&>(*this));
    case MeasurementKindEnum::Flow: return std::make_unique<Flow>(static_cast<const Flow&>(*this));
    case MeasurementKindEnum::Length: return std::make_unique<Length>(static_cast<const Length&>(*this));
    case MeasurementKindEnum::Mass: return std::make_unique<Mass>(static_cast<const Mass&>(*this));
    case MeasurementKindEnum::Period: return std::make_unique<Period>(static_cast<const Period&>(*this));
    case MeasurementKindEnum::Pressure: return std::make_unique<Pressure>(static_cast<const Pressure&>(*this));
    case MeasurementKindEnum::Speed: return std::make_unique<Speed>(static_cast<const Speed&>(*this));
    case MeasurementKindEnum::Temperature:
        return std::make_unique<Temperature>(static_cast<const Temperature&>(*this));
    case MeasurementKindEnum::Volume: return std::make_unique<Volume>(static_cast<const Volume&>(*this));
    }
    // Reached only for a value outside the nine enumerators.
    return nullptr;
}

std::unique_ptr<Measurement> Measurement::create(MeasurementKindEnum pKind, const double& pValue, int pUnit)
{
    switch (pKind) {
    case MeasurementKindEnum::Altitude: return std::make_unique<Altitude>(pValue, pUnit);
    case MeasurementKindEnum::Flow: return std::make_unique<Flow>(pValue, pUnit);
    case MeasurementKindEnum::Length: return std::make_unique<Length>(pValue, pUnit);
    case MeasurementKindEnum::Mass: return std::make_unique<Mass>(pValue, pUnit);
    case MeasurementKindEnum::Period: return std::make_unique<Period>(pValue, pUnit);
    case MeasurementKindEnum::Pressure: return std::make_unique<Pressure>(pValue, pUnit);
    case MeasurementKindEnum::Speed: return std::make_unique<Speed>(pValue, pUnit);
    case MeasurementKindEnum::Temperature: return std::make_unique<Temperature>(pValue, pUnit);
    case MeasurementKindEnum::Volume: return std::make_unique<Volume>(pValue, pUnit);
    }
    return nullptr;
}

bool Measurement::operator==(const Measurement& pOther) const
{
    // The same object counts as equal even when its value is NaN, which the value test below would
    // reject.
    if (this == &pOther)
        return true;
    if (fValue != pOther.fValue)
        return false;
    // Units compare by all their fields, so 1 metre and 100 centimetres are unequal.
    return currentUnit() == pOther.currentUnit();
}
