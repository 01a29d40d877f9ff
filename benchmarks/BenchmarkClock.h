#pragma once
// Wall and CPU time of one piece of work, for benchmarks that compare pieces
// timed inside one iteration. The CPU time is the calling thread's: a busy
// machine stretches the wall time of the same work, hardly its CPU time.

#include <chrono>

#include <time.h>

namespace quarn {

struct WorkTime {
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;

    WorkTime& operator+=(const WorkTime& pOther)
    {
        wallSeconds += pOther.wallSeconds;
        cpuSeconds += pOther.cpuSeconds;
        return *this;
    }
};

inline double threadCpuSeconds()
{
    timespec lTime{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &lTime);
    return static_cast<double>(lTime.tv_sec) + static_cast<double>(lTime.tv_nsec) * 1e-9;
}

template <class Work>
WorkTime timeOf(Work&& pWork)
{
    const double lCpu = threadCpuSeconds();
    const auto lWall = std::chrono::steady_clock::now();
    pWork();
    WorkTime lTime;
    lTime.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - lWall).count();
    lTime.cpuSeconds = threadCpuSeconds() - lCpu;
    return lTime;
}

} // namespace quarn
