#pragma once
// The display's metrics from the primary screen, asked afresh on every call.
// A screen that reports no size or an implausible density counts as 96 dots
// per inch with square pixels.

#include "Diagnostic/Common/Model/GraphicsBridge.h"

class LinuxGraphicsBridge : public GraphicsBridge {
public:
    LinuxGraphicsBridge() = default;

protected:
    double doMillimetresPerPixel() override;
    double doPixelAspectRatio() override;
};
