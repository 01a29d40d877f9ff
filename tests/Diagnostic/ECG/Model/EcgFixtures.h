#pragma once
// Hand-written records of the ECG preferences, laid out field by field, so a
// reader and writer that agree on a wrong layout are caught.

#include <string>

namespace quarn::ecgtest {

// A default graph in a metric locale: 25 mm/s, standard scale, no marks, no
// minor grid, half range 20 mm, silver background, grey major grid, silver
// minor grid, widths 0 m, no extension.
inline const std::string kDefaultGraphHex =
    "00 00 00 00 00 00 39 40 00 00 00 00"  // paper speed 25, mm/s
    " 00 00 00 00"                         // amplitude scale
    " 00 00 00"                            // calibration pulse, show measured, 3 s marks
    " 00 00 00 00"                         // minor grid type
    " 00 00 00 00 00 00 34 40 02 00 00 00" // vertical half range 20 mm
    " 00 00 00 00 C0 C0 C0 00 00 00 00 00 80 80 80 00 C0 C0 C0 00" // spare, back, line, major, minor
    " 00 00 00 00 00 00 00 00 00 00 00 00" // minor grid line width
    " 00 00 00 00 00 00 00 00 00 00 00 00" // major grid line width
    " 00 00 00 00 00 00 00 00 00 00 00 00" // trace width
    " 00 00 00 00 00 00 00 00 00 00 00 00" // frame width
    " 00";                                 // extension link

// A printed graph: calibration pulse, lines grid, black, widths in mm.
inline std::string printGraphHex(bool pThreeSecondMarks)
{
    return std::string("00 00 00 00 00 00 39 40 00 00 00 00 00 00 00 00 01 00 ") + (pThreeSecondMarks ? "01" : "00") +
           " 03 00 00 00 00 00 00 00 00 00 34 40 02 00 00 00"
           " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
           " 9A 99 99 99 99 99 A9 3F 02 00 00 00" // 0.05 mm
           " 33 33 33 33 33 33 C3 3F 02 00 00 00" // 0.15 mm
           " 9A 99 99 99 99 99 C9 3F 02 00 00 00" // 0.2 mm
           " 0A D7 A3 70 3D 0A C7 3F 02 00 00 00" // 0.18 mm
           " 00";
}

// Default print settings with the given output format byte.
inline std::string hardCopyHex(const std::string& pFormat = "02")
{
    return pFormat + " 00 00 00"  // output format
           " 01 00 01"            // summary rhythm, detail rhythm, 12 lead
           " 06 00 00 00 06 00 00 00 " + // summary and detail rhythm lead V1
           printGraphHex(false) + " " + printGraphHex(true) + " " + printGraphHex(true) + " 00";
}

// Default preferences stamped 2003-03-05 14:30:15, up to the base's last
// field (use default restitution); the extension chain follows.
inline std::string preferencesBaseHex()
{
    return "D3 07 03 00 05 00 0E 00 1E 00 0F 00"     // time stamp
           " 00 00 00 00 00 00 24 40 00 00 00 00"    // normal capture 10 s
           " 00 00 00 00 00 00 24 40 00 00 00 00"    // stress capture 10 s
           " 01 00 00 00 01"                          // stacked, beep on beat
           " 80 00 00 00 80 80 80 00 " +              // recording, rhythm strip colours
           kDefaultGraphHex + " " + kDefaultGraphHex + " " + kDefaultGraphHex + " " + hardCopyHex() +
           " 01 00 06 00 00 00 01 00 00 00 01"; // filter, oversample, rhythm V1, heartbeat II, default restitution
}

inline const std::string kFullChainHex = "01 01 01 01 01 00 00";

// The common header of an ECG test: type 0, texts "1.2", "MS-3", "0042",
// "2.1.0.12", a default profile made at 2003-03-05 14:30:15, tested
// 2004-06-07 08:09:10, 50 Hz, no extension.
inline const std::string kHeaderHex =
    "00 00 00 00 03 00 00 00 31 2E 32 04 00 00 00 4D 53 2D 33 04 00 00 00 30 30 34 32"
    " 08 00 00 00 32 2E 31 2E 30 2E 31 32"
    " 01 00 00 00 D3 07 03 00 05 00 0E 00 1E 00 0F 00"
    " 01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00"
    " 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 D3 07 03 00 05 00 0E 00 1E 00 0F 00"
    " 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 D3 07 03 00 05 00 0E 00 1E 00 0F 00"
    " 00 00 00 00 00 00 00 00 00 00 00 00 00"
    " D4 07 06 00 07 00 08 00 09 00 0A 00 00 00 48 42 00";

// One capture entry: channel id, a raw record of storage code 0 at 500 Hz
// started 2003-03-05 14:30:15 holding two samples, the section 0..1, zero offset 0.
inline std::string channelHex(const std::string& pId, const std::string& pTwoSamples)
{
    return pId + " 00 00 00 00 01 00 00 00 00 00 FA 43 D3 07 03 00 05 00 0E 00 1E 00 0F 00"
                 " 00 00 00 00 02 00 00 00 " + pTwoSamples + " 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00";
}

// Code 18: an empty pipe and the identity upsampler.
inline const std::string kIdentityCascadedHex =
    "12 00 00 00 0C 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 F0 3F 00 00 00 00 01 00 00 00";

} // namespace quarn::ecgtest
