/*
 * Implements the host services over Qt and POSIX. Settings go through a fresh system-scope INI
 * QSettings on every read and write, and the machine identifier is read from those settings, then
 * made and stored on first use. Version texts come from the program file that programPath locates.
 * Mail is checked recipient by recipient before a session of the mail component is opened. The
 * busy cursor is a shared token held in fWaitCursor from doBeginWait to doEndWait; it comes from
 * the installed factory when there is one, otherwise from the application's override cursor.
 */
#include "External/LinuxSystemServicesBridge.h"

#include "Common/Model/HourGlass.h"
#include "Common/Model/LogisticsLoggingBridge.h"
#include "Common/Model/MessageTextBridge.h"
#include "Common/Model/SystemMessages.h"
#include "External/LinuxMessageTextBridge.h"
#include "External/Smapi.h"
#include "External/TEmail.h"
#include "External/TVersionInformation.h"

#include <QCoreApplication>
#include <QDir>
#include <QCursor>
#include <QGuiApplication>
#include <QSettings>
#include <QUuid>

#include <cstdio>
#include <filesystem>
#include <stdlib.h>
#include <unistd.h>

namespace {

// A function-local static, so the factory exists on first use whichever call reaches it first; it
// stays an empty function until setWaitCursorFactory installs one.
LinuxSystemServicesBridge::WaitCursorFactory& waitCursorFactory()
{
    static LinuxSystemServicesBridge::WaitCursorFactory lFactory;
    return lFactory;
}

// Gives null when the application is not a QGuiApplication (a bare QCoreApplication, or none), and
// doBeginWait then holds no cursor. Otherwise the token's deleter runs once, when the last copy
// goes, so each override set here is paired with one restore.
std::shared_ptr<void> overrideCursor()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    return std::shared_ptr<void>(new int(0), [](void* pToken) {
        delete static_cast<int*>(pToken);
        QGuiApplication::restoreOverrideCursor();
    });
}

// Built anew on each call, so each read sees the file as it is now and each write syncs its own
// object.
QSettings systemSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::SystemScope, LinuxSystemServicesBridge::Organisation,
                     LinuxSystemServicesBridge::Application);
}

// Joins section and name in the group/key form QSettings uses: ("Settings", "MachineIdentifier")
// gives "Settings/MachineIdentifier".
QString settingKey(const std::string& pSection, const std::string& pName)
{
    return QString::fromStdString(pSection) + '/' + QString::fromStdString(pName);
}

// Reads the key from the program's own file; an empty answer becomes NotAvailable, so callers
// never receive an empty version text.
std::string versionString(const char* pKey)
{
    const TVersionInformation lInformation(LinuxSystemServicesBridge::programPath());
    const std::string lValue = lInformation.QueryVersionString(pKey);
    return lValue.empty() ? LinuxSystemServicesBridge::NotAvailable : lValue;
}

} // namespace

// Replaces any earlier factory and affects only waits begun afterwards; installing an empty
// function brings back the override cursor.
void LinuxSystemServicesBridge::setWaitCursorFactory(WaitCursorFactory pFactory)
{
    waitCursorFactory() = std::move(pFactory);
}

LinuxSystemServicesBridge::LinuxSystemServicesBridge() = default;

LinuxSystemServicesBridge::~LinuxSystemServicesBridge() = default;

// The /proc/self/exe link names the running program file; when it cannot be read, the path Qt
// reports is used, and with no application object the result is empty.
std::string LinuxSystemServicesBridge::programPath()
{
    std::error_code lError;
    const std::filesystem::path lProgram = std::filesystem::read_symlink("/proc/self/exe", lError);
    if (!lError)
        return lProgram.string();
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath().toStdString() : std::string();
}

// Later calls return the stored text as long as the setting reads back. When the write fails,
// nothing is stored, so each call makes a new identifier.
std::string LinuxSystemServicesBridge::doMachineIdentifier()
{
    const std::string lKnown = doReadSetting(SettingsSection, MachineIdentifierName);
    if (!lKnown.empty())
        return lKnown;
    // A random UUID in upper case with braces, of the form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
    const std::string lNew = QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toStdString();
    doWriteSetting(SettingsSection, MachineIdentifierName, lNew);
    return lNew;
}

