#pragma once
// A small blood pressure test file laid out by hand, piece by piece, so that
// tests can replace one piece. Numbers are spelled out by a little-endian
// encoder of its own (not the model's sinks). One measurement of the
// reference envelope (NibpTestSupport.h): ten oscillations, cuff from 160 to
// 70 mm/Hg at 1 s steps, a cuff fit 170 - 10 t; calibration 0.1 mm/Hg per
// count; WHO, accepted "Normal Pressure"; no recorded filter.

#include "NibpTestSupport.h"
#include "Support/Bytes.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quarn::nibp {

using Bytes = std::vector<std::uint8_t>;

template <class T>
std::string le(T pValue)
{
    unsigned char lBytes[sizeof(T)];
    std::memcpy(lBytes, &pValue, sizeof(T));
    static const char* kDigits = "0123456789ABCDEF";
    std::string lHex;
    for (unsigned char lByte : lBytes) {
        lHex += kDigits[lByte >> 4];
        lHex += kDigits[lByte & 15];
        lHex += ' ';
    }
    return lHex;
}
inline std::string i32(std::int32_t pValue) { return le(pValue); }
inline std::string f32(float pValue) { return le(pValue); }
inline std::string f64(double pValue) { return le(pValue); }

// A raw channel: single-channel kind 0, wave type 0, 100 Hz, dated, stored
// as is (code 0), the int16 samples; then the section and the zero offset.
inline std::string channel(const std::vector<std::int16_t>& pSamples, int pStart, int pEnd, double pZero = 0.0)
{
    std::string lHex = i32(0) + i32(0) + f32(100.0f) + "D3 07 01 00 0A 00 09 00 00 00 00 00 " + i32(0) +
                       i32(static_cast<std::int32_t>(pSamples.size()));
    for (std::int16_t lSample : pSamples)
        lHex += le(lSample);
    return lHex + i32(pStart) + i32(pEnd) + f64(pZero);
}

// One entry: amplitude, cuff pressure, analysis pressure (mm/Hg, unit 0),
// time in ms, frequency 1 Hz, excluded flag.
inline std::string entry(double pAmplitude, double pCuff, double pAnalysis, float pMilliseconds,
                         bool pExcluded = false, std::int32_t pUnit = 0)
{
    return f64(pAmplitude) + f64(pCuff) + i32(pUnit) + f64(pAnalysis) + i32(pUnit) + f32(pMilliseconds) +
           f32(1.0f) + (pExcluded ? "01 " : "00 ");
}

inline std::string referenceEntryPieces(int pCount = 10)
{
    const double lAmplitudes[] = {10, 30, 70, 90, 100, 95, 85, 80, 60, 20};
    std::string lHex;
    for (int i = 0; i < pCount; ++i)
        lHex += entry(lAmplitudes[i], 160.0 - 10.0 * i, 160.0 - 10.0 * i, 1000.0f * static_cast<float>(i + 1));
    return lHex;
}

// A least-squares fit: SVD strategy (1), computed, the pairs (x, y).
inline std::string fitOf(const std::vector<std::pair<double, double>>& pPairs, bool pComputed = true)
{
    std::string lHex = i32(1) + i32(pComputed ? 1 : 0) + i32(static_cast<std::int32_t>(pPairs.size()));
    for (const auto& [x, y] : pPairs)
        lHex += f64(x) + f64(y);
    return lHex;
}

