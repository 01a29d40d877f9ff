#include "Common/Model/Conventions.h"

#include "Common/Model/Assertion.h"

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
