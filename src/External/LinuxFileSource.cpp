/*
 * Reads bytes from a file descriptor opened read-only. The constructor and rewind both go through
 * openFile, so rewinding means reopening at the first byte. fReadable becomes true only after a
 * successful open and drops on a short read, a negative count or invalidate(). valid() needs both
 * an open descriptor and fReadable.
 */
#include "External/LinuxFileSource.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void raiseOpenError(const std::string& pPath, int pError)
{
    throw quarn::FileOpenError("Cannot open file \"" + pPath + "\". " + std::strerror(pError));
}

} // namespace

LinuxFileSource::LinuxFileSource(const std::string& pPath) : fPath(pPath)
{
    openFile();
}

LinuxFileSource::~LinuxFileSource()
{
    if (fFile >= 0)
        ::close(fFile);
}

void LinuxFileSource::openFile()
{
    // Closes the previous descriptor first, so a rewind does not leak it.
    if (fFile >= 0) {
        ::close(fFile);
        fFile = -1;
    }
    fReadable = false;
    const int lFile = ::open(fPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (lFile < 0) {
        // A missing file, or a path through something that is not a directory, gives an invalid
        // source without an error.
        if (errno == ENOENT || errno == ENOTDIR)
            return;
        raiseOpenError(fPath, errno);
    }
    struct stat lStatus {};
    // A read-only open of a directory succeeds, so the directory is caught here and reported with
    // the text for EISDIR.
    if (::fstat(lFile, &lStatus) == 0 && S_ISDIR(lStatus.st_mode)) {
        ::close(lFile);
        raiseOpenError(fPath, EISDIR);
    }
    fFile = lFile;
    fReadable = true;
}

void LinuxFileSource::rewind()
{
    openFile();
}

void LinuxFileSource::read(void* pBuffer, int pCount)
{
    if (pCount < 0) {
        fReadable = false;
        return;
    }
    char* lNext = static_cast<char*>(pBuffer);
    std::size_t lLeft = static_cast<std::size_t>(pCount);
    // An invalid source reads nothing, and the whole buffer is zeroed.
    if (valid()) {
        while (lLeft > 0) {
            const ssize_t lRead = ::read(fFile, lNext, lLeft);
            if (lRead < 0 && errno == EINTR)
                continue;
            // Zero means end of file; any other error also stops the read.
            if (lRead <= 0)
                break;
            lNext += lRead;
            lLeft -= static_cast<std::size_t>(lRead);
        }
    }
    if (lLeft > 0) {
        // Example: 10 bytes asked for with 4 left gives those 4, then 6 zero bytes, and leaves the
        // source invalid.
        std::memset(lNext, 0, lLeft);
        fReadable = false;
    }
}

// No descriptor gives 0. A stream that is not a regular file, such as a pipe, gives
// unknownRemaining. A position past the end gives 0.
std::uint64_t LinuxFileSource::remaining() const
{
    if (fFile < 0)
        return 0;
    struct stat lStatus {};
    if (::fstat(fFile, &lStatus) != 0 || !S_ISREG(lStatus.st_mode))
        return unknownRemaining;
    const off_t lPosition = ::lseek(fFile, 0, SEEK_CUR);
    if (lPosition < 0 || lPosition > lStatus.st_size)
        return lPosition < 0 ? unknownRemaining : 0;
    return static_cast<std::uint64_t>(lStatus.st_size - lPosition);
}
