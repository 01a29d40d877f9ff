/*
 * Static front for operating-system services. The platform subclass is constructed once and
 * registers itself. Each static call then forwards to the matching virtual do-function of that
 * instance. A call made before construction or after destruction fails the assertion in
 * instance().
 */
#include "Common/Model/SystemServicesBridge.h"

#include "Common/Model/Assertion.h"

SystemServicesBridge* SystemServicesBridge::fInstance = nullptr;

SystemServicesBridge::SystemServicesBridge()
{
    // Only one bridge may be alive at a time; the destructor clears the registration so that
    // another can follow.
    QUARN_ASSERT(fInstance == nullptr, "fInstance == NULL", "SystemServicesBridge.cpp");
    fInstance = this;
}

SystemServicesBridge::~SystemServicesBridge()
{
    fInstance = nullptr;
}

SystemServicesBridge& SystemServicesBridge::instance()
{
    QUARN_ASSERT(fInstance, "fInstance", "SystemServicesBridge.cpp");
    return *fInstance;
}

std::string SystemServicesBridge::readSetting(const std::string& pSection, const std::string& pName)
{
    return instance().doReadSetting(pSection, pName);
}

bool SystemServicesBridge::sendMail(const StringVector& pRecipients, const std::string& pSubject,
                                    const std::string& pMessage, const std::string& pSentItemName,
                                    const StringVector& pAttachments)
{
    return instance().doSendMail(pRecipients, pSubject, pMessage, pSentItemName, pAttachments);
}

std::string SystemServicesBridge::productVersion()
{
    return instance().doProductVersion();
}

std::string SystemServicesBridge::fileVersion()
{
    return instance().doFileVersion();
}

std::string SystemServicesBridge::applicationPath()
{
    return instance().doApplicationPath();
}

// beginWait and endWait forward one to one; pairing them is up to the caller.
void SystemServicesBridge::beginWait()
{
    instance().doBeginWait();
}

void SystemServicesBridge::endWait()
{
    instance().doEndWait();
}
