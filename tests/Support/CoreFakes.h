#pragma once
// The three bridges the core values need, registered for the lifetime of the
// object: metric (or imperial) conventions, a fixed clock, identity
// translation. Tests reach each fake to change it.

#include "Support/FakeConventions.h"
#include "Support/FakeDateTimeBridge.h"
#include "Support/FakeLocalizationBridge.h"

namespace quarn {

struct CoreFakes {
    explicit CoreFakes(bool pImperial = false, const DateTime& pNow = DateTime(2003, 3, 5, 14, 30, 15))
        : conventions(pImperial), clock(pNow) {}

    FakeConventions conventions;
    FakeDateTimeBridge clock;
    FakeLocalizationBridge localization;
};

} // namespace quarn
