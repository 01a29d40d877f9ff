#pragma once
// A source on a file. A missing file gives a source that is not valid; an
// existing file that cannot be read raises FileOpenError. A read past the end
// delivers what there was (the rest of the buffer zeroed) and turns the
// source invalid until it is rewound.

#include "Common/Model/Source.h"

#include <stdexcept>
#include <string>

namespace quarn {

// "Cannot open file "<path>". <reason>"
class FileOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace quarn

class LinuxFileSource : public Source {
public:
    explicit LinuxFileSource(const std::string& pPath);
    ~LinuxFileSource() override;
    LinuxFileSource(const LinuxFileSource&) = delete;
    LinuxFileSource& operator=(const LinuxFileSource&) = delete;

    bool valid() override { return fFile >= 0 && fReadable; }
    // Opens the file afresh at its first byte; raises FileOpenError when it
    // exists and cannot be read.
    void rewind() override;
    void read(void* pBuffer, int pCount) override;
    std::uint64_t remaining() const override;
    void invalidate() override { fReadable = false; }

    const std::string& path() const { return fPath; }
    bool isOpen() const { return fFile >= 0; }

private:
    void openFile();

    std::string fPath;
    int fFile = -1;
    bool fReadable = false;
};
