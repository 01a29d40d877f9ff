/*
 * Reads, writes, copies and recomputes the record of one body composition test. The reading
 * constructor takes the fields in the same order that write emits them. On a bad value it marks
 * the source invalid instead of failing, so a damaged record is still built and only the source
 * tells of it. recalculate picks the sex-specific equations, copies their results only once
 * compute has succeeded, and then derives the class and advice texts from the same calculations
 * object. The percentage helpers work from the stored masses, each converted to kilograms.
 */
#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/BodyComposition/Model/BodyCompStreaming.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionCalculations.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionInterpretationCalculations.h"

#include <algorithm>
#include <cmath>

namespace {

using quarn::bodycomp::readFinite;
using quarn::bodycomp::readText;
using quarn::bodycomp::writeText;

// A stored mass: a finite value in kilograms or pounds.
Mass readMass(Source& pSource)
{
    // The mass is returned as read even when its unit is unknown or its value is not finite, so a
    // caller learns of damage only from pSource.
    Mass lMass(pSource);
    if (!lMass.hasKnownUnit() || !std::isfinite(lMass.value()))
        pSource.invalidate();
    return lMass;
}

// The combined value, the resistance and the reactance are each checked; any one that is not
// finite marks the source invalid.
Impedance readImpedance(Source& pSource)
{
    Impedance lImpedance(pSource);
    if (!std::isfinite(lImpedance.value()) || !std::isfinite(lImpedance.resistance().value()) ||
        !std::isfinite(lImpedance.reactance().value()))
        pSource.invalidate();
    return lImpedance;
}

} // namespace

// Members are set in the order the header declares them, not the order of this list, so the file's
// field order depends on the declaration order in the header.
BodyCompositionData::BodyCompositionData(Source& pSource)
    : DiagnosticTestData(pSource),
      fImpedance(readImpedance(pSource)),
      fWeight(readMass(pSource)),
      fLeanBodyMass(readMass(pSource)),
      fFatMass(readMass(pSource)),
      fIdealWeightLow(readMass(pSource)),
      fIdealWeightHigh(readMass(pSource)),
      fIdealLeanMassLow(readMass(pSource)),
      fIdealLeanMassHigh(readMass(pSource)),
      fIdealFatMassLow(readMass(pSource)),
      fIdealFatMassHigh(readMass(pSource)),
      fTotalBodyWater(readMass(pSource)),
      fBodyMassIndex(readFinite(pSource)),
      fBasalMetabolicRate(readFinite(pSource)),
      fWeightClassText(readText(pSource)),
      fFatClassText(readText(pSource)),
      fWeightAdviceText(readText(pSource)),
      fCompositionAdviceText(readText(pSource)),
      fRemarks(readText(pSource)),
      fCalibration(std::make_unique<BodyCompositionCalibrationData>(pSource)),
      fPreferences(std::make_unique<BodyCompositionPreferencesData>(pSource)),
      fExtension(quarn::bodycomp::readLink(pSource))
{
    // The test type comes from the common header read by the base class. It is checked only after
    // every field has been consumed, so a record of another type leaves the source positioned past
    // the whole record.
    if (testType() != DT_BODY_COMPOSITION)
        pSource.invalidate();
}

// The calibration and preferences are fresh copies, so changing one record's preferences through
// setPreferences never affects the other record.
BodyCompositionData::BodyCompositionData(const BodyCompositionData& pOther)
    : DiagnosticTestData(pOther),
      fImpedance(pOther.fImpedance),
      fWeight(pOther.fWeight),
      fLeanBodyMass(pOther.fLeanBodyMass),
      fFatMass(pOther.fFatMass),
      fIdealWeightLow(pOther.fIdealWeightLow),
      fIdealWeightHigh(pOther.fIdealWeightHigh),
      fIdealLeanMassLow(pOther.fIdealLeanMassLow),
      fIdealLeanMassHigh(pOther.fIdealLeanMassHigh),
      fIdealFatMassLow(pOther.fIdealFatMassLow),
      fIdealFatMassHigh(pOther.fIdealFatMassHigh),
      fTotalBodyWater(pOther.fTotalBodyWater),
      fBodyMassIndex(pOther.fBodyMassIndex),
      fBasalMetabolicRate(pOther.fBasalMetabolicRate),
      fWeightClassText(pOther.fWeightClassText),
      fFatClassText(pOther.fFatClassText),
      fWeightAdviceText(pOther.fWeightAdviceText),
      fCompositionAdviceText(pOther.fCompositionAdviceText),
      fRemarks(pOther.fRemarks),
      fCalibration(std::make_unique<BodyCompositionCalibrationData>(*pOther.fCalibration)),
      fPreferences(std::make_unique<BodyCompositionPreferencesData>(*pOther.fPreferences)),
      fExtension(pOther.fExtension)
{
}

BodyCompositionData::~BodyCompositionData() = default;

