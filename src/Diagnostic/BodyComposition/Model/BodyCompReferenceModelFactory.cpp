/*
 * Keeps the single registered reference model factory. Construction registers the object and
 * asserts that none is registered yet, and destruction clears the registration. instance() asserts
 * that a factory is registered before returning it.
 */
#include "Diagnostic/BodyComposition/Model/BodyCompReferenceModelFactory.h"

#include "Common/Model/Assertion.h"

BodyCompReferenceModelFactory* BodyCompReferenceModelFactory::fInstance = nullptr;

BodyCompReferenceModelFactory::BodyCompReferenceModelFactory()
{
    QUARN_ASSERT(!fInstance, "!fInstance", "BodyCompReferenceModelFactory.cpp");
    fInstance = this;
}

BodyCompReferenceModelFactory::~BodyCompReferenceModelFactory()
{
    fInstance = nullptr;
}

BodyCompReferenceModelFactory& BodyCompReferenceModelFactory::instance()
{
    QUARN_ASSERT(fInstance, "fInstance", "BodyCompReferenceModelFactory.cpp");
    return *fInstance;
}
