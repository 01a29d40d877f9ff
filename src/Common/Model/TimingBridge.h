#pragma once
// The source of timers: one engine per Timer.

#include <memory>

class InternalTimer;
class Timer;

class TimingBridge {
public:
    TimingBridge();
    virtual ~TimingBridge();
    TimingBridge(const TimingBridge&) = delete;
    TimingBridge& operator=(const TimingBridge&) = delete;

protected:
    // A new engine serving the timer; the caller owns it.
    virtual std::unique_ptr<InternalTimer> doCreateInternalTimer(Timer& pTimer) = 0;

private:
    static TimingBridge* fTheBridge;
};
