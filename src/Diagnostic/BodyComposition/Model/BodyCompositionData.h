#pragma once
// The record of one bio-impedance test: the measured impedance, the masses
// computed from it, BMI, BMR, the class and advice texts, the operator's
// remarks, the calibration and the preferences. A record read from a file
// shows the results stored there; recalculate computes them anew.
//
// Reading checks what a file can hold: the test type, the mass units, finite
// numbers, texts, flags and links. Anything else makes the source invalid:
// the file is damaged. Class texts and model ids are taken as read, whatever
// they say: a file from another program may carry others, and Save As writes
// them back.

#include "Common/Model/Impedance.h"
#include "Common/Model/Mass.h"
#include "Common/Model/NullStreamer.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionCalibrationData.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionPreferencesData.h"
#include "Diagnostic/Common/Model/DiagnosticTestData.h"

#include <memory>
#include <optional>
#include <string>

class Sink;
class Source;

class BodyCompositionData : public DiagnosticTestData {
public:
    explicit BodyCompositionData(Source& pSource);
    // Deep: its own calibration and preferences.
    BodyCompositionData(const BodyCompositionData& pOther);
    BodyCompositionData& operator=(const BodyCompositionData&) = delete;
    ~BodyCompositionData() override;

    // The common header, then the record's own fields, in reading order.
    void write(Sink& pSink) const;

    const Impedance& impedance() const { return fImpedance; }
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
    const std::string& weightClassText() const { return fWeightClassText; }
    const std::string& fatClassText() const { return fFatClassText; }
    const std::string& weightAdviceText() const { return fWeightAdviceText; }
    const std::string& compositionAdviceText() const { return fCompositionAdviceText; }
    const std::string& remarks() const { return fRemarks; }
    const BodyCompositionCalibrationData& calibration() const { return *fCalibration; }
    const BodyCompositionPreferencesData& preferences() const { return *fPreferences; }

    void setPreferences(const BodyCompositionPreferencesData& pPreferences);
    // A NUL cannot be stored in a text of the file; it is left out.
    void setRemarks(const std::string& pRemarks);

    // Reruns the equations and the interpretation over the patient, the
    // impedance and the preferences; on failure the record stays as it was.
    bool recalculate();

    // Lean body mass over fat mass, both in kilograms; 0 when there is no fat.
    double leanToFatRatio() const;
    // Total body water as percent of the weight, both in kilograms; 0 when
    // the weight is 0.
    double waterPercentage() const;
    // 100 minus the water percentage; 0 when the weight is 0.
    double boneAndMusclePercentage() const;
    // A mass as percent of the weight, both in kilograms; none when the
    // weight is 0 (or so near it that the percentage is not finite).
    std::optional<double> percentageOfWeight(const Mass& pMass) const;

private:
    Impedance fImpedance;
    Mass fWeight;
    Mass fLeanBodyMass;
    Mass fFatMass;
    Mass fIdealWeightLow;
    Mass fIdealWeightHigh;
    Mass fIdealLeanMassLow;
    Mass fIdealLeanMassHigh;
    Mass fIdealFatMassLow;
    Mass fIdealFatMassHigh;
    Mass fTotalBodyWater;
    double fBodyMassIndex;
    double fBasalMetabolicRate;
    std::string fWeightClassText;
    std::string fFatClassText;
    std::string fWeightAdviceText;
    std::string fCompositionAdviceText;
    std::string fRemarks;
    std::unique_ptr<BodyCompositionCalibrationData> fCalibration;
    std::unique_ptr<BodyCompositionPreferencesData> fPreferences;
    NullStreamer fExtension;
};
