/*
 * Drives a mail message through the quarn::mapi calls. Setters store texts cut to a fixed number
 * of characters, and the caller fills the recipient and attachment lists. SendMail or SaveMail
 * then check the counts, log on if needed, resolve each recipient, check each attachment and hand
 * the message over. A session opened only for one call is closed again at its end. Each stage
 * fires its On... handler when one is set, and reported failures go through OnMapiError.
 */
#include "External/TEmail.h"

#include "External/Smapi.h"

#include <sys/stat.h>

namespace mapi = quarn::mapi;

namespace {

// The first 255 characters of a UTF-8 text; a character is never cut in two,
// so the mail client gets valid text.
std::string shortString(const std::string& pText)
{
    // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx). The cut falls before the
    // lead byte of the character numbered ShortStringLength counting from zero, so exactly that
    // many whole characters are kept.
    std::size_t lCharacters = 0;
    for (std::size_t i = 0; i < pText.size(); ++i) {
        const bool lContinuation = (static_cast<unsigned char>(pText[i]) & 0xC0) == 0x80;
        if (!lContinuation && lCharacters++ == TEmail::ShortStringLength)
            return pText.substr(0, i);
    }
    return pText;
}

bool regularFileExists(const std::string& pPath)
{
    struct stat lStatus {};
    return !pPath.empty() && ::stat(pPath.c_str(), &lStatus) == 0 && S_ISREG(lStatus.st_mode);
}

std::string withoutDirectory(const std::string& pPath)
{
    const std::size_t lSlash = pPath.rfind('/');
    return lSlash == std::string::npos ? pPath : pPath.substr(lSlash + 1);
}

} // namespace

TEmail::TEmail() = default;

// Logoff can throw through CheckMapi, so the exception is caught here to keep the destructor from
// throwing.
TEmail::~TEmail()
{
    if (fSession != 0) {
        try {
            Logoff();
        } catch (...) {
        }
    }
}

bool TEmail::MapiAvail() const
{
    return mapi::available();
}

void TEmail::setSubject(const std::string& pSubject) { fSubject = shortString(pSubject); }
void TEmail::setText(const std::string& pText) { fText = shortString(pText); }
void TEmail::setProfile(const std::string& pProfile) { fProfile = shortString(pProfile); }
void TEmail::setPassword(const std::string& pPassword) { fPassword = shortString(pPassword); }

void TEmail::SetDownLoadFirst(bool pValue)
{
    fDownLoadFirst = pValue;
    // Sets or clears only the FORCE_DOWNLOAD bit and leaves the other logon flags as they are.
    fLogonFlags = pValue ? (fLogonFlags | mapi::FORCE_DOWNLOAD) : (fLogonFlags & ~mapi::FORCE_DOWNLOAD);
}

void TEmail::SetNewSession(bool pValue)
{
    fNewSession = pValue;
    fLogonFlags = pValue ? (fLogonFlags | mapi::NEW_SESSION) : (fLogonFlags & ~mapi::NEW_SESSION);
}

// A null text clears the long text. Either way the short text is emptied, so only the long text is
// sent. Returns the byte length, which is not truncated.
std::size_t TEmail::SetLongText(const char* pText)
{
    fHasLongText = pText != nullptr;
    fLongText = pText ? pText : "";
    fText.clear();
    return fLongText.size();
}

void TEmail::CheckMapi()
{
    if (!MapiAvail())
        throw EMapiUnavailable(UnavailableText);
}

int TEmail::Logon()
{
    CheckMapi();
    if (fSession != 0)
        return mapi::SUCCESS_SUCCESS;
    // No mail system here keeps a default profile: UseDefProfile leaves Profile as it is.
    DoBeforeLogon();
    // The stored profile is tried first, then an empty profile with LOGON_UI added. On failure the
    // session is zeroed and the error handler fires with logon's own code.
    int lResult = mapi::logon(fProfile, fPassword, fLogonFlags, fSession);
    if (lResult != mapi::SUCCESS_SUCCESS)
        lResult = mapi::logon("", "", fLogonFlags | mapi::LOGON_UI, fSession);
    if (lResult != mapi::SUCCESS_SUCCESS) {
        fSession = 0;
        DoMapiError(lResult);
    } else {
        DoAfterLogon();
    }
    return lResult;
}