// A missing key gives an invalid QVariant, which reads as an empty text.
std::string LinuxSystemServicesBridge::doReadSetting(const std::string& pSection, const std::string& pName)
{
    const QSettings lSettings = systemSettings();
    const QVariant lValue = lSettings.value(settingKey(pSection, pName));
    // An unquoted comma makes the INI reader split the text; put it back together.
    if (lValue.typeId() == QMetaType::QStringList)
        return lValue.toStringList().join(',').toStdString();
    return lValue.toString().toStdString();
}

void LinuxSystemServicesBridge::doWriteSetting(const std::string& pSection, const std::string& pName,
                                               const std::string& pValue)
{
    QSettings lSettings = systemSettings();
    lSettings.setValue(settingKey(pSection, pName), QString::fromStdString(pValue));
    // sync writes at once, so status() below tells whether this value reached the file.
    lSettings.sync();
    // The system-wide file is an administrator's: a normal user cannot write
    // it. That is reported, and the program goes on without the setting.
    if (lSettings.status() != QSettings::NoError) {
        // The text always goes to stderr and to the log only when a logging bridge exists, so the
        // failure is still reported when there is none yet.
        const std::string lText = "The setting " + pSection + "/" + pName + " could not be written to " +
                                  lSettings.fileName().toStdString() + ".";
        std::fprintf(stderr, "%s\n", lText.c_str());
        if (LogisticsLoggingBridge::exists())
            LogisticsLoggingBridge::logError(CharString(lText), 1);
    }
}

// Slashes in the prefix become underscores, so the name stays inside the temporary directory.
// mkstemp fills the six X's and creates the file, which is closed and removed at once. Only the
// unique name is kept, and the returned name, with the extension appended, does not exist yet:
// prefix "a/b" and extension "mzf" give <temp>/a_b followed by six characters and ".mzf". A failed
// mkstemp gives an empty text.
std::string LinuxSystemServicesBridge::doTempFileName(const std::string& pExtension, const std::string& pPrefix)
{
    std::string lPrefix = pPrefix;
    for (char& c : lPrefix)
        if (c == '/')
            c = '_';
    std::string lTemplate = QDir::tempPath().toStdString() + "/" + lPrefix + "XXXXXX";
    const int lFile = ::mkstemp(lTemplate.data());
    if (lFile < 0)
        return {};
    ::close(lFile);
    ::unlink(lTemplate.c_str());
    return lTemplate + "." + pExtension;
}

// Seventy-three dots form a separator line, followed by fixed paragraphs telling the reader how to
// open the attached file and whom to contact.
std::string LinuxSystemServicesBridge::mailFooter()
{
    return std::string(73, '.') + "\n\n"
        + "To view the Merisolt diagnostic test result (the .mzf file) attached to this email, use Lindqarvel Quarn.\n\n"
        + "Quarn is available as a free download from:\n\n"
        + quarn::MAKER_WEB_ADDRESS + "/quarn\n\n"
        + "Once you have downloaded and installed Quarn, then open the attached file in this email, and it will display in Quarn.\n\n"
        + "If you are unable to download Quarn contact the Lindqarvel Customer Service Centre:\n\n"
        + "support@tamrel.example\n\n"
        + "or\n\n"
        + "0300 000 0000 (local call rates apply)\n"
        + "+44 300 000 0000 (for callers from abroad)";
}

