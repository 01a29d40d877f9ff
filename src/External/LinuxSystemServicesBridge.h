#pragma once
// Services of the host: settings in the system-wide INI file of
// "Tamrel"/"Merisolt" (QSettings, system scope; reading creates nothing),
// the version the build gave the program, the program's directory,
// temporary names, the busy cursor, and mail through the desktop's mail
// client (there is no dial-up connection to make or hang up here).

#include "Common/Model/SystemServicesBridge.h"

#include <functional>
#include <memory>

class LinuxSystemServicesBridge : public SystemServicesBridge {
public:
    // Holding the token keeps the busy cursor on; the views install one that
    // also swallows mouse input. Without one, the application's override
    // cursor serves.
    using WaitCursorFactory = std::function<std::shared_ptr<void>()>;
    static void setWaitCursorFactory(WaitCursorFactory pFactory);

    static constexpr const char* Organisation = "Tamrel";
    static constexpr const char* Application = "Merisolt";
    static constexpr const char* SettingsSection = "Settings";
    static constexpr const char* MachineIdentifierName = "MachineIdentifier";
    static constexpr const char* NotAvailable = "Not available";

    LinuxSystemServicesBridge();
    ~LinuxSystemServicesBridge() override;

    // The program file's full path.
    static std::string programPath();
    // What follows the caller's text and two line feeds in every mail.
    static std::string mailFooter();

protected:
    std::string doMachineIdentifier() override;
    bool doIsWindowsNT() override { return false; }
    std::string doReadSetting(const std::string& pSection, const std::string& pName) override;
    void doWriteSetting(const std::string& pSection, const std::string& pName, const std::string& pValue) override;
    std::string doTempFileName(const std::string& pExtension, const std::string& pPrefix) override;
    bool doSendMail(const StringVector& pRecipients, const std::string& pSubject, const std::string& pMessage,
                    const std::string& pSentItemName, const StringVector& pAttachments) override;
    std::string doProductVersion() override;
    std::string doFileVersion() override;
    std::string doApplicationPath() override;
    void doBeginWait() override;
    void doEndWait() override;

private:
    bool fWaiting = false;
    std::shared_ptr<void> fWaitCursor;
};
