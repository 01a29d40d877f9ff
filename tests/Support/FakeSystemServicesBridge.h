/*
 * Stands in for the system services in tests. Settings, versions and the program path come from
 * public fields that a test sets before use. Waits are counted and journalled, and mails are
 * journalled. The journal is either one passed in, shared with other fakes so their calls
 * interleave in order, or the fake's own, and calls() reads whichever was chosen.
 */
#pragma once
// System services from fields: settings from a map, fixed versions and
// program directory; waits and mails are recorded.

#include "Common/Model/SystemServicesBridge.h"
#include "Support/CallJournal.h"

#include <map>
#include <string>
#include <utility>

namespace quarn {

class FakeSystemServicesBridge : public SystemServicesBridge {
public:
    explicit FakeSystemServicesBridge(CallJournal* pJournal = nullptr)
        : fJournal(pJournal ? pJournal : &fOwnJournal) {}
    // The destructor adds its own entry, so a shared journal shows when this fake was destroyed
    // relative to the others; a passed journal must therefore outlive the fake.
    ~FakeSystemServicesBridge() override { fJournal->add("~SystemServicesBridge"); }

    const std::vector<std::string>& calls() const { return fJournal->entries(); }

    // (section, name) -> value
    std::map<std::pair<std::string, std::string>, std::string> fSettings;
    std::string fApplicationPath = "/opt/quarn/";
    std::string fProductVersion = "2.2.0";
    std::string fFileVersion = "2.2.0.1";
    // doSendMail returns this value, so a test can make sending fail.
    bool fMailSent = true;
    int fBeginWaits = 0;
    int fEndWaits = 0;

protected:
    std::string doMachineIdentifier() override { return "machine"; }
    bool doIsWindowsNT() override { return false; }
    std::string doReadSetting(const std::string& pSection, const std::string& pName) override;
    void doWriteSetting(const std::string& pSection, const std::string& pName,
                        const std::string& pValue) override;
    std::string doTempFileName(const std::string& pExtension, const std::string& pPrefix) override;
    bool doSendMail(const StringVector& pRecipients, const std::string& pSubject,
                    const std::string& pMessage, const std::string& pSentItemName,
                    const StringVector& pAttachments) override;
    std::string doProductVersion() override { return fProductVersion; }
    std::string doFileVersion() override { return fFileVersion; }
    std::string doApplicationPath() override { return fApplicationPath; }
    void doBeginWait() override;
    void doEndWait() override;

private:
    CallJournal fOwnJournal;
    CallJournal* fJournal;
};

} // namespace quarn
