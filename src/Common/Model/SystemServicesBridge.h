/*
 * Declares the operating-system bridge. It has public static calls that callers use without
 * holding an object, and protected pure hooks that a platform subclass implements. The private
 * instance() ties the two together.
 */
#pragma once
// Services of the operating system: settings, versions, mail, temporary
// names and the busy cursor.

#include "Common/Model/StringVector.h"

#include <string>

class SystemServicesBridge {
public:
    // Registers this object as the single bridge that the static calls reach.
    SystemServicesBridge();
    virtual ~SystemServicesBridge();
    SystemServicesBridge(const SystemServicesBridge&) = delete;
    SystemServicesBridge& operator=(const SystemServicesBridge&) = delete;

    // Empty when the setting is missing.
    static std::string readSetting(const std::string& pSection, const std::string& pName);
    // True only when the mail was sent.
    static bool sendMail(const StringVector& pRecipients, const std::string& pSubject,
                         const std::string& pMessage, const std::string& pSentItemName,
                         const StringVector& pAttachments);
    // Both version strings come straight from the platform hooks; nothing here changes them.
    static std::string productVersion();
    static std::string fileVersion();
    // The program's directory, ending in a path separator.
    static std::string applicationPath();
    // The busy cursor is started and stopped through the platform hooks.
    static void beginWait();
    static void endWait();

protected:
    // doMachineIdentifier, doIsWindowsNT, doWriteSetting and doTempFileName have no static front
    // declared here, so only subclass code can call them.
    virtual std::string doMachineIdentifier() = 0;
    virtual bool doIsWindowsNT() = 0;
    virtual std::string doReadSetting(const std::string& pSection, const std::string& pName) = 0;
    virtual void doWriteSetting(const std::string& pSection, const std::string& pName,
                                const std::string& pValue) = 0;
    virtual std::string doTempFileName(const std::string& pExtension, const std::string& pPrefix) = 0;
    virtual bool doSendMail(const StringVector& pRecipients, const std::string& pSubject,
                            const std::string& pMessage, const std::string& pSentItemName,
                            const StringVector& pAttachments) = 0;
    virtual std::string doProductVersion() = 0;
    virtual std::string doFileVersion() = 0;
    virtual std::string doApplicationPath() = 0;
    virtual void doBeginWait() = 0;
    virtual void doEndWait() = 0;

private:
    // Asserts that a bridge is registered before handing it out.
    static SystemServicesBridge& instance();

    static SystemServicesBridge* fInstance;
};
