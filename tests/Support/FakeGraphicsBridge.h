#pragma once
// Display metrics for tests: set them as the test needs (default 96 dpi, square pixels).

#include "Diagnostic/Common/Model/GraphicsBridge.h"

namespace quarn {

class FakeGraphicsBridge : public GraphicsBridge {
public:
    explicit FakeGraphicsBridge(double pMillimetresPerPixel = 25.4 / 96.0, double pPixelAspectRatio = 1.0)
        : fMillimetresPerPixel(pMillimetresPerPixel), fPixelAspectRatio(pPixelAspectRatio)
    {
    }

    void setMillimetresPerPixel(double pValue) { fMillimetresPerPixel = pValue; }
    void setPixelAspectRatio(double pValue) { fPixelAspectRatio = pValue; }

protected:
    double doMillimetresPerPixel() override { return fMillimetresPerPixel; }
    double doPixelAspectRatio() override { return fPixelAspectRatio; }

private:
    double fMillimetresPerPixel;
    double fPixelAspectRatio;
};

} // namespace quarn
