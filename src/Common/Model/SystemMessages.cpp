/*
 * Holds the one message table. Construction registers it and fills it through loadMessages, which
 * calls insert for each text. message looks a key up through the registered instance.
 */
#include "Common/Model/SystemMessages.h"

#include "Common/Model/Assertion.h"

SystemMessages* SystemMessages::fInstance = nullptr;

SystemMessages::SystemMessages()
{
    QUARN_ASSERT(fInstance == nullptr, "fInstance==0", "SystemMessages.cpp");
    fInstance = this;
    loadMessages();
}

SystemMessages::~SystemMessages()
{
    fInstance = nullptr;
}

void SystemMessages::insert(MessageCategoryEnum pCategory, int pNumber, const std::string& pText)
{
    // emplace keeps the first text for a repeated key and reports false, which the assertion turns
    // into a failure.
    const bool lInserted = fMessageMap.emplace(MsgKey(pCategory, pNumber), CharString(pText)).second;
    QUARN_ASSERT(lInserted, "every key is inserted once", "SystemMessages.cpp");
}

CharString SystemMessages::message(MessageCategoryEnum category, int messageNumber)
{
    QUARN_ASSERT(fInstance, "fInstance", "SystemMessages.cpp");
    QUARN_ASSERT(fInstance->fMessageMap.count(MsgKey(category, messageNumber)),
                 "fInstance->fMessageMap.count(MsgKey(category,messageNumber))", "SystemMessages.cpp");
    return fInstance->fMessageMap.find(MsgKey(category, messageNumber))->second;
}
