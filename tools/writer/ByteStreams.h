/*
 * Provides a sink and a source over an in-memory byte vector. ByteSink only appends and always
 * reports itself valid. ByteSource reads forward from a cursor and can rewind to the start. On any
 * read it cannot satisfy, it becomes invalid for good and leaves the caller's buffer untouched, so
 * a reader's work can be checked afterwards with valid() together with remaining() being zero.
 */
#pragma once
// Records made and read back in memory: the writer builds some parts only
// through their own readers, and checks what it wrote by reading it.

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace quarn::writer {

class ByteSink : public Sink {
public:
    bool valid() override { return true; }
    void write(const void* pBuffer, int pCount) override
    {
        const auto* lBytes = static_cast<const std::uint8_t*>(pBuffer);
        fBytes.insert(fBytes.end(), lBytes, lBytes + pCount);
    }
    const std::vector<std::uint8_t>& bytes() const { return fBytes; }

private:
    std::vector<std::uint8_t> fBytes;
};

class ByteSource : public Source {
public:
    explicit ByteSource(std::vector<std::uint8_t> pBytes) : fBytes(std::move(pBytes)) {}
    bool valid() override { return fValid; }
    void rewind() override { fAt = 0; }
    void read(void* pBuffer, int pCount) override
    {
        // fAt never passes the size, so the subtraction cannot wrap. A request for 4 bytes with 3
        // left fails without consuming anything.
        if (!fValid || pCount < 0 || static_cast<std::size_t>(pCount) > fBytes.size() - fAt) {
            fValid = false;
            return;
        }
        std::memcpy(pBuffer, fBytes.data() + fAt, static_cast<std::size_t>(pCount));
        fAt += static_cast<std::size_t>(pCount);
    }
    std::uint64_t remaining() const override { return fBytes.size() - fAt; }
    void invalidate() override { fValid = false; }

private:
    std::vector<std::uint8_t> fBytes;
    std::size_t fAt = 0;
    bool fValid = true;
};

} // namespace quarn::writer
