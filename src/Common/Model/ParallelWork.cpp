#include "Common/Model/ParallelWork.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/WorkerAssertions.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace quarn {

namespace {

std::atomic<int> gThreads{0};
// Worker threads started and not yet joined, over every step.
std::atomic<int> gStarted{0};

int processCores()
{
#ifdef __linux__
    // A process pinned to some cores (taskset, a container's quota of
    // cores) runs on those only, whatever the machine has.
    cpu_set_t lCores;
    CPU_ZERO(&lCores);
    if (sched_getaffinity(0, sizeof lCores, &lCores) == 0 && CPU_COUNT(&lCores) > 0)
        return CPU_COUNT(&lCores);
#endif
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Up to pWanted workers out of those not started by other steps; given back
// when it ends.
class WorkerShare {
public:
    explicit WorkerShare(int pWanted)
    {
        const int lAll = workerThreads() - 1;
        int lStarted = gStarted.load();
        do
            fCount = std::clamp(lAll - lStarted, 0, pWanted);
        while (fCount > 0 && !gStarted.compare_exchange_weak(lStarted, lStarted + fCount));
    }
    ~WorkerShare() { gStarted -= fCount; }
    WorkerShare(const WorkerShare&) = delete;
    WorkerShare& operator=(const WorkerShare&) = delete;

    int count() const { return fCount; }
    // Fewer workers than taken were started: the rest go back at once.
    void keep(int pCount)
    {
        gStarted -= fCount - pCount;
        fCount = pCount;
    }

private:
    int fCount = 0;
};

} // namespace

int workerThreads()
{
    if (const int lSet = gThreads.load(); lSet > 0)
        return lSet;
    return processCores();
}

void setWorkerThreads(int pThreads) { gThreads.store(std::max(0, pThreads)); }

void forEachInParallel(std::size_t pCount, const std::function<void(std::size_t)>& pPiece)
{
    WorkerShare lShare(pCount > 1 ? static_cast<int>(std::min<std::size_t>(pCount - 1, INT_MAX)) : 0);
    if (lShare.count() == 0) {
        for (std::size_t i = 0; i < pCount; ++i)
            pPiece(i);
        return;
    }
    std::atomic<std::size_t> lNext{0};
    std::mutex lLock;
    std::exception_ptr lFailure;
    std::optional<std::string> lBrokenRule;
    const auto lWork = [&](bool pWorker) {
        // The host's assertion handler may show a box: only the calling
        // thread may meet it.
        const ThrowingAssertionsOnThisThread lThrowing(pWorker);
        for (std::size_t i; (i = lNext.fetch_add(1)) < pCount;) {
            try {
                pPiece(i);
            } catch (const AssertionFailure& lFailed) {
                const std::lock_guard lGuard(lLock);
                if (pWorker && !lBrokenRule)
                    lBrokenRule = lFailed.what();
                else if (!pWorker && !lFailure)
                    lFailure = std::current_exception();
                lNext.store(pCount);
            } catch (...) {
                const std::lock_guard lGuard(lLock);
                if (!lFailure)
                    lFailure = std::current_exception();
                lNext.store(pCount);
            }
        }
    };
    std::vector<std::thread> lWorkers;
    lWorkers.reserve(static_cast<std::size_t>(lShare.count()));
    // A thread the system will not start leaves its pieces to the others.
    try {
        while (static_cast<int>(lWorkers.size()) < lShare.count())
            lWorkers.emplace_back(lWork, true);
    } catch (const std::system_error&) {
        lShare.keep(static_cast<int>(lWorkers.size()));
    }
    lWork(false);
    for (std::thread& lWorker : lWorkers)
        lWorker.join();
    if (lBrokenRule)
        brokenRule(*lBrokenRule);
    if (lFailure)
        std::rethrow_exception(lFailure);
}

} // namespace quarn
