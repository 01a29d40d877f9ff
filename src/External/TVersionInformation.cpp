/*
 * Answers version queries for one file name. ReadVersionInfo, run by the constructor and by
 * setFileName, fills the string map and the number only when the name is the running program.
 * Every query first checks fAvailable, so any other file gives empty strings, 0 and the
 * past-the-end table indexes. OkToWriteModule builds a throwaway instance to compare versions.
 */
#include "External/TVersionInformation.h"

#include "QuarnVersion.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr std::uint16_t LanguageId = 0x0409; // US English
constexpr std::uint16_t CodePage = 0x04E4;   // 1252

// Compares the file itself, not the spelling of its name, with the executable the process runs. A
// missing file sets error, and any error counts as not the program.
bool isRunningProgram(const std::string& pFileName)
{
    if (pFileName.empty())
        return false;
    std::error_code error;
    const bool same = std::filesystem::equivalent(pFileName, "/proc/self/exe", error);
    return !error && same;
}

// "2.2.0.1" -> (2 << 16) | 2; missing or malformed parts count as 0.
std::uint32_t majorMinor(const char* pVersion)
{
    unsigned major = 0, minor = 0;
    // sscanf leaves a part it cannot read at 0, so "7" gives major 7 and minor 0; each part keeps
    // only its low 16 bits.
    std::sscanf(pVersion, "%u.%u", &major, &minor);
    return ((major & 0xFFFFu) << 16) | (minor & 0xFFFFu);
}

constexpr std::array<int, 46> Languages = {
    1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041,
    1042, 1043, 1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1055, 1056, 1057,
    2052, 2055, 2057, 2058, 2060, 2064, 2067, 2068, 2070, 2074, 3084, 4108, 0};
constexpr std::array<int, 13> CharSets = {0, 932, 949, 950, 1200, 1250, 1251, 1252, 1253, 1254, 1255, 1256, -1};

} // namespace

TVersionInformation::TVersionInformation(const std::string& pFileName) : fFileName(pFileName)
{
    ReadVersionInfo();
}

void TVersionInformation::setFileName(const std::string& pFileName)
{
    fFileName = pFileName;
    ReadVersionInfo();
}

void TVersionInformation::ReadVersionInfo()
{
    fAvailable = false;
    fStrings.clear();
    fVersionNumber = 0;
    if (!isRunningProgram(fFileName))
        return;
    fStrings["FileVersion"] = QUARN_FILE_VERSION;
    fStrings["ProductVersion"] = QUARN_PRODUCT_VERSION;
    fVersionNumber = majorMinor(QUARN_FILE_VERSION);
    fAvailable = true;
}

std::string TVersionInformation::Translation() const
{
    if (!fAvailable)
        return {};
    char text[9];
    // Eight hex digits and the terminator fill the nine bytes: 0x0409 and 0x04E4 give "040904E4".
    std::snprintf(text, sizeof text, "%04X%04X", LanguageId, CodePage);
    return text;
}

std::string TVersionInformation::QueryVersionString(const std::string& pKey) const
{
    if (pKey.empty() || !fAvailable)
        return {};
    const auto found = fStrings.find(pKey);
    return found == fStrings.end() ? std::string() : found->second;
}

std::uint32_t TVersionInformation::VersionNumber() const
{
    return fAvailable ? fVersionNumber : 0;
}

int TVersionInformation::VersionLanguage() const
{
    // 0x0409 is 1033, found at index 8; VersionCharSet likewise finds 0x04E4, which is 1252, at
    // index 7.
    if (fAvailable)
        for (std::size_t i = 0; i < Languages.size(); ++i)
            if (Languages[i] == LanguageId)
                return static_cast<int>(i);
    return static_cast<int>(Languages.size());
}

int TVersionInformation::VersionCharSet() const
{
    if (fAvailable)
        for (std::size_t i = 0; i < CharSets.size(); ++i)
            if (CharSets[i] == CodePage)
                return static_cast<int>(i);
    return static_cast<int>(CharSets.size());
}

bool TVersionInformation::OkToWriteModule(const std::string& pFileName, std::uint32_t pVersion)
{
    const TVersionInformation information(pFileName);
    // An older module on disk, or one without information, may be overwritten; an equal or newer
    // version number may not.
    return !information.available() || information.VersionNumber() < pVersion;
}
