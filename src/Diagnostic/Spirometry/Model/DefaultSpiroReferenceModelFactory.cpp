/*
 * Maps the three model names of namesP onto new reference model objects. existsP and the assertion
 * in modelP both check a name against namesP, so a name must match one entry exactly before modelP
 * builds anything.
 */
#include "Diagnostic/Spirometry/Model/DefaultSpiroReferenceModelFactory.h"

#include "Common/Model/Assertion.h"
#include "Diagnostic/Spirometry/Model/ECCS1983SpiroReferenceModel.h"
#include "Diagnostic/Spirometry/Model/NullSpiroReferenceModel.h"
#include "Diagnostic/Spirometry/Model/Schoenberg1978SpiroReferenceModel.h"

std::vector<CharString> DefaultSpiroReferenceModelFactory::namesP() const
{
    // The names come out in this order, and a new vector is built on each call; existsP scans it
    // from the start.
    return {CharString("ECCS (1983)"), CharString("Schoenberg (1978)"), CharString("None")};
}

bool DefaultSpiroReferenceModelFactory::existsP(const CharString& modelName) const
{
    for (const CharString& lName : namesP())
        if (lName == modelName)
            return true;
    return false;
}

SpiroReferenceModel* DefaultSpiroReferenceModelFactory::modelP(const CharString& modelName) const
{
    // An unknown name is a broken call; modelP does not map it to the "None" model.
    QUARN_ASSERT(existsP(modelName), "existsP(modelName)", "DefaultSpiroReferenceModelFactory");
    if (modelName == "ECCS (1983)")
        return new ECCS1983SpiroReferenceModel();
    if (modelName == "None")
        return new NullSpiroReferenceModel();
    if (modelName == "Schoenberg (1978)")
        return new Schoenberg1978SpiroReferenceModel();
    // Only reached if namesP lists a name that none of the three tests above matches; the caller
    // then gets nullptr. Every object returned above is a new allocation.
    QUARN_ASSERT(false, "DefaultSpiroReferenceModelFactory::modelP() unknown model type",
                 "DefaultSpiroReferenceModelFactory");
    return nullptr;
}
