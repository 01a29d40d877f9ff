#pragma once
// The source of timers on this host: one worker thread per running timer.
// When the bridge ends it stops every engine still running, so no worker
// thread outlives the configuration.

#include "Common/Model/TimingBridge.h"

#include <set>

class LinuxInternalTimer;

class LinuxTimingBridge : public TimingBridge {
public:
    LinuxTimingBridge() = default;
    ~LinuxTimingBridge() override;

    // Stops every running engine; they stay usable and may start again.
    void stopAll();

    void engineCreated(LinuxInternalTimer* pEngine) { fEngines.insert(pEngine); }
    void engineDeleted(LinuxInternalTimer* pEngine) { fEngines.erase(pEngine); }

protected:
    std::unique_ptr<InternalTimer> doCreateInternalTimer(Timer& pTimer) override;

private:
    std::set<LinuxInternalTimer*> fEngines;
};
