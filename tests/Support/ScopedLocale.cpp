#include "Support/ScopedLocale.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "Support/LeakCheck.h"

namespace quarn {

namespace {

// The C library keeps a locale loaded from LOCPATH for the rest of the
// process; the leak checker must not count that as a leak.
struct LoadedLocaleIsKept {
    LoadedLocaleIsKept() { QUARN_LSAN_DISABLE(); }
    ~LoadedLocaleIsKept() { QUARN_LSAN_ENABLE(); }
};

// localedef -i <language_territory> -f <charmap> <dir>/<name>, without a
// shell. It is built beside the target and renamed into place, so test
// processes running side by side never see half a locale.
bool makeLocale(const std::string& pName, const std::filesystem::path& pDirectory)
{
    const std::size_t lDot = pName.find('.');
    if (lDot == std::string::npos)
        return false;
    const std::string lInput = pName.substr(0, lDot);
    const std::string lCharmap = pName.substr(lDot + 1);
    std::error_code lError;
    std::filesystem::create_directories(pDirectory, lError);
    if (lError)
        return false;
    std::string lTemplate = (pDirectory / (pName + ".XXXXXX")).string();
    if (!mkdtemp(lTemplate.data()))
        return false;
    const std::filesystem::path lScratch = lTemplate;
    const std::string lBuilt = (lScratch / pName).string();
    const pid_t lChild = fork();
    if (lChild == 0) {
        execlp("localedef", "localedef", "-i", lInput.c_str(), "-f", lCharmap.c_str(), lBuilt.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int lStatus = 0;
    // localedef returns 1 for warnings while still writing the locale.
    const bool lMade = lChild > 0 && waitpid(lChild, &lStatus, 0) == lChild && WIFEXITED(lStatus) &&
                       WEXITSTATUS(lStatus) <= 1;
    if (lMade)
        std::filesystem::rename(lBuilt, pDirectory / pName, lError); // loses harmlessly to a faster process
    std::filesystem::remove_all(lScratch, lError);
    return std::filesystem::exists(pDirectory / pName);
}

} // namespace

ScopedLocale::ScopedLocale(const std::string& pName) : fOldCLocale(std::setlocale(LC_ALL, nullptr))
{
    const LoadedLocaleIsKept lKept;
    if (const char* lPath = std::getenv("LOCPATH")) {
        fHadLocPath = true;
        fOldLocPath = lPath;
    }
    if (!std::setlocale(LC_ALL, pName.c_str())) {
        const std::filesystem::path lDirectory =
            std::filesystem::temp_directory_path() / ("quarn-locales-" + std::to_string(getuid()));
        if (!std::filesystem::exists(lDirectory / pName) && !makeLocale(pName, lDirectory))
            return;
        setenv("LOCPATH", lDirectory.c_str(), 1);
        if (!std::setlocale(LC_ALL, pName.c_str()))
            return;
    }
    try {
        std::locale::global(std::locale(pName.c_str()));
    } catch (const std::runtime_error&) {
        std::setlocale(LC_ALL, fOldCLocale.c_str());
        return;
    }
    fActive = true;
}

ScopedLocale::~ScopedLocale()
{
    const LoadedLocaleIsKept lKept;
    std::locale::global(fOldGlobal);
    std::setlocale(LC_ALL, fOldCLocale.c_str());
    if (fHadLocPath)
        setenv("LOCPATH", fOldLocPath.c_str(), 1);
    else
        unsetenv("LOCPATH");
}

} // namespace quarn
