#pragma once
// Is the airflow obstructed, and how badly: the observed FEV1/FVC against the
// model's predicted ratio, with gender-specific thresholds. Holds the model
// and the trials without owning them; the profile is copied.

#include "Common/Model/CharString.h"
#include "Common/Model/DateTime.h"
#include "Common/Model/PatientParameters.h"

#include <vector>

class SpiroExpWaveform;
class SpiroInspWaveform;
class SpiroReferenceModel;

class SpiroAirwayObstruction {
public:
    enum Class { UNKNOWN = 0, NORMAL = 1, SUGGESTED = 2, MILD = 3, MODERATE = 4, SEVERE = 5 };

    // pInspiration may be null (a test without inspiratory trials); the
    // predictions are taken at the test date.
    SpiroAirwayObstruction(const SpiroReferenceModel* pModel, const PatientParameters& pPatient,
                           const DateTime& pTestDate, const SpiroExpWaveform* pExpiration,
                           const SpiroInspWaveform* pInspiration);

    // "Unknown" also when a ratio has no finite value (a trial or a
    // prediction of no volume).
    int diagnosis() const;
    std::vector<CharString> comments() const;
    static std::vector<CharString> diagnoses();

private:
    const SpiroReferenceModel* fModel;
    PatientParameters fPatient;
    DateTime fTestDate;
    const SpiroExpWaveform* fExpiration;
    const SpiroInspWaveform* fInspiration;
};
