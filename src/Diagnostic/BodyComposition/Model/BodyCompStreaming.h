#pragma once
// Reading helpers shared by the body composition records. Whatever they
// find out of range makes the source invalid: the file is damaged.

#include "Common/Model/NullStreamer.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quarn::bodycomp {

// One byte that must be 0 or 1.
bool readFlag(Source& pSource);
// A closing link: its byte must be 0 or 1; 1 carries an empty payload.
NullStreamer readLink(Source& pSource);
// int32 byte count, then the bytes; a negative count, a count beyond what
// the source holds or a NUL among the bytes is damage.
std::string readText(Source& pSource);
void writeText(Sink& pSink, const std::string& pText);
// A double that must be finite.
double readFinite(Source& pSource);

// Passes reads through to another source and keeps the bytes delivered, so
// a sub-record read by someone else's reader can be checked to write back
// as it was read.
class RecordingSource : public Source {
public:
    explicit RecordingSource(Source& pSource) : fSource(pSource) {}

    bool valid() override { return fSource.valid(); }
    void rewind() override;
    void read(void* pBuffer, int pCount) override;
    std::uint64_t remaining() const override { return fSource.remaining(); }
    void invalidate() override { fSource.invalidate(); }

    const std::vector<std::uint8_t>& bytes() const { return fBytes; }

private:
    Source& fSource;
    std::vector<std::uint8_t> fBytes;
};

} // namespace quarn::bodycomp
