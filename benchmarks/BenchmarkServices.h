#pragma once
// The services the benchmarks read and paint through. Each is a registered
// singleton, so they are made once for the whole run: two benchmarks that each
// made their own would stop the run at the second registration.

#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/LinuxConventions.h"
#include "External/LinuxDateTimeBridge.h"
#include "External/LinuxGraphicsBridge.h"
#include "External/LinuxLocalizationBridge.h"
#include "External/LinuxSystemServicesBridge.h"
#include "External/QuarnTransformFactory.h"

namespace quarn {

// The storage factory is handed out for the strategies it has no static
// operation for.
inline DefaultWaveformStorageStrategyFactory& useBenchmarkServices()
{
    static LinuxLocalizationBridge sLocalization;
    static LinuxGraphicsBridge sGraphics;
    static LinuxDateTimeBridge sClock;
    static LinuxConventions sConventions;
    // The busy cursor of long steps (hard copies).
    static LinuxSystemServicesBridge sServices;
    static QuarnTransformFactory sTransforms;
    static DefaultWaveformStorageStrategyFactory sStorage(3, 3, 1);
    return sStorage;
}

} // namespace quarn