inline std::vector<std::pair<std::string, std::string>> pieces()
{
    return {
        {"type", "03 00 00 00"},
        {"texts", "03 00 00 00 31 2E 32 00 00 00 00 00 00 00 00 08 00 00 00 32 2E 31 2E 30 2E 31 32"},
        {"profile", "01 00 00 00 D3 07 03 00 05 00 0E 00 1E 00 0F 00"
                    "01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00"
                    "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 D3 07 03 00 05 00 0E 00 1E 00 0F 00"
                    "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 D3 07 03 00 05 00 0E 00 1E 00 0F 00"
                    "00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"date and frequency", "D3 07 01 00 0A 00 09 00 00 00 00 00 00 00 C8 42 00"},
        {"calibration date", "D3 07 01 00 0A 00 08 00 00 00 00 00"},
        {"calibration fit", fitOf({{2000, 200}, {1000, 100}, {0, 0}})},
        {"calibration offset", f64(0.0)},
        // A new object's preferences: the 48 bytes with the full chain.
        {"preferences", "03 00 00 00 FF 00 00 00 00 00 FF 00 FF FF 00 00 00 80 00 00 C0 C0 C0 00"
                        "00 00 00 00 00 00 00 00 00 00 01 00 01 00 01 03 00 00 00 01 01 01 01 00"},
        {"sampling rate", f32(100.0f)},
        {"measurement count", i32(1)},
        {"cuff channel", channel({1600, 1500, 1400, 1300, 1200, 1100, 1000, 900, 800, 700}, 0, 9)},
        {"oscillation channel", channel({2048, 2100, 2000, 2150, 1950, 2140, 1960, 2100, 2000, 2048}, 1, 8, 2048.0)},
        {"entry count", i32(10)},
        {"entries", referenceEntryPieces()},
        {"transform count", i32(1)},
        {"transforms", fitOf({{5, 120}, {4, 130}, {3, 140}, {2, 150}, {1, 160}}) + f32(0.0f)},
        {"baseline", f64(0.0)},
        {"reserved", i32(7)},
        {"analysis end", "00"},
        {"measurement end", "00"},
        {"stored waveforms", "00 00"},
        {"remarks", "01 00 00 00 02 00 00 00 6F 6B"},
        {"model", "00 00 00 00"},
        {"classification", "0F 00 00 00 4E 6F 72 6D 61 6C 20 50 72 65 73 73 75 72 65"},
        {"extension", "00"},
    };
}

inline const char* const kMeasurementPieces[] = {"cuff channel", "oscillation channel", "entry count", "entries",
                                                 "transform count", "transforms", "baseline", "reserved",
                                                 "analysis end", "measurement end", "stored waveforms"};

inline Bytes fileOf(const std::map<std::string, std::string>& pReplaced = {})
{
    return quarn::bytesOfPieces(pieces(), pReplaced);
}

// The file with its measurement taken out (count 0), and pieces replaced.
inline Bytes fileWithoutMeasurements(std::map<std::string, std::string> pReplaced = {})
{
    pReplaced["measurement count"] = i32(0);
    for (const char* lPiece : kMeasurementPieces)
        pReplaced[lPiece] = "";
    return fileOf(pReplaced);
}

// The measurement's pieces as one text, to repeat it.
inline std::string measurementHex(const std::map<std::string, std::string>& pReplaced = {})
{
    std::string lHex;
    for (const auto& [lName, lPiece] : pieces())
        for (const char* lMeasurementPiece : kMeasurementPieces)
            if (lName == lMeasurementPiece) {
                const auto lReplacement = pReplaced.find(lName);
                lHex += (lReplacement == pReplaced.end() ? lPiece : lReplacement->second) + " ";
            }
    return lHex;
}


// The measurement pieces of an envelope, its cuff fit through every (t, c).
inline std::map<std::string, std::string> measurementPiecesOf(const std::vector<Entry>& pEntries)
{
    std::string lEntries;
    std::vector<std::pair<double, double>> lPairs;
    for (const Entry& lEntry : pEntries) {
        const double lCuff = std::isnan(lEntry.cuff) ? lEntry.pressure : lEntry.cuff;
        lEntries += entry(lEntry.amplitude, lCuff, lEntry.pressure, static_cast<float>(lEntry.seconds * 1000.0),
                          lEntry.excluded);
        lPairs.emplace_back(lEntry.seconds, lCuff);
    }
    return {{"entry count", i32(static_cast<std::int32_t>(pEntries.size()))},
            {"entries", lEntries},
            {"transforms", fitOf(lPairs) + f32(0.0f)}};
}

// New-object preferences with another method.
inline std::string preferencesWithMethod(std::int32_t pMethod)
{
    return "03 00 00 00 FF 00 00 00 00 00 FF 00 FF FF 00 00 00 80 00 00 C0 C0 C0 00"
           "00 00 00 00 00 00 00 00 00 00 01 00 01 00 01 " +
           i32(pMethod) + "01 01 01 01 00";
}

// A file of these envelopes, one measurement each, with pieces replaced.
inline Bytes fileOfEnvelopes(const std::vector<std::vector<Entry>>& pEnvelopes,
                             std::map<std::string, std::string> pReplaced = {})
{
    std::string lMeasurements;
    for (const std::vector<Entry>& lEnvelope : pEnvelopes)
        lMeasurements += measurementHex(measurementPiecesOf(lEnvelope));
    pReplaced["measurement count"] = i32(static_cast<std::int32_t>(pEnvelopes.size()));
    for (const char* lPiece : kMeasurementPieces)
        pReplaced[lPiece] = "";
    pReplaced["cuff channel"] = lMeasurements;
    return fileOf(pReplaced);
}

} // namespace quarn::nibp
