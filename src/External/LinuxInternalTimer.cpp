/*
 * Drives one Timer through a listener that exists only while the timer runs. start builds it from
 * the timer's interval and the bridge's millisecond clock, and stop destroys it. The timing bridge
 * is told at construction and destruction so it can track its engines.
 */
#include "External/LinuxInternalTimer.h"

#include "Common/Model/DateTimeBridge.h"
#include "Common/Model/Timer.h"
#include "External/LinuxTimingBridge.h"

LinuxInternalTimer::LinuxInternalTimer(Timer& pTimer, LinuxTimingBridge* pBridge, quarn::UiDispatcher pDispatcher)
    : InternalTimer(pTimer), fBridge(pBridge), fDispatcher(std::move(pDispatcher))
{
    if (fBridge)
        fBridge->engineCreated(this);
}

LinuxInternalTimer::~LinuxInternalTimer()
{
    // Stops first, so no tick reaches the owner after the bridge has forgotten this engine.
    stop();
    if (fBridge)
        fBridge->engineDeleted(this);
}

void LinuxInternalTimer::start()
{
    const double lPeriod = timer().interval();
    // The negated test also rejects a NaN interval, along with zero and negative ones.
    if (fListener || !(lPeriod > 0.0))
        return;
    fListener = std::make_unique<LinuxTimerListenerGen<LinuxInternalTimer>>(
        this, lPeriod, [] { return DateTimeBridge::milliseconds(); }, fDispatcher);
    fListener->start();
}

void LinuxInternalTimer::stop()
{
    if (!fListener)
        return;
    // Moved out first: a tick that stops its own timer re-enters here.
    std::unique_ptr<LinuxTimerListenerGen<LinuxInternalTimer>> lListener = std::move(fListener);
    lListener->stop();
}

// Forwards the tick to the owning Timer.
void LinuxInternalTimer::tickOwner()
{
    timer().tick();
}
