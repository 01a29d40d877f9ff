/*
 * Creates the blood pressure reference models, either by exact name or by the default model index
 * stored in the blood pressure preferences. Each call allocates a new model and keeps no reference
 * to it, so the caller owns the result.
 */
#include "Diagnostic/BloodPressure/Model/DefaultNIBPReferenceModelFactory.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/PreferencesProxyGen.h"
#include "Diagnostic/BloodPressure/Model/BloodPressurePreferences.h"
#include "Diagnostic/BloodPressure/Model/NIHNIBPReferenceModel.h"
#include "Diagnostic/BloodPressure/Model/WHONIBPReferenceModel.h"

std::vector<CharString> DefaultNIBPReferenceModelFactory::namesP() const
{
    return {CharString("WHO"), CharString("NIH")};
}

bool DefaultNIBPReferenceModelFactory::existsP(const CharString& modelName) const
{
    return modelName == "WHO" || modelName == "NIH";
}

NIBPReferenceModel* DefaultNIBPReferenceModelFactory::modelP(const CharString& modelName) const
{
    QUARN_ASSERT(existsP(modelName), "existsP(modelName)", "DefaultNIBPReferenceModelFactory");
    // An unknown name fails the assertion above; past it, the fall-through returns null.
    if (modelName == "WHO")
        return new WHONIBPReferenceModel();
    if (modelName == "NIH")
        return new NIHNIBPReferenceModel();
    QUARN_ASSERT(false, "DefaultNIBPReferenceModelFactory::modelP() unknown model type",
                 "DefaultNIBPReferenceModelFactory");
    return nullptr;
}

NIBPReferenceModel* DefaultNIBPReferenceModelFactory::defaultModelP() const
{
    // Index 0 is WHO and 1 is NIH, the same order as namesP(). Any other stored index fails the
    // assertion and gives null.
    switch (PreferencesProxyGen<BloodPressurePreferences>::value().defaultModelIndex()) {
    case 0: return new WHONIBPReferenceModel();
    case 1: return new NIHNIBPReferenceModel();
    default:
        QUARN_ASSERT(false, "DefaultNIBPReferenceModelFactory::defaultModelP() unknown model type",
                     "DefaultNIBPReferenceModelFactory");
        return nullptr;
    }
}
