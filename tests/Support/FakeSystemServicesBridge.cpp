/*
 * Implements the fake's stateful services. Settings live in the fSettings map keyed by (section,
 * name). Each mail and each wait becomes one text entry in the journal, and temporary names are
 * fixed strings.
 */
#include "Support/FakeSystemServicesBridge.h"

namespace quarn {

std::string FakeSystemServicesBridge::doReadSetting(const std::string& pSection, const std::string& pName)
{
    const auto lFound = fSettings.find({pSection, pName});
    // A missing key gives an empty string without inserting one, so reading never grows fSettings.
    return lFound == fSettings.end() ? std::string() : lFound->second;
}

void FakeSystemServicesBridge::doWriteSetting(const std::string& pSection, const std::string& pName,
                                              const std::string& pValue)
{
    fSettings[{pSection, pName}] = pValue;
}

std::string FakeSystemServicesBridge::doTempFileName(const std::string& pExtension,
                                                     const std::string& pPrefix)
{
    // The name is the same on every call: prefix "qz" and extension "tmp" give "/tmp/qz0001.tmp".
    return "/tmp/" + pPrefix + "0001." + pExtension;
}

bool FakeSystemServicesBridge::doSendMail(const StringVector& pRecipients, const std::string& pSubject,
                                          const std::string& pMessage, const std::string& pSentItemName,
                                          const StringVector& pAttachments)
{
    std::string lEntry = "sendMail: to";
    for (const std::string& lRecipient : pRecipients)
        lEntry += " " + lRecipient;
    lEntry += " / " + pSubject + " / " + pMessage + " / " + pSentItemName + " /";
    for (const std::string& lAttachment : pAttachments)
        lEntry += " " + lAttachment;
    fJournal->add(lEntry);
    return fMailSent;
}

void FakeSystemServicesBridge::doBeginWait()
{
    ++fBeginWaits;
    fJournal->add("beginWait");
}

void FakeSystemServicesBridge::doEndWait()
{
    ++fEndWaits;
    fJournal->add("endWait");
}

} // namespace quarn
