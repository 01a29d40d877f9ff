/*
 * Keeps one registered factory in a static pointer. The constructor asserts that no factory is
 * registered yet and then registers itself, and the destructor clears the pointer. The static
 * operations forward to that instance, so a concrete factory must exist before names(), model() or
 * modelP(int) are called.
 */
#include "Diagnostic/BloodPressure/Model/NIBPReferenceModelFactory.h"

#include "Common/Model/Assertion.h"

NIBPReferenceModelFactory* NIBPReferenceModelFactory::fInstance = nullptr;

NIBPReferenceModelFactory::NIBPReferenceModelFactory()
{
    QUARN_ASSERT(!fInstance, "!fInstance", "NIBPReferenceModelFactory");
    fInstance = this;
}

NIBPReferenceModelFactory::~NIBPReferenceModelFactory()
{
    fInstance = nullptr;
}

std::vector<CharString> NIBPReferenceModelFactory::names()
{
    QUARN_ASSERT(fInstance, "fInstance", "NIBPReferenceModelFactory");
    return fInstance->namesP();
}

// Searches a fresh copy of names() from the start, and the position found is the index that
// modelP(int) accepts back. An unknown name fails the assertion; if the assertion returns, the
// result is -1.
int NIBPReferenceModelFactory::modelIndex(const CharString& pName)
{
    const std::vector<CharString> lNames = names();
    for (std::size_t i = 0; i < lNames.size(); ++i)
        if (lNames[i] == pName)
            return static_cast<int>(i);
    QUARN_ASSERT(false, "NIBPReferenceModelFactory::modelIndex(): unknown literal", "NIBPReferenceModelFactory");
    return -1;
}

NIBPReferenceModel* NIBPReferenceModelFactory::model(const CharString& modelName)
{
    QUARN_ASSERT(fInstance, "fInstance", "NIBPReferenceModelFactory");
    return fInstance->modelP(modelName);
}

NIBPReferenceModel* NIBPReferenceModelFactory::modelP(int pIndex)
{
    const std::vector<CharString> lNames = names();
    QUARN_ASSERT(pIndex >= 0 && pIndex < static_cast<int>(lNames.size()), "(index>=0)&&(index<names().size())",
                 "NIBPReferenceModelFactory");
    return fInstance->modelP(lNames[static_cast<std::size_t>(pIndex)]);
}