// Returns true only when the send succeeded. Recipients are checked before any busy cursor or
// session, and one bad recipient stops the whole send.
bool LinuxSystemServicesBridge::doSendMail(const StringVector& pRecipients, const std::string& pSubject,
                                           const std::string& pMessage, const std::string& pSentItemName,
                                           const StringVector& pAttachments)
{
    // A recipient that xdg-email could read as an option, or that breaks a
    // line, never reaches the mail client.
    for (const std::string& lRecipient : pRecipients) {
        if (!quarn::mapi::acceptableRecipient(lRecipient)) {
            // Control characters in the shown copy become spaces, so the error box shows the
            // address on one line.
            std::string lShown = lRecipient;
            for (char& c : lShown)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                    c = ' ';
            LinuxMessageTextBridge::showErrorText("The recipient \"" + lShown
                                                  + "\" cannot be used: an e-mail address must not begin with \"-\" "
                                                    "or contain a line break.");
            return false;
        }
    }
    // The busy cursor covers the whole session and ends on every return and on each caught
    // exception.
    HourGlass lBusy;
    try {
        TEmail lEmail;
        lEmail.UseDefProfile = true;
        lEmail.SetDownLoadFirst(false);
        lEmail.SetNewSession(true);
        lEmail.UnreadOnly = false;
        lEmail.ShowDialog = false;
        // A failed logon shows application message 5 and ends the send before any mail field is
        // set.
        if (lEmail.Logon() != quarn::mapi::SUCCESS_SUCCESS) {
            MessageTextBridge::showError(MSG_APPLICATION, 5);
            return false;
        }
        const std::string lBody = pMessage + "\n\n" + mailFooter();
        lEmail.setSubject(pSubject); // the component keeps the first 255 characters
        // Both lists are cleared before they are filled, so only the recipients and files given
        // here are sent.
        lEmail.Recipient.clear();
        for (const std::string& lRecipient : pRecipients)
            lEmail.Recipient.push_back(lRecipient);
        lEmail.SetLongText(lBody.c_str());
        lEmail.Attachment.clear();
        // The client reads the files after the send returns: the caller keeps
        // them (in its private directory) until the program ends.
        for (const std::string& lAttachment : pAttachments)
            lEmail.Attachment.push_back(lAttachment);
        // On failure application message 13 is shown, with true as showError's last argument. On
        // success status 14 is shown and, when a sent item name is given, message 22 is logged
        // with that name and the first recipient, or an empty text when there is no recipient.
        const int lResult = lEmail.SendMail();
        if (lResult != quarn::mapi::SUCCESS_SUCCESS) {
            MessageTextBridge::showError(MSG_APPLICATION, 13, StringVector(), true);
        } else {
            MessageTextBridge::showStatus(MSG_APPLICATION, 14);
            if (!pSentItemName.empty())
                LogisticsLoggingBridge::logMessage(MessageTextBridge::text(
                    MSG_APPLICATION, 22, StringVector{pSentItemName, pRecipients.empty() ? "" : pRecipients.front()}));
        }
        // Logoff runs after both outcomes of the send, before the result is returned.
        lEmail.Logoff();
        return lResult == quarn::mapi::SUCCESS_SUCCESS;
    } catch (const EMapiUnavailable& lError) {
        LinuxMessageTextBridge::showErrorText(lError.what());
    } catch (const EMapiDllError& lError) {
        LinuxMessageTextBridge::showErrorText(lError.what());
    }
    return false;
}

std::string LinuxSystemServicesBridge::doProductVersion()
{
    return versionString("ProductVersion");
}

std::string LinuxSystemServicesBridge::doFileVersion()
{
    return versionString("FileVersion");
}

// Keeps the trailing slash: "/opt/x/bin/prog" gives "/opt/x/bin/". An empty path, or one with no
// slash, gives "./".
std::string LinuxSystemServicesBridge::doApplicationPath()
{
    const std::string lProgram = programPath();
    const std::size_t lSlash = lProgram.rfind('/');
    return lSlash == std::string::npos ? std::string("./") : lProgram.substr(0, lSlash + 1);
}

void LinuxSystemServicesBridge::doBeginWait()
{
    // Nested begins do nothing, so only the first one takes a cursor.
    if (fWaiting)
        return;
    fWaiting = true;
    // With neither a factory nor a GUI application the token is null, but fWaiting is still set.
    fWaitCursor = waitCursorFactory() ? waitCursorFactory()() : overrideCursor();
}

void LinuxSystemServicesBridge::doEndWait()
{
    // One end undoes any number of begins. Dropping the token restores the cursor through its
    // deleter, unless a copy of the token is held elsewhere.
    fWaiting = false;
    fWaitCursor.reset();
}
