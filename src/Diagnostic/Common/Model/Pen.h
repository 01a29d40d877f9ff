#pragma once
// How a graph's line is drawn: colour, style and width in device pixels.

#include <cstdint>

class Sink;
class Source;

// A colour reference 0x00BBGGRR (red in the low byte); the enumerators are the
// named colours, but any value is a legal colour.
enum PenColorEnum : std::uint32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clLightGray = 0xC0C0C0,
    clDarkGray = 0x808080,
    clWhite = 0xFFFFFF,
};

// A colour is stored as its four-byte value, kept as read.
PenColorEnum readPenColour(Source& pSource);
void writePenColour(Sink& pSink, PenColorEnum pColour);

enum PenStyleEnum : std::int32_t {
    psSolid = 0,
    psDash = 1,
    psDot = 2,
    psDashDot = 3,
    psDashDotDot = 4,
    psClear = 5,
    psInsideFrame = 6,
};

class Pen {
public:
    Pen(PenColorEnum color, PenStyleEnum style, int width) : fColor(color), fStyle(style), fWidth(width) {}

    PenColorEnum color() const { return fColor; }
    PenStyleEnum style() const { return fStyle; }
    int width() const { return fWidth; }

private:
    PenColorEnum fColor;
    PenStyleEnum fStyle;
    std::int32_t fWidth;
};
