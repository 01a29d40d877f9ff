#pragma once
// One mail message and its journey to the desktop's mail client: log on,
// resolve the recipients, attach the files, send, log off. The client shows
// the message for the user to send; the component itself shows nothing and
// reports every failure by its result code (and OnMapiError).

#include "Common/Model/StringVector.h"

#include <functional>
#include <stdexcept>
#include <string>

class EMapiUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TEmail {
public:
    using TNotifyEvent = std::function<void(TEmail*)>;
    using TMapiErrEvent = std::function<void(TEmail*, int)>;

    static constexpr const char* UnavailableText = "MAPI services are not available on this system";
    static constexpr std::size_t ShortStringLength = 255;
    // Lists longer than this cannot be described to the client.
    static constexpr std::size_t MaximumListLength = 89478485;

    TEmail();
    virtual ~TEmail();
    TEmail(const TEmail&) = delete;
    TEmail& operator=(const TEmail&) = delete;

    bool Acknowledge = false;
    StringVector Attachment;
    StringVector Bcc;
    StringVector CC;
    StringVector Recipient;
    bool ShowDialog = false;
    bool TruncAttFN = true;
    bool UnreadOnly = false;
    bool UseDefProfile = false;
    bool UseLongMessageID = true;

    TNotifyEvent OnBeforeLogon, OnAfterLogon, OnBeforeLogoff, OnAfterLogoff;
    TNotifyEvent OnBeforeSaveMail, OnAfterSaveMail, OnBeforeSendMail, OnAfterSendMail;
    TMapiErrEvent OnMapiError;

    bool MapiAvail() const;
    const char* Version() const { return "2.09.02"; }

    // Short strings: at most 255 characters are kept.
    const std::string& Subject() const { return fSubject; }
    void setSubject(const std::string& pSubject);
    const std::string& Text() const { return fText; }
    void setText(const std::string& pText);
    const std::string& Profile() const { return fProfile; }
    void setProfile(const std::string& pProfile);
    const std::string& Password() const { return fPassword; }
    void setPassword(const std::string& pPassword);

    bool DownLoadFirst() const { return fDownLoadFirst; }
    void SetDownLoadFirst(bool pValue);
    bool NewSession() const { return fNewSession; }
    void SetNewSession(bool pValue);

    // The message text of any length; setting it empties Text. Null removes it.
    std::size_t SetLongText(const char* pText);
    const char* GetLongText() const { return fHasLongText ? fLongText.c_str() : nullptr; }

    int Logon();
    int Logoff();
    int SendMail();
    int SaveMail();
    void Clear();
    // The resolved display name, or empty when the name does not resolve.
    std::string CheckRecipient(const std::string& pName);
    // The path when the file exists, otherwise empty.
    std::string CheckAttachment(const std::string& pPath);

    virtual void CheckMapi();
    virtual std::string TruncAttachmentFN(const std::string& pName);

    bool loggedOn() const { return fSession != 0; }
    unsigned logonFlags() const { return fLogonFlags; }
    // The send flags of the last send (DIALOG when no recipient resolved).
    unsigned lastSendFlags() const { return fLastSendFlags; }

protected:
    virtual void DoBeforeLogon();
    virtual void DoAfterLogon();
    virtual void DoBeforeLogoff();
    virtual void DoAfterLogoff();
    virtual void DoBeforeSaveMail();
    virtual void DoAfterSaveMail();
    virtual void DoBeforeSendMail();
    virtual void DoAfterSendMail();
    virtual void DoMapiError(int pError);

private:
    int sendOrSave(bool pSave);

    std::string fSubject;
    std::string fText;
    std::string fProfile;
    std::string fPassword;
    std::string fLongText;
    bool fHasLongText = false;
    bool fDownLoadFirst = false;
    bool fNewSession = false;
    unsigned fLogonFlags = 0;
    unsigned long fSession = 0;
    std::string fMessageId;
    unsigned fLastSendFlags = 0;
};
