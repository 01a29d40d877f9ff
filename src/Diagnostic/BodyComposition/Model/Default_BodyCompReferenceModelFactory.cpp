/*
 * Answers the reference-model queries of the body composition code from one fixed set of models,
 * keyed by the name and id constants of BodyCompositionPreferencesData. The name lists that fill
 * choice boxes obey the offered flags below, but the makers and exists checks ignore them. So
 * Modified Lukaski (id 2) is never listed, yet it is still built and recognised from a stored id.
 * Lean-body-mass models are found by id, total-body-water and basal-metabolic-rate models by exact
 * name; an unknown key gives null or false.
 */
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"

#include "Diagnostic/BodyComposition/Model/BodyCompReferenceModel.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionPreferencesData.h"

namespace {

using Prefs = BodyCompositionPreferencesData;

// Which models the lists offer; an unoffered one can still be made by id.
constexpr bool SEGAL_OFFERED = true;
// Turning this on adds "Modified Lukaski (1987)" to the lean list. The preferences editor takes as
// many entries from leanBodyMassModels() as this list holds, so the two must keep the same order.
constexpr bool LUKASKI_OFFERED = false;
constexpr bool KUSHNER_OFFERED = true;
constexpr bool HARRIS_BENEDICT_OFFERED = true;

} // namespace

BodyCompReferenceModelFactory::Names Default_BodyCompReferenceModelFactory::leanBodyMassModelNames(bool pPlain)
{
    const int lDefaultId = Prefs::DEFAULT_LEAN_BODY_MASS_MODEL_ID;
    Names lNames;
    const auto lAdd = [&](bool pOffered, int pId, const char* pName) {
        if (!pOffered)
            return;
        // With pPlain false the default id gets a prefix. As the flags stand, the result is
        // ("Default - Segal (1988)"), or ("Segal (1988)") when pPlain is true.
        if (!pPlain && pId == lDefaultId)
            lNames.push_back(CharString(Prefs::DEFAULT_NAME) + " - " + pName);
        else
            lNames.push_back(CharString(pName));
    };
    lAdd(SEGAL_OFFERED, 1, Prefs::SEGAL_NAME);
    lAdd(LUKASKI_OFFERED, 2, Prefs::LUKASKI_NAME);
    return lNames;
}

BodyCompReferenceModelFactory::Names Default_BodyCompReferenceModelFactory::totalBodyWaterModelNames(bool pWithDefault)
{
    Names lNames;
    // With pWithDefault true the list is ("Default", "Kushner (1986)"); the basal metabolic rate
    // list below follows the same pattern.
    if (pWithDefault)
        lNames.push_back(CharString(Prefs::DEFAULT_NAME));
    if (KUSHNER_OFFERED)
        lNames.push_back(CharString(Prefs::KUSHNER_NAME));
    return lNames;
}

BodyCompReferenceModelFactory::Names
Default_BodyCompReferenceModelFactory::basalMetabolicRateModelNames(bool pWithDefault)
{
    Names lNames;
    if (pWithDefault)
        lNames.push_back(CharString(Prefs::DEFAULT_NAME));
    if (HARRIS_BENEDICT_OFFERED)
        lNames.push_back(CharString(Prefs::HARRIS_BENEDICT_NAME));
    return lNames;
}

CharString Default_BodyCompReferenceModelFactory::defaultLeanBodyMassModelName() { return CharString(Prefs::SEGAL_NAME); }

int Default_BodyCompReferenceModelFactory::defaultLeanBodyMassModelId() { return Prefs::DEFAULT_LEAN_BODY_MASS_MODEL_ID; }

CharString Default_BodyCompReferenceModelFactory::defaultTotalBodyWaterModelName()
{
    return CharString(Prefs::KUSHNER_NAME);
}

CharString Default_BodyCompReferenceModelFactory::defaultBasalMetabolicRateModelName()
{
    return CharString(Prefs::HARRIS_BENEDICT_NAME);
}

std::unique_ptr<LeanBodyMass_ReferenceModel> Default_BodyCompReferenceModelFactory::leanBodyMassModelP(int pId)
{
    // Any other id, 0 ("Default") included, gives null, so callers must check the result.
    switch (pId) {
    case 1: return std::make_unique<Segal1988_ReferenceModel>();
    case 2: return std::make_unique<Lukaski1987_ReferenceModel>();
    default: return nullptr;
    }
}

std::unique_ptr<TotalBodyWater_ReferenceModel>
Default_BodyCompReferenceModelFactory::totalBodyWaterModelP(const CharString& pName)
{
    // Exact match only, so "Default" or "Null Model" gives null.
    if (pName == Prefs::KUSHNER_NAME)
        return std::make_unique<Kushner1986_ReferenceModel>();
    return nullptr;
}

std::unique_ptr<BasalMetabolicRate_ReferenceModel>
Default_BodyCompReferenceModelFactory::basalMetabolicRateModelP(const CharString& pName)
{
    if (pName == Prefs::HARRIS_BENEDICT_NAME)
        return std::make_unique<HarrisBenedict1919_ReferenceModel>();
    return nullptr;
}

bool Default_BodyCompReferenceModelFactory::leanBodyMassExistsP(int pId) { return pId == 1 || pId == 2; }

bool Default_BodyCompReferenceModelFactory::totalBodyWaterExistsP(const CharString& pName)
{
    return pName == Prefs::KUSHNER_NAME;
}

bool Default_BodyCompReferenceModelFactory::basalMetabolicRateExistsP(const CharString& pName)
{
    return pName == Prefs::HARRIS_BENEDICT_NAME;
}

std::unique_ptr<LeanBodyMass_ReferenceModel> Default_BodyCompReferenceModelFactory::defaultLeanBodyMassModelP()
{
    // Goes through the id so it follows DEFAULT_LEAN_BODY_MASS_MODEL_ID; the other two defaults
    // are built directly.
    return leanBodyMassModelP(Prefs::DEFAULT_LEAN_BODY_MASS_MODEL_ID);
}

std::unique_ptr<TotalBodyWater_ReferenceModel> Default_BodyCompReferenceModelFactory::defaultTotalBodyWaterModelP()
{
    return std::make_unique<Kushner1986_ReferenceModel>();
}

std::unique_ptr<BasalMetabolicRate_ReferenceModel>
Default_BodyCompReferenceModelFactory::defaultBasalMetabolicRateModelP()
{
    return std::make_unique<HarrisBenedict1919_ReferenceModel>();
}
