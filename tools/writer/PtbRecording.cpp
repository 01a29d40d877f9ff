/*
 * Reads a file of interleaved little-endian 16-bit samples into one raw waveform per lead at
 * ptbRate; sample f of lead l sits at byte f * 2 * ptbLeadCount + 2 * l.
 */
#include "PtbRecording.h"

#include "TestFileWriter.h"

#include <cstdint>
#include <fstream>

namespace quarn::writer {

std::vector<RawWaveform> readPtbLeads(const std::string& pDataFile)
{
    std::ifstream lIn(pDataFile, std::ios::binary | std::ios::ate);
    if (!lIn)
        return {};
    // Opened at the end, tellg gives the file size in bytes.
    std::vector<unsigned char> lBytes(static_cast<std::size_t>(lIn.tellg()));
    lIn.seekg(0);
    lIn.read(reinterpret_cast<char*>(lBytes.data()), static_cast<std::streamsize>(lBytes.size()));
    const std::size_t lFrame = 2 * ptbLeadCount;
    if (!lIn || lBytes.empty() || lBytes.size() % lFrame != 0)
        return {};
    const std::size_t lFrames = lBytes.size() / lFrame;
    std::vector<std::vector<std::int32_t>> lLeads(ptbLeadCount, std::vector<std::int32_t>(lFrames));
    for (std::size_t f = 0; f < lFrames; ++f)
        for (int l = 0; l < ptbLeadCount; ++l) {
            const std::size_t lAt = f * lFrame + 2 * static_cast<std::size_t>(l);
            // The low byte comes first; the int16_t cast makes values of 32768 and above negative,
            // so bytes 255, 255 give -1.
            lLeads[l][f] = static_cast<std::int16_t>(lBytes[lAt] | (lBytes[lAt + 1] << 8));
        }
    std::vector<RawWaveform> lWaves;
    for (int l = 0; l < ptbLeadCount; ++l)
        lWaves.push_back(rawWaveform(lLeads[l], ptbRate, static_cast<char>(l)));
    return lWaves;
}

} // namespace quarn::writer
