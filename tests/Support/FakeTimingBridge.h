/*
 * Gives tests timers that never run on a clock. The bridge hands out FakeInternalTimer objects,
 * which only remember whether start or stop came last. Ticks reach the Timer only through elapse.
 * Each creation is journalled, in the journal passed in or in the bridge's own.
 */
#pragma once
// A timing service whose engines tick only when the test says so.

#include "Common/Model/InternalTimer.h"
#include "Common/Model/Timer.h"
#include "Common/Model/TimingBridge.h"
#include "Support/CallJournal.h"

#include <memory>

namespace quarn {

class FakeInternalTimer : public InternalTimer {
public:
    explicit FakeInternalTimer(Timer& pTimer) : InternalTimer(pTimer) {}
    void start() override { fRunning = true; }
    void stop() override { fRunning = false; }
    bool running() const { return fRunning; }
    // Delivers n ticks when running, none otherwise.
    void elapse(int pTicks);

private:
    bool fRunning = false;
};

class FakeTimingBridge : public TimingBridge {
public:
    explicit FakeTimingBridge(CallJournal* pJournal = nullptr) : fJournal(pJournal ? pJournal : &fOwnJournal) {}
    ~FakeTimingBridge() override { fJournal->add("~TimingBridge"); }

    const std::vector<std::string>& calls() const { return fJournal->entries(); }

    // This public entry lets tests create timers through the protected hook, which also journals
    // the call.
    std::unique_ptr<InternalTimer> createInternalTimer(Timer& pTimer) { return doCreateInternalTimer(pTimer); }

protected:
    std::unique_ptr<InternalTimer> doCreateInternalTimer(Timer& pTimer) override
    {
        fJournal->add("createInternalTimer");
        return std::make_unique<FakeInternalTimer>(pTimer);
    }

private:
    CallJournal fOwnJournal;
    CallJournal* fJournal;
};

} // namespace quarn
