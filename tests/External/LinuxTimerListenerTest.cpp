#include "External/LinuxTimerListenerGen.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <vector>

namespace {

TEST(LinuxTimerListenerTest, CatchUpCountsWholePeriodsAndCarriesTheRest)
{
    struct Case {
        double last, now, period;
        long long ticks;
        double newLast;
    };
    const Case lCases[] = {
        {0, 250, 100, 2, 200},     // a late wake: 2 ticks, 50 ms of the next period already gone
        {0, 100, 100, 1, 100},
        {1000, 1350.5, 100, 3, 1300},
        {0, 99, 100, 0, 0},
        {0, 1000, 0, 0, 0},        // no period: no ticks, never a division by zero
        {0, 1000, -5, 0, 0},
        {500, 400, 100, 0, 500},   // a clock that went back
    };
    for (const Case& lCase : lCases) {
        const quarn::TimerCatchUp lResult = quarn::timerCatchUp(lCase.last, lCase.now, lCase.period);
        EXPECT_EQ(lResult.ticks, lCase.ticks) << lCase.now;
        EXPECT_DOUBLE_EQ(lResult.last, lCase.newLast) << lCase.now;
    }
}

// A UI thread of the test's own: jobs wait in a queue until the test runs them.
class ManualUi {
public:
    quarn::UiDispatcher dispatcher()
    {
        return [this](std::function<void()> pJob) {
            std::lock_guard<std::mutex> lGuard(fMutex);
            fJobs.push_back(std::move(pJob));
            fArrived.notify_all();
        };
    }
    // Runs the next job; false when none came within a generous while.
    bool runNext()
    {
        std::function<void()> lJob;
        {
            std::unique_lock<std::mutex> lGuard(fMutex);
            if (!fArrived.wait_for(lGuard, std::chrono::seconds(10), [this] { return !fJobs.empty(); }))
                return false;
            lJob = std::move(fJobs.front());
            fJobs.pop_front();
        }
        lJob();
        return true;
    }
    std::size_t pending()
    {
        std::lock_guard<std::mutex> lGuard(fMutex);
        return fJobs.size();
    }

private:
    std::mutex fMutex;
    std::condition_variable fArrived;
    std::deque<std::function<void()>> fJobs;
};

struct CountingEngine {
    void tickOwner()
    {
        ++ticks;
        if (onTick)
            onTick(ticks);
    }
    int ticks = 0;
    std::function<void(int)> onTick;
};

TEST(LinuxTimerListenerTest, ALateWakeDeliversTheMissedTicksAndStopsFromInsideATick)
{
    // The clock reads 0 at start, then 250: two whole periods of 100 ms passed.
    std::atomic<int> lReads{0};
    auto lClock = [&lReads] { return lReads++ == 0 ? 0.0 : 250.0; };
    ManualUi lUi;
    CountingEngine lEngine;
    LinuxTimerListenerGen<CountingEngine> lListener(&lEngine, 100.0, lClock, lUi.dispatcher());
    lEngine.onTick = [&lListener](int pTick) {
        if (pTick == 2)
            lListener.stop();
    };
    lListener.start();
    ASSERT_TRUE(lUi.runNext());
    ASSERT_TRUE(lUi.runNext());
    EXPECT_EQ(lEngine.ticks, 2);
    // Stopped inside the second tick: the thread is gone and nothing more is queued.
    EXPECT_FALSE(lListener.running());
    EXPECT_EQ(lUi.pending(), 0u);
}

TEST(LinuxTimerListenerTest, NoTickReachesTheOwnerAfterStop)
{
    std::atomic<int> lReads{0};
    auto lClock = [&lReads] { return lReads++ == 0 ? 0.0 : 1000.0; }; // ten periods at once
    ManualUi lUi;
    CountingEngine lEngine;
    LinuxTimerListenerGen<CountingEngine> lListener(&lEngine, 100.0, lClock, lUi.dispatcher());
    lListener.start();
    ASSERT_TRUE(lUi.runNext());
    EXPECT_EQ(lEngine.ticks, 1);
    // The worker waits for the UI to run tick 2, which is queued; stop must not
    // wait for the UI thread, and the queued tick must not reach the owner.
    while (lUi.pending() == 0)
        std::this_thread::yield();
    lListener.stop();
    EXPECT_FALSE(lListener.running());
    while (lUi.pending() > 0)
        lUi.runNext();
    EXPECT_EQ(lEngine.ticks, 1);
    // A stopped listener does not start again.
    lListener.start();
    EXPECT_FALSE(lListener.running());
}

TEST(LinuxTimerListenerTest, TicksArriveOnTheApplicationThread)
{
    const auto lStart = std::chrono::steady_clock::now();
    auto lClock = [lStart] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - lStart).count();
    };
    CountingEngine lEngine;
    const std::thread::id lUiThread = std::this_thread::get_id();
    bool lAllOnUi = true;
    LinuxTimerListenerGen<CountingEngine> lListener(&lEngine, 1.0, lClock);
    lEngine.onTick = [&](int pTick) {
        lAllOnUi = lAllOnUi && std::this_thread::get_id() == lUiThread;
        if (pTick == 3)
            lListener.stop();
    };
    lListener.start();
    const auto lGiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (lListener.running() && std::chrono::steady_clock::now() < lGiveUp)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(lEngine.ticks, 3);
    EXPECT_TRUE(lAllOnUi);
}

} // namespace
