/*
 * Builds, copies, streams and checks the patient profile. The Source constructor reads the members
 * in the same order that write puts them out, so the field order fixes the stream layout and the
 * two must change together.
 */
#include "Common/Model/PatientParameters.h"

#include "Common/Model/DateTimeBridge.h"

// Weight and height start at zero, each stamped with the current date and time.
PatientParameters::PatientParameters()
    : fDateOfBirth(DateOfBirth(DateTimeBridge::now())), fGender(Gender(Gender::MALE)),
      fEthnicity(Ethnicity(Ethnicity::CAUCASIAN_WHITE)), fWeight(Mass(0.0, 0), DateTimeBridge::now()),
      fHeight(Length(0.0, 0), DateTimeBridge::now())
{
}

// Members are initialised in declaration order, the same order write uses, so each member consumes
// exactly its own bytes from pSource.
PatientParameters::PatientParameters(Source& pSource)
    : fDateOfBirth(pSource), fGender(pSource), fEthnicity(pSource), fWeight(pSource), fHeight(pSource),
      fPressure(pSource), fExtension(pSource)
{
}

PatientParameters& PatientParameters::operator=(const PatientParameters& pOther)
{
    if (this == &pOther)
        return *this;
    // The optional members go through OptionalGen assignment, which ignores an absent source.
    fDateOfBirth = pOther.fDateOfBirth;
    fGender = pOther.fGender;
    fEthnicity = pOther.fEthnicity;
    // A profile read from a file may lack a weight or height: like the other
    // optional members, an absent one leaves ours unchanged.
    if (pOther.fWeight.isDefined())
        fWeight = pOther.fWeight;
    if (pOther.fHeight.isDefined())
        fHeight = pOther.fHeight;
    // The pressure and the extension are always copied, since neither one is optional.
    fPressure = pOther.fPressure;
    fExtension = pOther.fExtension;
    return *this;
}

void PatientParameters::write(Sink& pSink) const
{
    fDateOfBirth.write(pSink);
    fGender.write(pSink);
    fEthnicity.write(pSink);
    fWeight.write(pSink);
    fHeight.write(pSink);
    fPressure.write(pSink);
    fExtension.write(pSink);
}

bool PatientParameters::isComplete() const
{
    // Short-circuit order matters: isDefined is tested before Value(), which asserts when the
    // value is absent.
    return fDateOfBirth.isDefined() && fGender.isDefined() && fEthnicity.isDefined() && fWeight.isDefined() &&
           fWeight.Value().convertToKilograms() > 0 && fHeight.isDefined() && fHeight.Value().convertToMetres() > 0;
}
