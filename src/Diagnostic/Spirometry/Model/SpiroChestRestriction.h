#pragma once
// Is the vital capacity restricted, and how badly: the deficit of the FVC
// (or of the FIVC) below the prediction, with gender-specific bounds.

#include "Common/Model/CharString.h"
#include "Common/Model/DateTime.h"
#include "Common/Model/PatientParameters.h"

#include <vector>

class SpiroExpWaveform;
class SpiroInspWaveform;
class SpiroReferenceModel;

class SpiroChestRestriction {
public:
    enum Class { UNKNOWN = 0, NORMAL = 1, MILD = 2, MODERATE = 3, SEVERE = 4 };

    SpiroChestRestriction(const SpiroReferenceModel* pModel, const PatientParameters& pPatient,
                          const DateTime& pTestDate, const SpiroExpWaveform* pExpiration,
                          const SpiroInspWaveform* pInspiration);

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
