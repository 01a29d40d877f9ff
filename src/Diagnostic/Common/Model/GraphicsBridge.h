#pragma once
// The display's metrics, so charts can be drawn true to millimetres. One
// registered instance, reached through the static operations.

class GraphicsBridge {
public:
    GraphicsBridge();
    virtual ~GraphicsBridge();
    GraphicsBridge(const GraphicsBridge&) = delete;
    GraphicsBridge& operator=(const GraphicsBridge&) = delete;

    // Width of one pixel in millimetres, horizontally.
    static double millimetresPerPixel();
    // Horizontal pixels per inch divided by vertical pixels per inch.
    static double pixelAspectRatio();

protected:
    virtual double doMillimetresPerPixel() = 0;
    virtual double doPixelAspectRatio() = 0;

private:
    static GraphicsBridge* fInstance;
};
