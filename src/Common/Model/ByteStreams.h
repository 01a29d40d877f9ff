#pragma once
// Records written to and read from memory: a whole file written before it
// replaces the old one, a part read back to check it, a part built through
// its own reader.

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace quarn {

class ByteSink : public Sink {
public:
    bool valid() override { return true; }
    void write(const void* pBuffer, int pCount) override
    {
        const auto* lBytes = static_cast<const std::uint8_t*>(pBuffer);
        if (pCount > 0)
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
        if (!fValid || pCount < 0 || static_cast<std::size_t>(pCount) > fBytes.size() - fAt) {
            fValid = false;
            return;
        }
        if (pCount > 0)
            std::memcpy(pBuffer, fBytes.data() + fAt, static_cast<std::size_t>(pCount));
        fAt += static_cast<std::size_t>(pCount);
    }
    std::uint64_t remaining() const override { return fBytes.size() - fAt; }
    void invalidate() override { fValid = false; }
    std::size_t position() const { return fAt; }

private:
    std::vector<std::uint8_t> fBytes;
    std::size_t fAt = 0;
    bool fValid = true;
};

} // namespace quarn
