#include "External/ZlibBlock.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/WaveformLimits.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the stored elements are little-endian");

namespace quarn {

namespace {

// Deflate cannot expand its input by more than this factor, so a stream of L
// bytes cannot hold more than about 1032 L bytes of content.
constexpr std::uint64_t maxInflateFactor = 1032;
constexpr std::uint64_t inflateSlack = 1024;

class Inflater {
public:
    Inflater(const unsigned char* pStream, std::size_t pSize)
    {
        if (pSize > std::numeric_limits<uInt>::max())
            return;
        fStream.next_in = const_cast<Bytef*>(pStream);
        fStream.avail_in = static_cast<uInt>(pSize);
        fReady = inflateInit(&fStream) == Z_OK;
    }
    ~Inflater()
    {
        if (fReady)
            inflateEnd(&fStream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool ready() const { return fReady; }

    // Fills pSize bytes at pOutput as far as the stream goes; the number made
    // and whether the stream ended there. False on a corrupt stream.
    bool fill(unsigned char* pOutput, uInt pSize, uInt& pMade, bool& pEnded)
    {
        fStream.next_out = pOutput;
        fStream.avail_out = pSize;
        int lErr;
        do
            lErr = inflate(&fStream, Z_NO_FLUSH);
        while (lErr == Z_OK && fStream.avail_out > 0);
        pMade = pSize - fStream.avail_out;
        pEnded = lErr == Z_STREAM_END;
        // Z_BUF_ERROR: the input ran out before the stream ended, which the
        // caller sees in what was made.
        return lErr == Z_OK || lErr == Z_STREAM_END || lErr == Z_BUF_ERROR;
    }

private:
    z_stream fStream{};
    bool fReady = false;
};

} // namespace

float ZlibBlock::write(Sink& pSink, const void* pData, std::int32_t pCount, std::size_t pElementSize, float pRatio)
{
    const std::size_t lInputSize = static_cast<std::size_t>(pCount) * pElementSize;
    // The output buffer of one Z_FINISH call: N x 1.1 x S + 12.5 is above
    // zlib's bound; the bound itself is taken where it is larger.
    const auto lFormula = static_cast<std::size_t>(std::trunc(pCount * 1.1 * static_cast<double>(pElementSize) + 12.5));
    const std::size_t lBufferSize = std::max<std::size_t>(lFormula, compressBound(static_cast<uLong>(lInputSize)));
    std::vector<unsigned char> lBuffer(lBufferSize);

    z_stream lStream{};
    int lErr = deflateInit(&lStream, 9);
    QUARN_ASSERT(lErr == Z_OK, "err == Z_OK", "ZlibBlock");
    lStream.next_in = static_cast<Bytef*>(const_cast<void*>(pData));
    lStream.avail_in = static_cast<uInt>(lInputSize);
    lStream.next_out = lBuffer.data();
    lStream.avail_out = static_cast<uInt>(lBufferSize);
    lErr = deflate(&lStream, Z_FINISH);
    QUARN_ASSERT(lErr == Z_STREAM_END, "err == Z_STREAM_END", "ZlibBlock");
    const auto lLength = static_cast<std::uint32_t>(lStream.total_out);
    deflateEnd(&lStream);

    lBuffer.resize(lLength);
    writeStream(pSink, pCount, lBuffer);
    if (lInputSize > 0)
        return static_cast<float>(static_cast<double>(lLength) / static_cast<double>(lInputSize));
    return pRatio;
}

void ZlibBlock::writeStream(Sink& pSink, std::int32_t pCount, const std::vector<std::uint8_t>& pStream)
{
    pSink.writeInt(pCount);
    pSink.writeUnsignedLong(static_cast<std::uint32_t>(pStream.size()));
    pSink.writeBytes(pStream.data(), static_cast<int>(pStream.size()));
}

bool ZlibBlock::readStream(Source& pSource, std::size_t pElementSize, std::int32_t& pCount,
                           std::vector<std::uint8_t>& pStream)
{
    if (!pSource.valid())
        return false;
    const std::int32_t lCount = pSource.readInt();
    const std::int32_t lLength = pSource.readInt();
    if (!pSource.valid() || lCount < 0 || lCount > maxWaveformSamples || lLength < 0) {
        pSource.invalidate();
        return false;
    }
    const std::uint64_t lOutputSize = static_cast<std::uint64_t>(lCount) * pElementSize;
    // A stream too short to hold the promised samples is refused before the
    // samples' room is allocated.
    if (lOutputSize > static_cast<std::uint64_t>(lLength) * maxInflateFactor + inflateSlack) {
        pSource.invalidate();
        return false;
    }
    // readBytes weighs the length against what the source holds.
    pStream = pSource.readBytes(lLength);
    if (!pSource.valid())
        return false;
    pCount = lCount;
    return true;
}

bool ZlibBlock::readPieces(Source& pSource, std::size_t pElementSize,
                           const std::function<void(std::int32_t)>& pStart,
                           const std::function<void(const unsigned char*, std::size_t)>& pTake)
{
    std::int32_t lCount = 0;
    std::vector<std::uint8_t> lStream;
    if (!readStream(pSource, pElementSize, lCount, lStream))
        return false;
    pStart(lCount);
    if (!inflatePieces(lStream, lCount, pElementSize, pTake)) {
        pSource.invalidate();
        return false;
    }
    return true;
}

bool ZlibBlock::inflatePieces(const std::vector<std::uint8_t>& pStream, std::int32_t pCount, std::size_t pElementSize,
                              const std::function<void(const unsigned char*, std::size_t)>& pTake)
{
    Inflater lInflater(pStream.data(), pStream.size());
    if (!lInflater.ready())
        return false;
    const std::uint64_t lOutputSize = static_cast<std::uint64_t>(pCount) * pElementSize;
    // Whole elements per piece, so every piece handed over ends on one; no
    // larger than the content, and not cleared, since inflate fills it.
    const std::size_t lPieceBytes = static_cast<std::size_t>(
        std::max<std::uint64_t>(std::min<std::uint64_t>(lOutputSize, pieceBytes - pieceBytes % pElementSize), 1));
    const auto lPieceStore = std::make_unique_for_overwrite<unsigned char[]>(lPieceBytes);
    unsigned char* const lPiece = lPieceStore.get();
    std::uint64_t lDone = 0;
    bool lEnded = false;
    while (!lEnded) {
        const std::uint64_t lLeft = lOutputSize - lDone;
        uInt lMade = 0;
        if (lLeft == 0) {
            // All N elements are there: the stream must end without one byte more.
            unsigned char lSpare = 0;
            if (!lInflater.fill(&lSpare, 1, lMade, lEnded) || lMade > 0 || !lEnded)
                break;
            continue;
        }
        const auto lRoom = static_cast<uInt>(std::min<std::uint64_t>(lLeft, lPieceBytes));
        if (!lInflater.fill(lPiece, lRoom, lMade, lEnded) || lMade < lRoom)
            break;
        pTake(lPiece, lRoom / pElementSize);
        lDone += lRoom;
        if (lEnded && lDone < lOutputSize)
            break;
    }
    return lEnded && lDone == lOutputSize;
}

bool ZlibBlock::inflateExactly(const unsigned char* pStream, std::size_t pStreamSize, unsigned char* pOutput,
                               std::size_t pOutputSize)
{
    if (pStreamSize > std::numeric_limits<uInt>::max() || pOutputSize > std::numeric_limits<uInt>::max())
        return false;
    z_stream lStream{};
    if (inflateInit(&lStream) != Z_OK)
        return false;
    // zlib wants somewhere to write even when nothing is expected.
    unsigned char lSpare = 0;
    lStream.next_in = const_cast<Bytef*>(pStream);
    lStream.avail_in = static_cast<uInt>(pStreamSize);
    lStream.next_out = pOutputSize > 0 ? pOutput : &lSpare;
    lStream.avail_out = static_cast<uInt>(pOutputSize);
    const int lErr = inflate(&lStream, Z_FINISH);
    const bool lExact = lErr == Z_STREAM_END && lStream.total_out == pOutputSize;
    inflateEnd(&lStream);
    return lExact;
}

} // namespace quarn
