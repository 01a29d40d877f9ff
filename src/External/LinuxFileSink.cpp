/*
 * Writes bytes to a POSIX file descriptor that the constructor opens, close() releases, open() can
 * reopen on the same path, and the destructor closes. fValid records the first failure and stays
 * false until open() sets it again.
 */
#include "External/LinuxFileSink.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

LinuxFileSink::LinuxFileSink(const std::string& pPath, Mode pMode) : fPath(pPath)
{
    const int lFlags = O_WRONLY | O_CREAT | O_CLOEXEC | (pMode == Mode::Replace ? O_TRUNC : O_APPEND);
    // Created with 0666, which the process umask then narrows.
    fFile = ::open(fPath.c_str(), lFlags, 0666);
    fValid = fFile >= 0;
}

LinuxFileSink::~LinuxFileSink()
{
    close();
}

void LinuxFileSink::write(const void* pBuffer, int pCount)
{
    // A negative count, or a sink that has already failed, writes nothing and stays invalid.
    if (!fValid || fFile < 0 || pCount < 0) {
        fValid = false;
        return;
    }
    const char* lNext = static_cast<const char*>(pBuffer);
    std::size_t lLeft = static_cast<std::size_t>(pCount);
    while (lLeft > 0) {
        const ssize_t lWritten = ::write(fFile, lNext, lLeft);
        // An interrupted write is retried. A zero return counts as a failure, so the loop cannot
        // spin forever.
        if (lWritten < 0 && errno == EINTR)
            continue;
        if (lWritten <= 0) {
            fValid = false;
            return;
        }
        lNext += lWritten;
        lLeft -= static_cast<std::size_t>(lWritten);
    }
}

bool LinuxFileSink::open()
{
    // On a sink that is still open, this only clears an earlier failure. Reopening omits O_CREAT,
    // so a file deleted in the meantime makes it fail.
    fValid = true;
    if (fFile < 0) {
        fFile = ::open(fPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        fValid = fFile >= 0;
    }
    return fValid;
}

bool LinuxFileSink::close()
{
    const bool lWasUsable = fFile >= 0 && fValid;
    if (fFile >= 0) {
        // A failed close may mean lost bytes (full disk on a network volume).
        if (::close(fFile) != 0 && errno != EINTR)
            fValid = false;
        fFile = -1;
    }
    // Also false when the sink was already closed, even though nothing failed.
    return lWasUsable && fValid;
}