// This must mirror the reading constructor field for field, or the record cannot be read back.
void BodyCompositionData::write(Sink& pSink) const
{
    DiagnosticTestData::write(pSink);
    fImpedance.write(pSink);
    // The same ten masses, in the same order as the reading constructor.
    for (const Mass* lMass : {&fWeight, &fLeanBodyMass, &fFatMass, &fIdealWeightLow, &fIdealWeightHigh,
                              &fIdealLeanMassLow, &fIdealLeanMassHigh, &fIdealFatMassLow, &fIdealFatMassHigh,
                              &fTotalBodyWater})
        lMass->write(pSink);
    pSink.writeDouble(fBodyMassIndex);
    pSink.writeDouble(fBasalMetabolicRate);
    for (const std::string* lText :
         {&fWeightClassText, &fFatClassText, &fWeightAdviceText, &fCompositionAdviceText, &fRemarks})
        writeText(pSink, *lText);
    fCalibration->write(pSink);
    fPreferences->write(pSink);
    fExtension.write(pSink);
}

// Stores its own copy of the preferences. The stored results are not recomputed here; they change
// only when recalculate runs.
void BodyCompositionData::setPreferences(const BodyCompositionPreferencesData& pPreferences)
{
    fPreferences = std::make_unique<BodyCompositionPreferencesData>(pPreferences);
}

void BodyCompositionData::setRemarks(const std::string& pRemarks)
{
    fRemarks = pRemarks;
    // Erase-remove drops every NUL, so "a\0b" is stored as "ab".
    fRemarks.erase(std::remove(fRemarks.begin(), fRemarks.end(), '\0'), fRemarks.end());
}

bool BodyCompositionData::recalculate()
{
    const PatientParameters& lPatient = patientParameters();
    // An undefined gender fails before anything is computed, and the record keeps its stored
    // results.
    if (!lPatient.gender().isDefined())
        return false;
    std::unique_ptr<BodyCompositionCalculations> lCalculations;
    // A gender value of 0 selects the male constants; any other value selects the female ones.
    if (lPatient.gender().Value().Value() == 0)
        lCalculations = std::make_unique<MaleBodyCompositionCalculations>(lPatient, fImpedance, *fPreferences,
                                                                          testDate());
    else
        lCalculations = std::make_unique<FemaleBodyCompositionCalculations>(lPatient, fImpedance, *fPreferences,
                                                                            testDate());
    // No field has been written yet, so a failed compute leaves the whole record unchanged.
    if (!lCalculations->compute())
        return false;

    fWeight = lCalculations->weight();
    fLeanBodyMass = lCalculations->leanBodyMass();
    fFatMass = lCalculations->fatMass();
    fIdealWeightLow = lCalculations->idealWeightLow();
    fIdealWeightHigh = lCalculations->idealWeightHigh();
    fIdealLeanMassLow = lCalculations->idealLeanMassLow();
    fIdealLeanMassHigh = lCalculations->idealLeanMassHigh();
    fIdealFatMassLow = lCalculations->idealFatMassLow();
    fIdealFatMassHigh = lCalculations->idealFatMassHigh();
    fTotalBodyWater = lCalculations->totalBodyWater();
    fBodyMassIndex = lCalculations->bodyMassIndex();
    fBasalMetabolicRate = lCalculations->basalMetabolicRate();

    // The interpretation reads the calculations object, not the stored fields. The remarks are not
    // touched here.
    const BodyCompositionInterpretationCalculations lInterpretation(*lCalculations);
    fWeightClassText = lInterpretation.weightClassText();
    fFatClassText = lInterpretation.fatClassText();
    fWeightAdviceText = lInterpretation.weightAdviceText();
    fCompositionAdviceText = lInterpretation.compositionAdviceText();
    return true;
}

double BodyCompositionData::leanToFatRatio() const
{
    // For example, 60 kg of lean mass over 15 kg of fat gives 4.
    const double lFat = fFatMass.convertToKilograms();
    if (lFat == 0.0)
        return 0.0;
    const double lRatio = fLeanBodyMass.convertToKilograms() / lFat;
    // A fat mass very close to 0 can overflow the quotient to infinity, and that case also yields
    // 0.
    return std::isfinite(lRatio) ? lRatio : 0.0;
}

double BodyCompositionData::waterPercentage() const
{
    // A weight of 0 makes percentageOfWeight return nothing, and that is shown here as 0.
    return percentageOfWeight(fTotalBodyWater).value_or(0.0);
}

double BodyCompositionData::boneAndMusclePercentage() const
{
    // Without this check a zero weight would give 100, because waterPercentage returns 0 in that
    // case.
    if (fWeight.convertToKilograms() == 0.0)
        return 0.0;
    return 100.0 - waterPercentage();
}

// For example, 42 kg of water in a 70 kg weight gives 60. Because both masses are converted, mixed
// units give the same result.
std::optional<double> BodyCompositionData::percentageOfWeight(const Mass& pMass) const
{
    const double lWeight = fWeight.convertToKilograms();
    if (lWeight == 0.0)
        return std::nullopt;
    // A weight next to 0 would make it infinite.
    const double lPercentage = pMass.convertToKilograms() / lWeight * 100.0;
    if (!std::isfinite(lPercentage))
        return std::nullopt;
    return lPercentage;
}
