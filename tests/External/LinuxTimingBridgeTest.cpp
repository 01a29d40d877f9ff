/*
 * Checks that LinuxTimingBridge makes LinuxInternalTimer engines that call a Timer's tick through
 * the Qt event loop. The tests run that loop with runUntil until a condition holds, then once more
 * with processEvents so a tick already queued would still show in the count. They cover a timer
 * stopping itself inside a tick, repeated start and stop, periods that are not positive, and
 * engines stopped when their bridge ends.
 */
#include "External/LinuxDateTimeBridge.h"
#include "External/LinuxInternalTimer.h"
#include "External/LinuxTimingBridge.h"

#include "Common/Model/Timer.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

class BridgeUnderTest : public LinuxTimingBridge {
public:
    using LinuxTimingBridge::doCreateInternalTimer;
};

class CountingTimer : public Timer {
public:
    explicit CountingTimer(float pInterval) : Timer(pInterval) {}
    // Counts each tick and then runs onTick, so a test can stop the engine from within a tick.
    void tick() override
    {
        ++ticks;
        if (onTick)
            onTick();
    }
    int ticks = 0;
    std::function<void()> onTick;
};

// Lets the event loop run until pDone or a generous limit; not a timing check.
void runUntil(const std::function<bool()>& pDone)
{
    // Twenty seconds only bounds a hung test; each pass lets events run for at most 10 ms.
    const auto lGiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pDone() && std::chrono::steady_clock::now() < lGiveUp)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(LinuxTimingBridgeTest, ATimerTicksUntilItStopsItselfInsideATick)
{
    LinuxDateTimeBridge lClock{quarn::HostLocale()};
    BridgeUnderTest lBridge;
    CountingTimer lTimer(1.0f);
    std::unique_ptr<InternalTimer> lEngine = lBridge.doCreateInternalTimer(lTimer);
    // The engine must be a LinuxInternalTimer, whose running() the test waits on.
    auto* lLinux = dynamic_cast<LinuxInternalTimer*>(lEngine.get());
    ASSERT_NE(lLinux, nullptr);
    lTimer.onTick = [&] {
        if (lTimer.ticks == 3)
            lEngine->stop();
    };
    lEngine->start();
    // A second start while running changes nothing, so the ticks stay one series.
    lEngine->start(); // already running: nothing changes
    runUntil([&] { return !lLinux->running(); });
    // Runs events once more so that a tick queued before the stop would still be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(lTimer.ticks, 3);
    lEngine->stop(); // stopped already: nothing happens
}

TEST(LinuxTimingBridgeTest, APeriodThatIsNotPositiveNeverStarts)
{
    LinuxDateTimeBridge lClock{quarn::HostLocale()};
    BridgeUnderTest lBridge;
    for (float lInterval : {0.0f, -10.0f}) {
        CountingTimer lTimer(lInterval);
        // The engine is built directly with the bridge here, without doCreateInternalTimer.
        LinuxInternalTimer lEngine(lTimer, &lBridge);
        lEngine.start();
        EXPECT_FALSE(lEngine.running()) << lInterval;
    }
}

TEST(LinuxTimingBridgeTest, TheBridgeStopsEveryEngineStillRunningWhenItEnds)
{
    LinuxDateTimeBridge lClock{quarn::HostLocale()};
    CountingTimer lTimer(1.0f);
    std::unique_ptr<InternalTimer> lEngine;
    {
        BridgeUnderTest lBridge;
        lEngine = lBridge.doCreateInternalTimer(lTimer);
        lEngine->start();
        runUntil([&] { return lTimer.ticks >= 1; });
    }
    // Ending the bridge stopped the engine it made, even though the engine itself lives on.
    EXPECT_FALSE(static_cast<LinuxInternalTimer*>(lEngine.get())->running());
    const int lTicks = lTimer.ticks;
    QCoreApplication::processEvents();
    EXPECT_EQ(lTimer.ticks, lTicks) << "no tick after the stop";
    lEngine.reset(); // outliving its bridge is harmless
}

} // namespace