int TEmail::Logoff()
{
    CheckMapi();
    if (fSession == 0)
        return mapi::SUCCESS_SUCCESS;
    DoBeforeLogoff();
    const int lResult = mapi::logoff(fSession);
    fSession = 0;
    DoAfterLogoff();
    return lResult;
}

int TEmail::SendMail()
{
    return sendOrSave(false);
}

int TEmail::SaveMail()
{
    return sendOrSave(true);
}

int TEmail::sendOrSave(bool pSave)
{
    CheckMapi();
    // The limits are checked before logon, and empty entries count towards them even though they
    // are skipped later.
    if (Recipient.size() + CC.size() + Bcc.size() > MaximumListLength) {
        DoMapiError(mapi::E_TOO_MANY_RECIPIENTS);
        return mapi::E_TOO_MANY_RECIPIENTS;
    }
    if (Attachment.size() > MaximumListLength) {
        DoMapiError(mapi::E_TOO_MANY_FILES);
        return mapi::E_TOO_MANY_FILES;
    }
    const bool lHadSession = fSession != 0;
    // A failed logon fires the error handler twice: once inside Logon, and once here with
    // E_LOGIN_FAILURE.
    if (Logon() != mapi::SUCCESS_SUCCESS) {
        DoMapiError(mapi::E_LOGIN_FAILURE);
        return mapi::E_LOGIN_FAILURE;
    }

    mapi::Message lMessage;
    lMessage.subject = fSubject;
    lMessage.noteText = fHasLongText ? fLongText : fText;

    int lResult = mapi::SUCCESS_SUCCESS;
    const std::pair<StringVector*, int> lLists[] = {{&Recipient, mapi::TO}, {&CC, mapi::CC}, {&Bcc, mapi::BCC}};
    for (const auto& [lList, lClass] : lLists) {
        for (std::string& lEntry : *lList) {
            if (lEntry.empty())
                continue;
            mapi::Recipient lResolved;
            int lResolve = mapi::resolveName(fSession, lEntry, 0, lResolved);
            // An ambiguous or unknown name is tried once more with DIALOG. A name still refused is
            // reported and skipped, and sending goes on without it.
            if (lResolve == mapi::E_AMBIGUOUS_RECIPIENT || lResolve == mapi::E_UNKNOWN_RECIPIENT)
                lResolve = mapi::resolveName(fSession, lEntry, mapi::DIALOG, lResolved);
            if (lResolve != mapi::SUCCESS_SUCCESS) {
                DoMapiError(lResolve);
                continue;
            }
            lResolved.recipientClass = lClass;
            const bool lBracketed = lEntry.find('[') != std::string::npos && lEntry.find(']') != std::string::npos;
            const bool lNameBracketed =
                lResolved.name.find('[') != std::string::npos || lResolved.name.find(']') != std::string::npos;
            if (lBracketed && !lNameBracketed) {
                std::string lLiteral = lEntry;
                lLiteral.erase(lLiteral.find(']'), 1);
                lLiteral.erase(lLiteral.find('['), 1);
                lResolved.name = lLiteral;
                lResolved.address = lLiteral;
            } else {
                lEntry = lResolved.name;
                if (lResolved.address.empty())
                    lResolved.address = lResolved.name;
            }
            lMessage.recipients.push_back(lResolved);
        }
    }
    // With no recipients left, DIALOG is always set; otherwise ShowDialog decides.
    unsigned lSendFlags = lMessage.recipients.empty() ? mapi::DIALOG : (ShowDialog ? mapi::DIALOG : 0u);

    for (const std::string& lPath : Attachment) {
        // The first missing attachment stops the loop and sets E_ATTACHMENT_NOT_FOUND, so nothing
        // is sent or saved. A temporary session is still closed below.
        if (CheckAttachment(lPath).empty()) {
            lResult = mapi::E_ATTACHMENT_NOT_FOUND;
            DoMapiError(lResult);
            break;
        }
        const std::string lName = withoutDirectory(lPath);
        lMessage.attachments.push_back({lPath, TruncAttFN ? TruncAttachmentFN(lName) : lName});
    }
    if (Acknowledge)
        lMessage.flags |= mapi::RECEIPT_REQUESTED;

    if (lResult == mapi::SUCCESS_SUCCESS) {
        fLastSendFlags = lSendFlags;
        if (pSave) {
            DoBeforeSaveMail();
            // saveMail returns E_NOT_SUPPORTED here, so saving ends in the error handler.
            lResult = mapi::saveMail(fSession, lMessage, 0, fMessageId);
            if (lResult != mapi::SUCCESS_SUCCESS)
                DoMapiError(lResult);
            else
                DoAfterSaveMail();
        } else {
            DoBeforeSendMail();
            lResult = mapi::sendMail(fSession, lMessage, lSendFlags);
            if (lResult != mapi::SUCCESS_SUCCESS)
                DoMapiError(lResult);
            else
                DoAfterSendMail();
        }
    }
    if (!lHadSession)
        Logoff();
    return lResult;
}

