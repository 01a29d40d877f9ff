#pragma once
// From the patient's weight, height, age and sex and the measured impedance:
// lean body mass, fat mass, total body water, BMI, BMR and the ideal ranges
// of weight, fat mass and lean mass. What differs between men and women are
// the constants of the two subclasses.
//
// The age is taken at the test date, so a test gives the same results
// whenever it is opened. Masses are computed in kilograms and kept in the
// unit of the patient's weight.

#include "Common/Model/DateTime.h"
#include "Common/Model/Mass.h"

#include <cstdint>

class BodyCompositionPreferencesData;
class Impedance;
class PatientParameters;

class BodyCompositionCalculations {
public:
    virtual ~BodyCompositionCalculations() = default;
    BodyCompositionCalculations(const BodyCompositionCalculations&) = delete;
    BodyCompositionCalculations& operator=(const BodyCompositionCalculations&) = delete;

    // Fills the results; false, with nothing changed, when the lean body
    // mass is negative or exceeds the weight, the lean-body-mass model is
    // unknown, a patient item is missing, the height or impedance is not
    // above 0, or a result would not be a finite number.
    bool compute();

    // Percent of body mass, by age band.
    virtual double lowerFatPercentage(double pAge) const = 0;
    virtual double upperFatPercentage(double pAge) const = 0;
    virtual double waterHeightCoefficient() const = 0;
    virtual double waterWeightCoefficient() const = 0;
    virtual double waterConstant() const = 0;
    virtual double heightSquaredScale() const = 0;
    virtual double idealBmiLow() const = 0;
    virtual double idealBmiHigh() const = 0;
    virtual double adultAge() const { return 18.0; }
    virtual double childWeightFactor() const { return 1.51911; }
    virtual double childWeightExponent() const { return 0.02166; }
    virtual double childWeightMargin() const { return 1.8; }

    const Mass& weight() const { return fWeight; }
    const Mass& leanBodyMass() const { return fLeanBodyMass; }
    const Mass& fatMass() const { return fFatMass; }
    const Mass& idealWeightLow() const { return fIdealWeightLow; }
    const Mass& idealWeightHigh() const { return fIdealWeightHigh; }
    const Mass& idealLeanMassLow() const { return fIdealLeanMassLow; }
    const Mass& idealLeanMassHigh() const { return fIdealLeanMassHigh; }
    const Mass& idealFatMassLow() const { return fIdealFatMassLow; }
    const Mass& idealFatMassHigh() const { return fIdealFatMassHigh; }
    const Mass& totalBodyWater() const { return fTotalBodyWater; }
    double bodyMassIndex() const { return fBodyMassIndex; }
    double basalMetabolicRate() const { return fBasalMetabolicRate; }
    // Whole years at the test date, as used by the last successful compute.
    double age() const { return fAge; }

protected:
    BodyCompositionCalculations(std::uint8_t pSex, const PatientParameters& pPatient, const Impedance& pImpedance,
                                const BodyCompositionPreferencesData& pPreferences, const DateTime& pTestDate);

private:
    std::uint8_t fSex;
    const PatientParameters& fPatient;
    const Impedance& fImpedance;
    const BodyCompositionPreferencesData& fPreferences;
    DateTime fTestDate;

    Mass fWeight{0.0, 0};
    Mass fLeanBodyMass{0.0, 0};
    Mass fFatMass{0.0, 0};
    Mass fIdealWeightLow{0.0, 0};
    Mass fIdealWeightHigh{0.0, 0};
    Mass fIdealLeanMassLow{0.0, 0};
    Mass fIdealLeanMassHigh{0.0, 0};
    Mass fIdealFatMassLow{0.0, 0};
    Mass fIdealFatMassHigh{0.0, 0};
    Mass fTotalBodyWater{0.0, 0};
    double fBodyMassIndex = 0.0;
    double fBasalMetabolicRate = 0.0;
    double fAge = 0.0;
};

class MaleBodyCompositionCalculations : public BodyCompositionCalculations {
public:
    MaleBodyCompositionCalculations(const PatientParameters& pPatient, const Impedance& pImpedance,
                                    const BodyCompositionPreferencesData& pPreferences, const DateTime& pTestDate)
        : BodyCompositionCalculations(1, pPatient, pImpedance, pPreferences, pTestDate) {}

    double lowerFatPercentage(double pAge) const override;
    double upperFatPercentage(double pAge) const override;
    double waterHeightCoefficient() const override { return 0.3963; }
    double waterWeightCoefficient() const override { return 0.143; }
    double waterConstant() const override { return 8.399; }
    double heightSquaredScale() const override { return 0.0001; }
    double idealBmiLow() const override { return 20.0; }
    double idealBmiHigh() const override { return 25.0; }
};

class FemaleBodyCompositionCalculations : public BodyCompositionCalculations {
public:
    FemaleBodyCompositionCalculations(const PatientParameters& pPatient, const Impedance& pImpedance,
                                      const BodyCompositionPreferencesData& pPreferences, const DateTime& pTestDate)
        : BodyCompositionCalculations(0, pPatient, pImpedance, pPreferences, pTestDate) {}

    double lowerFatPercentage(double pAge) const override;
    double upperFatPercentage(double pAge) const override;
    double waterHeightCoefficient() const override { return 0.3821; }
    double waterWeightCoefficient() const override { return 0.1052; }
    double waterConstant() const override { return 8.315; }
    double heightSquaredScale() const override { return 0.0001; }
    double idealBmiLow() const override { return 19.0; }
    double idealBmiHigh() const override { return 26.0; }
};
