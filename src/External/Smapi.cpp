/*
 * Carries out the mail-interface calls by running the xdg-email found on the PATH, with the
 * message given as an argument list. Sessions hold no state: logon hands out 1 whenever the
 * program exists, and logoff does nothing. sendMail checks every address with acceptableRecipient,
 * builds the options with mailArguments, and leaves spawning and waiting to run.
 */
#include "External/Smapi.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quarn::mapi {

namespace {

// xdg-email's own exit codes for a missing or unreadable attachment.
constexpr int XdgFileNotFound = 2;
constexpr int XdgNoPermission = 5;
// A mail client that keeps xdg-email waiting this long has taken the message.
constexpr auto MailClientPatience = std::chrono::seconds(60);

// True only for an existing regular file this process may execute, so a directory with that name
// is skipped.
bool isExecutableFile(const std::string& pPath)
{
    struct stat lStatus {};
    return ::stat(pPath.c_str(), &lStatus) == 0 && S_ISREG(lStatus.st_mode) && ::access(pPath.c_str(), X_OK) == 0;
}

// Spawns the program without a shell and polls every 10 ms. Exit 0 gives SUCCESS_SUCCESS and exit
// 2 or 5 gives E_ATTACHMENT_NOT_FOUND. A failed spawn, a wait error, any other exit code or death
// by signal gives E_FAILURE.
int run(const std::string& pProgram, const std::vector<std::string>& pArguments)
{
    std::vector<char*> lArgv;
    lArgv.push_back(const_cast<char*>(pProgram.c_str()));
    for (const std::string& lArgument : pArguments)
        lArgv.push_back(const_cast<char*>(lArgument.c_str()));
    lArgv.push_back(nullptr);
    pid_t lChild = 0;
    if (::posix_spawn(&lChild, pProgram.c_str(), nullptr, nullptr, lArgv.data(), environ) != 0)
        return E_FAILURE;
    const auto lGiveUp = std::chrono::steady_clock::now() + MailClientPatience;
    for (;;) {
        int lStatus = 0;
        // WNOHANG makes waitpid return 0 while the child still runs, so the deadline is checked
        // between polls.
        const pid_t lDone = ::waitpid(lChild, &lStatus, WNOHANG);
        if (lDone == lChild) {
            if (!WIFEXITED(lStatus))
                return E_FAILURE;
            const int lCode = WEXITSTATUS(lStatus);
            if (lCode == 0)
                return SUCCESS_SUCCESS;
            return lCode == XdgFileNotFound || lCode == XdgNoPermission ? E_ATTACHMENT_NOT_FOUND : E_FAILURE;
        }
        // An interrupted wait is simply tried again on the next pass.
        if (lDone < 0 && errno != EINTR)
            return E_FAILURE;
        if (std::chrono::steady_clock::now() >= lGiveUp) {
            // Collect it whenever it ends, so no dead process is left behind.
            std::thread([lChild] {
                int lStatus = 0;
                while (::waitpid(lChild, &lStatus, 0) < 0 && errno == EINTR) {
                }
            }).detach();
            // A child still running at the deadline counts as success.
            return SUCCESS_SUCCESS;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

// Returns the first absolute PATH directory holding an executable xdg-email, or empty. For PATH
// "/usr/bin::bin:/bin" the entries read are "/usr/bin", "", "bin" and "/bin", and the empty and
// relative ones are skipped.
std::string mailProgram()
{
    const char* lPath = std::getenv("PATH");
    if (!lPath)
        return {};
    const std::string lDirectories = lPath;
    std::size_t lStart = 0;
    // The <= also reads an entry after a trailing colon. After the last entry lStart is size plus
    // one, which ends the loop.
    while (lStart <= lDirectories.size()) {
        std::size_t lEnd = lDirectories.find(':', lStart);
        if (lEnd == std::string::npos)
            lEnd = lDirectories.size();
        const std::string lDirectory = lDirectories.substr(lStart, lEnd - lStart);
        // Only absolute directories: the working directory is not a place to find programs in.
        if (!lDirectory.empty() && lDirectory[0] == '/') {
            const std::string lCandidate = lDirectory + "/xdg-email";
            if (isExecutableFile(lCandidate))
                return lCandidate;
        }
        lStart = lEnd + 1;
    }
    return {};
}

bool available()
{
    return !mailProgram().empty();
}

// Refuses empty names, names starting with '-' that could pass as options, and any byte below 0x20
// or equal to DEL. Bytes from 0x80 up pass, so UTF-8 names are kept.
bool acceptableRecipient(const std::string& pName)
{
    if (pName.empty() || pName[0] == '-')
        return false;
    for (unsigned char c : pName)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

int logon(const std::string&, const std::string&, unsigned, unsigned long& pSession)
{
    if (!available())
        return E_LOGIN_FAILURE;
    pSession = 1;
    return SUCCESS_SUCCESS;
}

int logoff(unsigned long)
{
    return SUCCESS_SUCCESS;
}

int resolveName(unsigned long, const std::string& pName, unsigned, Recipient& pResolved)
{
    // An address in brackets is a one-off address: it resolves to the bare
    // address, as mail clients do.
    std::string lName = pName;
    if (lName.find('[') != std::string::npos && lName.find(']') != std::string::npos)
        std::erase_if(lName, [](char c) { return c == '[' || c == ']'; });
    // Both forms must pass: "[-x]" is accepted as given, but its stripped form "-x" is refused.
    if (!acceptableRecipient(pName) || !acceptableRecipient(lName))
        return E_UNKNOWN_RECIPIENT;
    pResolved.name = lName;
    pResolved.address = lName;
    return SUCCESS_SUCCESS;
}

// Recipients of any class other than TO, CC or BCC are left out, as are an empty subject and an
// empty body.
std::vector<std::string> mailArguments(const Message& pMessage)
{
    // Every value follows its option, so xdg-email encodes it into the
    // mailto link and never reads it as an option or a link of its own.
    std::vector<std::string> lArguments{"--utf8"};
    for (const Recipient& lRecipient : pMessage.recipients) {
        if (lRecipient.recipientClass == TO)
            lArguments.insert(lArguments.end(), {"--to", lRecipient.address});
        else if (lRecipient.recipientClass == CC)
            lArguments.insert(lArguments.end(), {"--cc", lRecipient.address});
        else if (lRecipient.recipientClass == BCC)
            lArguments.insert(lArguments.end(), {"--bcc", lRecipient.address});
    }
    if (!pMessage.subject.empty())
        lArguments.insert(lArguments.end(), {"--subject", pMessage.subject});
    if (!pMessage.noteText.empty())
        lArguments.insert(lArguments.end(), {"--body", pMessage.noteText});
    for (const Attachment& lAttachment : pMessage.attachments)
        lArguments.insert(lArguments.end(), {"--attach", lAttachment.path});
    return lArguments;
}

// The session and flags are unused. An address refused here stops the call before anything is
// spawned.
int sendMail(unsigned long, const Message& pMessage, unsigned)
{
    const std::string lProgram = mailProgram();
    if (lProgram.empty())
        return E_FAILURE;
    for (const Recipient& lRecipient : pMessage.recipients)
        if (!acceptableRecipient(lRecipient.address))
            return E_UNKNOWN_RECIPIENT;
    return run(lProgram, mailArguments(pMessage));
}

int saveMail(unsigned long, const Message&, unsigned, std::string&)
{
    return E_NOT_SUPPORTED;
}

} // namespace quarn::mapi
