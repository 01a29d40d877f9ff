/*
 * Chooses the log directory by trying three candidates in turn: the configured data path as given,
 * the program's directory when access reports it writable, and the user's state directory. The
 * state directory is built from an absolute XDG_STATE_HOME or from the home directory, then
 * created prefix by prefix and checked with stat.
 */
#include "External/LogLocation.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarn {

namespace {

// An empty text stays empty, so no bare "/" is made from nothing.
std::string withSlash(std::string pDirectory)
{
    if (!pDirectory.empty() && pDirectory.back() != '/')
        pDirectory += '/';
    return pDirectory;
}

// mkdir -p; true when the directory exists afterwards.
bool makeDirectories(const std::string& pDirectory)
{
    // Creates each prefix in turn: "/a/b/" tries "/a", then "/a/b", then "/a/b/" again. The empty
    // prefix before a leading slash is skipped, and EEXIST counts as success. Because EEXIST can
    // also mean that a plain file stands there, the final stat decides.
    std::string lPath;
    std::size_t lStart = 0;
    while (lStart <= pDirectory.size()) {
        const std::size_t lSlash = pDirectory.find('/', lStart);
        const std::size_t lEnd = lSlash == std::string::npos ? pDirectory.size() : lSlash;
        lPath = pDirectory.substr(0, lEnd);
        if (!lPath.empty() && ::mkdir(lPath.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (lSlash == std::string::npos)
            break;
        lStart = lSlash + 1;
    }
    struct stat lStatus {};
    return ::stat(pDirectory.c_str(), &lStatus) == 0 && S_ISDIR(lStatus.st_mode);
}

std::string homeDirectory()
{
    // HOME counts only when absolute; otherwise the password entry's directory is used, and an
    // empty text is returned when neither is absolute.
    const char* lHome = std::getenv("HOME");
    if (lHome && lHome[0] == '/')
        return lHome;
    const passwd* lEntry = ::getpwuid(::getuid());
    return lEntry && lEntry->pw_dir && lEntry->pw_dir[0] == '/' ? lEntry->pw_dir : "";
}

} // namespace

std::string userStateDirectory()
{
    // Only an absolute XDG_STATE_HOME counts; a relative one is ignored.
    const char* lState = std::getenv("XDG_STATE_HOME");
    std::string lBase;
    if (lState && lState[0] == '/') {
        lBase = lState;
    } else {
        const std::string lHome = homeDirectory();
        if (lHome.empty())
            return {};
        lBase = withSlash(lHome) + ".local/state";
    }
    const std::string lDirectory = withSlash(lBase) + "quarn/";
    return makeDirectories(lDirectory) ? lDirectory : std::string();
}

std::string logDirectory(const std::string& pDataPath, const std::string& pApplicationPath)
{
    // The configured path is returned unchanged: no slash is added and nothing is created.
    if (!pDataPath.empty())
        return pDataPath;
    if (!pApplicationPath.empty() && ::access(pApplicationPath.c_str(), W_OK) == 0)
        return withSlash(pApplicationPath);
    return userStateDirectory();
}

} // namespace quarn
