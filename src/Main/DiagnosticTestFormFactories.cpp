/*
 * Keeps the one registry of form factories, keyed by the test type byte, and hands out the factory
 * for a type. The constructor records itself as the single instance and then fills the map through
 * registerStandardFormFactories, so the factories exist as soon as the registry does; the
 * destructor empties every entry before clearing the instance pointer.
 */
#include "Main/DiagnosticTestFormFactories.h"

#include "Common/Model/Assertion.h"
#include "Main/DiagnosticTestNotImplementedYet.h"

DiagnosticTestFormFactories* DiagnosticTestFormFactories::fInstance = nullptr;

DiagnosticTestFormFactories::DiagnosticTestFormFactories()
{
    QUARN_ASSERT(fInstance == nullptr, "fInstance == NULL", "DiagnosticTestFormFactories");
    fInstance = this;
    quarn::registerStandardFormFactories(*this);
}

DiagnosticTestFormFactories::~DiagnosticTestFormFactories()
{
    // Ascending type order, each factory deleting the record it holds.
    for (auto& lEntry : fFactories)
        lEntry.second.reset();
    fInstance = nullptr;
}

DiagnosticTestFormFactories& DiagnosticTestFormFactories::instance()
{
    QUARN_ASSERT(fInstance, "fInstance", "DiagnosticTestFormFactories");
    return *fInstance;
}

DiagnosticTestFormFactoryABC& DiagnosticTestFormFactories::factory(DiagnosticTestsEnum pTestType)
{
    // operator[] adds an empty entry for an unknown type, which then counts the same as no
    // factory; hasFactory uses find and adds nothing.
    auto& lEntry = fFactories[static_cast<std::int8_t>(pTestType)];
    if (!lEntry)
        throw DiagnosticTestNotImplementedYet();
    return *lEntry;
}

void DiagnosticTestFormFactories::registerFactory(std::unique_ptr<DiagnosticTestFormFactoryABC> pFactory)
{
    QUARN_ASSERT(pFactory, "pFactory", "DiagnosticTestFormFactories");
    fFactories[static_cast<std::int8_t>(pFactory->testType())] = std::move(pFactory);
}

bool DiagnosticTestFormFactories::hasFactory(DiagnosticTestsEnum pTestType) const
{
    const auto lEntry = fFactories.find(static_cast<std::int8_t>(pTestType));
    return lEntry != fFactories.end() && lEntry->second;
}
