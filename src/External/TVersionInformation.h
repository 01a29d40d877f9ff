#pragma once
// Version information of a program file. On this host the only file that
// carries version information is the running program itself: its version
// strings are the constants the build generates from the project version.
// Any other file has none.

#include <cstdint>
#include <map>
#include <string>

class TVersionInformation {
public:
    explicit TVersionInformation(const std::string& pFileName);
    ~TVersionInformation() = default;

    const std::string& FileName() const { return fFileName; }
    // Stores the name and reads the version information again.
    void setFileName(const std::string& pFileName);

    void ReadVersionInfo();
    bool available() const { return fAvailable; }

    // "040904E4" for US English, Windows Latin-1; empty without information.
    std::string Translation() const;
    // Empty for an empty key, a missing key or a file without information.
    std::string QueryVersionString(const std::string& pKey) const;
    // Major version in the high 16 bits, minor in the low 16; 0 without information.
    std::uint32_t VersionNumber() const;
    // Index into the tables of known language identifiers and code pages;
    // 46 and 13 when unknown or without information.
    int VersionLanguage() const;
    int VersionCharSet() const;

    // True when the file has no version information or its version number is
    // below the given one.
    static bool OkToWriteModule(const std::string& pFileName, std::uint32_t pVersion);

private:
    std::string fFileName;
    bool fAvailable = false;
    std::map<std::string, std::string> fStrings;
    std::uint32_t fVersionNumber = 0;
};
