#pragma once
// Shared pieces of the spirometry model tests: a transform factory whose
// fits use an SVD, trials from sample lists, patient profiles by parts.

#include "Common/Model/PatientParameters.h"
#include "Diagnostic/Common/Model/SVDLeastSquaresStrategy.h"
#include "Diagnostic/Common/Model/Waveform.h"
#include "Support/FakeTransformFactory.h"
#include "Support/Hertz.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <optional>
#include <vector>

namespace quarn::spiro {

class SvdTransformFactory : public FakeTransformFactory {
public:
    LeastSquaresStrategy* createLeastSquaresStrategyP() override { return new SVDLeastSquaresStrategy(); }
};

inline Waveform waveformOf(const std::vector<double>& pValues, float pRate)
{
    std::vector<Sample> lSamples(pValues.begin(), pValues.end());
    return Waveform(lSamples, hertz(pRate), WaveformProcessingInfo(), DateTime(2003, 3, 5, 14, 0, 0), 0);
}

// The parts of a profile; an empty optional leaves that part absent.
struct Profile {
    std::optional<DateTime> born;
    std::optional<int> gender;
    std::optional<int> ethnicity;
    std::optional<double> kilograms;
    std::optional<double> metres;
};

inline PatientParameters patientOf(const Profile& pProfile)
{
    MemorySink lSink;
    const DateTime lStamp(2003, 3, 5, 14, 0, 0);
    auto lOptional = [&](bool pPresent, auto pWrite) {
        lSink.writeInt(pPresent ? 1 : 0);
        if (pPresent)
            pWrite();
    };
    lOptional(pProfile.born.has_value(), [&] { DateOfBirth(*pProfile.born).write(lSink); });
    lOptional(pProfile.gender.has_value(), [&] { lSink.writeInt(*pProfile.gender); });
    lOptional(pProfile.ethnicity.has_value(), [&] { lSink.writeInt(*pProfile.ethnicity); });
    lOptional(pProfile.kilograms.has_value(), [&] { Mass(*pProfile.kilograms, 0).write(lSink); });
    lStamp.write(lSink);
    lOptional(pProfile.metres.has_value(), [&] { Length(*pProfile.metres, 0).write(lSink); });
    lStamp.write(lSink);
    Pressure().write(lSink);
    lSink.writeByte(0);
    MemorySource lSource(lSink.bytes());
    PatientParameters lPatient(lSource);
    return lPatient;
}

// A complete profile of someone born on pBorn.
inline PatientParameters patient(int pGender, const DateTime& pBorn, double pMetres, double pKilograms = 75.0,
                                 int pEthnicity = 0)
{
    return patientOf({pBorn, pGender, pEthnicity, pKilograms, pMetres});
}

} // namespace quarn::spiro
