#pragma once
// A sink onto a file. A sink that replaces (Save As, the mail attachment)
// truncates what the file held, so no stale tail of an older, longer file
// survives behind the new bytes. A sink that keeps the file (the log) never
// truncates and writes every byte at the file's end. Failures never raise:
// valid() turns false and later writes are dropped.

#include "Common/Model/FileSink.h"

#include <string>

class LinuxFileSink : public FileSink {
public:
    enum class Mode { Replace, Keep };

    explicit LinuxFileSink(const std::string& pPath, Mode pMode = Mode::Replace);
    ~LinuxFileSink() override;
    LinuxFileSink(const LinuxFileSink&) = delete;
    LinuxFileSink& operator=(const LinuxFileSink&) = delete;

    bool valid() override { return fValid; }
    void write(const void* pBuffer, int pCount) override;
    // Reopens a closed sink on its existing file for appending (never creates
    // it); an open sink stays as it is.
    bool open() override;
    // Releases the file whatever the state; true when it was open and valid.
    bool close() override;

    const std::string& path() const { return fPath; }
    bool isOpen() const { return fFile >= 0; }

private:
    std::string fPath;
    int fFile = -1;
    bool fValid = true;
};
