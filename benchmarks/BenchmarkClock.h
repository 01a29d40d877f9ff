#pragma once
// Wall and CPU time of one piece of work, for benchmarks that compare pieces
// timed inside one iteration. The CPU time is the calling thread's: a busy
// machine stretches the wall time of the same work, hardly its CPU time.
// Work that runs on several threads reads the process's CPU time as well.

#include <chrono>

#include <time.h>

namespace quarn {

struct WorkTime {
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    double processCpuSeconds = 0.0;

    WorkTime& operator+=(const WorkTime& pOther)
    {
        wallSeconds += pOther.wallSeconds;
        cpuSeconds += pOther.cpuSeconds;
        processCpuSeconds += pOther.processCpuSeconds;
        return *this;
    }
};

inline double cpuSecondsOf(clockid_t pClock)
{
    timespec lTime{};
    clock_gettime(pClock, &lTime);
    return static_cast<double>(lTime.tv_sec) + static_cast<double>(lTime.tv_nsec) * 1e-9;
}

inline double threadCpuSeconds() { return cpuSecondsOf(CLOCK_THREAD_CPUTIME_ID); }

template <class Work>
WorkTime timeOf(Work&& pWork)
{
    const double lCpu = threadCpuSeconds();
    const double lProcessCpu = cpuSecondsOf(CLOCK_PROCESS_CPUTIME_ID);
    const auto lWall = std::chrono::steady_clock::now();
    pWork();
    WorkTime lTime;
    lTime.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - lWall).count();
    lTime.cpuSeconds = threadCpuSeconds() - lCpu;
    lTime.processCpuSeconds = cpuSecondsOf(CLOCK_PROCESS_CPUTIME_ID) - lProcessCpu;
    return lTime;
}

} // namespace quarn
