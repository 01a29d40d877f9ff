#pragma once

#include "Common/Model/DateOfBirth.h"
#include "Common/Model/Ethnicity.h"
#include "Common/Model/Gender.h"
#include "Common/Model/Length.h"
#include "Common/Model/Mass.h"
#include "Common/Model/NullStreamer.h"
#include "Common/Model/OptionalGen.h"
#include "Common/Model/PerishableGen.h"
#include "Common/Model/Pressure.h"

// The patient profile every test carries. A new profile is defined
// throughout (born now, male, "Caucasian (White)", 0 kg, 0 m, 0 mm/Hg) but not
// complete. Fully defined it streams as 101 bytes.
class PatientParameters {
public:
    PatientParameters();
    PatientParameters(const PatientParameters& pOther) = default;
    explicit PatientParameters(Source& pSource);
    // Member by member with the setters' rules: absent members of pOther
    // (the weight and height too) leave ours unchanged, and a defined weight
    // or height keeps its stamp.
    PatientParameters& operator=(const PatientParameters& pOther);

    void write(Sink& pSink) const;

    OptionalGen<DateOfBirth>& dateOfBirth() { return fDateOfBirth; }
    const OptionalGen<DateOfBirth>& dateOfBirth() const { return fDateOfBirth; }
    OptionalGen<Gender>& gender() { return fGender; }
    const OptionalGen<Gender>& gender() const { return fGender; }
    OptionalGen<Ethnicity>& ethnicity() { return fEthnicity; }
    const OptionalGen<Ethnicity>& ethnicity() const { return fEthnicity; }
    PerishableGen<Mass>& weight() { return fWeight; }
    const PerishableGen<Mass>& weight() const { return fWeight; }
    PerishableGen<Length>& height() { return fHeight; }
    const PerishableGen<Length>& height() const { return fHeight; }
    Pressure& pressure() { return fPressure; }
    const Pressure& pressure() const { return fPressure; }

    void setDateOfBirth(const OptionalGen<DateOfBirth>& pValue) { fDateOfBirth = pValue; }
    void setGender(const OptionalGen<Gender>& pValue) { fGender = pValue; }
    void setEthnicity(const OptionalGen<Ethnicity>& pValue) { fEthnicity = pValue; }
    // The argument must be defined.
    void setWeight(const PerishableGen<Mass>& pValue) { fWeight = pValue; }
    void setHeight(const PerishableGen<Length>& pValue) { fHeight = pValue; }
    void setPressure(const Pressure& pValue) { fPressure = pValue; }

    // Birth date, gender and ethnicity defined, weight above 0 kg and height above 0 m.
    bool isComplete() const;

private:
    OptionalGen<DateOfBirth> fDateOfBirth;
    OptionalGen<Gender> fGender;
    OptionalGen<Ethnicity> fEthnicity;
    PerishableGen<Mass> fWeight;
    PerishableGen<Length> fHeight;
    Pressure fPressure;
    NullStreamer fExtension;
};
