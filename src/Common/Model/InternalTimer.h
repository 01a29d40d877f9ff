#pragma once
// The platform's engine of one Timer; it does not own the timer. Stop it
// before deleting it.

class Timer;

class InternalTimer {
public:
    explicit InternalTimer(Timer& pTimer) : fTimer(pTimer) {}
    virtual ~InternalTimer() = default;
    InternalTimer(const InternalTimer&) = delete;
    InternalTimer& operator=(const InternalTimer&) = delete;

    // Starts ticking once per period, unless already running.
    virtual void start() = 0;
    // No tick arrives after this returns.
    virtual void stop() = 0;

protected:
    Timer& timer() const { return fTimer; }

private:
    Timer& fTimer;
};
