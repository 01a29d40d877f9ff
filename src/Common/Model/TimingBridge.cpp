/*
 * Registers the single timing bridge on construction, asserting that none exists yet, and clears
 * the registration on destruction.
 */
#include "Common/Model/TimingBridge.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/InternalTimer.h"

TimingBridge* TimingBridge::fTheBridge = nullptr;

TimingBridge::TimingBridge()
{
    QUARN_ASSERT(fTheBridge == nullptr, "fTheBridge==0", "TimingBridge.cpp");
    fTheBridge = this;
}

TimingBridge::~TimingBridge()
{
    fTheBridge = nullptr;
}
