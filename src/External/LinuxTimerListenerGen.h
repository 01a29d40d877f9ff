#pragma once
// The worker thread of one running timer. It sleeps until a period has
// passed (never polling), counts the whole periods that passed, carries the
// rest into the next period, and hands that many ticks one by one to the UI
// thread, waiting for each. One lock per timer guards the owner: stop clears
// the owner under it, and a tick reaches the owner only while holding it, so
// no tick arrives after stop returns. The lock is recursive, so a tick may
// stop its own timer. Stop joins the thread: none outlives its timer.

#include "Common/Model/Assertion.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace quarn {

struct TimerCatchUp {
    long long ticks = 0;
    // The time the next period counts from: now less the part of a period
    // that has already passed.
    double last = 0.0;
};

// Whole periods between pLast and pNow (milliseconds); a period that is not
// positive gives none.
inline TimerCatchUp timerCatchUp(double pLast, double pNow, double pPeriod)
{
    if (!(pPeriod > 0.0) || !(pNow >= pLast))
        return {0, pLast};
    const double lElapsed = (pNow - pLast) / pPeriod;
    const double lWhole = std::trunc(lElapsed);
    return {static_cast<long long>(lWhole), pNow - (lElapsed - lWhole) * pPeriod};
}

// Runs a job on the UI thread (the application's event loop).
using UiDispatcher = std::function<void(std::function<void()>)>;
// The dispatcher of the running application; without one, jobs run at once.
UiDispatcher applicationDispatcher();

} // namespace quarn

// T is the engine the ticks go to: it has void tickOwner(), called on the UI
// thread.
template <class T>
class LinuxTimerListenerGen {
public:
    using Clock = std::function<double()>;

    LinuxTimerListenerGen(T* pOwner, double pPeriod, Clock pClock,
                          quarn::UiDispatcher pDispatcher = quarn::applicationDispatcher())
        : fShared(std::make_shared<Shared>()), fPeriod(pPeriod), fClock(std::move(pClock)),
          fDispatcher(std::move(pDispatcher))
    {
        fShared->owner = pOwner;
    }

    ~LinuxTimerListenerGen() { stop(); }
    LinuxTimerListenerGen(const LinuxTimerListenerGen&) = delete;
    LinuxTimerListenerGen& operator=(const LinuxTimerListenerGen&) = delete;

    // Starts the thread; the first period counts from now. A listener runs
    // once: after stop, a new one serves the next start.
    void start()
    {
        if (fThread.joinable() || terminated())
            return;
        const double lLast = fClock();
        fThread = std::thread([this, lLast] { run(lLast); });
    }

    // Detaches the owner, tells the thread to end and waits for it. Safe from
    // inside a tick of this timer.
    void stop()
    {
        {
            std::lock_guard<std::recursive_mutex> lGuard(fShared->lock);
            fShared->owner = nullptr;
        }
        {
            std::lock_guard<std::mutex> lGuard(fShared->stateMutex);
            fShared->terminated = true;
        }
        fShared->wake.notify_all();
        if (!fThread.joinable())
            return;
        // Without an event loop a tick runs on the worker itself.
        if (fThread.get_id() == std::this_thread::get_id())
            fThread.detach();
        else
            fThread.join();
    }

    bool running() const { return fThread.joinable(); }

private:
    struct Shared {
        std::recursive_mutex lock; // guards owner
        T* owner = nullptr;
        std::mutex stateMutex; // guards the two flags for the wake-ups
        std::condition_variable wake;
        std::atomic<bool> terminated{false};
        bool tickDone = false;
    };

    bool terminated() const { return fShared->terminated.load(); }

    void run(double pLast)
    {
        double lLast = pLast;
        while (!terminated()) {
            double lNow = fClock();
            while (lNow < lLast + fPeriod) {
                const auto lWait = std::chrono::duration<double, std::milli>(lLast + fPeriod - lNow);
                std::unique_lock<std::mutex> lGuard(fShared->stateMutex);
                fShared->wake.wait_for(lGuard, lWait, [this] { return terminated(); });
                if (terminated())
                    return;
                lGuard.unlock();
                lNow = fClock();
            }
            const quarn::TimerCatchUp lCatchUp = quarn::timerCatchUp(lLast, lNow, fPeriod);
            lLast = lCatchUp.last;
            for (long long i = 0; i < lCatchUp.ticks && !terminated(); ++i)
                deliverTick();
        }
    }

    // Hands one tick to the UI thread and waits until it ran or the timer stopped.
    void deliverTick()
    {
        std::shared_ptr<Shared> lShared = fShared;
        {
            std::lock_guard<std::mutex> lGuard(lShared->stateMutex);
            lShared->tickDone = false;
        }
        fDispatcher([lShared] {
            {
                std::lock_guard<std::recursive_mutex> lGuard(lShared->lock);
                if (!lShared->terminated.load() && lShared->owner) {
                    try {
                        lShared->owner->tickOwner();
                    } catch (const std::exception& lError) {
                        QUARN_ASSERT(false, lError.what(), "LinuxTimerListenerGen.h");
                    } catch (...) {
                        QUARN_ASSERT(false, "exception in timer", "LinuxTimerListenerGen.h");
                    }
                }
            }
            {
                std::lock_guard<std::mutex> lGuard(lShared->stateMutex);
                lShared->tickDone = true;
            }
            lShared->wake.notify_all();
        });
        std::unique_lock<std::mutex> lGuard(lShared->stateMutex);
        lShared->wake.wait(lGuard, [&lShared] { return lShared->tickDone || lShared->terminated.load(); });
    }

    std::shared_ptr<Shared> fShared;
    const double fPeriod;
    const Clock fClock;
    const quarn::UiDispatcher fDispatcher;
    std::thread fThread;
};
