/*
 * Counts the live guards: each guard asks for the busy cursor, and the cursor is released only
 * when the count falls to zero.
 */
#include "Common/Model/HourGlass.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/SystemServicesBridge.h"

int HourGlass::InstanceCount = 0;

HourGlass::HourGlass()
{
    QUARN_ASSERT(InstanceCount >= 0, "InstanceCount >= 0", "HourGlass.cpp");
    SystemServicesBridge::beginWait();
    ++InstanceCount;
}

HourGlass::~HourGlass()
{
    QUARN_ASSERT(InstanceCount >= 0, "InstanceCount >= 0", "HourGlass.cpp");
    --InstanceCount;
    if (InstanceCount <= 0)
        SystemServicesBridge::endWait();
}
