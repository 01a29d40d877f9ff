#pragma once
// The engine of one Timer: a worker thread while running, none while stopped.

#include "Common/Model/InternalTimer.h"
#include "External/LinuxTimerListenerGen.h"

#include <memory>

class LinuxTimingBridge;

class LinuxInternalTimer : public InternalTimer {
public:
    // pBridge (may be null) is told when the engine goes, so that it can stop
    // every engine still running when it ends itself.
    LinuxInternalTimer(Timer& pTimer, LinuxTimingBridge* pBridge,
                       quarn::UiDispatcher pDispatcher = quarn::applicationDispatcher());
    ~LinuxInternalTimer() override;

    // Nothing when already running, or when the period is not positive.
    void start() override;
    // Safe from inside a tick of this timer; no tick arrives afterwards.
    void stop() override;
    bool running() const { return static_cast<bool>(fListener); }

    // On the UI thread, for the listener.
    void tickOwner();
    void forgetBridge() { fBridge = nullptr; }

private:
    LinuxTimingBridge* fBridge;
    const quarn::UiDispatcher fDispatcher;
    std::unique_ptr<LinuxTimerListenerGen<LinuxInternalTimer>> fListener;
};
