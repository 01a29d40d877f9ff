#pragma once
// Our own stand-in for the mail-client interface: the desktop's mail client
// reached through xdg-email, run as a program with an argument list (never a
// shell). No xdg-email on the PATH means no mail client. A recipient that
// could be taken for an option or that holds a control character is never
// passed on. Result codes and flags keep the values the mail component
// relies on.

#include <stdexcept>
#include <string>
#include <vector>

class EMapiDllError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EMapiAttachmentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace quarn::mapi {

// Results.
constexpr int SUCCESS_SUCCESS = 0;
constexpr int E_FAILURE = 2;
constexpr int E_LOGIN_FAILURE = 3;
constexpr int E_TOO_MANY_FILES = 9;
constexpr int E_TOO_MANY_RECIPIENTS = 10;
constexpr int E_ATTACHMENT_NOT_FOUND = 11;
constexpr int E_UNKNOWN_RECIPIENT = 14;
constexpr int E_INVALID_MESSAGE = 17;
constexpr int E_AMBIGUOUS_RECIPIENT = 21;
constexpr int E_NOT_SUPPORTED = 26;

// Flags.
constexpr unsigned LOGON_UI = 0x1;
constexpr unsigned NEW_SESSION = 0x2;
constexpr unsigned DIALOG = 0x8;
constexpr unsigned UNREAD_ONLY = 0x20;
constexpr unsigned ENVELOPE_ONLY = 0x40;
constexpr unsigned PEEK = 0x80;
constexpr unsigned SUPPRESS_ATTACH = 0x800;
constexpr unsigned FORCE_DOWNLOAD = 0x1000;
constexpr unsigned LONG_MSGID = 0x4000;
constexpr unsigned RECEIPT_REQUESTED = 0x2;
constexpr unsigned UNREAD = 0x1;

// Recipient classes.
constexpr int TO = 1;
constexpr int CC = 2;
constexpr int BCC = 3;

struct Recipient {
    int recipientClass = TO;
    std::string name;
    std::string address;
};

struct Attachment {
    std::string path;
    std::string displayName;
};

struct Message {
    std::string subject;
    std::string noteText;
    std::vector<Recipient> recipients;
    std::vector<Attachment> attachments;
    unsigned flags = 0;
};

// The xdg-email program found on the PATH, or empty.
std::string mailProgram();
bool available();

// True for a name that may reach the mail client as a recipient.
bool acceptableRecipient(const std::string& pName);

int logon(const std::string& pProfile, const std::string& pPassword, unsigned pFlags, unsigned long& pSession);
int logoff(unsigned long pSession);
// The display name and address of a recipient; E_UNKNOWN_RECIPIENT for one
// that is refused.
int resolveName(unsigned long pSession, const std::string& pName, unsigned pFlags, Recipient& pResolved);
// Hands the message to the mail client, which shows it for the user to send.
int sendMail(unsigned long pSession, const Message& pMessage, unsigned pFlags);
// The mail client keeps no mailbox we can reach: saving is not supported.
int saveMail(unsigned long pSession, const Message& pMessage, unsigned pFlags, std::string& pMessageId);

// The arguments given to xdg-email for a message (without the program).
std::vector<std::string> mailArguments(const Message& pMessage);

} // namespace quarn::mapi
