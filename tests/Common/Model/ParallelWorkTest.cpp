// Pieces of a step run side by side: each once, on no more threads than the
// process may use, and what goes wrong on a worker thread reaches the
// thread that started the step.

#include "Common/Model/ParallelWork.h"

#include "Support/AssertionCapture.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using quarn::forEachInParallel;
using Threads = quarn::ScopedWorkerThreads;

TEST(ParallelWork, EveryPieceRunsOnceWhateverTheThreads)
{
    for (int lThreads : {1, 2, 4, 16}) {
        const Threads lUse(lThreads);
        for (std::size_t lCount : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{100}}) {
            std::vector<std::atomic<int>> lRuns(lCount);
            forEachInParallel(lCount, [&](std::size_t i) { ++lRuns[i]; });
            for (std::size_t i = 0; i < lCount; ++i)
                EXPECT_EQ(lRuns[i].load(), 1) << lThreads << " threads, piece " << i << " of " << lCount;
        }
    }
}

// The calling thread alone, the pieces in order: with one thread set, and
// on a process held to one core.
TEST(ParallelWork, OnOneThreadOrOneCoreThePiecesRunInOrderOnTheCallingThread)
{
    cpu_set_t lCores;
    ASSERT_EQ(sched_getaffinity(0, sizeof lCores, &lCores), 0);
    int lFirst = 0;
    while (!CPU_ISSET(lFirst, &lCores))
        ++lFirst;
    cpu_set_t lOneCore;
    CPU_ZERO(&lOneCore);
    CPU_SET(lFirst, &lOneCore);
    for (const bool lPinned : {false, true}) {
        SCOPED_TRACE(lPinned ? "one core" : "one thread");
        const Threads lUse(lPinned ? 0 : 1);
        if (lPinned) {
            ASSERT_EQ(sched_setaffinity(0, sizeof lOneCore, &lOneCore), 0);
        }
        const int lThreads = quarn::workerThreads();
        const std::thread::id lCaller = std::this_thread::get_id();
        std::mutex lLock;
        std::vector<std::size_t> lOrder;
        std::atomic<int> lElsewhere{0};
        forEachInParallel(5, [&](std::size_t i) {
            if (std::this_thread::get_id() != lCaller)
                ++lElsewhere;
            const std::lock_guard lGuard(lLock);
            lOrder.push_back(i);
        });
        if (lPinned)
            sched_setaffinity(0, sizeof lCores, &lCores);
        EXPECT_EQ(lThreads, 1);
        EXPECT_EQ(lElsewhere.load(), 0);
        EXPECT_EQ(lOrder, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    }
}

// The most pieces running at any one moment.
class Overlap {
public:
    void run()
    {
        const int lNow = ++fRunning;
        for (int lMost = fMost.load(); lNow > lMost && !fMost.compare_exchange_weak(lMost, lNow);) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        --fRunning;
    }
    int most() const { return fMost.load(); }

private:
    std::atomic<int> fRunning{0};
    std::atomic<int> fMost{0};
};

// Steps started by pieces, and steps started on other threads meanwhile,
// share the threads: no more pieces run at once than the threads allowed
// and the other threads that started steps.
TEST(ParallelWork, StepsInsidePiecesAndBesideThemShareTheThreads)
{
    const Threads lUse(3);
    const auto nested = [](Overlap& pOverlap) {
        forEachInParallel(3, [&](std::size_t) { forEachInParallel(6, [&](std::size_t) { pOverlap.run(); }); });
    };
    Overlap lOneCaller;
    nested(lOneCaller);
    EXPECT_LE(lOneCaller.most(), 3);
    EXPECT_GE(lOneCaller.most(), 2) << "the pieces ran one at a time";
    Overlap lTwoCallers;
    std::thread lOther(nested, std::ref(lTwoCallers));
    nested(lTwoCallers);
    lOther.join();
    EXPECT_LE(lTwoCallers.most(), 4);
}

// The thread the assertion handler ran on; it throws as the tests' does.
std::atomic<bool> gHandledOnWorker{false};
std::thread::id gCaller;
void recordingHandler(const std::string& pMessage)
{
    if (std::this_thread::get_id() != gCaller)
        gHandledOnWorker = true;
    throw quarn::AssertionFailure(pMessage);
}

TEST(ParallelWork, ABrokenRuleOnAWorkerIsReportedOnTheCallingThread)
{
    const Threads lUse(4);
    gCaller = std::this_thread::get_id();
    gHandledOnWorker = false;
    const quarn::AssertionHandler lBefore = quarn::setAssertionHandler(&recordingHandler);
    std::string lMessage;
    std::atomic<int> lOnWorkers{0};
    try {
        forEachInParallel(64, [&](std::size_t) {
            // Slow enough that the workers take pieces too.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (std::this_thread::get_id() != gCaller) {
                ++lOnWorkers;
                QUARN_ASSERT(false, "piece on a worker", "ParallelWorkTest");
            }
        });
    } catch (const quarn::AssertionFailure& lFailure) {
        lMessage = lFailure.what();
    }
    quarn::setAssertionHandler(lBefore);
    ASSERT_GT(lOnWorkers.load(), 0);
    EXPECT_TRUE(quarn::isAssertion(lMessage, "piece on a worker", "ParallelWorkTest")) << lMessage;
    EXPECT_FALSE(gHandledOnWorker.load());
}

TEST(ParallelWork, AnExceptionOfAPieceIsRaisedOnTheCallingThread)
{
    for (int lThreads : {1, 4}) {
        const Threads lUse(lThreads);
        EXPECT_THROW(forEachInParallel(20,
                                       [](std::size_t i) {
                                           if (i == 13)
                                               throw std::runtime_error("piece 13");
                                       }),
                     std::runtime_error)
            << lThreads;
    }
}

} // namespace
