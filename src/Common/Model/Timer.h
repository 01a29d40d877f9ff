#pragma once
// A model object that wants a tick once per period; its platform engine
// (InternalTimer) calls tick on the UI thread.

class Timer {
public:
    explicit Timer(float pInterval) : fInterval(pInterval) {}
    virtual ~Timer() = default;
    virtual void tick() = 0;

    // The period in milliseconds.
    float interval() const { return fInterval; }

private:
    float fInterval;
};
