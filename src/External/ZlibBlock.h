#pragma once
// The block of storage code 3 after the code: int32 sample count N, uint32
// stream length L, then L bytes of zlib stream whose content is the N samples
// as little-endian elements. Shared by the raw and the processed strategy.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class Sink;
class Source;

namespace quarn {

class ZlibBlock {
public:
    // Writes N, L and the stream of the pCount elements of pElementSize bytes
    // at pData (compression level 9). Returns L / (N x size), or pRatio
    // unchanged when there is nothing to compress.
    static float write(Sink& pSink, const void* pData, std::int32_t pCount, std::size_t pElementSize, float pRatio);

    // Reads N, L and the stream and inflates it into exactly N elements of
    // type T. pStart(N) comes first, so the caller can make room; then pTake
    // (elements, count) gets the elements in order, a piece of at most
    // 256 KiB at a time: the samples are inflated once, into no buffer of
    // their full size. A count or length the source cannot hold, or a
    // stream that is corrupt or does not end exactly after N elements, makes
    // the source invalid and gives false; the caller then drops what it took.
    template <class T, class Start, class Take>
    static bool read(Source& pSource, Start&& pStart, Take&& pTake)
    {
        return readPieces(pSource, sizeof(T), pStart, [&](const unsigned char* pPiece, std::size_t pCount) {
            pTake(reinterpret_cast<const T*>(pPiece), pCount);
        });
    }

    // Reads N, L and the stream, checking all that can be checked without
    // inflating it (N within the waveform limit, L not negative, a stream
    // long enough for N elements, bytes the source holds); anything else
    // makes the source invalid and gives false.
    static bool readStream(Source& pSource, std::size_t pElementSize, std::int32_t& pCount,
                           std::vector<std::uint8_t>& pStream);
    // Inflates a stream read by readStream as read() does, into exactly
    // pCount elements handed to pTake; false when the stream is corrupt or
    // does not end exactly after them.
    template <class T, class Take>
    static bool inflateStream(const std::vector<std::uint8_t>& pStream, std::int32_t pCount, Take&& pTake)
    {
        return inflatePieces(pStream, pCount, sizeof(T), [&](const unsigned char* pPiece, std::size_t pElements) {
            pTake(reinterpret_cast<const T*>(pPiece), pElements);
        });
    }
    // Writes N, L and the stream as readStream read them.
    static void writeStream(Sink& pSink, std::int32_t pCount, const std::vector<std::uint8_t>& pStream);

    // Inflates pStream into exactly pOutputSize bytes at pOutput; false when
    // the stream is corrupt, ends early or holds more.
    static bool inflateExactly(const unsigned char* pStream, std::size_t pStreamSize, unsigned char* pOutput,
                               std::size_t pOutputSize);

private:
    // Large enough that inflate copies little of its output into its own
    // window, small enough to stay in the cache while it is taken.
    static constexpr std::size_t pieceBytes = std::size_t(256) << 10;

    static bool readPieces(Source& pSource, std::size_t pElementSize,
                           const std::function<void(std::int32_t)>& pStart,
                           const std::function<void(const unsigned char*, std::size_t)>& pTake);
    static bool inflatePieces(const std::vector<std::uint8_t>& pStream, std::int32_t pCount, std::size_t pElementSize,
                              const std::function<void(const unsigned char*, std::size_t)>& pTake);
};

} // namespace quarn
