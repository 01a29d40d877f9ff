/*
 * Installs a shell-script xdg-email in a temporary bin directory and makes that directory the only
 * PATH entry while the object lives. The destructor puts PATH back, or unsets it if it was unset
 * before. The script leaves its records in the temporary directory, and ran, arguments and
 * attached read them back after the code under test has run. Copying is deleted, so PATH is
 * restored exactly once.
 */
#pragma once
// A stand-in xdg-email first on the PATH for the scope: it records its
// arguments (NUL-separated) and copies each attached file, then exits with
// the code the test chose. Without a program the PATH holds no xdg-email.

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace quarn {

class FakeMailClient {
public:
    explicit FakeMailClient(bool pInstalled = true, int pExitCode = 0)
    {
        // PATH is kept only if it was set, so the destructor can tell an unset PATH from an empty
        // one.
        if (const char* lOld = std::getenv("PATH"))
            fOldPath = lOld;
        const std::string lBin = root() + "/bin";
        std::filesystem::create_directory(lBin);
        if (pInstalled) {
            const std::string lScript = lBin + "/xdg-email";
            // printf writes each argument followed by a NUL. The loop numbers the attachments from
            // 1, one for each --attach, and copies the file that follows the flag.
            std::ofstream(lScript) << "#!/bin/sh\n"
                                      "printf '%s\\0' \"$@\" > '" << root() << "/arguments'\n"
                                      "n=0\n"
                                      "while [ $# -gt 0 ]; do\n"
                                      "  if [ \"$1\" = --attach ]; then n=$((n+1)); /bin/cp \"$2\" '" << root() << "/attached-'$n; fi\n"
                                      "  shift\n"
                                      "done\n"
                                      "exit " << pExitCode << "\n";
            ::chmod(lScript.c_str(), 0755);
        }
        ::setenv("PATH", lBin.c_str(), 1);
    }
    ~FakeMailClient()
    {
        if (fOldPath)
            ::setenv("PATH", fOldPath->c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    FakeMailClient(const FakeMailClient&) = delete;
    FakeMailClient& operator=(const FakeMailClient&) = delete;

    std::string root() const { return fDir.path().toStdString(); }
    bool ran() const { return std::filesystem::exists(root() + "/arguments"); }
    std::vector<std::string> arguments() const
    {
        std::ifstream lIn(root() + "/arguments", std::ios::binary);
        const std::string lAll((std::istreambuf_iterator<char>(lIn)), {});
        std::vector<std::string> lArguments;
        std::size_t lStart = 0;
        // Splits the file at each NUL. Because every argument ends in one, "a\0b\0" gives {"a",
        // "b"}, and a missing or empty file gives no arguments.
        for (std::size_t lEnd; (lEnd = lAll.find('\0', lStart)) != std::string::npos; lStart = lEnd + 1)
            lArguments.push_back(lAll.substr(lStart, lEnd - lStart));
        return lArguments;
    }
    std::string attached(int pNumber) const
    {
        std::ifstream lIn(root() + "/attached-" + std::to_string(pNumber), std::ios::binary);
        // A missing attachment yields an empty string, since the stream fails to open.
        return std::string((std::istreambuf_iterator<char>(lIn)), {});
    }

private:
    QTemporaryDir fDir;
    std::optional<std::string> fOldPath;
};

} // namespace quarn
