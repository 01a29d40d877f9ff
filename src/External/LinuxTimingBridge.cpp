/*
 * Keeps the engines reported through engineCreated and engineDeleted, and stops them all on
 * request or when the bridge ends.
 */
#include "External/LinuxTimingBridge.h"

#include "External/LinuxInternalTimer.h"

LinuxTimingBridge::~LinuxTimingBridge()
{
    stopAll();
    for (LinuxInternalTimer* lEngine : fEngines)
        lEngine->forgetBridge();
}

void LinuxTimingBridge::stopAll()
{
    for (LinuxInternalTimer* lEngine : fEngines)
        lEngine->stop();
}

std::unique_ptr<InternalTimer> LinuxTimingBridge::doCreateInternalTimer(Timer& pTimer)
{
    return std::make_unique<LinuxInternalTimer>(pTimer, this);
}
