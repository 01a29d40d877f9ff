/*
 * Implements the body composition stream helpers. Each reader takes its value from the source and
 * invalidates the source on out-of-range data, yet still returns a value, so callers must check
 * valid() afterwards. RecordingSource forwards reads and keeps a copy of each byte that a valid
 * read delivered.
 */
#include "Diagnostic/BodyComposition/Model/BodyCompStreaming.h"

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quarn::bodycomp {

bool readFlag(Source& pSource)
{
    const std::uint8_t lByte = pSource.readByte();
    if (lByte > 1)
        pSource.invalidate();
    // A byte above 1 invalidates the source and is reported as false.
    return lByte == 1;
}

NullStreamer readLink(Source& pSource)
{
    NullStreamer lLink;
    if (readFlag(pSource))
        lLink.set(TestStreamable());
    return lLink;
}

std::string readText(Source& pSource)
{
    const std::int32_t lCount = pSource.readInt();
    // Stops before reading any bytes when the count itself failed to read.
    if (!pSource.valid())
        return {};
    // readBytes refuses a negative count or one the source cannot hold.
    const std::vector<std::uint8_t> lBytes = pSource.readBytes(lCount);
    if (!pSource.valid())
        return {};
    // A NUL could not be written back as read.
    if (std::find(lBytes.begin(), lBytes.end(), 0) != lBytes.end()) {
        pSource.invalidate();
        return {};
    }
    return std::string(lBytes.begin(), lBytes.end());
}

void writeText(Sink& pSink, const std::string& pText)
{
    // Writes the layout readText expects: the int32 byte count, then the bytes with no terminator.
    pSink.writeInt(static_cast<std::int32_t>(pText.size()));
    pSink.writeBytes(pText.data(), static_cast<int>(pText.size()));
}

double readFinite(Source& pSource)
{
    const double lValue = pSource.readDouble();
    if (!std::isfinite(lValue))
        pSource.invalidate();
    return lValue;
}

void RecordingSource::rewind()
{
    fSource.rewind();
    // Dropping the recorded bytes keeps them in step with the rewound position.
    fBytes.clear();
}

void RecordingSource::read(void* pBuffer, int pCount)
{
    fSource.read(pBuffer, pCount);
    // A failed read records nothing, so bytes() holds only delivered data.
    if (!fSource.valid())
        return;
    const auto* lBytes = static_cast<const std::uint8_t*>(pBuffer);
    fBytes.insert(fBytes.end(), lBytes, lBytes + pCount);
}

} // namespace quarn::bodycomp
