/*
 * Keeps a single factory in a static pointer. The constructor registers the object being built and
 * asserts that none was registered before, and the destructor clears the pointer. names, model and
 * defaultModelName assert that an instance exists before forwarding to its virtual operations.
 */
#include "Diagnostic/Spirometry/Model/SpiroReferenceModelFactory.h"

#include "Common/Model/Assertion.h"

SpiroReferenceModelFactory* SpiroReferenceModelFactory::fInstance = nullptr;

SpiroReferenceModelFactory::SpiroReferenceModelFactory()
{
    QUARN_ASSERT(!fInstance, "!fInstance", "SpiroReferenceModelFactory");
    fInstance = this;
}

SpiroReferenceModelFactory::~SpiroReferenceModelFactory()
{
    fInstance = nullptr;
}

std::vector<CharString> SpiroReferenceModelFactory::names()
{
    QUARN_ASSERT(fInstance, "fInstance", "SpiroReferenceModelFactory");
    return fInstance->namesP();
}

SpiroReferenceModel* SpiroReferenceModelFactory::model(const CharString& modelName)
{
    QUARN_ASSERT(fInstance, "fInstance", "SpiroReferenceModelFactory");
    return fInstance->modelP(modelName);
}

CharString SpiroReferenceModelFactory::defaultModelName()
{
    QUARN_ASSERT(fInstance, "fInstance", "SpiroReferenceModelFactory");
    return fInstance->defaultModelNameP();
}
