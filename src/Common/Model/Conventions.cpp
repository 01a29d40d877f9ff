/*
 * Keeps one registered Conventions in a static pointer. The constructor asserts that none exists
 * and registers itself, and the destructor unregisters only itself. Each static query asserts
 * registration and forwards to its virtual do-method.
 */
#include "Common/Model/Conventions.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Calendar.h"

Conventions* Conventions::fInstance = nullptr;

Conventions::Conventions()
{
    QUARN_ASSERT(fInstance == nullptr, "fInstance == NULL", "Conventions");
    fInstance = this;
}

Conventions::~Conventions()
{
    if (fInstance == this)
        fInstance = nullptr;
}

bool Conventions::usesImperialUnits()
{
    QUARN_ASSERT(fInstance, "fInstance", "Conventions");
    return fInstance->doUsesImperialUnits();
}

std::string Conventions::shortDateFormat()
{
    QUARN_ASSERT(fInstance, "fInstance", "Conventions");
    return fInstance->doShortDateFormat();
}

std::string Conventions::birthDateFormat() { return quarn::withFourDigitYears(shortDateFormat()); }