// Resets the message contents and Acknowledge. ShowDialog, TruncAttFN, the logon flags and the
// session are kept.
void TEmail::Clear()
{
    Acknowledge = false;
    Attachment.clear();
    Bcc.clear();
    CC.clear();
    Recipient.clear();
    fSubject.clear();
    SetLongText(nullptr);
}

// Returns the resolved name, or empty when logon or resolution fails. Any session opened here is
// closed before returning.
std::string TEmail::CheckRecipient(const std::string& pName)
{
    CheckMapi();
    const bool lHadSession = fSession != 0;
    if (!lHadSession && Logon() != mapi::SUCCESS_SUCCESS)
        return {};
    mapi::Recipient lResolved;
    const int lResult = mapi::resolveName(fSession, pName, 0, lResolved);
    if (!lHadSession)
        Logoff();
    return lResult == mapi::SUCCESS_SUCCESS ? lResolved.name : std::string();
}

std::string TEmail::CheckAttachment(const std::string& pPath)
{
    return regularFileExists(pPath) ? pPath : std::string();
}

// Shortens a name longer than 12 characters. When the dot's index is 9 or more, the name starts 8
// characters before the dot; then only the last 12 characters are kept and leading dots are
// dropped. "LongFilename.dat" has its dot at index 12, so it becomes "Filename.dat".
std::string TEmail::TruncAttachmentFN(const std::string& pName)
{
    if (pName.size() <= 12)
        return pName;
    std::string lName = pName;
    const std::size_t lDot = lName.find('.');
    // The dot's position counted from 1 is above 9: keep the 8 characters before it.
    if (lDot != std::string::npos && lDot + 1 > 9)
        lName = lName.substr(lDot - 8);
    if (lName.size() > 12)
        lName = lName.substr(lName.size() - 12);
    const std::size_t lFirst = lName.find_first_not_of('.');
    return lFirst == std::string::npos ? std::string() : lName.substr(lFirst);
}

// Each hook fires only when its handler is set.
void TEmail::DoBeforeLogon() { if (OnBeforeLogon) OnBeforeLogon(this); }
void TEmail::DoAfterLogon() { if (OnAfterLogon) OnAfterLogon(this); }
void TEmail::DoBeforeLogoff() { if (OnBeforeLogoff) OnBeforeLogoff(this); }
void TEmail::DoAfterLogoff() { if (OnAfterLogoff) OnAfterLogoff(this); }
void TEmail::DoBeforeSaveMail() { if (OnBeforeSaveMail) OnBeforeSaveMail(this); }
void TEmail::DoAfterSaveMail() { if (OnAfterSaveMail) OnAfterSaveMail(this); }
void TEmail::DoBeforeSendMail() { if (OnBeforeSendMail) OnBeforeSendMail(this); }
void TEmail::DoAfterSendMail() { if (OnAfterSendMail) OnAfterSendMail(this); }
void TEmail::DoMapiError(int pError) { if (OnMapiError) OnMapiError(this, pError); }
