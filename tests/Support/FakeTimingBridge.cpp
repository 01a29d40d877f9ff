/*
 * Advances a fake timer tick by tick and stops as soon as a tick stops it.
 */
#include "Support/FakeTimingBridge.h"

namespace quarn {

void FakeInternalTimer::elapse(int pTicks)
{
    for (int i = 0; i < pTicks && fRunning; ++i)
        timer().tick();
}

} // namespace quarn
