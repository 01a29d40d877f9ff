/*
 * Keeps one registered translator: the constructor registers the new instance, the destructor
 * unregisters it, and translate forwards to whichever instance is registered.
 */
#include "Common/Model/LocalizationBridge.h"

#include "Common/Model/Assertion.h"

LocalizationBridge* LocalizationBridge::fInstance = nullptr;

LocalizationBridge::LocalizationBridge()
{
    QUARN_ASSERT(fInstance == nullptr, "fInstance == NULL", "LocalizationBridge");
    fInstance = this;
}

LocalizationBridge::~LocalizationBridge()
{
    // Destroying an instance that is not the registered one leaves the registration in place.
    if (fInstance == this)
        fInstance = nullptr;
}

std::string LocalizationBridge::translate(const std::string& pText)
{
    QUARN_ASSERT(fInstance, "LocalizationBridge::fInstance", "LocalizationBridge");
    return fInstance->doTranslate(pText);
}
