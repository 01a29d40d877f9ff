/*
 * Keeps one registered display-metrics object. Construction registers it and asserts none is
 * registered yet, and destruction clears the registration. The static queries assert an instance
 * exists and forward to its virtual operations.
 */
#include "Diagnostic/Common/Model/GraphicsBridge.h"

#include "Common/Model/Assertion.h"

GraphicsBridge* GraphicsBridge::fInstance = nullptr;

GraphicsBridge::GraphicsBridge()
{
    QUARN_ASSERT(fInstance == nullptr, "fInstance == NULL", "GraphicsBridge");
    fInstance = this;
}

GraphicsBridge::~GraphicsBridge()
{
    fInstance = nullptr;
}

double GraphicsBridge::millimetresPerPixel()
{
    QUARN_ASSERT(fInstance, "fInstance", "GraphicsBridge");
    return fInstance->doMillimetresPerPixel();
}

double GraphicsBridge::pixelAspectRatio()
{
    QUARN_ASSERT(fInstance, "fInstance", "GraphicsBridge");
    return fInstance->doPixelAspectRatio();
}
