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

#include <QApplication>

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

// The offscreen application the painting benchmarks draw in, made once for
// the whole run, with the services above.
inline void useBenchmarkApplication()
{
    useBenchmarkServices();
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quarn_benchmarks";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace quarn
