#pragma once
// A small spirometry test file written out by hand, piece by piece, so that
// tests can replace one piece: a man's default profile tested on 2003-01-10,
// one inspiratory and two expiratory trials at 100 Hz, flow (sample - 2048) / 100.

#include "Support/Bytes.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quarn::spiro {

using Bytes = std::vector<std::uint8_t>;

// A trial: raw code 0, wave type 0, 100 Hz, start time, trivial storage, the
// samples, the section of interest and the zero offset (2048).
inline std::string trial(const std::string& pSamples, int pCount, const std::string& pSection,
                  const std::string& pZeroOffset = "00 00 00 00 00 00 A0 40")
{
    return "00 00 00 00 00 00 00 00 00 00 C8 42 D3 07 01 00 0A 00 09 00 00 00 00 00"
           "00 00 00 00 0" + std::to_string(pCount) + " 00 00 00 " + pSamples + " " + pSection +
           " " + pZeroOffset;
}

// The pieces of a small spirometry file, written out by hand, in file order.
inline std::vector<std::pair<std::string, std::string>> pieces()
{
    // Flow in litres per second = (sample - 2048) / 100, no BTPS factor.
    const std::string lTransform = "01 00 00 00 01 00 00 00 00 00 00 00 00 00 F0 3F 00 00 00 00"
                                   "01 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 59 40"
                                   "00 00 00 00 00 00 00 00";
    return {
        {"type", "01 00 00 00"},
        {"texts", "03 00 00 00 31 2E 32 00 00 00 00 00 00 00 00 08 00 00 00 32 2E 31 2E 30 2E 31 32"},
        {"profile", "01 00 00 00 D3 07 03 00 05 00 0E 00 1E 00 0F 00"
                    "01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00"
                    "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 D3 07 03 00 05 00 0E 00 1E 00 0F 00"
                    "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 D3 07 03 00 05 00 0E 00 1E 00 0F 00"
                    "00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"date and frequencies", "D3 07 01 00 0A 00 09 00 00 00 00 00 00 00 C8 42 00 00 00 C8 42"},
        {"preferences", "00 00 FF 00 FF 00 00 00 00 00 00 00 0B 00 00 00 45 43 43 53 20 28 31 39 38 33 29"
                        "00 00 00 00 C0 C0 C0 00 00 00 80 00 00 FF FF 00 00 FF 00 00 00 00 FF 00"
                        "FF 00 00 00 FF FF 00 00 80 00 80 00 80 00 00 00 00 80 00 00"
                        "FF 00 00 00 00 00 FF 00 C0 C0 C0 00"
                        "00 00 00 00 00 00 20 40 00 00 00 00 00 00 00 00 00 00 18 40 00 00 00 00"
                        "00 00 00 00 00 00 2A 40 00 00 00 00 00 00 00 00 00 00 22 C0 00 00 00 00"
                        "00 00 40 41 01 00 00 00 00 00 00 00 00 00 00 00 01 00"},
        {"inspiratory transform", lTransform},
        {"expiratory transform", lTransform},
        {"calibration date", "D3 07 01 00 0A 00 08 00 00 00 00 00"},
        {"conversion", "00 00 00 00 00 00 34 40 00 00 00 00 00 00 00 00 00 00 34 40 00 00 00 00"
                       "00 00 00 00 00 C0 87 40 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"calibration flows", "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 00 00 00 F0 3F 00 00 00 00 00"},
        {"best", "00 00 00 00 01 00 00 00"},
        {"model", "01 00 00 00"},
        {"classes", "01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00"},
        {"remarks", "01 00 00 00 02 00 00 00 6F 6B"},
        {"inspiration", "01 00 00 00" + trial("00 08 9C 07 38 07 9C 07 00 08", 5, "01 00 00 00 03 00 00 00")},
        {"expiration", "02 00 00 00" + trial("00 08 64 08 C8 08 64 08 00 08", 5, "00 00 00 00 04 00 00 00") +
                           trial("00 08 2C 09 F4 09 2C 09 00 08", 5, "01 00 00 00 03 00 00 00")},
        {"processed", "00 00 00 00"},
        {"post", "00 00 00 00"},
        {"extension", "00"},
    };
}

inline Bytes fileOf(const std::map<std::string, std::string>& pReplaced = {})
{
    return quarn::bytesOfPieces(pieces(), pReplaced);
}

inline const std::string kPostSection = "01 00 00 00 00 00 00 00 00 00 00 00"
                                 "01 00 00 00" +
                                 trial("00 08 38 07 D4 06 38 07 00 08", 5, "01 00 00 00 03 00 00 00") +
                                 "01 00 00 00" +
                                 trial("00 08 C8 08 58 0A C8 08 00 08", 5, "01 00 00 00 03 00 00 00") +
                                 "00 00 00 00";

} // namespace quarn::spiro
