/*
 * Evaluates the body composition reference equations. The lean body mass and basal metabolic rate
 * base classes return zero. Segal and Lukaski give lean body mass and Harris-Benedict gives basal
 * metabolic rate. Kushner contributes only a name and a stream marker. Each overriding evaluate()
 * first stores the sex it was given, and a nonzero sex selects the male terms.
 */
#include "Diagnostic/BodyComposition/Model/BodyCompReferenceModel.h"

#include "Common/Model/Sink.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionPreferencesData.h"

#include <cmath>

namespace {

// The coefficients as the equation was published, used at two decimals,
// rounded half up.
double twoDecimals(double pCoefficient) { return std::floor(pCoefficient * 100.0 + 0.5) * 0.01; }

} // namespace

double LeanBodyMass_ReferenceModel::evaluate(double, double, double, double, double, std::uint8_t) { return 0.0; }

double BasalMetabolicRate_ReferenceModel::evaluate(double, double, double, std::uint8_t) { return 0.0; }

// Segal, Kushner and Harris-Benedict each write the int 1, while Lukaski inherits the base class's
// empty write().
void Segal1988_ReferenceModel::write(Sink& pSink) const { pSink.writeInt(1); }

CharString Segal1988_ReferenceModel::name() const { return CharString(BodyCompositionPreferencesData::SEGAL_NAME); }

double Segal1988_ReferenceModel::evaluate(double pHeight, double pImpedance, double pWeight, double pAge, double,
                                          std::uint8_t pSex)
{
    fSex = pSex;
    // Height is squared in centimetres, so 175 cm gives 30625 before the sex-specific coefficient
    // is applied.
    const double lHeightSquared = pHeight * pHeight;
    if (fSex != 0)
        return 0.00109 * lHeightSquared + -0.01607 * pImpedance + 0.41004 * pWeight + -0.15407 * pAge + 8.14874;
    return 0.00114 * lHeightSquared + -0.02502 * pImpedance + 0.18856 * pWeight + -0.06498 * pAge + 19.25955;
}

CharString Lukaski1987_ReferenceModel::name() const
{
    return CharString(BodyCompositionPreferencesData::LUKASKI_NAME);
}

double Lukaski1987_ReferenceModel::evaluate(double pHeight, double pImpedance, double pWeight, double,
                                            double pReactance, std::uint8_t pSex)
{
    fSex = pSex;
    // Any nonzero sex counts as 1.0, which adds 0.878 kg for males; zero adds nothing.
    const double lSex = fSex != 0 ? 1.0 : 0.0;
    // Height squared over impedance: 175 cm and 500 ohms give 30625 / 500 = 61.25, and times 0.734
    // that is about 44.96. compute() calls this only with an impedance above zero.
    return 0.734 * (pHeight * pHeight / pImpedance) + 0.116 * pWeight + 0.096 * pReactance + 0.878 * lSex - 4.03;
}

void Kushner1986_ReferenceModel::write(Sink& pSink) const { pSink.writeInt(1); }

CharString Kushner1986_ReferenceModel::name() const
{
    return CharString(BodyCompositionPreferencesData::KUSHNER_NAME);
}

void HarrisBenedict1919_ReferenceModel::write(Sink& pSink) const { pSink.writeInt(1); }

CharString HarrisBenedict1919_ReferenceModel::name() const
{
    return CharString(BodyCompositionPreferencesData::HARRIS_BENEDICT_NAME);
}

double HarrisBenedict1919_ReferenceModel::evaluate(double pHeight, double pWeight, double pAge, std::uint8_t pSex)
{
    fSex = pSex;
    // twoDecimals rounds each coefficient half up to two decimals. For example, 13.7516 gives
    // floor(1375.16 + 0.5) * 0.01 = 13.75, and 66.473 gives 66.47.
    if (fSex != 0)
        return twoDecimals(5.0033) * pHeight + twoDecimals(13.7516) * pWeight + twoDecimals(-6.755) * pAge +
               twoDecimals(66.473);
    return twoDecimals(1.8496) * pHeight + twoDecimals(9.5634) * pWeight + twoDecimals(-4.6756) * pAge +
           twoDecimals(655.0955);
}
