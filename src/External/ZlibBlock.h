#pragma once
// The block of storage code 3 after the code: int32 sample count N, uint32
// stream length L, then L bytes of zlib stream whose content is the N samples
// as little-endian elements. Shared by the raw and the processed strategy.

#include <cstddef>
#include <cstdint>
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
    // pElementSize bytes. A count or length the source cannot hold, or a
    // stream that is corrupt or does not end exactly after N elements, makes
    // the source invalid and gives false.
    static bool read(Source& pSource, std::size_t pElementSize, std::vector<unsigned char>& pElements,
                     std::int32_t& pCount);

    // Inflates pStream into exactly pOutputSize bytes at pOutput; false when
    // the stream is corrupt, ends early or holds more.
    static bool inflateExactly(const unsigned char* pStream, std::size_t pStreamSize, unsigned char* pOutput,
                               std::size_t pOutputSize);
};

} // namespace quarn
