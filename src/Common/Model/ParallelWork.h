#pragma once
// Independent pieces of one long step, run side by side on the cores the
// process may use: the calling thread takes pieces too and returns when
// every piece is done. A piece touches only what is its own.
// The threads started, over every step running at once (a step started by
// a piece or on another thread included), stay below workerThreads(): a
// step that finds none left runs its pieces on its own thread.
// A broken rule met on a worker is reported on the calling thread, as if
// met there; any other exception a piece raises is raised there. Either
// way no piece starts after it, and the step returns only once the pieces
// started have finished.

#include <cstddef>
#include <functional>

namespace quarn {

// The threads the steps may use together, calling threads included: the
// cores the process may run on unless set; 1 runs every piece on the
// calling thread, in order.
int workerThreads();
// 0 returns to the process's cores.
void setWorkerThreads(int pThreads);

// pThreads set while it lives, the process's cores again afterwards.
class ScopedWorkerThreads {
public:
    explicit ScopedWorkerThreads(int pThreads) { setWorkerThreads(pThreads); }
    ~ScopedWorkerThreads() { setWorkerThreads(0); }
    ScopedWorkerThreads(const ScopedWorkerThreads&) = delete;
    ScopedWorkerThreads& operator=(const ScopedWorkerThreads&) = delete;
};

// Runs pPiece(0) to pPiece(pCount - 1), in no particular order.
void forEachInParallel(std::size_t pCount, const std::function<void(std::size_t)>& pPiece);

} // namespace quarn
